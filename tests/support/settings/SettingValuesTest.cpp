/*
 * Checks three value types by their texts, numbers and errors: Variant, which converts between
 * kinds by way of text; AttributeData, whose getters accept only certain kinds; and
 * ConnectionSetting, which holds a list of Variants under a status. Most tests are tables, and a
 * helper turns either a result or an exception into one string, so both can stand in the same
 * column. There is no shared state: each test builds its own values and can run alone.
 */
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/NumberConversionInvalidDataException.h"
#include "support/exceptions/NumberConversionOutOfRangeException.h"
#include "support/settings/AttributeData.h"
#include "support/settings/ConnectionSetting.h"
#include "support/settings/Variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace
{

// Gives UTF-8 text, so that wide strings can be compared with plain literals and shown in failure
// messages.
std::string ValueText(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

// "value" or "!Kind:key" for what the call raised.
template <typename F>
std::string Outcome(F call)
{
    // Handlers are tried from top to bottom. The general ErrorException stands last, because
    // placed earlier it would also take any type derived from it and the outcome would lose its
    // kind.
    try
    {
        // The result has to be something std::to_string accepts; a bool becomes "1" or "0".
        return std::to_string(call());
    }
    catch (const NumberConversionInvalidDataException& e)
    {
        return "!Invalid:" + ValueText(e.GetMessageKeyOrText());
    }
    catch (const NumberConversionOutOfRangeException& e)
    {
        return "!Range:" + ValueText(e.GetMessageKeyOrText());
    }
    catch (const InvalidOperationException& e)
    {
        return "!Operation:" + ValueText(e.GetMessageKeyOrText());
    }
    catch (const ErrorException& e)
    {
        return "!Error:" + ValueText(e.GetMessageKeyOrText());
    }
}

} // namespace

TEST(Variant, KindsAndTexts)
{
    // The rows sit at the limits of each width. The smallest int32 is written as -2147483647 - 1,
    // because 2147483648 does not fit an int literal. The casts choose the constructor, and long
    // long and int64_t must end in the same kind.
    struct Case
    {
        Variant value;
        VariantType kind;
        const char* text; // nullptr: the null string
    } cases[] = {
        {Variant(), VARIANT_NULL, nullptr},
        {Variant(true), VARIANT_BOOL, "1"},
        {Variant(false), VARIANT_BOOL, "0"},
        {Variant(static_cast<int16_t>(-3)), VARIANT_INT16, "-3"},
        {Variant(static_cast<uint16_t>(65535)), VARIANT_UINT16, "65535"},
        {Variant(static_cast<int32_t>(-2147483647 - 1)), VARIANT_INT32, "-2147483648"},
        {Variant(static_cast<uint32_t>(4294967295u)), VARIANT_UINT32, "4294967295"},
        {Variant(static_cast<int64_t>(INT64_MIN)), VARIANT_INT64, "-9223372036854775808"},
        {Variant(static_cast<long long>(7)), VARIANT_INT64, "7"},
        {Variant(static_cast<uint64_t>(UINT64_MAX)), VARIANT_UINT64, "18446744073709551615"},
        {Variant(static_cast<unsigned long long>(0)), VARIANT_UINT64, "0"},
        {Variant("abc"), VARIANT_STRING, "abc"},
        {Variant(std::string("caf\xc3\xa9")), VARIANT_STRING, "caf\xc3\xa9"},
        {Variant(L"wide"), VARIANT_WSTRING, "wide"},
        {Variant(kelvra_wstring("w")), VARIANT_WSTRING, "w"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.kind, c.value.GetValueType());
        if (c.text == nullptr)
        {
            // Null is a state of the wide string, not an empty text, so it is asked for through
            // the wide getter.
            EXPECT_TRUE(c.value.GetWStringValue().IsNull());
        }
        else
        {
            EXPECT_EQ(c.text, c.value.GetStringValue());
            EXPECT_EQ(c.text, ValueText(c.value.GetWStringValue()));
        }
    }

    Variant v;
    // Assignment replaces the kind along with the value: the same object goes from null to int32
    // to string.
    v = 5;
    EXPECT_EQ(VARIANT_INT32, v.GetValueType());
    v = std::string("x");
    EXPECT_EQ(VARIANT_STRING, v.GetValueType());
    Variant copy(v);
    EXPECT_EQ(v, copy);
    Variant other(static_cast<uint16_t>(9));
    // Called without a qualifier, so the overload is found through the argument's namespace. Kind
    // and content both change sides.
    swap(v, other);
    EXPECT_EQ(VARIANT_UINT16, v.GetValueType());
    EXPECT_EQ("x", other.GetStringValue());
}

TEST(Variant, ComparesTextsOnly)
{
    // The kinds differ, int32 against string, but both read "5", and that is what counts.
    EXPECT_TRUE(Variant(5) == Variant("5"));
    EXPECT_TRUE(Variant(L"a") != Variant("A"));
    // As numbers 10 is larger; as texts the first characters decide, and '1' comes before '9'.
    EXPECT_TRUE(Variant("10") < Variant("9")); // code-unit order
    EXPECT_TRUE(Variant() < Variant(""));      // null first
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_FALSE(Variant() == Variant(""));
}

// False are null, the empty text, "no" and "false" in any of the spellings shown, and the single
// characters 0, f and n in either case. Anything else here is true: "nope" is not cut down to
// "no", and "00" is not read as a number.
TEST(Variant, BoolRule)
{
    struct Case
    {
        Variant value;
        bool expected;
    } cases[] = {
        {Variant(), false},
        {Variant(""), false},
        {Variant("No"), false},
        {Variant("FALSE"), false},
        {Variant(L"no"), false},
        {Variant("nope"), true},
        {Variant("f"), false},
        {Variant("F"), false},
        {Variant("N"), false},
        {Variant("n"), false},
        {Variant("0"), false},
        {Variant("1"), true},
        {Variant("Y"), true},
        {Variant("x"), true},
        {Variant("2"), true},
        {Variant("00"), true}, // more than one character
        {Variant(static_cast<uint32_t>(10)), true},
        {Variant(0), false},
        {Variant(static_cast<int16_t>(-1)), true},
        {Variant(true), true},
        {Variant(false), false},
    };
    // Numbers follow the same rule through their text: 0 reads "0" and is false, 10 reads "10" and
    // -1 reads "-1", both true.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, c.value.GetBoolValue()) << "'" << c.value.GetStringValue() << "'";
    }
}

TEST(Variant, StrictNumericGetters)
{
    // The getters return different types; wrapping each call in a function that gives text lets
    // them share one table.
    struct Case
    {
        Variant value;
        std::function<std::string(const Variant&)> getter;
        std::string expected;
    } cases[] = {
        {Variant("abc"), [](const Variant& v) { return Outcome([&] { return v.GetInt32Value(); }); }, "!Invalid:StrToNumConvFailed"},
        {Variant(" 12"), [](const Variant& v) { return Outcome([&] { return v.GetInt32Value(); }); }, "!Invalid:StrToNumConvFailed"},
        {Variant(-1), [](const Variant& v) { return Outcome([&] { return v.GetUInt32Value(); }); }, "!Range:StrToNumConvFailedUnsigned"},
        {Variant("70000"), [](const Variant& v) { return Outcome([&] { return v.GetUInt16Value(); }); }, "!Range:StrToNumConvFailedOverflow"},
        {Variant("-32769"), [](const Variant& v) { return Outcome([&] { return v.GetInt16Value(); }); }, "!Range:StrToNumConvFailedUnderflow"},
        {Variant(L"65535"), [](const Variant& v) { return Outcome([&] { return v.GetUInt16Value(); }); }, "65535"},
        {Variant(true), [](const Variant& v) { return Outcome([&] { return v.GetInt16Value(); }); }, "1"},
        {Variant(static_cast<uint64_t>(UINT64_MAX)), [](const Variant& v) { return Outcome([&] { return v.GetUInt64Value(); }); }, "18446744073709551615"},
        {Variant(static_cast<uint64_t>(UINT64_MAX)), [](const Variant& v) { return Outcome([&] { return v.GetUIntNativeValue(); }); }, "18446744073709551615"},
        {Variant(static_cast<uint64_t>(UINT64_MAX)), [](const Variant& v) { return Outcome([&] { return v.GetInt64Value(); }); }, "!Range:StrToNumConvFailedOverflow"},
        {Variant(static_cast<int64_t>(INT64_MIN)), [](const Variant& v) { return Outcome([&] { return v.GetIntNativeValue(); }); }, "-9223372036854775808"},
        {Variant(), [](const Variant& v) { return Outcome([&] { return v.GetInt64Value(); }); }, "!Invalid:StrToNumConvFailed"},
        {Variant(), [](const Variant& v) { return Outcome([&] { return v.GetInt32Value(); }); }, "!Invalid:StrToNumConvFailed"},
        {Variant("+4294967295"), [](const Variant& v) { return Outcome([&] { return v.GetUInt32Value(); }); }, "4294967295"},
    };
    // Text that is not a number, including null and " 12" with its leading blank, is invalid data.
    // A number that does not fit is a range error with its own key: 70000 is above 65535, -32769
    // is below -32768, and -1 has no unsigned form. A leading plus sign is accepted.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, c.getter(c.value)) << "'" << c.value.GetStringValue() << "'";
    }
}

namespace
{

using Getter = std::function<std::string(const AttributeData&)>;

// The names are the keys by which the table in the test below lists accepted getters, so the two
// must be spelled alike. WString gives the length instead of the text, because Outcome needs a
// number.
std::map<std::string, Getter> Getters()
{
    return {
        {"Pointer", [](const AttributeData& a) { return Outcome([&] { return a.GetPointerValue(); }); }},
        {"WString", [](const AttributeData& a) { return Outcome([&] { return a.GetWStringValue()->GetLength(); }); }},
        {"Int16", [](const AttributeData& a) { return Outcome([&] { return a.GetInt16Value(); }); }},
        {"UInt16", [](const AttributeData& a) { return Outcome([&] { return a.GetUInt16Value(); }); }},
        {"Int32", [](const AttributeData& a) { return Outcome([&] { return a.GetInt32Value(); }); }},
        {"UInt32", [](const AttributeData& a) { return Outcome([&] { return a.GetUInt32Value(); }); }},
        {"IntNative", [](const AttributeData& a) { return Outcome([&] { return a.GetIntNativeValue(); }); }},
        {"UIntNative", [](const AttributeData& a) { return Outcome([&] { return a.GetUIntNativeValue(); }); }},
    };
}

} // namespace

// Every getter against every kind: the accepted ones give the value (widened
// by sign or zero as the kind says), the others raise InvalidOperation.
TEST(AttributeData, GetterTable)
{
    const std::string no = "!Operation:InvalidOperation";
    // A row names just the getters that work for its kind; a getter left out is expected to fail.
    // The shared_ptr takes over the object that the factory returns.
    struct Row
    {
        std::shared_ptr<AttributeData> value;
        std::map<std::string, std::string> accepted;
    } rows[] = {
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewPointerAttributeData(0xFFFFFFFFFFFFFFFFULL)),
         {{"Pointer", "18446744073709551615"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewWStringAttributeData(kelvra_wstring("abc"))),
         {{"WString", "3"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewInt16AttributeData(-1)),
         {{"Int16", "-1"}, {"Int32", "-1"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewUInt16AttributeData(65535)),
         {{"UInt16", "65535"}, {"Int32", "65535"}, {"UInt32", "65535"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewInt32AttributeData(-7)),
         {{"Int32", "-7"}, {"IntNative", "-7"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewUInt32AttributeData(4294967295u)),
         {{"UInt32", "4294967295"}, {"UIntNative", "4294967295"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewIntNativeAttributeData(INT64_MIN)),
         {{"IntNative", "-9223372036854775808"}}},
        {std::shared_ptr<AttributeData>(AttributeData::MakeNewUIntNativeAttributeData(UINT64_MAX)),
         {{"UIntNative", "18446744073709551615"}}},
        {std::shared_ptr<AttributeData>(new AttributeData()), {{"UInt32", "0"}, {"UIntNative", "0"}}},
    };
    // Widening keeps the value: int16 -1 is read as int32 -1, and uint16 65535 as int32 65535, not
    // -1. Signed values are not handed out as unsigned, and uint32 is not readable as int32. A
    // default-constructed object behaves like an unsigned 32-bit zero.
    for (const Row& row : rows)
    {
        for (const auto& getter : Getters())
        {
            auto found = row.accepted.find(getter.first);
            // A name missing from the row turns into the expected InvalidOperation text, so new
            // getters are checked against all rows without further entries.
            std::string expected = found == row.accepted.end() ? no : found->second;
            EXPECT_EQ(expected, getter.second(*row.value)) << "kind " << row.value->GetType() << " " << getter.first;
        }
        // The caller owns the clone. It must be equal to its source and also not less than it, so
        // both operators agree.
        std::unique_ptr<AttributeData> clone(row.value->Clone());
        EXPECT_TRUE(*clone == *row.value);
        EXPECT_FALSE(*clone < *row.value);
    }
}

TEST(AttributeData, ComparisonsAndOwnership)
{
    std::unique_ptr<AttributeData> i32(AttributeData::MakeNewInt32AttributeData(5));
    std::unique_ptr<AttributeData> native(AttributeData::MakeNewIntNativeAttributeData(5));
    // Both hold 5, but kinds are part of the comparison: different kinds are unequal, and the kind
    // then decides the order.
    EXPECT_TRUE(*i32 != *native);
    EXPECT_TRUE(*i32 < *native);
    EXPECT_FALSE(*native < *i32);

    std::unique_ptr<AttributeData> minus(AttributeData::MakeNewInt32AttributeData(-1));
    // Compared by bit pattern as unsigned, -1 would be 4294967295 and come after 5.
    EXPECT_TRUE(*minus < *i32); // signed
    std::unique_ptr<AttributeData> big(AttributeData::MakeNewUInt32AttributeData(4294967295u));
    std::unique_ptr<AttributeData> one(AttributeData::MakeNewUInt32AttributeData(1));
    // The opposite trap: read as a signed number, 4294967295 would be -1 and come before 1.
    EXPECT_TRUE(*one < *big); // unsigned
    std::unique_ptr<AttributeData> s16(AttributeData::MakeNewInt16AttributeData(-2));
    std::unique_ptr<AttributeData> s16b(AttributeData::MakeNewInt16AttributeData(3));
    EXPECT_TRUE(*s16 < *s16b);
    std::unique_ptr<AttributeData> n1(AttributeData::MakeNewIntNativeAttributeData(-1));
    EXPECT_TRUE(*n1 < *native);
    std::unique_ptr<AttributeData> u1(AttributeData::MakeNewUIntNativeAttributeData(UINT64_MAX));
    std::unique_ptr<AttributeData> u2(AttributeData::MakeNewUIntNativeAttributeData(1));
    EXPECT_TRUE(*u2 < *u1);

    // This overload takes a pointer, which here leads to a null string; the next line passes an
    // empty one by value.
    std::unique_ptr<AttributeData> nullText(AttributeData::MakeNewWStringAttributeData(new kelvra_wstring()));
    std::unique_ptr<AttributeData> empty(AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));
    std::unique_ptr<AttributeData> upper(AttributeData::MakeNewWStringAttributeData(kelvra_wstring("A")));
    std::unique_ptr<AttributeData> lower(AttributeData::MakeNewWStringAttributeData(kelvra_wstring("a")));
    // Null and empty are different values, and null sorts first, as with Variant.
    EXPECT_TRUE(*nullText != *empty);
    EXPECT_TRUE(*nullText < *empty);
    EXPECT_TRUE(*upper != *lower);
    // Case matters, and the order is that of the character codes: 'A' is 65, 'a' is 97.
    EXPECT_TRUE(*upper < *lower);

    // The clone owns its own copy of the text.
    std::unique_ptr<AttributeData> clone(lower->Clone());
    // Pointers are compared here, not texts: equal addresses would mean that both objects share
    // one string.
    EXPECT_NE(lower->GetWStringValue(), clone->GetWStringValue());
    EXPECT_EQ("a", ValueText(*clone->GetWStringValue()));
}

TEST(AttributeData, ByteForm)
{
    unsigned char bytes[16] = {};
    // The length counts bytes, not characters: 4 bytes are the two 16-bit units 'a' and 'b'.
    int32_t count = 4;
    std::memcpy(bytes + 1, &count, 4); // unaligned on purpose
    const uint16_t units[] = {'a', 'b'};
    std::memcpy(bytes + 5, units, 4);
    // Reading starts at offset 1 with the 4-byte length, followed by the units at offset 5.
    std::unique_ptr<AttributeData> text(AttributeData::MakeNewAttributeDataFromKelvraByte(ATTR_WSTRING, bytes + 1));
    EXPECT_EQ("ab", ValueText(*text->GetWStringValue()));

    // Each raw value is given as 64 bits, of which a narrower type uses the low bytes. For -300 as
    // int16 these are D4 FE, which have to be sign-extended again; -1 as unsigned native is the
    // largest 64-bit value.
    struct Case
    {
        AttributeType type;
        int64_t raw;
        std::string expected;
    } cases[] = {
        {ATTR_INT32, -5, "-5"},
        {ATTR_UINT32, 4000000000LL, "4000000000"},
        {ATTR_INT16, -300, "-300"},
        {ATTR_UINT16, 60000, "60000"},
        {ATTR_INT_NATIVE, INT64_MIN, "-9223372036854775808"},
        {ATTR_UINT_NATIVE, -1, "18446744073709551615"},
    };
    for (const Case& c : cases)
    {
        // One spare byte in front puts the value at an odd offset from the start of the buffer,
        // next to the eight bytes it needs.
        unsigned char raw[9] = {};
        std::memcpy(raw + 1, &c.raw, 8); // little-endian: low bytes first
        std::unique_ptr<AttributeData> value(AttributeData::MakeNewAttributeDataFromKelvraByte(c.type, raw + 1));
        EXPECT_EQ(c.type, value->GetType());
        // The 16-bit kinds are read through the 32-bit getters, which accept them, so four
        // branches cover six types.
        std::string got = c.type == ATTR_INT32 || c.type == ATTR_INT16 ? std::to_string(value->GetInt32Value())
                        : c.type == ATTR_UINT32 || c.type == ATTR_UINT16 ? std::to_string(value->GetUInt32Value())
                        : c.type == ATTR_INT_NATIVE ? std::to_string(value->GetIntNativeValue())
                                                      : std::to_string(value->GetUIntNativeValue());
        EXPECT_EQ(c.expected, got);
    }

    // From here on the buffer is used from offset 0, and just the length matters: zero and
    // negative lengths are both refused.
    count = 0;
    std::memcpy(bytes, &count, 4);
    // The comparison with nullptr turns the pointer into a bool, which Outcome can print. Since
    // the call is expected to throw, there is no object to free.
    EXPECT_EQ("!Error:ProblemExtractingLength",
              Outcome([&] { return AttributeData::MakeNewAttributeDataFromKelvraByte(ATTR_WSTRING, bytes) != nullptr; }));
    count = -8;
    std::memcpy(bytes, &count, 4);
    EXPECT_EQ("!Error:ProblemExtractingLength",
              Outcome([&] { return AttributeData::MakeNewAttributeDataFromKelvraByte(ATTR_WSTRING, bytes) != nullptr; }));
    // A pointer cannot be built from bytes, and a number outside the supported types gets the same
    // error.
    EXPECT_EQ("!Error:AttrTypeNotSupported",
              Outcome([&] { return AttributeData::MakeNewAttributeDataFromKelvraByte(ATTR_POINTER, bytes) != nullptr; }));
    EXPECT_EQ("!Error:AttrTypeNotSupported",
              Outcome([&] { return AttributeData::MakeNewAttributeDataFromKelvraByte(static_cast<AttributeType>(1), bytes) != nullptr; }));
}

// Walks through the rules by which a setting takes or ignores new values. Refused values raise
// nothing, so the test looks at the list after each step.
TEST(ConnectionSetting, StatusValuesAndAssignment)
{
    ConnectionSetting optional;
    EXPECT_TRUE(optional.IsOptional());
    EXPECT_TRUE(optional.AllowsEmpty());
    kelvra_wstring label("x");
    // The label starts as "x" to show that the getter really overwrites it with null.
    optional.GetLabel(label);
    EXPECT_TRUE(label.IsNull());

    std::vector<Variant> two{Variant("a"), Variant("b")};
    std::vector<Variant> one{Variant("c")};
    std::vector<Variant> withNull{Variant("d"), Variant()};
    std::vector<Variant> none;

    ConnectionSetting processed(SETTING_PROCESSED);
    // Accepted although the setting is already processed, because it has no value yet.
    processed.SetValues(one);
    processed.SetValues(two); // a processed setting keeps its one value
    ASSERT_EQ(1u, processed.GetValues().size());
    EXPECT_EQ("c", processed.GetValues()[0].GetStringValue());
    // Inserting is ignored as well once a processed setting has its value.
    processed.InsertValue(Variant("e"));
    EXPECT_EQ(1u, processed.GetValues().size());

    optional.SetValues(two);
    EXPECT_EQ(2u, optional.GetValues().size());
    // An empty list does not clear the values, and a list containing a null is refused as a whole:
    // "d" is not taken over either.
    optional.SetValues(none);
    optional.SetValues(withNull);
    EXPECT_EQ(two, optional.GetValues());
    // The null is skipped and the 3 is appended, which makes three values out of two.
    optional.InsertValue(Variant());
    optional.InsertValue(Variant(3));
    EXPECT_EQ(3u, optional.GetValues().size());

    ConnectionSetting required(SETTING_REQUIRED);
    EXPECT_TRUE(required.IsRequired());
    required.SetLabel(kelvra_wstring("Server"));
    // Differs from the default on purpose, so that the next steps can tell whether the flag was
    // carried over.
    required.SetAllowEmpty(false);
    required.SetValues(one);
    ConnectionSetting target;
    // Status, label and values are taken over; the target keeps its own flag, which is still the
    // default true.
    target = required;
    EXPECT_TRUE(target.AllowsEmpty()); // the flag is not assigned
    EXPECT_TRUE(target.IsRequired());
    target.GetLabel(label);
    EXPECT_EQ("Server", ValueText(label));
    EXPECT_EQ(one, target.GetValues());
    ConnectionSetting copied(required);
    EXPECT_FALSE(copied.AllowsEmpty()); // the copy constructor takes all four

    // An assignment that cleared the target before copying would lose the values here.
    target = target; // self-assignment keeps everything
    EXPECT_EQ(one, target.GetValues());
    // The cast gives a reference to the setting's own list, so SetValues receives the very vector
    // it is about to replace. Clearing first would leave nothing to copy.
    std::vector<Variant>& own = const_cast<std::vector<Variant>&>(target.GetValues());
    target.SetValues(own);
    EXPECT_EQ(one, target.GetValues());
    // Changing the status afterwards is allowed and shows in both the getter and the query.
    target.SetStatus(SETTING_PROCESSED);
    EXPECT_EQ(SETTING_PROCESSED, target.GetStatus());
    EXPECT_TRUE(target.IsProcessed());
}
