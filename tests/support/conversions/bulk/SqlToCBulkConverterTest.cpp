// The bulk converter frame, run over a recording functor: segment kinds, length
// markers, the row counter, strides and failures, for both segment layouts.
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"
#include "support/conversions/MultiRowsConversionListener.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/bulk/FixedRowSizeColumnSegment.h"
#include "support/conversions/bulk/SqlToCBulkConverter.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/SupportException.h"
#include "testlib/RecordingBulkListener.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

/// One call of the functor as the frame made it.
struct Call
{
    // Left empty for a source length above 64, so such calls have to be judged by sourceLength.
    std::string value;
    long long sourceLength;
    void* target;
    // What the length reference held before the functor overwrote it, that is, the value the frame
    // put there.
    long long enteringLength;
    std::uint64_t row;
};

/// A posted result with the row counter's value at the time.
struct PostedResult
{
    TypeConversionState state;
    std::uint64_t row;
};

typedef Testing::RecordingBulkListener RecordingBulkListener;

// Each entry of m_posts pairs a counter value with the results posted under it. Flattening yields
// one element per result, so the size counts posts and not rows.
std::vector<PostedResult> Flatten(const RecordingBulkListener& listener)
{
    std::vector<PostedResult> out;
    for (const auto& row : listener.m_posts)
    {
        for (const ConversionResult& result : row.second)
        {
            out.push_back({result.GetConversionState(), row.first});
        }
    }
    return out;
}

/// Writes the value's first byte into its target (if any) and reports the value's
/// length; a value "boom" throws, a value "warn" posts a truncation.
struct RecordingFunctor
{
    // Keeps pointers because the converter, not the test, holds the functor, and operator() is
    // const: the calls land in the test's own vector. Both objects have to outlive the converter.
    explicit RecordingFunctor(std::vector<Call>* calls, RecordingBulkListener* rows) : m_calls(calls), m_rows(rows) {}
    void operator()(const void* source, long long sourceLength, void* target, long long& length,
                    IConversionListener& listener) const
    {
        // Lengths beyond any test value are only recorded, never read.
        const size_t readable = sourceLength > 64 ? 0 : static_cast<size_t>(sourceLength);
        const std::string value(static_cast<const char*>(source), readable);
        // Recorded before any branch, so a throwing row is counted too, and length still holds
        // what the frame passed in.
        m_calls->push_back({value, sourceLength, target, length, m_rows->m_row});
        if ("boom" == value)
        {
            // A length written just before a throw must not reach the caller's array: the throwing
            // test expects the capacity in that entry, not 77.
            length = 77;
            throw std::runtime_error("functor failed");
        }
        if ("warn" == value)
        {
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
        }
        // Three cases leave the element alone: no target, an empty value, and a length too large
        // to be read.
        if (nullptr != target && !value.empty())
        {
            *static_cast<char*>(target) = value[0];
        }
        length = sourceLength;
    }
    std::vector<Call>* m_calls;
    RecordingBulkListener* m_rows;
};

typedef SqlToCBulkConverter<RecordingFunctor> Converter;

// The lowest of four reserved lengths: this one means null and the next three mean a retrieval
// error. From NULL_MARK + 4 up to -1, a negative length stands for a cut value.
constexpr long long NULL_MARK = CONV_NULL_DATA_LENGTH;
// Larger than any text used here, so an entry of 40 can only be the capacity set by the frame, not
// a length reported by the functor.
constexpr long long CAPACITY = 40;
// Fill byte for the output buffers. It is no letter that the functor writes, so finding it means
// that nothing was stored there.
constexpr unsigned char UNTOUCHED = 0xEE;

/// A column's rows as text values (lengths are their sizes unless given).
struct Rows
{
    std::vector<std::string> values;
    // Runs parallel to values and sets the row count. Tests overwrite single entries to plant
    // markers or cut lengths while the text stays in place.
    std::vector<long long> lengths;
};

/// The outcome of one Convert over a data-length or fixed-row-size segment.
struct Outcome
{
    long long result = 0;
    std::vector<long long> entries;
    // The raw bytes behind entries, kept so that the gaps between two entries can be checked as
    // well.
    std::vector<unsigned char> entryBytes;
    std::vector<unsigned char> targets;
    std::vector<Call> calls;
    std::vector<PostedResult> posts;
    std::uint64_t counterAfter = 0;
    // How often the frame asked the listener for its row counter; expected to be once per accepted
    // segment, however many rows it has.
    int counterRequests = 0;
};

enum class Layout
{
    // Each row brings its own pointer and length.
    DataLength,
    // Rows lie at a constant distance in one block, with their lengths in a separate array.
    FixedRowSize
};

struct Arrays
{
    long long targetStride = 8;
    bool nullTarget = false;
    long long lengthsStride = 8;
    std::uint64_t counterStart = 1;
};

// Runs one Convert over the given rows in the chosen layout and gathers all that a test may check.
// Both layouts read the same bytes, so a difference in outcome comes from the layout alone. An
// exception from Convert would discard the outcome, so the tests that expect one make their own
// call.
Outcome RunFrame(Layout layout, const Rows& rows, const Arrays& setup = Arrays())
{
    Outcome out;
    RecordingBulkListener listener;
    listener.m_row = setup.counterStart;
    Converter converter(&out.calls, &listener);
    const size_t count = rows.lengths.size();
    // Values live a fixed 16 bytes apart for the fixed-row-size layout.
    std::string fixedData(16 * (count + 1), '\0');
    std::vector<DataLengthColumn> cells;
    for (size_t i = 0; i < count; ++i)
    {
        // Each value has to fit its 16-byte slot, as the copy is not checked against it. The cell
        // built next points into fixedData, which must not be resized from here on.
        std::memcpy(&fixedData[16 * i], rows.values[i].data(), rows.values[i].size());
        cells.emplace_back(&fixedData[16 * i], rows.lengths[i]);
    }
    // One element more than needed plus 8 bytes: with a stride of 0 or no rows at all there is
    // still an element to inspect.
    out.targets.assign(static_cast<size_t>(setup.targetStride) * (count + 1) + 8, UNTOUCHED);
    out.entryBytes.assign(static_cast<size_t>(setup.lengthsStride) * (count + 1) + 8, UNTOUCHED);
    void* target = setup.nullTarget ? nullptr : out.targets.data();
    // The entries live in a byte buffer so that the stride can differ from the size of a long
    // long.
    long long* lengths = reinterpret_cast<long long*>(out.entryBytes.data());
    if (Layout::DataLength == layout)
    {
        const DataLengthColumnSegment segment(count, cells.data());
        out.result = converter.Convert(segment, target, CAPACITY, setup.targetStride, lengths, setup.lengthsStride,
                                       listener);
    }
    else
    {
        const FixedRowSizeColumnSegment segment(count, fixedData.data(), 16, rows.lengths.data(),
                                                static_cast<long long>(sizeof(long long)));
        out.result = converter.Convert(segment, target, CAPACITY, setup.targetStride, lengths, setup.lengthsStride,
                                       listener);
    }
    for (size_t i = 0; i < count; ++i)
    {
        long long entry;
        // Reads back at the byte offset i * stride, so with a stride of 16 the second entry comes
        // from bytes 16 to 23.
        std::memcpy(&entry, &out.entryBytes[i * static_cast<size_t>(setup.lengthsStride)], sizeof(entry));
        out.entries.push_back(entry);
    }
    out.posts = Flatten(listener);
    out.counterAfter = listener.m_row;
    out.counterRequests = listener.m_counterRequests;
    return out;
}

Rows Values(const std::vector<std::string>& values)
{
    Rows rows{values, {}};
    for (const std::string& value : values)
    {
        rows.lengths.push_back(static_cast<long long>(value.size()));
    }
    return rows;
}

class BulkFrameTest : public ::testing::TestWithParam<Layout>
{
};

TEST_P(BulkFrameTest, ConvertsEveryRowAndReportsItsLength)
{
    const Outcome out = RunFrame(GetParam(), Values({"abc", "", "xy"}));
    EXPECT_EQ(3, out.result);
    EXPECT_EQ((std::vector<long long>{3, 0, 2}), out.entries);
    ASSERT_EQ(3u, out.calls.size());
    for (size_t i = 0; i < 3; ++i)
    {
        // Each row's entry enters holding the capacity, and its target is its element.
        EXPECT_EQ(CAPACITY, out.calls[i].enteringLength);
        // The counter starts at 1 and moves on by one per row, so the call with index i sees i +
        // 1.
        EXPECT_EQ(i + 1, out.calls[i].row);
    }
    // With a stride of 8, rows 1 to 3 own the elements at offsets 0, 8 and 16.
    EXPECT_EQ('a', out.targets[0]);
    EXPECT_EQ(UNTOUCHED, out.targets[8]) << "an empty value is converted, and writes nothing here";
    EXPECT_EQ('x', out.targets[16]);
    // The start value 1 plus three rows: after the call the counter names the row that would come
    // next.
    EXPECT_EQ(4u, out.counterAfter);
    EXPECT_EQ(1, out.counterRequests);
}

// The length markers and other negative lengths, one row each between two plain rows.
struct MarkerCase
{
    const char* name;
    long long length;
    bool functorCalled;
    // Compared only when functorCalled is true; the other cases leave it at 0.
    long long functorLength;
    long long entry;
    std::vector<TypeConversionState> posts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkerCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.name;
}

class BulkMarkerTest : public ::testing::TestWithParam<std::tuple<Layout, MarkerCase>>
{
};

TEST_P(BulkMarkerTest, MarkerRowsAreHandledByTheFrame)
{
    const MarkerCase& c = std::get<1>(GetParam());
    Rows rows = Values({"a", "cut value", "b"});
    // Only the length changes; the nine bytes of text stay, so a row that should have been skipped
    // would show up as a 'c' in its element.
    rows.lengths[1] = c.length;
    const Outcome out = RunFrame(std::get<0>(GetParam()), rows);
    EXPECT_EQ(3, out.result);
    EXPECT_EQ(c.entry, out.entries[1]);
    // Has to be fatal, because both branches below index calls[1]. That is the marked row if the
    // functor ran for it, otherwise the third row.
    ASSERT_EQ(c.functorCalled ? 3u : 2u, out.calls.size());
    if (c.functorCalled)
    {
        EXPECT_EQ(c.functorLength, out.calls[1].sourceLength);
        EXPECT_EQ(c.functorLength > 0 ? 'c' : UNTOUCHED, out.targets[8]);
    }
    else
    {
        EXPECT_EQ(UNTOUCHED, out.targets[8]) << "the row's element is left alone";
        EXPECT_EQ(3u, out.calls[1].row) << "the next row is converted as usual";
    }
    std::vector<TypeConversionState> states;
    for (const PostedResult& post : out.posts)
    {
        // The marked row is the second one, and its plain neighbours post nothing.
        EXPECT_EQ(2u, post.row) << "posted while the counter holds the row's number";
        states.push_back(post.state);
    }
    EXPECT_EQ(c.posts, states);
    EXPECT_EQ(1, out.entries[0]);
    EXPECT_EQ(1, out.entries[2]);
}

// A null row gets the marker itself as its entry and posts nothing. A retrieval error leaves the
// capacity in the entry and posts once. For -3 the functor is handed 3, reads "cut" and reports 3.
const MarkerCase MARKER_CASES[] = {
    {"NullMarker", NULL_MARK, false, 0, NULL_MARK, {}},
    {"RetrievalMarker1", NULL_MARK + 1, false, 0, CAPACITY, {CONV_RETRIEVAL_ERROR}},
    {"RetrievalMarker2", NULL_MARK + 2, false, 0, CAPACITY, {CONV_RETRIEVAL_ERROR}},
    {"RetrievalMarker3", NULL_MARK + 3, false, 0, CAPACITY, {CONV_RETRIEVAL_ERROR}},
    // Any other negative length -L is the first L bytes of a longer value: the functor
    // reads those L bytes and the row reports one truncation.
    {"CutToOneByte", -1, true, 1, 1, {CONV_STRING_TRUNCATION}},
    {"CutToThreeBytes", -3, true, 3, 3, {CONV_STRING_TRUNCATION}},
    {"Zero", 0, true, 0, 0, {}},
};

// Two layouts times seven cases give 14 tests.
INSTANTIATE_TEST_SUITE_P(Markers, BulkMarkerTest,
                         ::testing::Combine(::testing::Values(Layout::DataLength, Layout::FixedRowSize),
                                            ::testing::ValuesIn(MARKER_CASES)),
                         [](const ::testing::TestParamInfo<BulkMarkerTest::ParamType>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the layout is spelled out ahead of the case name.
                             return std::string(Layout::DataLength == std::get<0>(info.param) ? "DataLength"
                                                                                              : "FixedRowSize") +
                                    std::get<1>(info.param).name;
                         });

TEST_P(BulkFrameTest, CutValueReportsItsTruncationOnce)
{
    // The functor posts a truncation of its own for "warn": the row keeps exactly one.
    Rows rows = Values({"warn"});
    // Cutting to 4 keeps all of "warn", so the functor posts its truncation while the negative
    // length calls for one as well.
    rows.lengths[0] = -4;
    const Outcome out = RunFrame(GetParam(), rows);
    ASSERT_EQ(1u, out.posts.size());
    EXPECT_EQ(CONV_STRING_TRUNCATION, out.posts[0].state);
}

TEST_P(BulkFrameTest, LengthJustAboveTheMarkersIsAValueLength)
{
    Rows rows = Values({"ab", "cd"});
    rows.lengths[0] = NULL_MARK + 3;
    // The first length past the reserved ones. Negated, it is far above 64, so the functor records
    // it without reading that many bytes. The row before it holds the last reserved value and
    // never reaches the functor, which leaves one call in all.
    rows.lengths[1] = NULL_MARK + 4;
    const Outcome out = RunFrame(GetParam(), rows);
    ASSERT_EQ(1u, out.calls.size());
    EXPECT_EQ(-(NULL_MARK + 4), out.calls[0].sourceLength);
    EXPECT_EQ(CAPACITY, out.entries[0]);
}

TEST_P(BulkFrameTest, CounterStartingAtFiveNumbersTheRows)
{
    Arrays setup;
    setup.counterStart = 5;
    const Outcome out = RunFrame(GetParam(), Values({"warn", "x", "warn"}), setup);
    EXPECT_EQ(3, out.result);
    // The counter carries on from the caller's number: 5 plus three rows is 8. The two warnings
    // fall on rows 5 and 7, and "x" on row 6 posts nothing.
    EXPECT_EQ(8u, out.counterAfter);
    ASSERT_EQ(2u, out.posts.size());
    EXPECT_EQ(5u, out.posts[0].row);
    EXPECT_EQ(7u, out.posts[1].row);
}

TEST_P(BulkFrameTest, EntriesSixteenBytesApartLeaveTheBytesBetween)
{
    Arrays setup;
    setup.lengthsStride = 16;
    const Outcome out = RunFrame(GetParam(), Values({"abc", "de"}), setup);
    EXPECT_EQ((std::vector<long long>{3, 2}), out.entries);
    // The entries take bytes 0 to 7 and 16 to 23, so the gaps to check are 8 to 15 and 24 to 31.
    for (size_t i = 8; i < 16; ++i)
    {
        EXPECT_EQ(UNTOUCHED, out.entryBytes[i]);
        EXPECT_EQ(UNTOUCHED, out.entryBytes[16 + i]);
    }
}

TEST_P(BulkFrameTest, NullTargetGivesEveryRowANullTarget)
{
    Arrays setup;
    setup.nullTarget = true;
    // A non-zero stride is the point here: stepping a null base by 24 would hand the later rows
    // addresses such as 24 and 48 instead of null.
    setup.targetStride = 24;
    const Outcome out = RunFrame(GetParam(), Values({"abc", "de", "f"}), setup);
    ASSERT_EQ(3u, out.calls.size());
    for (const Call& call : out.calls)
    {
        EXPECT_EQ(nullptr, call.target);
    }
    EXPECT_EQ((std::vector<long long>{3, 2, 1}), out.entries);
}

TEST_P(BulkFrameTest, FunctorThrowingOnTheSecondRowStopsThere)
{
    RecordingBulkListener listener;
    std::vector<Call> calls;
    Converter converter(&calls, &listener);
    const std::string values = "ab..boom..cd";
    const std::vector<long long> lengths = {2, 4, 2};
    // The rows start at offsets 0, 4 and 10 of the text; the dots are filler that no row covers.
    std::vector<DataLengthColumn> cells = {{values.data(), 2}, {values.data() + 4, 4}, {values.data() + 10, 2}};
    // -5 is neither a length the functor reports nor the capacity, so an entry that still holds it
    // was not written.
    std::vector<long long> entries(3, -5);
    std::vector<char> targets(24, '\0');
    const DataLengthColumnSegment byCells(3, cells.data());
    // Padding to 16 bytes puts the rows at 0, 16 and 32: 2 + 14, then 4 + 12.
    const std::string fixed = std::string("ab") + std::string(14, '\0') + "boom" + std::string(12, '\0') + "cd";
    const FixedRowSizeColumnSegment byRows(3, fixed.data(), 16, lengths.data(), 8);
    // The two segment types share only their base, so one operand is cast to give the conditional
    // a common type. Convert then takes either layout through the same reference.
    const AbstractColumnSegment& segment =
        Layout::DataLength == GetParam() ? static_cast<const AbstractColumnSegment&>(byCells) : byRows;
    EXPECT_THROW(converter.Convert(segment, targets.data(), CAPACITY, 8, entries.data(), 8, listener),
                 std::runtime_error);
    // The counter advances only after a row is done, so it still names the row that threw.
    EXPECT_EQ(2u, listener.m_row) << "the counter holds the failing row";
    EXPECT_EQ(2, entries[0]);
    EXPECT_EQ(CAPACITY, entries[1]) << "the failing row's entry holds the capacity";
    EXPECT_EQ(-5, entries[2]) << "later rows are untouched";
}

TEST_P(BulkFrameTest, EmptySegmentTouchesNothing)
{
    const Outcome out = RunFrame(GetParam(), Values({}));
    EXPECT_EQ(0, out.result);
    EXPECT_TRUE(out.calls.empty());
    EXPECT_EQ(1u, out.counterAfter);
    // The counter is fetched even for an empty segment, but it is not advanced.
    EXPECT_EQ(1, out.counterRequests);
    EXPECT_EQ(UNTOUCHED, out.entryBytes[0]);
}

TEST_P(BulkFrameTest, TargetStrideOfZeroLeavesTheLastRowInTheElement)
{
    Arrays setup;
    // Both rows write to the same element, so 'a' is overwritten by 'x'. The lengths have a stride
    // of their own and still get one entry per row.
    setup.targetStride = 0;
    const Outcome out = RunFrame(GetParam(), Values({"abc", "xyz"}), setup);
    EXPECT_EQ('x', out.targets[0]);
    EXPECT_EQ((std::vector<long long>{3, 3}), out.entries);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BulkFrameTest, ::testing::Values(Layout::DataLength, Layout::FixedRowSize),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(Layout::DataLength == info.param ? "DataLength" : "FixedRowSize");
                         });

// A plain TEST, since it runs both layouts itself. The parameterised suite is registered with the
// prefix "Layouts/", so the shared name does not clash.
TEST(BulkFrameTest, BothLayoutsGiveTheSameRows)
{
    Rows rows = Values({"alpha", "", "warn", "z", "q", "cut"});
    // Together with the lines below this mixes a null row, a retrieval error and a value cut to
    // "cu" with an empty-free set of plain rows and one functor warning.
    rows.lengths[1] = NULL_MARK;
    rows.lengths[3] = NULL_MARK + 2;
    rows.lengths[5] = -2;
    const Outcome byCells = RunFrame(Layout::DataLength, rows);
    const Outcome byRows = RunFrame(Layout::FixedRowSize, rows);
    EXPECT_EQ(byCells.result, byRows.result);
    EXPECT_EQ(byCells.entries, byRows.entries);
    // Compares the whole buffers, so elements that one layout left alone must also be untouched in
    // the other.
    EXPECT_EQ(byCells.targets, byRows.targets);
    ASSERT_EQ(byCells.posts.size(), byRows.posts.size());
    for (size_t i = 0; i < byCells.posts.size(); ++i)
    {
        EXPECT_EQ(byCells.posts[i].state, byRows.posts[i].state);
        EXPECT_EQ(byCells.posts[i].row, byRows.posts[i].row);
    }
}

TEST(BulkFrameTest, FixedRowSizeOfZeroRepeatsTheFirstRow)
{
    RecordingBulkListener listener;
    std::vector<Call> calls;
    Converter converter(&calls, &listener);
    const long long length = 3;
    // Both the row size and the length step are 0, so all three rows read the same three bytes and
    // the same single length.
    const FixedRowSizeColumnSegment segment(3, "abc", 0, &length, 0);
    std::vector<long long> entries(3, 0);
    EXPECT_EQ(3, converter.Convert(segment, nullptr, CAPACITY, 0, entries.data(), 8, listener));
    ASSERT_EQ(3u, calls.size());
    for (const Call& call : calls)
    {
        EXPECT_EQ("abc", call.value);
    }
}

// ---- Refused segments --------------------------------------------------------------

struct KindCase
{
    std::uint32_t kind;
    // True for kinds from 0x8000 up, which take the custom path and raise a different exception
    // type from the unknown kinds below it.
    bool custom;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << "kind " << c.kind;
}

class BulkKindTest : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(BulkKindTest, UnknownAndCustomKindsRaiseBeforeAnythingIsTouched)
{
    RecordingBulkListener listener;
    std::vector<Call> calls;
    Converter converter(&calls, &listener);
    const DataLengthColumn cells[1] = {{"a", 1}};
    DataLengthColumnSegment segment(1, cells);
    // The segment is otherwise valid, so the kind alone can be the reason for the refusal.
    segment.m_kind = GetParam().kind;
    long long entry = -5;
    std::vector<kelvra_wstring> params;
    try
    {
        converter.Convert(segment, nullptr, CAPACITY, 8, &entry, 8, listener);
        ADD_FAILURE() << "no exception";
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_TRUE(GetParam().custom);
        EXPECT_EQ(kelvra_wstring("InvalidOperation"), e.GetMessageKeyOrText());
        params = e.GetMessageParams();
        ASSERT_EQ(3u, params.size());
        EXPECT_EQ(kelvra_wstring("SqlToCBulkConverter::ConvertCustom"), params[0]);
        // Custom kinds name the refusing method first. Dropping that name leaves the same two
        // parameters in both branches, so the checks after the try serve both.
        params.erase(params.begin());
    }
    catch (const InvalidArgumentException& e)
    {
        EXPECT_FALSE(GetParam().custom);
        EXPECT_EQ(kelvra_wstring("InvalidArgument"), e.GetMessageKeyOrText());
        params = e.GetMessageParams();
    }
    ASSERT_EQ(2u, params.size());
    EXPECT_EQ(kelvra_wstring("SqlToCBulkConverter.h"), params[0]) << "the file's base name";
    EXPECT_FALSE(params[1].IsEmpty());
    EXPECT_EQ(-5, entry);
    EXPECT_TRUE(calls.empty());
    // The refusal comes before the counter is even requested, unlike an empty segment, which does
    // request it.
    EXPECT_EQ(0, listener.m_counterRequests);
}

// 0x7FFF and 0x8000 sit on either side of the border between unknown and custom kinds, and
// 0xFFFFFFFF is the top of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Kinds, BulkKindTest,
                         ::testing::Values(KindCase{0, false}, KindCase{3, false}, KindCase{0x7FFF, false},
                                           KindCase{0x8000, true}, KindCase{0xFFFFFFFFu, true}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });

TEST(BulkFrameTest, MissingLengthArrayIsRefused)
{
    RecordingBulkListener listener;
    std::vector<Call> calls;
    Converter converter(&calls, &listener);
    const DataLengthColumn cells[1] = {{"a", 1}};
    const DataLengthColumnSegment segment(1, cells);
    char target[8] = {};
    // The target and the segment are valid here, so only the null length array can cause the
    // exception, and no row is converted before it.
    EXPECT_THROW(converter.Convert(segment, target, 8, 8, nullptr, 8, listener), InvalidArgumentException);
    EXPECT_TRUE(calls.empty());
}

// ---- With the cursor's column listener -------------------------------------------------

TEST(BulkFrameTest, RetrievalErrorEndsTheCallWithTheColumnListener)
{
    Testing::RecordingWarningListener diagnostics;
    std::uint64_t row = 1;
    // Holds the test's own row variable as its counter, so the position reached can be read after
    // the exception.
    MultiRowsConversionListener listener(0, row, diagnostics);
    std::vector<Call> calls;
    // The functor reads a row number from this object on each call, so it has to exist, but
    // Convert reports to the other listener and these numbers are not checked.
    RecordingBulkListener unused;
    Converter converter(&calls, &unused);
    const DataLengthColumn cells[3] = {{"warn", 4}, {"x", NULL_MARK + 1}, {"y", 1}};
    const DataLengthColumnSegment segment(3, cells);
    std::vector<long long> entries(3, -5);
    try
    {
        // The recording listener only notes a retrieval error and the rows go on. Here the error
        // on row 2 ends the call with an exception, and row 3 is not reached.
        converter.Convert(segment, nullptr, CAPACITY, 0, entries.data(), 8, listener);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ(kelvra_wstring("DataConvAlgorithmError"), e.GetMessageKeyOrText());
    }
    EXPECT_EQ(4, entries[0]);
    // The capacity was already stored when the error was raised, while the entry after it keeps
    // its -5.
    EXPECT_EQ(CAPACITY, entries[1]);
    EXPECT_EQ(-5, entries[2]);
    EXPECT_EQ(2u, row);
    // The truncation posted for row 1 stays recorded although the call failed on the row after it.
    EXPECT_EQ(1u, listener.GetWarningRows().count(1));
}

} // namespace
} // namespace Support
} // namespace Kelvra
