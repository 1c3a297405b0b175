/*
 * Exercises a value holder for ODBC C types and the pool that recycles such holders. A holder gets
 * its metadata from a factory; the pool's Get either retypes a kept holder or makes a new one, and
 * Release takes ownership back and empties the caller's pointer. The tests follow holders by raw
 * address to see which one comes back and in what state. The last test runs several threads
 * against one pool and then drains it to look for a holder kept twice.
 */
#include "support/exceptions/InvalidArgumentException.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlCTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace Kelvra::Support;

TEST(SqlCData, StartsClearedWithTheFactorysMetadata)
{
    SqlCTypeMetadataFactory factory;
    SqlCData value(factory, SQL_C_LONG);
    ASSERT_NE(nullptr, value.GetMetadata());
    EXPECT_EQ(SQL_C_LONG, value.GetMetadata()->GetSqlCType());
    // SQL_C_LONG keeps its own code in the metadata but maps to the signed long number.
    EXPECT_EQ(TDW_SQL_C_SLONG, value.GetMetadata()->GetTDWType());
    EXPECT_EQ(nullptr, value.GetBuffer());
    EXPECT_EQ(0, value.GetInputLength());
    EXPECT_EQ(0, value.GetOffset());
    EXPECT_EQ(0, value.GetConvertedLength());
    EXPECT_FALSE(value.IsNull());
    // The flag is independent of the pointer: a new value reports true here although GetBuffer is
    // still null.
    EXPECT_TRUE(value.HasBuffer());
    EXPECT_EQ(&factory, &value.GetMetadataFactory());

    // An unknown C type leaves nothing allocated (checked under ASan).
    EXPECT_THROW(SqlCData(factory, 12345), InvalidArgumentException);
}

TEST(SqlCData, SetSqlCTypeClearsTheFieldsAndResetsOrReplacesTheMetadata)
{
    SqlCTypeMetadataFactory factory;
    SqlCData value(factory, SQL_C_CHAR);
    char buffer[8];
    // Moves the fields away from their cleared state, so that a later check cannot pass merely
    // because a field was never touched.
    auto dirty = [&]() {
        value.SetBuffer(buffer);
        value.SetOffset(4);
        value.SetInputLength(7);
        value.SetConvertedLength(9);
        value.SetNull(true);
        value.SetHasBuffer(false);
    };

    dirty();
    const std::int16_t defaultPrecision = value.GetMetadata()->GetPrecision();
    value.GetMetadata()->SetPrecision(99);
    SqlCTypeMetadata* before = value.GetMetadata();
    // Asking for the type already held keeps the same metadata object and resets it in place, so
    // the precision of 99 goes back to the default and pointers to the metadata stay valid.
    value.SetSqlCType(SQL_C_CHAR);
    EXPECT_EQ(before, value.GetMetadata());
    EXPECT_EQ(defaultPrecision, value.GetMetadata()->GetPrecision());
    EXPECT_EQ(nullptr, value.GetBuffer());
    EXPECT_EQ(0, value.GetOffset());
    EXPECT_EQ(0, value.GetConvertedLength());
    EXPECT_FALSE(value.IsNull());
    EXPECT_TRUE(value.HasBuffer());
    // The input length is not among the cleared fields: the 7 set by dirty survives the change of
    // type.
    EXPECT_EQ(7, value.GetInputLength());

    dirty();
    value.SetSqlCType(SQL_C_DOUBLE);
    EXPECT_EQ(SQL_C_DOUBLE, value.GetMetadata()->GetSqlCType());
    EXPECT_EQ(nullptr, value.GetBuffer());
    EXPECT_TRUE(value.HasBuffer());

    // A refused type keeps the value's old metadata usable.
    EXPECT_THROW(value.SetSqlCType(12345), InvalidArgumentException);
    ASSERT_NE(nullptr, value.GetMetadata());
    EXPECT_EQ(SQL_C_DOUBLE, value.GetMetadata()->GetSqlCType());

    dirty();
    // Clears the same fields without a change of type, and again leaves the input length at 7.
    value.ClearFields();
    EXPECT_EQ(nullptr, value.GetBuffer());
    EXPECT_EQ(0, value.GetOffset());
    EXPECT_TRUE(value.HasBuffer());
    EXPECT_EQ(7, value.GetInputLength());
    value.SetBuffer(buffer);
    value.DetachBuffer();
    EXPECT_EQ(nullptr, value.GetBuffer());
}

TEST(SqlCDataPool, ReusesTheMostRecentlyReleasedValue)
{
    SqlCTypeMetadataFactory factory;
    SqlCDataPool pool(factory);
    AutoPtr<SqlCData> first = pool.Get(SQL_C_WCHAR);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(SQL_C_WCHAR, first->GetMetadata()->GetSqlCType());
    AutoPtr<SqlCData> second = pool.Get(SQL_C_CHAR);
    // The addresses must be read now, since Release empties the owning pointers. They are only
    // compared later, to tell which holder the pool handed out.
    SqlCData* firstRaw = first.Get();
    SqlCData* secondRaw = second.Get();
    EXPECT_NE(firstRaw, secondRaw);

    first->SetNull(true);
    first->SetOffset(12);
    pool.Release(first);
    EXPECT_TRUE(first.IsNull());
    // Releasing second after first puts it on top, so it is the next one to be handed out.
    pool.Release(std::move(second));
    EXPECT_EQ(2u, pool.GetPooledCount());

    AutoPtr<SqlCData> again = pool.Get(SQL_C_LONG);
    // The holder released last comes back first, retyped from SQL_C_CHAR to SQL_C_LONG; the next
    // Get reaches the older one.
    EXPECT_EQ(secondRaw, again.Get());
    EXPECT_EQ(SQL_C_LONG, again->GetMetadata()->GetSqlCType());
    AutoPtr<SqlCData> older = pool.Get(SQL_C_LONG);
    EXPECT_EQ(firstRaw, older.Get());
    // The null flag and the offset of 12 set before the release must not leak into the next use.
    EXPECT_FALSE(older->IsNull());
    EXPECT_EQ(0, older->GetOffset());
    EXPECT_EQ(0u, pool.GetPooledCount());

    // Releasing nothing is harmless; the pool frees what it keeps on destruction.
    AutoPtr<SqlCData> none;
    pool.Release(none);
    pool.Release(again);
    pool.Release(older);
    // Three releases give a count of two, so the empty pointer was not stored.
    EXPECT_EQ(2u, pool.GetPooledCount());
}

TEST(SqlCDataPool, AReusedValueThatCannotBeResetIsDeleted)
{
    SqlCTypeMetadataFactory factory;
    SqlCDataPool pool(&factory);
    // Leaves exactly one holder in the pool, so the next Get has to reuse it instead of making a
    // new one.
    pool.Release(pool.Get(SQL_C_CHAR));
    EXPECT_THROW(pool.Get(12345), InvalidArgumentException);
    // The holder left the pool before its type was refused and was not put back, so a half-reset
    // value cannot be handed out later.
    EXPECT_EQ(0u, pool.GetPooledCount());
    // With the pool now empty, the same refusal comes from the path that creates a new value.
    EXPECT_THROW(pool.Get(12345), InvalidArgumentException);
}

TEST(SqlCDataPool, DefaultPoolUsesTheProcessWideFactory)
{
    SqlCDataPool pool;
    AutoPtr<SqlCData> value = pool.Get(SQL_C_SBIGINT);
    EXPECT_EQ(TDW_SQL_C_SBIGINT, value->GetMetadata()->GetTDWType());
    pool.Release(value);
}

TEST(SqlCDataPool, SeveralThreadsShareOnePool)
{
    SqlCTypeMetadataFactory factory;
    SqlCDataPool pool(factory);
    const std::int16_t types[] = {SQL_C_CHAR, SQL_C_LONG, SQL_C_DOUBLE, SQL_C_WCHAR};
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 2000;
    std::atomic<int> wrongType(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
    {
        // The thread number is captured by value because the loop changes it while the threads
        // run. The other locals are captured by reference, which holds only because the threads
        // are joined before the locals go out of scope.
        threads.emplace_back([&, t]() {
            for (int i = 0; i < ROUNDS; ++i)
            {
                // The type shifts each round, so pooled holders keep being retyped. Thread 3 in
                // round 2 asks for types[1], SQL_C_LONG, and then types[2], SQL_C_DOUBLE.
                const std::int16_t type = types[(t + i) % 4];
                AutoPtr<SqlCData> a = pool.Get(type);
                AutoPtr<SqlCData> b = pool.Get(types[(t + i + 1) % 4]);
                // Reads the state before marking it. A leftover null flag or offset means either a
                // missed reset or another thread writing to the same holder.
                if ((a->GetMetadata()->GetSqlCType() != type) || a->IsNull() || (a->GetOffset() != 0))
                {
                    ++wrongType;
                }
                // Mark the values: a value handed to two threads at once shows up below.
                a->SetOffset(t + 1);
                a->SetNull(true);
                pool.Release(a);
                pool.Release(b);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, wrongType.load());
    // Never more values than were ever in use at the same time.
    const size_t pooled = pool.GetPooledCount();
    // A thread holds two values at once and releases both, so at least two remain. Eight threads
    // with two each can have no more than 16 in use together.
    EXPECT_GE(pooled, 2u);
    EXPECT_LE(pooled, static_cast<size_t>(2 * THREADS));
    std::set<SqlCData*> distinct;
    std::vector<AutoPtr<SqlCData>> drained;
    for (size_t i = 0; i < pooled; ++i)
    {
        // The drained values stay alive in the vector; if one were released at once, the pool
        // would hand it out again and its address would look like a duplicate. A failed insert
        // therefore means that the pool kept one holder twice.
        drained.push_back(pool.Get(SQL_C_CHAR));
        EXPECT_TRUE(distinct.insert(drained.back().Get()).second);
    }
}
