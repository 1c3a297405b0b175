#include "odbc/driver/AppDescriptorHandleMap.h"
#include "odbc/driver/ConnectionHandleMap.h"
#include "odbc/driver/EnvironmentHandleMap.h"
#include "odbc/driver/HandleGenerator.h"
#include "odbc/driver/ImplDescriptorHandleMap.h"
#include "odbc/driver/StatementHandleMap.h"
#include "support/exceptions/ErrorException.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

using namespace Kelvra::ODBC;

namespace {

void* H(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

template <typename T>
T* Object(uintptr_t value)
{
    // The maps never look behind the pointers they hold.
    return reinterpret_cast<T*>(0x1000 + value);
}

class HandleMapTest : public ::testing::Test
{
protected:
    HandleGenerator<void*> m_generator;
    EnvironmentHandleMap m_environments{m_generator};
    ConnectionHandleMap m_connections{m_generator};
    StatementHandleMap m_statements{m_generator};
    AppDescriptorHandleMap m_appDescriptors{m_generator};
    ImplDescriptorHandleMap m_implDescriptors{m_generator};
};

} // namespace

TEST_F(HandleMapTest, HandsOutOneSequenceForAllKinds)
{
    EXPECT_EQ(H(1), m_environments.AddEnvironment(Object<Environment>(1)));
    EXPECT_EQ(H(2), m_connections.AddConnection(Object<Connection>(2)));
    void* statement = m_statements.GenerateStatementHandle();
    EXPECT_EQ(H(3), statement);
    m_statements.AddStatement(statement, Object<Statement>(3));
    for (uintptr_t expected = 4; expected <= 7; ++expected)
    {
        EXPECT_EQ(H(expected), m_appDescriptors.GenerateDescriptorHandle());
    }
    m_implDescriptors.AddDescriptor(H(6), Object<Descriptor>(6));
    m_appDescriptors.AddDescriptor(H(4), Object<AppDescriptor>(4));

    // Each kind answers only for its own handles.
    EXPECT_EQ(Object<Statement>(3), m_statements.MapStatementHandle(H(3)));
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(H(3)));
    EXPECT_EQ(nullptr, m_environments.MapEnvironmentHandle(H(2)));
    EXPECT_EQ(nullptr, m_appDescriptors.MapDescriptorHandle(H(6)));
    EXPECT_EQ(Object<Descriptor>(6), m_implDescriptors.MapDescriptorHandle(H(6)));
    EXPECT_EQ(nullptr, m_statements.MapStatementHandle(nullptr));
}

TEST_F(HandleMapTest, ReusesReleasedValuesOldestFirst)
{
    for (uintptr_t i = 1; i <= 5; ++i)
    {
        EXPECT_EQ(H(i), m_connections.AddConnection(Object<Connection>(i)));
    }
    m_connections.RemoveConnection(H(5));
    m_connections.RemoveConnection(H(4));
    // Removing again, or a value never held, releases nothing twice.
    m_connections.RemoveConnection(H(5));
    m_connections.RemoveConnection(H(99));
    EXPECT_EQ(H(5), m_environments.AddEnvironment(Object<Environment>(5)));
    EXPECT_EQ(H(4), m_statements.GenerateStatementHandle());
    EXPECT_EQ(H(6), m_connections.AddConnection(Object<Connection>(6)));
}

TEST_F(HandleMapTest, ForgetsARemovedHandleEvenWhenCached)
{
    void* handle = m_connections.AddConnection(Object<Connection>(1));
    EXPECT_EQ(Object<Connection>(1), m_connections.MapConnectionHandle(handle));
    m_connections.RemoveConnection(handle);
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(handle));
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(nullptr));

    // Removed by another thread, then the value given to another object.
    void* other = m_connections.AddConnection(Object<Connection>(2));
    EXPECT_EQ(Object<Connection>(2), m_connections.MapConnectionHandle(other));
    std::thread([&]() { m_connections.RemoveConnection(other); }).join();
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(other));
    EXPECT_EQ(other, m_connections.AddConnection(Object<Connection>(3)));
    EXPECT_EQ(Object<Connection>(3), m_connections.MapConnectionHandle(other));
}

TEST_F(HandleMapTest, AMapInTheRoomOfAnEndedOneKnowsOnlyItsOwnHandles)
{
    alignas(StatementHandleMap) unsigned char room[sizeof(StatementHandleMap)];
    StatementHandleMap* first = new (room) StatementHandleMap(m_generator);
    void* handle = first->GenerateStatementHandle();
    first->AddStatement(handle, Object<Statement>(1));
    EXPECT_EQ(Object<Statement>(1), first->MapStatementHandle(handle));
    first->~StatementHandleMap();
    StatementHandleMap* second = new (room) StatementHandleMap(m_generator);
    EXPECT_EQ(nullptr, second->MapStatementHandle(handle));
    second->~StatementHandleMap();
}

TEST_F(HandleMapTest, RefusesWhenNoValueIsLeft)
{
    m_generator.SetNextValue(UINT64_MAX);
    EXPECT_EQ(reinterpret_cast<void*>(UINTPTR_MAX), m_connections.AddConnection(Object<Connection>(1)));
    try
    {
        m_connections.AddConnection(Object<Connection>(2));
        FAIL() << "no value was left";
    }
    catch (const Kelvra::Support::ErrorException& error)
    {
        EXPECT_EQ(Kelvra::Support::DIAG_HANDLE_LIMIT_EXCEEDED, error.GetStateKey());
    }
    EXPECT_THROW(m_statements.GenerateStatementHandle(), Kelvra::Support::ErrorException);
    // A released value still serves.
    m_connections.RemoveConnection(reinterpret_cast<void*>(UINTPTR_MAX));
    EXPECT_EQ(reinterpret_cast<void*>(UINTPTR_MAX), m_statements.GenerateStatementHandle());
}

// Values on both sides of the slots' end are registered, found, refused once
// removed and given back alike.
TEST_F(HandleMapTest, ValuesAroundTheEndOfTheSlotsBehaveAlike)
{
    const uintptr_t last = StatementHandleMap::DIRECT_VALUES - 1;
    m_generator.SetNextValue(last);
    void* inSlots = m_connections.AddConnection(Object<Connection>(1));
    void* pastSlots = m_connections.AddConnection(Object<Connection>(2));
    EXPECT_EQ(H(last), inSlots);
    EXPECT_EQ(H(last + 1), pastSlots);
    EXPECT_EQ(Object<Connection>(1), m_connections.MapConnectionHandle(inSlots));
    EXPECT_EQ(Object<Connection>(2), m_connections.MapConnectionHandle(pastSlots));
    EXPECT_EQ(nullptr, m_statements.MapStatementHandle(inSlots));
    EXPECT_EQ(nullptr, m_statements.MapStatementHandle(pastSlots));
    m_connections.RemoveConnection(pastSlots);
    m_connections.RemoveConnection(inSlots);
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(inSlots));
    EXPECT_EQ(nullptr, m_connections.MapConnectionHandle(pastSlots));
    EXPECT_EQ(pastSlots, m_statements.GenerateStatementHandle());
    EXPECT_EQ(inSlots, m_statements.GenerateStatementHandle());
}

// Lookups without the lock while another thread registers and removes
// handles, new blocks of slots among them: a lookup finds its own object
// every time, and the others' handles only while they are registered.
TEST_F(HandleMapTest, LookupsRaceRegistrationsAndRemovals)
{
    void* mine = m_statements.GenerateStatementHandle();
    m_statements.AddStatement(mine, Object<Statement>(1));
    std::atomic<bool> done{false};
    std::thread changer([&]() {
        for (uintptr_t round = 0; round < 2000; ++round)
        {
            void* other = m_statements.GenerateStatementHandle();
            m_statements.AddStatement(other, Object<Statement>(2));
            // A value in a block of its own, made while the lookups run.
            m_statements.AddStatement(H(300 + (round % 200) * 256), Object<Statement>(3));
            m_statements.RemoveStatement(other);
        }
        done = true;
    });
    while (!done.load())
    {
        EXPECT_EQ(Object<Statement>(1), m_statements.MapStatementHandle(mine));
        Statement* other = m_statements.MapStatementHandle(H(2));
        EXPECT_TRUE(other == nullptr || other == Object<Statement>(2));
        for (uintptr_t block = 0; block < 200; block += 37)
        {
            Statement* far = m_statements.MapStatementHandle(H(300 + block * 256));
            EXPECT_TRUE(far == nullptr || far == Object<Statement>(3));
        }
    }
    changer.join();
}

// A thread of the parent frees its connection: the handle is closed, drained
// of every call but its own and removed, its value given back, and the fork
// comes before that thread's own call leaves the handle. The child is given
// that value first; its own call on it and its free find only itself inside.
TEST_F(HandleMapTest, AForkedChildsHandlesCarryNoneOfItsParentsCalls)
{
    std::mutex lock;
    std::condition_variable changed;
    bool freed = false;
    bool forked = false;
    void* given = nullptr;
    std::thread parent([&]() {
        void* handle = m_connections.AddConnection(Object<Connection>(1));
        HandleGate::Hold hold;
        EXPECT_EQ(Object<Connection>(1), m_connections.Enter(handle, hold));
        EXPECT_EQ(ConnectionHandleMap::CLOSED, m_connections.Close(handle, Object<Connection>(1), 1));
        m_connections.RemoveConnection(handle);
        std::unique_lock<std::mutex> guard(lock);
        given = handle;
        freed = true;
        changed.notify_all();
        changed.wait(guard, [&]() { return forked; });
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&]() { return freed; });
    }
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        // A wait for the parent's call would be for ever.
        alarm(30);
        void* handle = m_connections.AddConnection(Object<Connection>(2));
        HandleGate::Hold hold;
        _exit(handle == given && m_connections.Enter(handle, hold) == Object<Connection>(2) &&
                      m_connections.Close(handle, Object<Connection>(2), 1) == ConnectionHandleMap::CLOSED
                  ? 0
                  : 1);
    }
    int status = -1;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    {
        std::lock_guard<std::mutex> guard(lock);
        forked = true;
        changed.notify_all();
    }
    parent.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "the child waited for its parent's call" : "the child was given another value");
}
