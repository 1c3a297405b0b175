/*
 * Tests the factory that picks a value holder for a SQL type number, and the holders it picks.
 * Numbers of fixed-size types lead to a holder with the value inside it, while character and
 * binary numbers lead to one that owns a growing buffer or one that borrows the caller's,
 * depending on the metadata. A subclass hook can supply a holder before the built-in choice is
 * made. Holders point at their metadata without copying it, so the tests declare the metadata
 * first and it outlives the holder.
 */
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/SupportException.h"
#include "support/platform/AutoArrayPtr.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlFixedLengthType.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/SqlVarLengthAttachedType.h"
#include "support/types/SqlVarLengthOwnedType.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>
#include <typeinfo>

using namespace Kelvra::Support;

namespace {

// Metadata of any type, retyped to the number under test: the factory chooses by
// the number and the buffer ownership alone.
AutoPtr<SqlTypeMetadata> MakeMetadata(TDWType type, std::uint64_t length = 0,
                                      TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
{
    SqlTypeMetadataFactory factory;
    // Creation starts from a varchar whatever type is asked for, so attributes other than the
    // number, the length and the ownership stay those of a varchar.
    AutoPtr<SqlTypeMetadata> metadata(factory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ownership));
    metadata->SetTDWType(type);
    metadata->SetLengthOrIntervalPrecision(length);
    return metadata;
}

// Compares the holder's raw bytes with a value-initialised T. For floating-point types this is
// stricter than ==, because negative zero has a different byte pattern and would fail.
template <typename T>
bool HoldsZero(SqlData& holder)
{
    const T zero = T();
    return 0 == std::memcmp(holder.GetBuffer(), &zero, sizeof(T));
}

// Compares through T's own equality, since a typed default such as a date need not be all zero
// bytes. T has to be the holder's real value type, because the cast is not checked at run time.
template <typename T>
bool HoldsDefault(SqlData& holder)
{
    // Padding inside the record is zero as well.
    const size_t padding = sizeof(T) - 1;
    // The index is that of the record's last byte, for example 15 in a 16-byte TDWTimestamp.
    return (T() == static_cast<SqlFixedLengthType<T>&>(holder).GetValue()) && (0 == holder.GetBuffer()[padding]);
}

// One type number with the holder expected for it. Rows are filled by position.
struct FixedCase
{
    TDWType type;
    // Can be a reference because the object that typeid yields lives until the program ends.
    const std::type_info& holder;
    // Size of the value in bytes, written as a literal so that a change in a value type's layout
    // shows up as a failure.
    std::uint32_t length;
    // A function pointer lets each row bring a check instantiated for its own value type, while
    // the loop stays free of types.
    bool (*holdsInitialValue)(SqlData&);
};

// Several numbers can share one holder: TDW_SQL_FLOAT and TDW_SQL_DOUBLE both use double, whereas
// TDW_SQL_REAL uses float. Year, month, day, hour and minute intervals share the single-field
// type, but seconds have a type of their own.
const FixedCase FIXED_CASES[] = {
    {TDW_SQL_BIT, typeid(SqlFixedLengthType<unsigned char>), 1, &HoldsZero<unsigned char>},
    {TDW_SQL_UTINYINT, typeid(SqlFixedLengthType<unsigned char>), 1, &HoldsZero<unsigned char>},
    {TDW_SQL_STINYINT, typeid(SqlFixedLengthType<signed char>), 1, &HoldsZero<signed char>},
    {TDW_SQL_SSMALLINT, typeid(SqlFixedLengthType<short>), 2, &HoldsZero<short>},
    {TDW_SQL_USMALLINT, typeid(SqlFixedLengthType<unsigned short>), 2, &HoldsZero<unsigned short>},
    {TDW_SQL_SINTEGER, typeid(SqlFixedLengthType<int>), 4, &HoldsZero<int>},
    {TDW_SQL_UINTEGER, typeid(SqlFixedLengthType<unsigned int>), 4, &HoldsZero<unsigned int>},
    {TDW_SQL_SBIGINT, typeid(SqlFixedLengthType<long long>), 8, &HoldsZero<long long>},
    {TDW_SQL_UBIGINT, typeid(SqlFixedLengthType<unsigned long long>), 8, &HoldsZero<unsigned long long>},
    {TDW_SQL_REAL, typeid(SqlFixedLengthType<float>), 4, &HoldsZero<float>},
    {TDW_SQL_FLOAT, typeid(SqlFixedLengthType<double>), 8, &HoldsZero<double>},
    {TDW_SQL_DOUBLE, typeid(SqlFixedLengthType<double>), 8, &HoldsZero<double>},
    // Typed values start at their type's default value: dates and timestamps at
    // 1900-01-01 (checked below), times and intervals at zero, GUIDs at zero.
    {TDW_SQL_TYPE_DATE, typeid(SqlFixedLengthType<TDWDate>), 6, &HoldsDefault<TDWDate>},
    {TDW_SQL_TYPE_TIME, typeid(SqlFixedLengthType<TDWTime>), 12, &HoldsDefault<TDWTime>},
    {TDW_SQL_TYPE_TIMESTAMP, typeid(SqlFixedLengthType<TDWTimestamp>), 16, &HoldsDefault<TDWTimestamp>},
    {TDW_SQL_GUID, typeid(SqlFixedLengthType<TDWGuid>), 20, &HoldsDefault<TDWGuid>},
    {TDW_SQL_INTERVAL_DAY, typeid(SqlFixedLengthType<TDWSingleFieldInterval>), 8, &HoldsDefault<TDWSingleFieldInterval>},
    {TDW_SQL_INTERVAL_HOUR, typeid(SqlFixedLengthType<TDWSingleFieldInterval>), 8, &HoldsDefault<TDWSingleFieldInterval>},
    {TDW_SQL_INTERVAL_MINUTE, typeid(SqlFixedLengthType<TDWSingleFieldInterval>), 8, &HoldsDefault<TDWSingleFieldInterval>},
    {TDW_SQL_INTERVAL_MONTH, typeid(SqlFixedLengthType<TDWSingleFieldInterval>), 8, &HoldsDefault<TDWSingleFieldInterval>},
    {TDW_SQL_INTERVAL_YEAR, typeid(SqlFixedLengthType<TDWSingleFieldInterval>), 8, &HoldsDefault<TDWSingleFieldInterval>},
    {TDW_SQL_INTERVAL_DAY_TO_HOUR, typeid(SqlFixedLengthType<TDWDayHourInterval>), 12, &HoldsDefault<TDWDayHourInterval>},
    {TDW_SQL_INTERVAL_DAY_TO_MINUTE, typeid(SqlFixedLengthType<TDWDayMinuteInterval>), 16, &HoldsDefault<TDWDayMinuteInterval>},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, typeid(SqlFixedLengthType<TDWDaySecondInterval>), 24, &HoldsDefault<TDWDaySecondInterval>},
    {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, typeid(SqlFixedLengthType<TDWHourMinuteInterval>), 12, &HoldsDefault<TDWHourMinuteInterval>},
    {TDW_SQL_INTERVAL_HOUR_TO_SECOND, typeid(SqlFixedLengthType<TDWHourSecondInterval>), 20, &HoldsDefault<TDWHourSecondInterval>},
    {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, typeid(SqlFixedLengthType<TDWMinuteSecondInterval>), 16, &HoldsDefault<TDWMinuteSecondInterval>},
    {TDW_SQL_INTERVAL_SECOND, typeid(SqlFixedLengthType<TDWSecondInterval>), 12, &HoldsDefault<TDWSecondInterval>},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, typeid(SqlFixedLengthType<TDWYearMonthInterval>), 12, &HoldsDefault<TDWYearMonthInterval>},
};

} // namespace

TEST(SqlDataFactory, FixedSizeHolderPerTypeNumber)
{
    SqlDataFactory factory;
    for (const FixedCase& row : FIXED_CASES)
    {
        SCOPED_TRACE(row.type);
        // The length of 1000 is there to be ignored: a fixed-size holder takes its length from the
        // value type, so an int still reports 4.
        AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(row.type, 1000);
        AutoPtr<SqlData> holder(factory.CreateNewSqlData(metadata.Get()));
        // On the dereferenced holder, typeid gives the dynamic type and needs an exact match; a
        // class derived from the expected one would fail.
        EXPECT_EQ(row.holder, typeid(*holder));
        EXPECT_EQ(row.length, holder->GetLength());
        EXPECT_TRUE(row.holdsInitialValue(*holder));
        EXPECT_EQ(metadata.Get(), holder->GetMetadata());
        EXPECT_FALSE(holder->IsNull());
        EXPECT_EQ(0, holder->GetConvertedLength());
        // A fixed-size holder keeps its length and refuses a borrowed buffer.
        holder->SetLength(100);
        // The request for 100 is dropped without an exception, in contrast to AttachBuffer below,
        // which throws.
        EXPECT_EQ(row.length, holder->GetLength());
        std::uint8_t bytes[4] = {};
        EXPECT_THROW(holder->AttachBuffer(bytes, 4), InvalidOperationException);
    }
}

TEST(SqlDataFactory, DatesStartAtTheFirstDayOf1900)
{
    SqlDataFactory factory;
    AutoPtr<SqlTypeMetadata> dateMetadata = MakeMetadata(TDW_SQL_TYPE_DATE);
    AutoPtr<SqlData> date(factory.CreateNewSqlData(dateMetadata.Get()));
    // The cast relies on the pairing of type number and holder that the table test above checks.
    EXPECT_EQ("1900-01-01", static_cast<SqlFixedLengthType<TDWDate>&>(*date).GetValue().ToString());
    AutoPtr<SqlTypeMetadata> stampMetadata = MakeMetadata(TDW_SQL_TYPE_TIMESTAMP);
    AutoPtr<SqlData> stamp(factory.CreateNewSqlData(stampMetadata.Get()));
    EXPECT_EQ("1900-01-01 00:00:00",
              static_cast<SqlFixedLengthType<TDWTimestamp>&>(*stamp).GetValue().ToString(0, false));
}

TEST(SqlDataFactory, ExactNumericHolderStartsAtTheValueTypesDefault)
{
    SqlDataFactory factory;
    for (TDWType type : {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL})
    {
        AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(type);
        AutoPtr<SqlData> holder(factory.CreateNewSqlData(metadata.Get()));
        // Gives null for any other holder type, and the assertion then ends the test before the
        // pointer is used.
        auto* fixed = dynamic_cast<SqlFixedLengthType<TDWExactNumericType>*>(holder.Get());
        ASSERT_NE(nullptr, fixed);
        EXPECT_EQ(sizeof(TDWExactNumericType), holder->GetLength());
        EXPECT_EQ("0", fixed->GetValue().ToString(true));
        // The buffer is the value object itself and not a copy, so bytes written through GetBuffer
        // change what GetValue returns.
        EXPECT_EQ(reinterpret_cast<std::uint8_t*>(&fixed->GetValue()), holder->GetBuffer());
    }
}

TEST(SqlDataFactory, VariableLengthHolderFollowsTheBufferOwnership)
{
    SqlDataFactory factory;
    const TDWType types[] = {TDW_SQL_CHAR,   TDW_SQL_VARCHAR,   TDW_SQL_LONGVARCHAR,
                             TDW_SQL_WCHAR,  TDW_SQL_WVARCHAR,  TDW_SQL_WLONGVARCHAR,
                             TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
    for (TDWType type : types)
    {
        SCOPED_TRACE(type);
        // The two halves of this loop differ only in the ownership passed here, so that alone must
        // decide between the two holder classes.
        AutoPtr<SqlTypeMetadata> owned = MakeMetadata(type, 10, TDW_BUFFER_OWNED);
        AutoPtr<SqlData> ownedHolder(factory.CreateNewSqlData(owned.Get()));
        EXPECT_EQ(typeid(SqlVarLengthOwnedType), typeid(*ownedHolder));
        // The metadata's length of 10 does not become the holder's length, which stays 0 until
        // data is put in.
        EXPECT_EQ(0u, ownedHolder->GetLength());

        AutoPtr<SqlTypeMetadata> attached = MakeMetadata(type, 10, TDW_BUFFER_ATTACHED);
        AutoPtr<SqlData> attachedHolder(factory.CreateNewSqlData(attached.Get()));
        EXPECT_EQ(typeid(SqlVarLengthAttachedType), typeid(*attachedHolder));
    }
}

TEST(SqlDataFactory, NumbersWithoutAHolderAreRefusedWithTheNumber)
{
    SqlDataFactory factory;
    // Missing metadata raises InvalidArgumentException, while an unsupported number is reported
    // below by a message key and the number itself.
    EXPECT_THROW(factory.CreateNewSqlData(nullptr), InvalidArgumentException);
    for (int type : {0, 17, 35, 38, 79, 80, 81, -1, 1000})
    {
        SCOPED_TRACE(type);
        AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(static_cast<TDWType>(type));
        try
        {
            // The factory returns a raw pointer that the caller owns, so a holder that does come
            // back is freed before the failure is recorded.
            delete factory.CreateNewSqlData(metadata.Get());
            ADD_FAILURE() << "no exception";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ(kelvra_wstring("SQLTDWTypeNotSupported"), e.GetMessageKeyOrText());
            ASSERT_EQ(1u, e.GetMessageParams().size());
            // The only parameter is the number as decimal text, so type 17 is reported as "17".
            EXPECT_EQ(kelvra_wstring(std::to_string(type)), e.GetMessageParams()[0]);
        }
    }
}

namespace {

// Adds nothing to its base except a distinct type, so that typeid can tell a holder made by the
// hook from the factory's own int holder.
class CustomHolder : public SqlFixedLengthType<int>
{
public:
    using SqlFixedLengthType<int>::SqlFixedLengthType;
};

// A driver with a type of its own: the hook is asked first, for every number.
class CustomDataFactory : public SqlDataFactory
{
protected:
    // Returns a new holder that the caller will own, or null to let the factory make its usual
    // choice.
    SqlData* CreateNewCustomSqlData(SqlTypeMetadata* metadata) override
    {
        // TDW_SQL_SINTEGER already has a built-in holder. Claiming it here shows that the hook
        // overrides the built-in choice and does not merely fill gaps.
        if ((TDW_SQL_CUSTOM == metadata->GetTDWType()) || (TDW_SQL_SINTEGER == metadata->GetTDWType()))
        {
            return new CustomHolder(metadata);
        }
        return nullptr;
    }
};

} // namespace

TEST(SqlDataFactory, CustomHookComesFirst)
{
    CustomDataFactory factory;
    AutoPtr<SqlTypeMetadata> custom = MakeMetadata(TDW_SQL_CUSTOM);
    AutoPtr<SqlData> customHolder(factory.CreateNewSqlData(custom.Get()));
    EXPECT_EQ(typeid(CustomHolder), typeid(*customHolder));
    AutoPtr<SqlTypeMetadata> integer = MakeMetadata(TDW_SQL_SINTEGER);
    AutoPtr<SqlData> integerHolder(factory.CreateNewSqlData(integer.Get()));
    EXPECT_EQ(typeid(CustomHolder), typeid(*integerHolder));
    // The hook returns null for this number, so the built-in float holder must appear even with a
    // hook installed.
    AutoPtr<SqlTypeMetadata> real = MakeMetadata(TDW_SQL_REAL);
    AutoPtr<SqlData> realHolder(factory.CreateNewSqlData(real.Get()));
    EXPECT_EQ(typeid(SqlFixedLengthType<float>), typeid(*realHolder));
}

TEST(SqlVarLengthOwnedType, GrowsByDoublingThenExactlyAndNeverShrinks)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_VARCHAR, 1000);
    SqlVarLengthOwnedType holder(metadata.Get());
    // The first allocation does not follow the metadata all the way: a declared length of 1000
    // starts with 256 bytes, and the rest is added on demand.
    EXPECT_EQ(256u, holder.GetCapacity());
    ASSERT_NE(nullptr, holder.GetBuffer());

    // An exact fit must not trigger growth.
    holder.SetLength(256);
    EXPECT_EQ(256u, holder.GetCapacity());
    holder.SetLength(300);
    // 300 exceeds 256, so the capacity doubles once to 512, while the length is exactly what was
    // asked for.
    EXPECT_EQ(512u, holder.GetCapacity());
    EXPECT_EQ(300u, holder.GetLength());
    holder.SetLength(65535);
    // Doubling repeats until the request fits: 512, 1024 and so on up to 65536, the first step
    // that holds 65535.
    EXPECT_EQ(65536u, holder.GetCapacity());
    holder.SetLength(70000);
    // Above that size the buffer grows to exactly the request; another doubling would have given
    // 131072.
    EXPECT_EQ(70000u, holder.GetCapacity());
    // Keeps the address so that the shorter length can be shown to reuse the same memory. Only the
    // length drops to 10.
    const std::uint8_t* buffer = holder.GetBuffer();
    holder.SetLength(10);
    EXPECT_EQ(70000u, holder.GetCapacity());
    EXPECT_EQ(buffer, holder.GetBuffer());
    EXPECT_EQ(10u, holder.GetLength());
}

TEST(SqlVarLengthOwnedType, ShortMetadataLengthStartsSmall)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_VARBINARY, 0);
    SqlVarLengthOwnedType holder(metadata.Get());
    EXPECT_EQ(0u, holder.GetCapacity());
    // Even with capacity 0 the buffer pointer is not null, so null cannot be used as a sign of an
    // empty owned holder.
    EXPECT_NE(nullptr, holder.GetBuffer());
    // Capacities expected after each request below. Doubling cannot start from 0, so the first
    // request gives 1. A request for 3 doubles 2 to 4, the request for 4 then fits, and 5 doubles
    // to 8.
    const std::uint64_t expected[] = {1, 2, 4, 4, 8};
    const std::uint32_t requests[] = {1, 2, 3, 4, 5};
    for (size_t i = 0; i < 5; ++i)
    {
        holder.SetLength(requests[i]);
        EXPECT_EQ(expected[i], holder.GetCapacity()) << requests[i];
    }
}

TEST(SqlVarLengthOwnedType, GrowingKeepsTheBytesHeldSoFar)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_VARCHAR, 4);
    SqlVarLengthOwnedType holder(metadata.Get());
    holder.SetLength(4);
    std::memcpy(holder.GetBuffer(), "abcd", 4);
    // The lengths pass through both ways of growing: 300 is reached by doubling, 70000 and 200000
    // by exact allocation. Each must carry the old bytes over.
    for (std::uint32_t length : {5u, 300u, 70000u, 200000u})
    {
        holder.SetLength(length);
        ASSERT_EQ(0, std::memcmp(holder.GetBuffer(), "abcd", 4)) << length;
    }
    // The tail of a grown buffer holds zeros, never stale heap bytes.
    EXPECT_EQ(0, holder.GetBuffer()[199999]);
}

TEST(SqlVarLengthOwnedType, SetBufferAndTakeBuffer)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_BINARY, 16);
    SqlVarLengthOwnedType holder(metadata.Get());

    AutoArrayPtr<std::uint8_t> array(100);
    // Read before the move, which empties the array pointer; the address later proves that the
    // memory was taken over and not copied.
    std::uint8_t* raw = array.Get();
    // The stated length of 150 exceeds the 100 bytes handed over, so it is cut to 100. A length
    // beyond the capacity would let readers run past the end.
    holder.SetBuffer(std::move(array), 150);
    EXPECT_TRUE(array.IsNull());
    EXPECT_EQ(raw, holder.GetBuffer());
    EXPECT_EQ(100u, holder.GetCapacity());
    EXPECT_EQ(100u, holder.GetLength());

    // A length below the array's size is kept as given, so 5 bytes are in use out of 8. The
    // earlier array is replaced.
    holder.SetBuffer(AutoArrayPtr<std::uint8_t>(8), 5);
    EXPECT_EQ(8u, holder.GetCapacity());
    EXPECT_EQ(5u, holder.GetLength());

    AutoArrayPtr<std::uint8_t> taken = holder.TakeBuffer();
    // The array that comes out reports its full size of 8, not the 5 bytes in use, so a caller who
    // needs the used length must read it before TakeBuffer resets it to 0.
    EXPECT_EQ(8u, taken.GetLength());
    EXPECT_FALSE(taken.IsNull());
    EXPECT_EQ(nullptr, holder.GetBuffer());
    EXPECT_EQ(0u, holder.GetCapacity());
    EXPECT_EQ(0u, holder.GetLength());

    // A holder whose buffer was taken can still be used: the next SetLength allocates again. The
    // check asks for at least 5 bytes and leaves the exact capacity open.
    holder.SetLength(5);
    ASSERT_NE(nullptr, holder.GetBuffer());
    EXPECT_GE(holder.GetCapacity(), 5u);
    EXPECT_EQ(5u, holder.GetLength());

    // An empty array leaves no buffer and length 0.
    holder.SetBuffer(AutoArrayPtr<std::uint8_t>(), 7);
    EXPECT_EQ(0u, holder.GetLength());
    EXPECT_EQ(0u, holder.GetCapacity());
}

TEST(SqlVarLengthOwnedType, RefusesABorrowedBuffer)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_CHAR, 8);
    SqlVarLengthOwnedType holder(metadata.Get());
    std::uint8_t bytes[4] = {};
    try
    {
        holder.AttachBuffer(bytes, 4);
        ADD_FAILURE() << "no exception";
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidOperation"), e.GetMessageKeyOrText());
        // Guards the index on the next line. The first parameter names the refused method.
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring("AttachBuffer"), e.GetMessageParams()[0]);
    }
    // The refusal must come before any change, so the caller's array was not installed in spite of
    // the call.
    EXPECT_NE(bytes, holder.GetBuffer());
}

TEST(SqlVarLengthAttachedType, BorrowsAndCannotResize)
{
    AutoPtr<SqlTypeMetadata> metadata = MakeMetadata(TDW_SQL_VARCHAR, 8, TDW_BUFFER_ATTACHED);
    SqlVarLengthAttachedType holder(metadata.Get());
    // Nothing is allocated for the declared length of 8: until a buffer is attached, the pointer
    // is null and the length 0.
    EXPECT_EQ(nullptr, holder.GetBuffer());
    EXPECT_EQ(0u, holder.GetLength());

    std::uint8_t bytes[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    holder.AttachBuffer(bytes, 6);
    // The very same address comes back, so the holder works on the caller's bytes and that array
    // has to stay valid while the holder uses it.
    EXPECT_EQ(bytes, holder.GetBuffer());
    EXPECT_EQ(6u, holder.GetLength());
    try
    {
        // Even a shorter length that would fit in the 6 bytes is refused, and the old length stays
        // in force.
        holder.SetLength(3);
        ADD_FAILURE() << "no exception";
    }
    catch (const InvalidOperationException& e)
    {
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring("SetLength"), e.GetMessageParams()[0]);
    }
    EXPECT_EQ(6u, holder.GetLength());
    // Destroying the holder leaves the borrowed bytes alone (checked under ASan).
}
