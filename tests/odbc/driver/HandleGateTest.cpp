#include "odbc/driver/HandleGate.h"
#include "odbc/driver/HandleGenerator.h"
#include "odbc/driver/StatementHandleMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

using namespace Kelvra::ODBC;

namespace {

// A call that frees an object closes its handle first. The close waits for
// the calls inside to leave; meanwhile a cancel still comes in, a second
// close is refused, a call that holds another handle turns back, and an
// ordinary call waits outside: it finds the object again when the free is
// refused (Open), nothing once the handle is removed. On both sides of the
// slots' end.
class HandleGateTest : public ::testing::TestWithParam<std::pair<uintptr_t, bool>>
{
protected:
    HandleGenerator<void*> m_generator;
    StatementHandleMap m_statements{m_generator};
};

} // namespace

TEST_P(HandleGateTest, AClosedHandleWaitsOutTheCallsInsideAndKeepsNewOnesOut)
{
    const bool removed = GetParam().second;
    m_generator.SetNextValue(GetParam().first);
    Statement* const object = reinterpret_cast<Statement*>(0x1001);
    void* const handle = m_statements.GenerateStatementHandle();
    m_statements.AddStatement(handle, object);

    HandleGate::Hold inside;
    ASSERT_EQ(object, m_statements.Enter(handle, inside));
    // The caller's own hold is not waited for.
    ASSERT_EQ(StatementHandleMap::CLOSED, m_statements.Close(handle, object, 1));
    m_statements.Open(handle, object);

    std::atomic<bool> closed{false};
    std::thread freer([&]() {
        EXPECT_EQ(StatementHandleMap::CLOSED, m_statements.Close(handle, object, 0));
        closed = true;
    });
    // Closed once a call holding another handle is turned away.
    for (;;)
    {
        HandleGate::Hold probe;
        if (m_statements.Enter(handle, probe, HandleGate::TURN_BACK_WHEN_CLOSED) == nullptr)
        {
            break;
        }
        std::this_thread::yield();
    }
    {
        HandleGate::Hold cancel;
        EXPECT_EQ(object, m_statements.Enter(handle, cancel, HandleGate::PASS_UNLESS_SEALED));
    }
    EXPECT_EQ(StatementHandleMap::BUSY, m_statements.Close(handle, object, 0));
    Statement* found = object;
    std::thread later([&]() {
        HandleGate::Hold hold;
        found = m_statements.Enter(handle, hold);
    });
    EXPECT_FALSE(closed.load());

    inside.Release();
    freer.join();
    EXPECT_TRUE(closed.load());
    if (removed)
    {
        m_statements.RemoveStatement(handle);
    }
    else
    {
        m_statements.Open(handle, object);
    }
    later.join();
    EXPECT_EQ(removed ? nullptr : object, found);
    EXPECT_EQ(removed ? StatementHandleMap::GONE : StatementHandleMap::CLOSED,
              m_statements.Close(handle, object, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, HandleGateTest,
                         ::testing::Values(std::make_pair(uintptr_t(1), true), std::make_pair(uintptr_t(1), false),
                                           std::make_pair(uintptr_t(StatementHandleMap::DIRECT_VALUES), true),
                                           std::make_pair(uintptr_t(StatementHandleMap::DIRECT_VALUES), false)));
