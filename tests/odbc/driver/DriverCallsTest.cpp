#include "odbc/driver/DriverCalls.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

using Kelvra::ODBC::DriverCalls;

namespace {

// A call that stays inside the driver on a thread of its own until it is let go.
class CallInside
{
public:
    CallInside() :
        m_thread([this]() {
            const DriverCalls::Call call;
            m_entered.set_value();
            m_go.get_future().wait();
        })
    {
        m_entered.get_future().wait();
    }
    ~CallInside() { Leave(); }

    void Leave()
    {
        if (m_thread.joinable())
        {
            m_go.set_value();
            m_thread.join();
        }
    }

private:
    std::promise<void> m_entered;
    std::promise<void> m_go;
    std::thread m_thread;
};

} // namespace

// The end of a driver waits while a call is inside, up to its bound, and
// goes on once the call has left.
TEST(DriverCallsTest, TheWaitEndsOnceTheCallsInsideHaveLeft)
{
    ASSERT_EQ(0u, DriverCalls::Inside());
    EXPECT_TRUE(DriverCalls::WaitUntilNoneInside(std::chrono::milliseconds(0)));

    CallInside call;
    {
        const DriverCalls::Call own;
        EXPECT_EQ(2u, DriverCalls::Inside());
    }
    EXPECT_EQ(1u, DriverCalls::Inside());
    EXPECT_FALSE(DriverCalls::WaitUntilNoneInside(std::chrono::milliseconds(20)));

    call.Leave();
    EXPECT_TRUE(DriverCalls::WaitUntilNoneInside(std::chrono::seconds(60)));
    EXPECT_EQ(0u, DriverCalls::Inside());
}

// The calls that the parent's threads are making never leave in a forked
// child: its driver counts none of them, and its end waits for nothing.
TEST(DriverCallsTest, AForkedChildCountsNoneOfItsParentsCalls)
{
    CallInside call;
    ASSERT_EQ(1u, DriverCalls::Inside());
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        _exit(DriverCalls::Inside() == 0 && DriverCalls::WaitUntilNoneInside(std::chrono::milliseconds(0)) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(1u, DriverCalls::Inside());
}
