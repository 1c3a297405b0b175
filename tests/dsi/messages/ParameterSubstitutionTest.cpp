/*
 * Feeds DSIMessageSource message texts with numbered markers such as %1% and checks the
 * substituted text together with the warnings logged on the way. A table of cases drives one
 * parameterized test, which installs a RecordingLogger through ScopedDriverServices before it
 * creates the source and then counts log lines by a fragment of their wording. Two plain tests
 * construct the source with false and install no logger: one pins down the positions
 * GetParameterIndex reports, the other shows that substitution works all the same.
 */
#include "dsi/messages/DSIMessageSource.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kelvra::DSI;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ScopedDriverServices;

namespace {

std::string SubstitutionUtf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

int CountContaining(const std::vector<std::string>& lines, const std::string& part)
{
    int count = 0;
    for (const std::string& line : lines)
    {
        // A line counts once however often it holds the part, so the expected numbers are numbers
        // of log lines.
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

struct SubstitutionCase
{
    const char* name;
    const char* text;
    std::vector<const char*> parameters;
    const char* expected;
    int usedTwice;
    int outOfRange;
    int notUsed;
    int failedParses; // exceptions logged under GetParameterIndex
};

// gtest prints a case by its name (and names the test after it), never as bytes.
void PrintTo(const SubstitutionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParameterSubstitutionTest : public ::testing::TestWithParam<SubstitutionCase>
{
};

TEST_P(ParameterSubstitutionTest, SubstitutesAndWarns)
{
    const SubstitutionCase& c = GetParam();
    RecordingLogger log;
    ScopedDriverServices services(&log, "/nonexistent/");
    // The raw pointer is kept for the calls below while hold owns the object. Declared after log
    // and services, hold is destroyed before them, so the source is gone before its logger.
    DSIMessageSource* source = new DSIMessageSource(true);
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> hold(source);

    std::vector<kelvra_wstring> parameters;
    for (const char* p : c.parameters)
    {
        parameters.emplace_back(p);
    }
    EXPECT_EQ(c.expected, SubstitutionUtf8(source->GetParameterizedMessage(kelvra_wstring(c.text), parameters)));
    EXPECT_EQ(c.usedTwice, CountContaining(log.m_lines, "has been used multiple times"));
    EXPECT_EQ(c.outOfRange, CountContaining(log.m_lines, "is out of range"));
    EXPECT_EQ(c.notUsed, CountContaining(log.m_lines, "has not been used"));
    EXPECT_EQ(c.failedParses, CountContaining(log.m_lines, "::GetParameterIndex:"));
}

// After a failed parse the search goes on from the closing percent sign, not past it: in "100% of
// %1%" the text " of " fails once, and its closing sign then opens the real marker. In "% 1%" the
// blank makes " 1" fail, then the last sign stands alone and fails too, hence 2. A marker that
// can't be substituted stays in the text as written, and a parameter it leaves unused gets its own
// warning.
INSTANTIATE_TEST_SUITE_P(
    Markers, ParameterSubstitutionTest,
    ::testing::Values(SubstitutionCase{"TwoMarkers", "Row %1% of %2%", {"5", "7"}, "Row 5 of 7", 0, 0, 0, 0},
                      SubstitutionCase{"MarkerUsedTwice", "%1% and %1%", {"x"}, "x and x", 1, 0, 0, 0},
                      SubstitutionCase{"MarkerBeyondTheParameters", "%2%", {"x"}, "%2%", 0, 1, 1, 0},
                      SubstitutionCase{"MarkerZero", "%0%", {}, "%0%", 0, 0, 0, 1},
                      SubstitutionCase{"PercentBeforeAMarker", "100% of %1%", {"x"}, "100% of x", 0, 0, 0, 1},
                      SubstitutionCase{"PercentAtTheEnd", "ends with %", {}, "ends with %", 0, 0, 0, 1},
                      SubstitutionCase{"PlusSignedMarker", "%+1%!", {"y"}, "y!", 0, 0, 0, 0},
                      SubstitutionCase{"BlankInsideAMarker", "% 1%", {"y"}, "% 1%", 0, 0, 1, 2},
                      SubstitutionCase{"MarkersWithoutParameters", "%1%-%2%", {}, "%1%-%2%", 0, 2, 0, 0},
                      SubstitutionCase{"NoMarkers", "no markers", {}, "no markers", 0, 0, 0, 0},
                      // The smallest 64-bit value has no predecessor: out of range, no overflow.
                      SubstitutionCase{"SmallestSignedMarker", "%-9223372036854775808%", {"a"}, "%-9223372036854775808%", 0, 1, 1, 0},
                      SubstitutionCase{"MarkerBeyondSixtyFourBits", "%99999999999999999999%", {"a"}, "%99999999999999999999%", 0, 0, 1, 2},
                      SubstitutionCase{"NonAsciiParameter", "[V][C] (7) Bad %1%", {"\xC3\xA9t\xC3\xA9"}, "[V][C] (7) Bad \xC3\xA9t\xC3\xA9", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SubstitutionCase>& info) { return std::string(info.param.name); });

TEST(ParameterIndexTest, ReportsMarkerPositions)
{
    DSIMessageSource* source = new DSIMessageSource(false);
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    int start = 0;
    int end = 0;
    // The result is a zero-based index, so marker 2 gives 1, while start and end are the positions
    // of its two percent signs.
    EXPECT_EQ(1, source->GetParameterIndex(kelvra_wstring("ab%2%cd"), 0, start, end));
    EXPECT_EQ(2, start);
    EXPECT_EQ(4, end);
    EXPECT_EQ(-1, source->GetParameterIndex(kelvra_wstring("abc"), 0, start, end));
    EXPECT_EQ(-1, start);
    EXPECT_EQ(-1, end);
    // A lone percent sign also gives -1, but start holds its position and just end is -1, which
    // tells it apart from a text with no sign.
    EXPECT_EQ(-1, source->GetParameterIndex(kelvra_wstring("a%b"), 0, start, end));
    EXPECT_EQ(1, start);
    EXPECT_EQ(-1, end);
}

TEST(ParameterSubstitutionWithoutDriverTest, NothingLoggedAndStillSubstituted)
{
    DSIMessageSource* source = new DSIMessageSource(false);
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    EXPECT_EQ("a b %3%", SubstitutionUtf8(source->GetParameterizedMessage(kelvra_wstring("%1% %2% %3%"),
                                                              {kelvra_wstring("a"), kelvra_wstring("b")})));
}

} // namespace
