// The debug step hook as a concurrency test uses it: this program exports
// "Kelvra_stepKey" (it is linked with its symbols exported), gives a thread a
// step channel, and a controller thread answers each step over loopback TCP.
#include "support/platform/StepUtilities.h"
#include "testlib/ChildProcess.h"
#include "testlib/Descriptors.h"
#include "testlib/SkipUnlessStrict.h"
#include "tools/kelvra_sock.h"
#include "tools/kelvra_step.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <net/if.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The host's key, found by the driver in the process's global scope.
extern "C" {
pthread_key_t Kelvra_stepKey;
}

using Kelvra::Support::Kelvra_StepKey;
using Kelvra::Support::StepUtilities;
using KelvraTest::OpenDescriptorCount;

namespace
{

// Accepts one channel and answers its steps from a script (0 once the script
// is used up). Each answer may wait until the test releases it.
class Controller
{
public:
    explicit Controller(std::vector<unsigned char> answers, int port = 0)
        : m_listener(sock_bind("127.0.0.1", port)), m_answers(std::move(answers))
    {
        sock_addr(m_listener, nullptr, &m_port, nullptr, 0);
    }
    ~Controller()
    {
        Release();
        // Wakes an accept that no channel came to.
        shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
        {
            m_thread.join();
        }
        sock_close(m_listener);
    }

    bool Listening() const { return m_listener >= 0; }
    int Port() const { return m_port; }
    std::string StepSetting(const std::string& name) const
    {
        return name + ":localhost:" + std::to_string(m_port);
    }

    // Holds every answer until Release.
    void HoldAnswers() { m_holding = true; }
    void Release()
    {
        if (m_holding.exchange(false))
        {
            m_release.set_value();
        }
    }

    void Start()
    {
        m_thread = std::thread([this] { Serve(); });
    }

    // Waits until the controller has read n messages (or the channel ended).
    std::vector<std::string> WaitForMessages(size_t n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_messages.size() >= n || m_ended; });
        return m_messages;
    }
    // Every message, once the channel has ended.
    std::vector<std::string> WaitForEnd()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended; });
        return m_messages;
    }

private:
    void Serve()
    {
        const int channel = sock_accept(m_listener);
        std::string message;
        size_t answered = 0;
        char byte;
        while (channel >= 0 && sock_recv(channel, &byte, 1) == 1)
        {
            if (byte != '\0')
            {
                message += byte;
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_messages.push_back(message);
            }
            m_changed.notify_all();
            message.clear();
            if (m_holding)
            {
                m_releaseFuture.wait();
            }
            const unsigned char answer = answered < m_answers.size() ? m_answers[answered] : 0;
            ++answered;
            sock_send(channel, &answer, 1);
        }
        sock_close(channel);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
    }

    int m_listener;
    int m_port = 0;
    std::vector<unsigned char> m_answers;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_messages;
    bool m_ended = false;
    std::atomic<bool> m_holding{false};
    std::promise<void> m_release;
    std::shared_future<void> m_releaseFuture{m_release.get_future().share()};
};

class StepHookTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(0, pthread_key_create(&Kelvra_stepKey, nullptr)); }
    static void TearDownTestSuite() { pthread_key_delete(Kelvra_stepKey); }

    ~StepHookTest() override
    {
        unsetenv("STEP");
        pthread_setspecific(Kelvra_stepKey, nullptr);
    }
};

} // namespace

TEST_F(StepHookTest, TheSettingsParts)
{
    struct Case
    {
        const char* value;
        int result;
        const char* name;
        const char* host;
        int port;
    };
    const std::string tooLong(1000, 'n');
    const Case cases[] = {
        {"t1", 0, "t1", "", 5305},
        {"t1::", 0, "t1", "", 5305},
        {"t1:localhost", 0, "t1", "localhost", 5305},
        {"t1:box:7000", 0, "t1", "box", 7000},
        {"t1:box:0", 0, "t1", "box", 5305},
        {"t1:box:abc", 0, "t1", "box", 5305},
        {":box:1", 0, "", "box", 1},
        {"a:b:c:d", 0, "a", "b", 5305},
        {"t1:box:65536", -1, "", "", 0},
        {"t1:box:-5", -1, "", "", 0},
        {tooLong.c_str(), -1, "", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.value).substr(0, 20));
        char name[STEP_TEXT_MAX + 1];
        char host[STEP_TEXT_MAX + 1];
        int port = 0;
        ASSERT_EQ(c.result, step_parse(c.value, name, host, &port));
        if (c.result == 0)
        {
            EXPECT_STREQ(c.name, name);
            EXPECT_STREQ(c.host, host);
            EXPECT_EQ(c.port, port);
        }
    }
}

TEST_F(StepHookTest, NoChannelWithoutAUsableSetting)
{
    EXPECT_EQ(nullptr, step_create("x"));
    setenv("STEP", "", 1);
    EXPECT_EQ(nullptr, step_create("x"));
    setenv("STEP", ":localhost:1", 1);
    EXPECT_EQ(nullptr, step_create(nullptr)) << "no name anywhere";
    setenv("STEP", std::string(1000, 'n').c_str(), 1);
    EXPECT_EQ(nullptr, step_create(nullptr));

    // A controller that is not there: no channel, no descriptor left open.
    int closedPort;
    {
        Controller gone({});
        closedPort = gone.Port();
    }
    setenv("STEP", ("t1:localhost:" + std::to_string(closedPort)).c_str(), 1);
    const int before = OpenDescriptorCount();
    EXPECT_EQ(nullptr, step_create(nullptr));
    EXPECT_EQ(before, OpenDescriptorCount());
}

TEST_F(StepHookTest, TheControllerFollowsAndStopsTheThread)
{
    Controller controller({0, 1});
    ASSERT_TRUE(controller.Listening());
    setenv("STEP", controller.StepSetting("t1").c_str(), 1);
    controller.Start();

    StepUtilities::GetStepKey();
    ASSERT_EQ(&Kelvra_stepKey, Kelvra_StepKey.load());

    std::thread worker([] {
        STEP* channel = step_create(nullptr);
        ASSERT_NE(nullptr, channel);
        EXPECT_STREQ("@t1:", channel->prefix);
        pthread_setspecific(Kelvra_stepKey, channel);
        StepUtilities::SendStepMessage("GetConnectionLock_SQLExecute");
        // A step name that cannot fit one message is not sent cut short.
        StepUtilities::SendStepMessage(std::string(STEP_TEXT_MAX, 's').c_str());
        StepUtilities::SendStepMessage("FreeConnectionLock_SQLExecute");
        // The last step was answered 1: the channel is dead and this one dropped.
        StepUtilities::SendStepMessage("SetCancelable_SQLExecute");
        EXPECT_EQ(-1, channel->socket);
        step_at(channel, "late");
        pthread_setspecific(Kelvra_stepKey, nullptr);
        step_destroy(channel);
    });
    worker.join();
    EXPECT_EQ(std::vector<std::string>({"@t1:GetConnectionLock_SQLExecute", "@t1:FreeConnectionLock_SQLExecute"}),
              controller.WaitForEnd());
}

TEST_F(StepHookTest, AThreadWaitsForTheAnswer)
{
    Controller controller({});
    setenv("STEP", controller.StepSetting("ignored").c_str(), 1);
    controller.HoldAnswers();
    controller.Start();
    StepUtilities::GetStepKey();

    std::atomic<bool> passed{false};
    std::thread worker([&passed] {
        STEP* channel = step_create("worker");
        ASSERT_NE(nullptr, channel);
        pthread_setspecific(Kelvra_stepKey, channel);
        StepUtilities::SendStepMessage("GetConnectionLock_SQLPrepare");
        passed = true;
        pthread_setspecific(Kelvra_stepKey, nullptr);
        step_destroy(channel);
    });
    EXPECT_EQ(std::vector<std::string>({"@worker:GetConnectionLock_SQLPrepare"}), controller.WaitForMessages(1));
    EXPECT_FALSE(passed) << "the step has not been answered yet";
    controller.Release();
    worker.join();
    EXPECT_TRUE(passed);
}

TEST_F(StepHookTest, AThreadWithoutAChannelSendsNothing)
{
    // A controller listens where the setting points: only a thread with a
    // channel of its own reaches it.
    Controller controller({});
    setenv("STEP", controller.StepSetting("t1").c_str(), 1);
    controller.Start();
    StepUtilities::GetStepKey();
    const int descriptors = OpenDescriptorCount();
    pthread_setspecific(Kelvra_stepKey, nullptr);
    StepUtilities::SendStepMessage("GetConnectionLock_SQLFreeStmt");
    step_at(nullptr, "x");
    step_send(nullptr, "x");
    step_destroy(nullptr);
    EXPECT_EQ(descriptors, OpenDescriptorCount()) << "no connection was made";
    STEP* channel = step_create(nullptr);
    ASSERT_NE(nullptr, channel);
    step_at(channel, "SetCancelable_SQLFreeStmt");
    step_destroy(channel);
    EXPECT_EQ(std::vector<std::string>({"@t1:SetCancelable_SQLFreeStmt"}), controller.WaitForEnd())
        << "the controller heard only the thread with a channel";
}

// Runs in a child in a network of its own (below), where nothing else can
// hold the default port: its loopback is brought up first.
TEST_F(StepHookTest, DISABLED_TheDefaultPortInANetworkOfItsOwn)
{
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_LE(0, probe);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    ASSERT_EQ(0, ioctl(probe, SIOCGIFFLAGS, &loopback));
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
    ASSERT_EQ(0, ioctl(probe, SIOCSIFFLAGS, &loopback));
    close(probe);

    Controller controller({}, STEP_DEFAULT_PORT);
    ASSERT_TRUE(controller.Listening());
    setenv("STEP", "t1", 1);
    controller.Start();
    STEP* channel = step_create(nullptr);
    ASSERT_NE(nullptr, channel);
    step_at(channel, "GetConnectionLock_SQLMoreResults");
    step_destroy(channel);
    EXPECT_EQ(std::vector<std::string>({"@t1:GetConnectionLock_SQLMoreResults"}), controller.WaitForEnd());
}

TEST_F(StepHookTest, TheDefaultPortIsUsedWithoutOne)
{
    // The default port may be taken on this machine (another run of this
    // test, say): the check runs where no other program is.
    const KelvraTest::ChildResult child = KelvraTest::RunTestInChild(
        "StepHookTest.DISABLED_TheDefaultPortInANetworkOfItsOwn", {}, {"unshare", "--user", "--map-root-user", "--net"});
    if (child.out.find("[==========]") == std::string::npos)
    {
        KELVRA_SKIP_UNLESS_STRICT("no network namespace of its own for a child here: " + child.err);
    }
    EXPECT_EQ(0, child.exitCode) << child.out << child.err;
    EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << child.out << child.err;
}
