// The socket layer over the loopback interface, local sockets in a temporary
// directory, and the descriptor-set bit operations.
#include "testlib/Descriptors.h"
#include "testlib/TempDir.h"
#include "tools/kelvra_sock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using KelvraTest::OpenDescriptorCount;
using KelvraTest::TempDir;

namespace
{

// A loopback listener and its port.
struct Listener
{
    Listener() : fd(sock_bind("127.0.0.1", 0)) { sock_addr(fd, nullptr, &port, nullptr, 0); }
    ~Listener() { sock_close(fd); }
    int fd;
    int port = 0;
};

// A port on the loopback interface that nothing listens on.
int ClosedPort()
{
    Listener listener;
    return listener.port;
}

// A connected pair over TCP: the client's descriptor and the accepted one.
struct Connection
{
    Connection()
    {
        client = sock_connect("127.0.0.1", listener.port, 0);
        server = sock_accept(listener.fd);
    }
    ~Connection()
    {
        sock_close(client);
        sock_close(server);
    }
    Listener listener;
    int client;
    int server;
};

} // namespace

TEST(SockTest, ARefusedConnectLeavesNoDescriptor)
{
    const int port = ClosedPort();
    const int before = OpenDescriptorCount();
    errno = 0;
    EXPECT_EQ(-1, sock_connect("127.0.0.1", port, 0));
    EXPECT_EQ(ECONNREFUSED, errno);
    EXPECT_EQ(-1, sock_connects("127.0.0.1", port, 1));
    EXPECT_EQ(before, OpenDescriptorCount());
}

TEST(SockTest, ConnectedSocketsCarryDataBothWays)
{
    Connection connection;
    ASSERT_GE(connection.client, 0);
    ASSERT_GE(connection.server, 0);
    EXPECT_EQ(1, sock_getopt(connection.client, SOCK_NODELAY));
    EXPECT_EQ(1, sock_getopt(connection.client, SOCK_EXCLOSE));
    EXPECT_EQ(1, sock_getopt(connection.server, SOCK_EXCLOSE));

    EXPECT_EQ(5, sock_send(connection.client, "hello", 5));
    char buffer[16] = {};
    EXPECT_EQ(3, sock_peek(connection.server, buffer, 3, 0));
    EXPECT_EQ(5, sock_recv(connection.server, buffer, sizeof buffer));
    EXPECT_EQ("hello", std::string(buffer, 5));

    valvec_item parts[2] = {{const_cast<char*>("ab"), 2}, {const_cast<char*>("cde"), 3}};
    EXPECT_EQ(5, sock_sendv(connection.server, 2, parts));
    EXPECT_EQ(5, sock_recv(connection.client, buffer, sizeof buffer));
    EXPECT_EQ("abcde", std::string(buffer, 5));

    char ip[SOCK_IP_SIZE] = {};
    int port = 0;
    EXPECT_EQ(0, sock_peer(connection.client, ip, &port, nullptr, 0));
    EXPECT_STREQ("127.0.0.1", ip);
    EXPECT_EQ(connection.listener.port, port);
    EXPECT_EQ(0, sock_type(connection.client));
    EXPECT_EQ(-1, sock_type(-1));
}

TEST(SockTest, ReadsAtTheEndAndOnAnEmptyNonBlockingSocket)
{
    Connection connection;
    char buffer[8];
    ASSERT_EQ(0, sock_setopt(connection.server, SOCK_NOWAIT, 1));
    EXPECT_EQ(1, sock_getopt(connection.server, SOCK_NOWAIT));
    EXPECT_EQ(-2, sock_recv(connection.server, buffer, sizeof buffer));
    EXPECT_EQ(EAGAIN, errno);
    EXPECT_EQ(-2, sock_peek(connection.client, buffer, sizeof buffer, 1));
    EXPECT_EQ(0, sock_ready(connection.server, 0, 0)) << "nothing to read";

    sock_close(connection.client);
    connection.client = -1;
    EXPECT_EQ(1, sock_ready(connection.server, 0, 5));
    EXPECT_EQ(0, sock_recv(connection.server, buffer, sizeof buffer));
}

TEST(SockTest, WritingToAGonePeerFailsWithoutASignal)
{
    Connection connection;
    sock_close(connection.server);
    connection.server = -1;
    // The first writes may still be accepted locally; the reset makes a later
    // one fail. Without MSG_NOSIGNAL the process would end with SIGPIPE here.
    int result = 0;
    for (int i = 0; i < 100 && result >= 0; ++i)
    {
        result = sock_send(connection.client, "x", 1);
        if (result >= 0)
        {
            usleep(1000);
        }
    }
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << errno;
}

TEST(SockTest, ANonBlockingConnectReturnsAtOnceAndCompletes)
{
    Listener listener;
    const int client = sock_connect("localhost", listener.port, 1);
    ASSERT_GE(client, 0);
    EXPECT_EQ(1, sock_getopt(client, SOCK_NOWAIT));
    EXPECT_EQ(1, sock_ready(client, 1, 5));
    EXPECT_EQ(0, sock_getopt(client, SOCK_ERRNO));
    const int server = sock_accept(listener.fd);
    EXPECT_GE(server, 0);
    sock_close(server);
    sock_close(client);

    const int kept = sock_connects("127.0.0.1", listener.port, 5);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(0, sock_getopt(kept, SOCK_NOWAIT)) << "handed back blocking";
    sock_close(kept);
}

TEST(SockTest, OptionTable)
{
    Connection connection;
    const int skt = connection.client;
    struct Case
    {
        int option;
        int value;
        int result;
        int readBack;
    };
    const Case cases[] = {
        {SOCK_CORK, 1, 0, 0},        {SOCK_QUACK, 1, 0, 0},   {SOCK_NODELAY, 0, 0, 0},
        {SOCK_NODELAY, 1, 0, 1},     {SOCK_LINGER, 7, 0, 7},  {SOCK_LINGER, 0, 0, 0},
        {SOCK_EXCLOSE, 0, 0, 0},     {SOCK_EXCLOSE, 1, 0, 1}, {SOCK_REUSEADDR, 1, 0, 1},
        {SOCK_KEEPALIVE, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(sock_optname[c.option] + std::string("=") + std::to_string(c.value));
        EXPECT_EQ(c.result, sock_setopt(skt, c.option, c.value));
        EXPECT_EQ(c.readBack, sock_getopt(skt, c.option));
    }
    for (int bad : {14, -1})
    {
        errno = 0;
        EXPECT_EQ(-1, sock_setopt(skt, bad, 1));
        EXPECT_EQ(EINVAL, errno);
        EXPECT_EQ(-1, sock_getopt(skt, bad));
    }
}

TEST(SockTest, KeepAliveSpreadsTheTimeOverIdleAndProbes)
{
    Connection connection;
    const int skt = connection.client;
    struct Case
    {
        int value;
        int idle;
        int interval;
        int count;
    };
    // The platform reports 75 seconds and 9 probes.
    const Case cases[] = {{600, 60, 60, 9}, {5, 1, 1, 4}, {1000, 325, 75, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        int interval = 75;
        int count = 9;
        ASSERT_EQ(0, setsockopt(skt, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval));
        ASSERT_EQ(0, setsockopt(skt, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count));
        ASSERT_EQ(0, sock_setopt(skt, SOCK_KEEPALIVE, c.value));
        int idle = 0;
        socklen_t length = sizeof idle;
        getsockopt(skt, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &length);
        getsockopt(skt, IPPROTO_TCP, TCP_KEEPINTVL, &interval, &length);
        getsockopt(skt, IPPROTO_TCP, TCP_KEEPCNT, &count, &length);
        EXPECT_EQ(c.idle, idle);
        EXPECT_EQ(c.interval, interval);
        EXPECT_EQ(c.count, count);
        EXPECT_EQ(c.value, sock_getopt(skt, SOCK_KEEPALIVE));
    }
}

TEST(SockTest, AddressTexts)
{
    INxADDR address;
    EXPECT_EQ(16, ininit(&address, "localhost", 80));
    EXPECT_EQ(AF_INET, address.sa.sa_family);
    EXPECT_EQ(htonl(INADDR_ANY), address.in4.sin_addr.s_addr);
    EXPECT_EQ(htons(80), address.in4.sin_port);
    EXPECT_EQ(16, ininit(&address, nullptr, 1));
    EXPECT_EQ(16, ininit(&address, "10.0.0.1", 1));
    EXPECT_EQ(28, ininit(&address, "::1", 443));
    EXPECT_EQ(htons(443), address.in6.sin6_port);
    errno = 0;
    EXPECT_EQ(-1, ininit(&address, "not an address", 1));
    EXPECT_EQ(EINVAL, errno);

    char ip[SOCK_IP_SIZE];
    EXPECT_EQ(0, host_ip("localhost", 0, ip));
    EXPECT_STREQ("127.0.0.1", ip);
    EXPECT_EQ(0, host_ip("fe80::1", 0, ip));
    EXPECT_STREQ("fe80::1", ip);
    char ips[8];
    EXPECT_EQ(1, host_ips("10.1.2.3", 0, ips, sizeof ips)) << "too long for the list, still counted";
    EXPECT_STREQ("", ips);

    struct Cidr
    {
        const char* ip;
        const char* network;
        int inside;
    };
    const Cidr cidrs[] = {{"10.1.2.3", "10.1.0.0/16", 1}, {"10.1.2.3", "10.1.0.0/0", 1},
                          {"10.1.2.3", "10.1.2.3/32", 1}, {"10.1.2.4", "10.1.2.3/32", 0},
                          {"10.2.2.3", "10.1.0.0/16", 0}, {"10.1.2.3", "10.1.0.0/33", 0},
                          {"::1", "::1/16", 0},           {"10.1.2.3", "garbage", 0}};
    for (const Cidr& c : cidrs)
    {
        EXPECT_EQ(c.inside, in_cidr(c.ip, c.network)) << c.ip << " in " << c.network;
    }
    EXPECT_TRUE(is_mucast("224.0.0.1"));
    EXPECT_TRUE(is_mucast("239.255.255.255"));
    EXPECT_FALSE(is_mucast("240.0.0.1"));
    EXPECT_FALSE(is_mucast("10.0.0.1"));
    EXPECT_TRUE(is_mucast("ff02::1"));
    EXPECT_FALSE(is_mucast("fec0::1"));
}

TEST(SockTest, LocalSocketPaths)
{
    TempDir dir;
    const std::string prefix = dir.Path() + "/";
    const std::string longest = prefix + std::string(SOCK_PIPE_PATH_MAX - prefix.size(), 'p');
    const std::string tooLong = longest + "q";
    ASSERT_EQ(104u, longest.size());

    errno = 0;
    EXPECT_EQ(-1, pipe_bind(tooLong.c_str()));
    EXPECT_EQ(EINVAL, errno);

    // A file in the way is replaced by the socket.
    KelvraTest::WriteAll(longest, "in the way");
    const int listener = pipe_bind(longest.c_str());
    ASSERT_GE(listener, 0);
    const int client = pipe_connect(longest.c_str());
    ASSERT_GE(client, 0);
    const int server = pipe_accept(listener);
    ASSERT_GE(server, 0);

    // A local socket's address is its path, cut to the size of an address text.
    char ip[SOCK_IP_SIZE];
    int port = -1;
    EXPECT_EQ(0, sock_addr(listener, ip, &port, nullptr, 0));
    EXPECT_EQ(longest.substr(0, SOCK_IP_SIZE - 1), ip);
    EXPECT_EQ(0, port);
    ip[0] = '\0';
    EXPECT_EQ(0, sock_peer(client, ip, &port, nullptr, 0));
    EXPECT_EQ(longest.substr(0, SOCK_IP_SIZE - 1), ip);

    EXPECT_EQ(3, pipe_send(client, "abc", 3));
    EXPECT_EQ(1, pipe_ready(server, 5));
    char buffer[8];
    EXPECT_EQ(3, pipe_recv(server, buffer, sizeof buffer));

    // Connecting needs an existing socket.
    const std::string plain = prefix + "plain";
    KelvraTest::WriteAll(plain, "x");
    for (const std::string& path : {plain, prefix + "missing", tooLong})
    {
        errno = 0;
        EXPECT_EQ(-1, pipe_connect(path.c_str())) << path;
        EXPECT_EQ(EINVAL, errno);
    }
    pipe_close(server);
    pipe_close(client);
    pipe_close(listener);
}

TEST(SockTest, ADescriptorTravelsWithTheBytes)
{
    int pair[2];
    ASSERT_EQ(0, unpipe(pair));
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));

    EXPECT_EQ(10, pipe_sendfd(pair[0], pipeEnds[1], "0123456789", 10));
    int passed = -1;
    char buffer[32] = {};
    EXPECT_EQ(10, pipe_recvfd(pair[1], &passed, buffer, sizeof buffer));
    EXPECT_EQ("0123456789", std::string(buffer, 10));
    ASSERT_GE(passed, 0);
    EXPECT_NE(pipeEnds[1], passed);
    EXPECT_EQ(FD_CLOEXEC, fcntl(passed, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(2, write(passed, "ok", 2));
    EXPECT_EQ(2, read(pipeEnds[0], buffer, 2));
    close(passed);

    // Without caller bytes.
    EXPECT_EQ(0, pipe_sendfd(pair[0], pipeEnds[1], nullptr, 0));
    EXPECT_EQ(0, pipe_recvfd(pair[1], &passed, buffer, sizeof buffer));
    close(passed);

    // A message without a descriptor fails and leaves nothing open.
    const int before = OpenDescriptorCount();
    EXPECT_EQ(3, pipe_send(pair[0], "abc", 3));
    errno = 0;
    passed = -1;
    EXPECT_EQ(-1, pipe_recvfd(pair[1], &passed, buffer, sizeof buffer));
    EXPECT_EQ(ENOMSG, errno);
    EXPECT_EQ(-1, passed);
    EXPECT_EQ(before, OpenDescriptorCount());

    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipe_close(pair[0]);
    pipe_close(pair[1]);
}

TEST(SockTest, ALoopbackPair)
{
    int pair[2];
    ASSERT_EQ(0, _unpipe(pair));
    EXPECT_EQ(1, sock_getopt(pair[0], SOCK_NOWAIT));
    EXPECT_EQ(0, sock_getopt(pair[1], SOCK_NOWAIT));
    EXPECT_EQ(2, sock_send(pair[1], "hi", 2));
    char buffer[4];
    EXPECT_EQ(1, sock_ready(pair[0], 0, 5));
    EXPECT_EQ(2, sock_recv(pair[0], buffer, sizeof buffer));
    EXPECT_EQ(-2, sock_recv(pair[0], buffer, sizeof buffer));
    sock_close(pair[0]);
    sock_close(pair[1]);
}

TEST(SockTest, DatagramsOverTheLoopback)
{
    const int probe = udp_open("127.0.0.1", 0);
    ASSERT_GE(probe, 0);
    EXPECT_EQ(1, sock_type(probe));
    // A free port: bind a datagram socket to port 0 and ask which it got.
    const int finder = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = {};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(finder, reinterpret_cast<sockaddr*>(&any), sizeof any));
    socklen_t length = sizeof any;
    getsockname(finder, reinterpret_cast<sockaddr*>(&any), &length);
    const int port = ntohs(any.sin_port);
    close(finder);

    const int receiver = udp_open("127.0.0.1", port);
    ASSERT_GE(receiver, 0);
    EXPECT_EQ(4, udp_send(probe, "ping", 4, "127.0.0.1", port));
    char buffer[8] = {};
    char ip[SOCK_IP_SIZE] = {};
    int from = 0;
    EXPECT_EQ(4, udp_recv(receiver, buffer, sizeof buffer, ip, &from));
    EXPECT_EQ("ping", std::string(buffer, 4));
    EXPECT_STREQ("127.0.0.1", ip);
    EXPECT_GT(from, 0);

    ASSERT_EQ(0, sock_setopt(receiver, SOCK_NOWAIT, 1));
    EXPECT_EQ(-2, udp_recv(receiver, buffer, sizeof buffer, nullptr, nullptr));
    errno = 0;
    EXPECT_EQ(-1, udp_join(receiver, "10.0.0.1"));
    EXPECT_EQ(EINVAL, errno);
    errno = 0;
    EXPECT_EQ(-1, udp_open("127.0.0.1", 65536));
    EXPECT_EQ(EINVAL, errno);
    sock_close(receiver);
    sock_close(probe);
}

TEST(SockTest, SocketDumpListsTheListener)
{
    Listener listener;
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    sock_dump(stream, listener.fd, listener.fd);
    std::fclose(stream);
    const std::string dump(text, size);
    std::free(text);
    EXPECT_NE(std::string::npos, dump.find("127.0.0.1:" + std::to_string(listener.port))) << dump;
}

TEST(SockTest, DescriptorSets)
{
    unsigned set[2] = {1u << 3, 1u << (40 - 32)};
    unsigned out[65] = {};
    EXPECT_EQ(2u, get_fds(set, 64, out));
    EXPECT_EQ(2u, out[0]);
    EXPECT_EQ(3u, out[1]);
    EXPECT_EQ(40u, out[2]);
    EXPECT_EQ(1u, get_fds(set, 40, out)) << "only the first 40 bits";

    unsigned target[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    clr_fds(set, 64, target);
    EXPECT_EQ(~(1u << 3), target[0]);
    EXPECT_EQ(~(1u << 8), target[1]);

    unsigned shared[2] = {0, 0};
    EXPECT_EQ(0u, sync_fd_set(33, shared));
    EXPECT_EQ(2u, sync_fd_set(33, shared));
    EXPECT_EQ(2u, sync_fd_clr(33, shared));
    EXPECT_EQ(0u, shared[1]);
}

TEST(SockTest, AtomicBitOperationsKeepOtherThreadsBits)
{
    // Eight threads flip their own bits of the same two words many times; the
    // words end as each thread left its bits.
    unsigned shared[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 20000; ++i)
            {
                sync_fd_set(t * 8, shared);
                sync_fd_set(t * 8 + 1, shared);
                sync_fd_clr(t * 8, shared);
                const unsigned mine[2] = {t < 4 ? 1u << (t * 8 + 1) : 0u, t >= 4 ? 1u << (t * 8 + 1 - 32) : 0u};
                if (i + 1 < 20000)
                {
                    sync_clr_fds(mine, 64, shared);
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0x02020202u, __atomic_load_n(&shared[0], __ATOMIC_SEQ_CST));
    EXPECT_EQ(0x02020202u, __atomic_load_n(&shared[1], __ATOMIC_SEQ_CST));
}
