/*
 * Exercises the metadata filters that decide which catalog rows pass, and the factory and
 * restriction generator built on top of them. The filter tests construct a filter from an
 * argument, put a cell into the filter's own data holder, and check whether Filter() lets the row
 * through; many repeat this on a clone and in both wide encodings. The factory tests run one
 * catalog call in two steps, first arguments to a filter list, then arguments and filters to a
 * restriction map, and compare both as short strings. Filters are created here with a null
 * connection, and those made by the factory come back as raw pointers that the test deletes.
 */
#include "dsi/dataengine/DSIDefaultMetadataFilterFactory.h"
#include "dsi/metadata/DSIMetadataFilterFactory.h"
#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "dsi/metadata/IDMetadataFilter.h"
#include "dsi/metadata/OAMetadataFilter.h"
#include "dsi/metadata/PVMetadataFilter.h"
#include "dsi/metadata/SmallIntMetadataFilter.h"
#include "dsi/metadata/VLMetadataFilter.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

// Runs the body once with UTF-16 and once with UTF-32 wide holders.
void InBothWidths(const std::function<void()>& body)
{
    // The encoding is a process-wide setting, so the old value is kept for putting back. Anything
    // that runs later in the same process would otherwise inherit the last width tried.
    SqlTypeMetadataFactory& factory = SqlTypeMetadataFactory::GetProcessWide();
    const EncodingType saved = factory.GetSqlWCharEncoding();
    for (EncodingType width : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        // Set before the body runs, because bodies construct their filters themselves. A filter
        // built outside and captured by the lambda would not be constructed anew under each width.
        factory.SetSqlWCharEncoding(width);
        SCOPED_TRACE(width == ENC_UTF_16LE ? "UTF-16" : "UTF-32");
        try
        {
            body();
        }
        catch (...)
        {
            // A body that throws leaves the loop early, so the setting is restored here too before
            // the exception goes on to the test framework.
            factory.SetSqlWCharEncoding(saved);
            throw;
        }
    }
    // A failed ASSERT_ inside a body returns from the lambda alone, so the loop continues and this
    // line is still reached.
    factory.SetSqlWCharEncoding(saved);
}

// Puts one cell through a filter. Text goes through the overload that takes a string; a null
// pointer stands for a NULL cell, which has no text, so the holder is flagged directly and the
// overload without arguments is called. The parameter is a base reference because an override of
// Filter() in a derived class hides the base's other overload.
bool Passes(DSIMetadataFilter& filter, const char* cell)
{
    if (cell == nullptr)
    {
        filter.GetSqlData()->SetNull(true);
        return filter.Filter();
    }
    return filter.Filter(kelvra_wstring(cell));
}

// Stores a 16-bit integer cell, or NULL for a null pointer, without calling Filter(). A NULL
// leaves the old number in the buffer, so a filter that ignored the null flag would be comparing
// the previous row's value.
void WriteInt(DSIMetadataFilter& filter, const int* value)
{
    SqlData* data = filter.GetSqlData();
    data->SetNull(value == nullptr);
    if (value != nullptr)
    {
        const int16_t v = static_cast<int16_t>(*value);
        std::memcpy(data->GetBuffer(), &v, sizeof(v));
    }
}

// Default-constructed, hence null, which differs from an empty string: an ordinary filter on null
// passes all rows tried, while one on "" accepts just empty and NULL cells.
const kelvra_wstring kNull;

} // namespace

// Runs each argument through parsing, matching and cloning. Blanks and tabs outside the quotes are
// trimmed, those inside are kept, and a doubled quote inside stands for one.
TEST(MetadataFiltersTest, IdentifierFilter)
{
    // Without a connection: unquoted identifiers match without regard to case,
    // quoted ones exactly (the framework's SQL_IC_MIXED and SQL_IC_SENSITIVE).
    struct Case
    {
        const char* argument;
        // The name expected after trimming and unquoting, as GetStringFilterValue reports it.
        const char* identifier;
        const char* matches;
        // A near miss chosen to fail if one rule is dropped, such as the other letter case for a
        // quoted name or the untrimmed text for an unquoted one.
        const char* misses;
    };
    // An argument counts as quoted when quotes enclose all of it. Four quotes in a row lose the
    // outer pair, and the remaining two collapse into one. A single quote mark, an opening quote
    // with no closing one, and quotes in the middle of the text are plain characters, so
    // x"MyTable"y keeps its quotes and is matched without regard to case.
    const Case cases[] = {
        {"\"MyTable\"", "MyTable", "MyTable", "MYTABLE"},
        {"  \"MyTable\"\t", "MyTable", "MyTable", "mytable"},
        {"MyTable   ", "MyTable", "mytable", "MyTable2"},
        {"MyTable\t", "MyTable", "MYTABLE", "MyTable\t"},
        {"\"trail \"", "trail ", "trail ", "trail"},
        {"\"a\"\"b\"", "a\"b", "a\"b", "a"},
        {"\"\"\"\"", "\"", "\"", ""},
        {"\"\"", "", "", "x"},
        {"x\"MyTable\"y", "x\"MyTable\"y", "X\"mytable\"Y", "MyTable"},
        {"\"My", "\"My", "\"my", "My"},
        {"\"", "\"", "\"", ""},
        {"back\\sl", "back\\sl", "BACK\\SL", "backsl"},
        {"t_1%", "t_1%", "T_1%", "tX1x"},
    };
    InBothWidths([&cases] {
        const kelvra_wstring quote("\"");
        for (const Case& c : cases)
        {
            IDMetadataFilter filter(nullptr, kelvra_wstring(c.argument), quote, DSI_TABLE_NAME_COLUMN_TAG, true);
            kelvra_wstring value;
            filter.GetStringFilterValue(value);
            EXPECT_EQ(kelvra_wstring(c.identifier), value) << c.argument;
            EXPECT_TRUE(Passes(filter, c.matches)) << c.argument;
            EXPECT_FALSE(Passes(filter, c.misses)) << c.argument;
            // The clone has to carry both the parsed name and the case rule, so it gets the same
            // match and the same miss.
            std::unique_ptr<DSIMetadataFilter> clone(filter.Clone());
            EXPECT_TRUE(Passes(*clone, c.matches)) << c.argument;
            EXPECT_FALSE(Passes(*clone, c.misses)) << c.argument;
        }
        IDMetadataFilter named(nullptr, kelvra_wstring("MyTable"), quote, DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_FALSE(Passes(named, nullptr));
        EXPECT_FALSE(named.IsCaseSensitive());
        IDMetadataFilter quoted(nullptr, kelvra_wstring("\"MyTable\""), quote, DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(quoted.IsCaseSensitive());
        // A null argument means no restriction, so even a NULL cell passes, whereas the named
        // filter above rejects it.
        IDMetadataFilter all(nullptr, kNull, quote, DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(all, "anything"));
        EXPECT_TRUE(Passes(all, nullptr));
        // Without a quote character every argument is unquoted.
        IDMetadataFilter noQuote(nullptr, kelvra_wstring("\"x\" "), kelvra_wstring(""), DSI_TABLE_NAME_COLUMN_TAG,
                                 true);
        // The trailing blank is still trimmed, but the quote marks are now part of the name, and
        // the comparison ignores case.
        EXPECT_TRUE(Passes(noQuote, "\"X\""));
    });
}

// Two quote characters are accepted at once, the reported one and the data source's own.
// ProcessFilter is checked directly first, then through whole filters.
TEST(MetadataFiltersTest, IdentifierInTheDataSourcesOwnQuotes)
{
    // The reported quote is a backquote; the data source also reads "...".
    struct Case
    {
        const char* argument;
        const char* sourceQuote;
        const char* identifier;
        bool quoted;
    };
    // The same character must open and close the name, and just that character is undoubled: a""b
    // between backquotes keeps both double quotes, while "DQ""uote" becomes DQ"uote. A name that
    // opens with one kind and closes with the other is unquoted, and its marks stay in the text.
    const Case cases[] = {
        {"\"CUSTOMERS\"", "\"", "CUSTOMERS", true},
        {"`CUSTOMERS`", "\"", "CUSTOMERS", true},
        {" \"DQ\"\"uote\"\t", "\"", "DQ\"uote", true},
        {"\"a`b\"", "\"", "a`b", true},
        {"`a\"b`", "\"", "a\"b", true},
        {"`a\"\"b`", "\"", "a\"\"b", true},
        {"\"\"", "\"", "", true},
        {"dq\"uote ", "\"", "dq\"uote", false},
        {"\"open ", "\"", "\"open", false},
        {"\"", "\"", "\"", false},
        {"\"mixed`", "\"", "\"mixed`", false},
        {"x\"y\"", "\"", "x\"y\"", false},
        // Without a quote of its own only the reported one quotes.
        {"\"CUSTOMERS\"", "", "\"CUSTOMERS\"", false},
        {"`a``b`", "`", "a`b", true},
    };
    const kelvra_wstring reported("`");
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected answer, so the check below fails if ProcessFilter
        // leaves the output untouched.
        bool quoted = !c.quoted;
        EXPECT_EQ(kelvra_wstring(c.identifier),
                  IDMetadataFilter::ProcessFilter(kelvra_wstring(c.argument), reported, kelvra_wstring(c.sourceQuote),
                                                  quoted))
            << c.argument;
        EXPECT_EQ(c.quoted, quoted) << c.argument;
    }
    bool quoted = true;
    // A null argument stays null instead of becoming an empty name, and it resets the flag, which
    // was set to true beforehand for this purpose.
    EXPECT_TRUE(IDMetadataFilter::ProcessFilter(kNull, reported, kelvra_wstring("\""), quoted).IsNull());
    EXPECT_FALSE(quoted);
    // With a null reported quote the source's quote still works. The flag is false from the call
    // before, so finding it true afterwards shows that this call wrote it.
    EXPECT_EQ(kelvra_wstring("x"), IDMetadataFilter::ProcessFilter(kelvra_wstring("\"x\""), kNull,
                                                                    kelvra_wstring("\""), quoted));
    EXPECT_TRUE(quoted);

    // A name in the source's quotes is compared as quoted names are (exactly,
    // without a connection), an unquoted one as unquoted names are.
    InBothWidths([&reported] {
        IDMetadataFilter quotedName(nullptr, kelvra_wstring("\"My\"\"T\""), reported, kelvra_wstring("\""),
                                    DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(quotedName.IsCaseSensitive());
        EXPECT_TRUE(Passes(quotedName, "My\"T"));
        EXPECT_FALSE(Passes(quotedName, "my\"t"));
        std::unique_ptr<DSIMetadataFilter> clone(quotedName.Clone());
        EXPECT_TRUE(Passes(*clone, "My\"T"));
        // The cell is the raw argument text. A clone that took the argument as the name, without
        // unquoting it, would accept it.
        EXPECT_FALSE(Passes(*clone, "\"My\"\"T\""));
        IDMetadataFilter plain(nullptr, kelvra_wstring("dq\"uote"), reported, kelvra_wstring("\""),
                               DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_FALSE(plain.IsCaseSensitive());
        EXPECT_TRUE(Passes(plain, "DQ\"UOTE"));
    });
}

// An ordinary argument is compared exactly: case and trailing blanks count, and "%" is a plain
// character. A clone follows the same rule.
TEST(MetadataFiltersTest, OrdinaryFilter)
{
    InBothWidths([] {
        OAMetadataFilter filter(nullptr, kelvra_wstring("abc"), DSI_CATALOG_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(filter, "abc"));
        EXPECT_FALSE(Passes(filter, "ABC"));
        EXPECT_FALSE(Passes(filter, "abc "));
        EXPECT_FALSE(Passes(filter, "a%"));
        // A null cell keeps the previous row's length in the holder: it still
        // must not match.
        EXPECT_TRUE(Passes(filter, "abc"));
        EXPECT_FALSE(Passes(filter, nullptr));
        std::unique_ptr<DSIMetadataFilter> clone(filter.Clone());
        EXPECT_TRUE(Passes(*clone, "abc"));
        EXPECT_FALSE(Passes(*clone, "abd"));

        // An empty argument is a real restriction: it accepts an empty cell and treats a NULL cell
        // as empty, but rejects "x". A null argument, below, restricts nothing.
        OAMetadataFilter empty(nullptr, kelvra_wstring(""), DSI_CATALOG_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(empty, ""));
        EXPECT_TRUE(Passes(empty, nullptr));
        EXPECT_FALSE(Passes(empty, "x"));
        OAMetadataFilter all(nullptr, kNull, DSI_CATALOG_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(all, "x"));
    });
    // The last constructor argument is false here, unlike in the block above, so this check stands
    // outside the loop over wide encodings. The text contains a two-byte UTF-8 character.
    OAMetadataFilter narrow(nullptr, kelvra_wstring("caf\xc3\xa9"), DSI_CATALOG_NAME_COLUMN_TAG, false);
    EXPECT_TRUE(Passes(narrow, "caf\xc3\xa9"));
}

// Covers matching first, then two questions asked of the pattern itself: whether it needs pattern
// handling, and whether it stands for exactly one name.
TEST(MetadataFiltersTest, PatternFilter)
{
    InBothWidths([] {
        const kelvra_wstring escape("\\");
        // Patterns are case-sensitive and cover the whole cell: "%" may match nothing, so TAB
        // passes, but XTAB fails because of its extra first letter.
        PVMetadataFilter filter(nullptr, kelvra_wstring("TAB%"), escape, DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(filter, "TABLE1"));
        EXPECT_TRUE(Passes(filter, "TAB"));
        EXPECT_FALSE(Passes(filter, "tab"));
        EXPECT_FALSE(Passes(filter, "XTAB"));
        std::unique_ptr<DSIMetadataFilter> clone(filter.Clone());
        EXPECT_TRUE(Passes(*clone, "TABLE1"));
        EXPECT_FALSE(Passes(*clone, "XTAB"));

        PVMetadataFilter escaped(nullptr, kelvra_wstring("MY\\_T"), escape, DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(escaped, "MY_T"));
        EXPECT_FALSE(Passes(escaped, "MYXT"));

        // A lone "%" lets a NULL cell through as well, so it acts as no restriction.
        PVMetadataFilter any(nullptr, kelvra_wstring("%"), escape, DSI_SCHEMA_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(any, nullptr));
        PVMetadataFilter all(nullptr, kNull, escape, DSI_SCHEMA_NAME_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(all, "x"));

        // ODBC's search patterns: the escape escapes "%", "_" and itself; before
        // anything else, or at the end, it is an ordinary character. "_" is one
        // character, a surrogate pair too; trailing blanks are part of a name.
        struct Case
        {
            const char* pattern;
            const char* matches;
            const char* misses;
        };
        // Read left to right: in t\\1 the first backslash escapes the second, leaving the name
        // t\1, while in t\1 the backslash precedes an ordinary character and stays. In \\% the
        // pair is one literal backslash and the "%" is still a wildcard, so \x matches and x does
        // not. The clef lies outside the basic plane and takes two UTF-16 units, yet one "_" must
        // cover it and two must not.
        const Case cases[] = {
            {"back\\sl", "back\\sl", "backsl"},
            {"t\\1", "t\\1", "t1"},
            {"t\\\\1", "t\\1", "t\\\\1"},
            {"A\\", "A\\", "A"},
            {"%\\", "x\\", "x"},
            {"\\\\%", "\\x", "x"},
            {"t\\_1", "t_1", "tX1"},
            {"_clef", "\xf0\x9d\x84\x9e" "clef", "\xf0\x9d\x84\x9e\xf0\x9d\x84\x9e" "clef"},
            {"__clef", "\xc3\xa9\xc3\xa9" "clef", "\xf0\x9d\x84\x9e" "clef"},
            {"_", "\xf0\x9d\x84\x9e", ""},
            {"trail", "trail", "trail "},
            {"trail ", "trail ", "trail"},
            {"trail%", "trail  ", "trai"},
            {"", "", " "},
        };
        for (const Case& c : cases)
        {
            PVMetadataFilter pattern(nullptr, kelvra_wstring(c.pattern), escape, DSI_TABLE_NAME_COLUMN_TAG, true);
            kelvra_wstring matches;
            matches.SetFromUTF8(c.matches);
            kelvra_wstring misses;
            misses.SetFromUTF8(c.misses);
            // The cast reaches the base class overload that takes text, which name lookup on the
            // derived type may not find.
            EXPECT_TRUE(static_cast<DSIMetadataFilter&>(pattern).Filter(matches)) << c.pattern << " / " << c.matches;
            EXPECT_FALSE(static_cast<DSIMetadataFilter&>(pattern).Filter(misses)) << c.pattern << " / " << c.misses;
        }
        try
        {
            // An escape of two characters is refused by the constructor, so reaching the next line
            // is itself a failure.
            PVMetadataFilter bad(nullptr, kelvra_wstring("A"), kelvra_wstring("\\\\"), DSI_TABLE_NAME_COLUMN_TAG, true);
            ADD_FAILURE();
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_INVALID_ESC_CHAR, e.GetStateKey());
        }
    });

    struct Case
    {
        const char* pattern;
        const char* escape;
        bool hasSearchPattern;
    };
    // An escape character in the text is enough to count as a search pattern, even where it
    // escapes nothing, as in A\B. Having the escape configured is not: TABLE gives false with or
    // without one.
    const Case cases[] = {{"TAB%", "", true},  {"A_B", "", true},   {"A\\B", "\\", true},
                          {"TABLE", "", false}, {"TABLE", "\\", false}};
    for (const Case& c : cases)
    {
        PVMetadataFilter filter(nullptr, kelvra_wstring(c.pattern), kelvra_wstring(c.escape),
                                DSI_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_EQ(c.hasSearchPattern, filter.HasSearchPattern()) << c.pattern;
    }
    // The one name a pattern stands for, when it stands for one.
    struct Literal
    {
        const char* pattern;
        const char* name;  // null: more than one
    };
    // A name is available when every wildcard is escaped, and it comes back with the active
    // escapes removed: t\_1 gives t_1, while t\1 keeps its backslash. In t\\_ the pair is a
    // literal backslash, so the "_" is live and there is no single name.
    const Literal literals[] = {{"TABLE", "TABLE"},  {"t\\_1", "t_1"},        {"t\\%1", "t%1"},
                                {"t\\1", "t\\1"}, {"t\\\\1", "t\\1"}, {"A\\", "A\\"},
                                {"", ""},            {"t_1", nullptr},        {"t\\\\_", nullptr},
                                {"%", nullptr}};
    for (const Literal& l : literals)
    {
        PVMetadataFilter filter(nullptr, kelvra_wstring(l.pattern), kelvra_wstring("\\"), DSI_TABLE_NAME_COLUMN_TAG,
                                true);
        kelvra_wstring name;
        EXPECT_EQ(l.name != nullptr, filter.GetLiteral(name)) << l.pattern;
        if (l.name != nullptr)
        {
            EXPECT_EQ(kelvra_wstring(l.name), name) << l.pattern;
        }
    }
    PVMetadataFilter nullPattern(nullptr, kNull, kelvra_wstring("\\"), DSI_TABLE_NAME_COLUMN_TAG, true);
    EXPECT_FALSE(nullPattern.HasSearchPattern());
}

// The argument is a comma-separated list, and a cell passes when it equals one of the entries
// without regard to case.
TEST(MetadataFiltersTest, ValueListFilter)
{
    InBothWidths([] {
        const kelvra_wstring quote("\"");
        VLMetadataFilter list(nullptr, kelvra_wstring("TABLE, 'VIEW' ,"), quote, DSI_TABLE_TYPE_COLUMN_TAG, true);
        // The blank before 'VIEW', its single quotes and the empty entry after the last comma all
        // have to disappear to leave two values. ASSERT is needed because the next lines index the
        // list.
        ASSERT_EQ(2u, list.GetList().size());
        EXPECT_EQ(kelvra_wstring("TABLE"), list.GetList()[0]);
        EXPECT_EQ(kelvra_wstring("VIEW"), list.GetList()[1]);
        EXPECT_TRUE(Passes(list, "table"));
        EXPECT_TRUE(Passes(list, "VIEW"));
        EXPECT_FALSE(Passes(list, "SYSTEM TABLE"));
        std::unique_ptr<DSIMetadataFilter> clone(list.Clone());
        EXPECT_TRUE(Passes(*clone, "view"));
        EXPECT_FALSE(Passes(*clone, "SYNONYM"));

        // An entry may also be enclosed in the identifier quote, which is removed before
        // comparing.
        VLMetadataFilter quoted(nullptr, kelvra_wstring("\"SYSTEM TABLE\",VIEW"), quote, DSI_TABLE_TYPE_COLUMN_TAG,
                                true);
        EXPECT_TRUE(Passes(quoted, "SYSTEM TABLE"));

        // Null and a bare "%" are the arguments that mean every value.
        for (const kelvra_wstring& everything : {kNull, kelvra_wstring("%")})
        {
            VLMetadataFilter all(nullptr, everything, quote, DSI_TABLE_TYPE_COLUMN_TAG, true);
            EXPECT_TRUE(Passes(all, "ANYTHING"));
        }
        // Blanks alone are not the same as null: the filter rejects TABLE. The clone is checked
        // because it could easily turn an empty list into no restriction.
        VLMetadataFilter blank(nullptr, kelvra_wstring("   "), quote, DSI_TABLE_TYPE_COLUMN_TAG, true);
        EXPECT_FALSE(Passes(blank, "TABLE"));
        std::unique_ptr<DSIMetadataFilter> blankClone(blank.Clone());
        EXPECT_FALSE(Passes(*blankClone, "TABLE"));
        // With blanks around it, "%" is an ordinary list entry. It is trimmed and then matches
        // just a cell holding that character.
        VLMetadataFilter percent(nullptr, kelvra_wstring(" % "), quote, DSI_TABLE_TYPE_COLUMN_TAG, true);
        EXPECT_TRUE(Passes(percent, "%"));
        EXPECT_FALSE(Passes(percent, "TABLE"));
    });
}

// The tag selects the comparison. The scope filter for 1 passes cells of 1 or more and also NULL;
// the data type filter for 4 wants equality and rejects NULL.
TEST(MetadataFiltersTest, SmallIntFilters)
{
    SmallIntMetadataFilter scope(nullptr, DSI_SCOPE_COLUMN_TAG, 1);
    SmallIntMetadataFilter dataType(nullptr, DSI_DATA_TYPE_COLUMN_TAG, 4);
    const int zero = 0, one = 1, two = 2, four = 4;
    struct Case
    {
        const int* cell;
        bool scopePasses;
        bool typePasses;
    };
    // The NULL case comes right after 4 on purpose to be kept there: the data type holder still
    // contains a matching 4, so it must be the null flag that makes the row fail.
    const Case cases[] = {{&zero, false, false}, {&one, true, false}, {&two, true, false},
                          {&four, true, true},   {nullptr, true, false}};
    for (const Case& c : cases)
    {
        WriteInt(scope, c.cell);
        EXPECT_EQ(c.scopePasses, scope.Filter());
        WriteInt(dataType, c.cell);
        EXPECT_EQ(c.typePasses, dataType.Filter());
        std::unique_ptr<DSIMetadataFilter> clone(dataType.Clone());
        WriteInt(*clone, c.cell);
        EXPECT_EQ(c.typePasses, clone->Filter());
    }
}

// Checks that each kind of filter writes one line to the log, and that the base class refuses to
// clone itself.
TEST(MetadataFiltersTest, LoggingAndTheBaseClone)
{
    Kelvra::Testing::RecordingLogger logger;
    // The argument contains what a printf-style formatter would read as a conversion. It has to
    // appear in the log unchanged, so it may be passed as data but not as part of the format.
    PVMetadataFilter pattern(nullptr, kelvra_wstring("100%s"), kelvra_wstring(), DSI_TABLE_NAME_COLUMN_TAG, true);
    pattern.LogFilter(&logger);
    OAMetadataFilter nothing(nullptr, kNull, DSI_TABLE_NAME_COLUMN_TAG, true);
    nothing.LogFilter(&logger);
    VLMetadataFilter list(nullptr, kelvra_wstring("A,B"), kNull, DSI_TABLE_TYPE_COLUMN_TAG, true);
    list.LogFilter(&logger);
    SmallIntMetadataFilter number(nullptr, DSI_DATA_TYPE_COLUMN_TAG, -7);
    number.LogFilter(&logger);
    // Exactly one line per LogFilter call, in call order. ASSERT stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(4u, logger.m_lines.size());
    EXPECT_NE(std::string::npos, logger.m_lines[0].find("Filter string (in UTF-8) is 100%s"));
    EXPECT_NE(std::string::npos, logger.m_lines[1].find("is <NULL>"));
    EXPECT_NE(std::string::npos, logger.m_lines[2].find("Filter strings are (in UTF-8): A, B"));
    EXPECT_NE(std::string::npos, logger.m_lines[3].find("Filter value is -7"));
    // At this logger's level the filter line must not be recorded at all.
    Kelvra::Testing::RecordingLogger quiet(LOG_DEBUG);
    pattern.LogFilter(&quiet);
    EXPECT_TRUE(quiet.m_lines.empty());

    // Overrides enough to be instantiated but leaves Clone alone, so the call below runs the base
    // version, which throws. A new filter class therefore has to supply its own Clone if its
    // filters are to be copied.
    class Plain : public DSIMetadataFilter
    {
    public:
        Plain() : DSIMetadataFilter(DSI_TABLE_NAME_COLUMN_TAG) {}
        bool Filter() override { return true; }
        SqlData* GetSqlData() override { return nullptr; }
        void LogFilter(ILogger*) override {}
        void Accept(DSIMetadataRestrictionGenerator*) const override {}
    } plain;
    try
    {
        plain.Clone();
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidOperation"), e.GetMessageKeyOrText());
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring("DSIMetadataFilter::Clone"), e.GetMessageParams()[0]);
    }
}

namespace {

// Filters and restrictions of one catalog call through the default factory.
struct CatalogCall
{
    // The order matters: the generator works from the finished filter list as well as from the
    // arguments, so the filters are built first.
    CatalogCall(DSIMetadataTableID tableId, const std::vector<Variant>& arguments, bool metadataId, bool isODBC3,
                bool frameworkFilters)
        : factory(nullptr)
    {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(arguments, tableId, kelvra_wstring("\\"),
                                                                kelvra_wstring("\""), metadataId, isODBC3, filters,
                                                                factory);
        // The generator is a temporary that fills the member map it was given, so the results
        // remain after it is gone.
        DSIMetadataRestrictionGenerator(restrictions, frameworkFilters)
            .PopulateDSIInputFilterMap(tableId, arguments, filters);
    }
    // The factory hands over raw pointers, and this struct owns them until here.
    ~CatalogCall()
    {
        for (DSIMetadataFilter* filter : filters)
        {
            delete filter;
        }
    }
    // "PV:2,OA:0" style: the class and tag of each filter, in order.
    std::string Kinds() const
    {
        std::string kinds;
        for (DSIMetadataFilter* filter : filters)
        {
            // A class outside this list shows as "?", which none of the expected strings contain,
            // so it makes the comparison fail.
            const char* kind = dynamic_cast<PVMetadataFilter*>(filter)         ? "PV"
                               : dynamic_cast<OAMetadataFilter*>(filter)       ? "OA"
                               : dynamic_cast<IDMetadataFilter*>(filter)       ? "ID"
                               : dynamic_cast<VLMetadataFilter*>(filter)       ? "VL"
                               : dynamic_cast<SmallIntMetadataFilter*>(filter) ? "SI"
                                                                               : "?";
            kinds += (kinds.empty() ? "" : ",") + std::string(kind) + ":" + std::to_string(filter->GetTag());
        }
        return kinds;
    }
    // Writes each entry as tag=value, joined by commas. A null value is spelled out to tell it
    // apart from a restriction that is absent. Values may contain commas themselves: 3=TABLE,VIEW
    // is one entry.
    std::string Restrictions() const
    {
        std::string text;
        for (const auto& entry : restrictions)
        {
            text += (text.empty() ? "" : ",") + std::to_string(entry.first) + "=" +
                    (entry.second.IsNull() ? std::string("<null>") : entry.second.GetAsAnsiString(ENC_UTF_8));
        }
        return text;
    }

    DSIDefaultMetadataFilterFactory factory;
    std::vector<DSIMetadataFilter*> filters;
    DSIMetadataRestrictions restrictions;
};

// A null pointer becomes an empty Variant, the form in which an argument left out by the caller is
// passed on.
std::vector<Variant> Args(std::initializer_list<const char*> texts)
{
    std::vector<Variant> arguments;
    for (const char* text : texts)
    {
        arguments.push_back(text == nullptr ? Variant() : Variant(text));
    }
    return arguments;
}

} // namespace

// Pins which filter class each argument of a catalog function gets, depending on the function and
// the two flags.
TEST(MetadataFilterFactoryTest, FilterKindsPerCatalogFunction)
{
    struct Case
    {
        DSIMetadataTableID tableId;
        bool metadataId;
        bool isODBC3;
        const char* kinds;
    };
    // For DSI_TABLES_METADATA the ODBC 3 flag turns the first filter from OA into PV. With
    // metadataId set, OA and PV both give way to ID, but the value list stays VL. Some calls
    // produce no filters, which gives an empty string.
    const Case cases[] = {
        {DSI_TABLES_METADATA, false, false, "OA:0,PV:1,PV:2,VL:3"},
        {DSI_TABLES_METADATA, false, true, "PV:0,PV:1,PV:2,VL:3"},
        {DSI_TABLES_METADATA, true, true, "ID:0,ID:1,ID:2,VL:3"},
        {DSI_CATALOGONLY_METADATA, false, false, "PV:0"},
        {DSI_SCHEMAONLY_METADATA, false, true, ""},
        {DSI_TABLETYPEONLY_METADATA, true, true, ""},
        {DSI_TABLE_PRIVILEGES_METADATA, false, true, "OA:0,PV:1,PV:2"},
        {DSI_COLUMNS_METADATA, false, true, "OA:0,PV:1,PV:2,PV:10"},
        {DSI_COLUMNS_METADATA, true, false, "ID:0,ID:1,ID:2,ID:10"},
        {DSI_PSEUDO_COLUMNS_JDBC41_METADATA, false, true, "OA:0,PV:1,PV:2,PV:10"},
        {DSI_COLUMN_PRIVILEGES_METADATA, false, true, "OA:0,OA:1,OA:2,PV:10"},
        {DSI_FOREIGN_KEYS_METADATA, false, true, "OA:29,OA:30,OA:31,OA:34,OA:35,OA:36"},
        {DSI_PRIMARY_KEYS_METADATA, true, true, "ID:29,ID:30,ID:31"},
        {DSI_STATISTICS_METADATA, false, true, "OA:0,OA:1,OA:2"},
        {DSI_PROCEDURES_METADATA, false, true, "OA:0,PV:1,PV:5"},
        {DSI_FUNCTIONS_JDBC4_METADATA, false, true, "OA:0,PV:1,PV:5"},
        {DSI_PROCEDURE_COLUMNS_METADATA, false, true, "OA:0,PV:1,PV:5,PV:10"},
        {DSI_FUNCTION_COLUMNS_JDBC4_METADATA, true, true, "ID:0,ID:1,ID:5,ID:10"},
        {DSI_CATALOGSCHEMAONLY_METADATA, false, true, "PV:0,PV:1"},
    };
    for (const Case& c : cases)
    {
        // The same six arguments serve every function; those a function makes no filter for leave
        // no trace in the string, as with the three filters of DSI_PRIMARY_KEYS_METADATA.
        CatalogCall call(c.tableId, Args({"a", "b", "c", "1", "0", "1"}), c.metadataId, c.isODBC3, true);
        EXPECT_EQ(c.kinds, call.Kinds()) << "kind " << c.tableId << " id " << c.metadataId << " odbc3 " << c.isODBC3;
    }
}

// When the framework filters, a restriction is passed on just if it names one value, since the
// filters deal with the rest. When the data source filters, patterns and lists are passed on too.
TEST(MetadataFilterFactoryTest, RestrictionsFollowFrameworkFiltering)
{
    {
        CatalogCall exact(DSI_COLUMNS_METADATA, Args({nullptr, nullptr, "ORDERS", nullptr}), false, true, true);
        EXPECT_EQ("2=ORDERS", exact.Restrictions());
        CatalogCall wildcard(DSI_COLUMNS_METADATA, Args({nullptr, nullptr, "ORD%", "C_"}), false, true, true);
        EXPECT_EQ("", wildcard.Restrictions());
        // Wildcards all escaped: the one name, without its escapes.
        CatalogCall escaped(DSI_COLUMNS_METADATA, Args({nullptr, "my\\_db", "t\\1", "C\\%"}), false, true, true);
        EXPECT_EQ("1=my_db,2=t\\1,10=C%", escaped.Restrictions());
        // With the last flag false the same kind of patterns reach the source as written,
        // wildcards included.
        CatalogCall sourceFilters(DSI_COLUMNS_METADATA, Args({"cat", nullptr, "ORD%", "C_"}), false, true, false);
        EXPECT_EQ("0=cat,2=ORD%,10=C_", sourceFilters.Restrictions());
    }
    {
        // A list of types names no single value, so it is held back here and handed over whole in
        // the call below.
        CatalogCall framework(DSI_TABLES_METADATA, Args({nullptr, nullptr, nullptr, "TABLE,VIEW"}), false, true, true);
        EXPECT_EQ("", framework.Restrictions());
        CatalogCall source(DSI_TABLES_METADATA, Args({nullptr, nullptr, nullptr, "TABLE,VIEW"}), false, true, false);
        EXPECT_EQ("3=TABLE,VIEW", source.Restrictions());
        // A quoted identifier names itself; an unquoted one matches without
        // regard to case and names no one name to look up.
        CatalogCall identifiers(DSI_TABLES_METADATA, Args({nullptr, "\"My%\"", "t  ", nullptr}), true, true, true);
        EXPECT_EQ("1=My%", identifiers.Restrictions());
        // The source now gets the unquoted name as well, with its trailing blanks trimmed: "t  "
        // arrives as t.
        CatalogCall sourceIdentifiers(DSI_TABLES_METADATA, Args({nullptr, "\"My%\"", "t  ", nullptr}), true, true,
                                      false);
        EXPECT_EQ("1=My%,2=t", sourceIdentifiers.Restrictions());
    }
    {
        // Type 0 asks for all types, so it yields neither a filter nor a restriction. Type 4 below
        // yields both.
        std::vector<Variant> all = {Variant(static_cast<short>(0))};
        CatalogCall allTypes(DSI_TYPE_INFO_METADATA, all, false, true, true);
        EXPECT_EQ("", allTypes.Kinds());
        EXPECT_EQ("", allTypes.Restrictions());
        std::vector<Variant> integer = {Variant(static_cast<short>(4))};
        CatalogCall one(DSI_TYPE_INFO_METADATA, integer, false, true, true);
        EXPECT_EQ("SI:15", one.Kinds());
        EXPECT_EQ("15=4", one.Restrictions());
    }
    {
        // Four filters but six restrictions: the fifth argument, 0, appears both as a filter and
        // as 65=0, while 67 and 68 carry values for which there is no filter.
        std::vector<Variant> special = {Variant(1), Variant("c"), Variant("s"), Variant("t"), Variant(0), Variant(1)};
        CatalogCall call(DSI_SPECIAL_COLUMNS_METADATA, special, false, true, true);
        EXPECT_EQ("OA:0,OA:1,OA:2,SI:65", call.Kinds());
        EXPECT_EQ("0=c,1=s,2=t,65=0,67=1,68=1", call.Restrictions());
    }
    {
        // The two numeric arguments are passed on as 69 and 70 although no filter exists for them,
        // so the source is the one to act on them.
        std::vector<Variant> statistics = {Variant(), Variant(), Variant("t"), Variant(1), Variant(0)};
        CatalogCall call(DSI_STATISTICS_METADATA, statistics, false, true, true);
        EXPECT_EQ("2=t,69=1,70=0", call.Restrictions());
    }
    {
        CatalogCall schemas(DSI_SCHEMAONLY_METADATA, Args({"cat", "%"}), false, true, true);
        EXPECT_EQ("0=cat", schemas.Restrictions());
        // This call has no filters, yet a null catalog is still recorded explicitly, unlike the
        // null arguments of the column calls above, which are left out.
        CatalogCall nullCatalog(DSI_SCHEMAONLY_METADATA, Args({nullptr, "%"}), false, true, true);
        EXPECT_EQ("0=<null>", nullCatalog.Restrictions());
    }
}

// Bad input must surface as an ErrorException, and the filter list must be left in a state the
// caller can clean up.
TEST(MetadataFilterFactoryTest, Refusals)
{
    DSIDefaultMetadataFilterFactory factory(nullptr);
    std::vector<DSIMetadataFilter*> filters;
    try
    {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(Args({"a"}), static_cast<DSIMetadataTableID>(18),
                                                                kelvra_wstring(), kelvra_wstring(), false, true,
                                                                filters, factory);
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidMetadataTableID"), e.GetMessageKeyOrText());
        EXPECT_EQ(kelvra_wstring("18"), e.GetMessageParams().at(0));
    }
    // Nothing was added before the refusal. The count further down relies on this, because the
    // same vector is used again.
    EXPECT_TRUE(filters.empty());

    DSIMetadataRestrictions restrictions;
    DSIMetadataRestrictionGenerator generator(restrictions, true);
    // A null entry in the list is refused by an exception instead of being skipped, and so is a
    // null passed straight to Visit.
    std::vector<DSIMetadataFilter*> withNull = {nullptr};
    EXPECT_THROW(generator.PopulateDSIInputFilterMap(DSI_TABLES_METADATA, {}, withNull), ErrorException);
    EXPECT_THROW(generator.Visit(static_cast<const PVMetadataFilter*>(nullptr)), ErrorException);

    // A bad escape fails while the filters are built; earlier filters stay with the caller.
    try
    {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(Args({"c", "s", "t"}), DSI_COLUMNS_METADATA,
                                                                kelvra_wstring("\\\\"), kelvra_wstring(), false,
                                                                true, filters, factory);
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_INVALID_ESC_CHAR, e.GetStateKey());
    }
    // The catalog filter is an OA filter that takes no escape, so it is built; the schema filter
    // is a PV filter and throws on the two-character escape. That leaves one filter for the caller
    // to delete.
    EXPECT_EQ(1u, filters.size());
    for (DSIMetadataFilter* filter : filters)
    {
        delete filter;
    }
}

// Malformed text is used on both sides, as filter arguments and as cells. The filters must come
// back with a plain "no match" and must not throw.
TEST(MetadataFiltersTest, InvalidTextNeverCrashesOrOverreads)
{
    InBothWidths([] {
        const kelvra_wstring quote("\"");
        // A lone surrogate and text that is not valid UTF-8 as arguments.
        kelvra_wstring loneSurrogate;
        // The three bytes after the A are the UTF-8 style form of U+D800, half of a surrogate
        // pair. In the second text, 0xC3 opens a two-byte sequence that "%" does not continue, and
        // 0xFF is not valid anywhere in UTF-8.
        loneSurrogate.SetFromUTF8(std::string("A\xED\xA0\x80", 4));
        kelvra_wstring badUtf8;
        badUtf8.SetFromUTF8(std::string("T\xC3%\xFF", 4));
        std::vector<std::unique_ptr<DSIMetadataFilter>> filters;
        for (const kelvra_wstring& argument : {loneSurrogate, badUtf8})
        {
            filters.emplace_back(new IDMetadataFilter(nullptr, argument, quote, DSI_TABLE_NAME_COLUMN_TAG, true));
            filters.emplace_back(new OAMetadataFilter(nullptr, argument, DSI_TABLE_NAME_COLUMN_TAG, true));
            filters.emplace_back(new PVMetadataFilter(nullptr, argument, kelvra_wstring(), DSI_TABLE_NAME_COLUMN_TAG, true));
            filters.emplace_back(new VLMetadataFilter(nullptr, argument, quote, DSI_TABLE_TYPE_COLUMN_TAG, true));
        }
        // Cells with a dangling byte and with an unpaired surrogate, written raw.
        const uint8_t dangling[] = {'T', 0, 'A', 0, 'B'};
        // Read as UTF-16, this begins with the unpaired unit 0xD800; read as UTF-32, the first
        // unit is 0x41D800, beyond the Unicode range. The five bytes above are a whole number of
        // units in neither width.
        const uint8_t surrogate[] = {0x00, 0xD8, 'A', 0, 0, 0, 0, 0};
        for (const auto& filter : filters)
        {
            for (const auto& cell : {std::make_pair(dangling, sizeof(dangling)), std::make_pair(surrogate, sizeof(surrogate))})
            {
                SqlData* data = filter->GetSqlData();
                data->SetNull(false);
                // The length is in bytes and is set raw, bypassing the string conversion that
                // Passes would apply. With a length of 5, a filter that rounded up to a full unit
                // would read past the cell.
                data->SetLength(static_cast<uint32_t>(cell.second));
                std::memcpy(data->GetBuffer(), cell.first, cell.second);
                EXPECT_FALSE(filter->Filter());
            }
        }
    });
}
