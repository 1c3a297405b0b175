/*
 * Checks three layers of result-set description: the metadata struct with its process-wide default
 * collation, single columns built from a type and metadata, and the list that holds columns. Much
 * of it is about ownership: raw pointers and holders are handed over, and destructors add to an
 * int belonging to the test, so that int must outlive the counted objects. NewType feeds the
 * column constructors, and ExpectError runs an action and compares the error it throws. The
 * logging tests pass a recording logger and look at the lines it kept.
 */
#include "dsi/collation/DSIBinaryCollation.h"
#include "dsi/results/DSIColumn.h"
#include "dsi/exceptions/BadColumnException.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSICustomMetadataColumn.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "dsi/results/DSIResultSetColumns.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/OdbcTypeCodes.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

// Returns a raw pointer that nothing holds yet, so the caller must hand it at once to a column or
// a holder that will free it.
SqlTypeMetadata* NewType(int16_t sqlType)
{
    return SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED);
}

// A column whose destruction is counted, to check who deletes what.
class CountedColumn : public DSIResultSetColumn
{
public:
    // The base class is built first, so if its constructor threw, this destructor would not run
    // and the count would stay as it was.
    CountedColumn(const char* name, int* deletions)
        : DSIResultSetColumn(NewType(SQL_INTEGER), MakeMetadata(name)), m_deletions(deletions)
    {
    }
    ~CountedColumn() override { ++*m_deletions; }

private:
    // Static because it runs while the base constructor's arguments are evaluated, before this
    // object has members to use.
    static DSIColumnMetadata* MakeMetadata(const char* name)
    {
        DSIColumnMetadata* metadata = new DSIColumnMetadata();
        metadata->name = kelvra_wstring(name);
        return metadata;
    }
    // Points at the test's counter and is not owned.
    int* m_deletions;
};

// Catches ErrorException only; an exception of another kind leaves the helper and is reported by
// the test framework. An action that returns normally is recorded as a failure.
void ExpectError(const std::function<void()>& action, const char* key, const char* param)
{
    try
    {
        action();
        ADD_FAILURE() << "no error, expected " << key;
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(DSI_ERROR, e.GetComponentId());
        EXPECT_EQ(kelvra_wstring(key), e.GetMessageKeyOrText());
        // ASSERT rather than EXPECT, because the next line reads element 0. It leaves this helper
        // only, and the calling test goes on.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring(param), e.GetMessageParams()[0]);
    }
}

// A collation distinct from the binary one, to watch the default change hands.
class OtherCollation : public DSIBinaryCollation
{
public:
    // Still a binary collation in behaviour; what matters is its separate identity and that its
    // release can be seen through the counter.
    explicit OtherCollation(int* releases) : m_releases(releases) {}
    ~OtherCollation() override { ++*m_releases; }

private:
    int* m_releases;
};

} // namespace

TEST(DSIColumnMetadataTest, Defaults)
{
    DSIColumnMetadata metadata;
    ASSERT_FALSE(metadata.collation.IsNull());
    EXPECT_EQ(kelvra_wstring("BINARY"), metadata.collation->GetCollationName());
    // Null and empty are different states here: the label starts null, while the names start as
    // empty strings that are not null.
    EXPECT_TRUE(metadata.label.IsNull());
    EXPECT_FALSE(metadata.name.IsNull());
    EXPECT_TRUE(metadata.name.IsEmpty());
    EXPECT_TRUE(metadata.tableName.IsEmpty());
    EXPECT_TRUE(metadata.schemaName.IsEmpty());
    EXPECT_TRUE(metadata.catalogName.IsEmpty());
    EXPECT_EQ(2, metadata.nullable);
    EXPECT_EQ(3, metadata.searchable);
    EXPECT_EQ(0, metadata.updatable);
    EXPECT_EQ(2, metadata.collatingCoercibility);
    EXPECT_EQ(0u, metadata.columnLength);
    EXPECT_FALSE(metadata.autoUnique);
    EXPECT_FALSE(metadata.caseSensitive);
    EXPECT_TRUE(metadata.unnamed);
    EXPECT_TRUE(metadata.sortable);
}

// The default is static state shared by the whole process, so this test has to put the original
// back. Otherwise later metadata would carry the replacement, and its destructor could write to
// the local counter after the test had returned.
TEST(DSIColumnMetadataTest, ReplacingTheDefaultAffectsOnlyLaterMetadata)
{
    int releases = 0;
    SharedPtr<ICollation> original = DSIColumnMetadata::GetDefaultCollation();
    // Built before the swap, so it holds the original collation and must keep it.
    DSIColumnMetadata before;
    {
        SharedPtr<ICollation> other(new OtherCollation(&releases));
        DSIColumnMetadata::SetDefaultCollation(other);
        DSIColumnMetadata after;
        EXPECT_EQ(other, after.collation);
        EXPECT_EQ(original, before.collation);
        // Drops one of three references: the default's goes, those of "after" and "other" stay
        // until the block ends. That is why the count is 0 here and 1 just after the block.
        DSIColumnMetadata::SetDefaultCollation(original);
        EXPECT_EQ(0, releases);  // "after" and "other" still hold it
    }
    EXPECT_EQ(1, releases);
    EXPECT_EQ(original, DSIColumnMetadata::GetDefaultCollation());
}

// Covers both ways of constructing a column, with raw pointers and with holders, since they differ
// in who owns the arguments when construction fails.
TEST(DSIColumnTest, ReadsItsMetadataAndRefusesAMissingCollation)
{
    DSIColumnMetadata* metadata = new DSIColumnMetadata();
    metadata->name = kelvra_wstring("C1");
    metadata->columnLength = 42;
    metadata->nullable = 1;
    // The column owns the metadata from here on. The test still reads it through the raw pointer
    // below, which is valid while the column lives.
    DSIColumn column(NewType(SQL_WVARCHAR), metadata);
    kelvra_wstring out;
    column.GetName(out);
    EXPECT_EQ(kelvra_wstring("C1"), out);
    // The string still holds "C1" from the call above, so finding it null shows that GetLabel
    // overwrites its output even when there is no label.
    column.GetLabel(out);
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(42u, column.GetColumnSize());
    EXPECT_EQ(1, column.IsNullable());
    EXPECT_EQ(metadata->collation, column.GetCollation());

    // With raw pointers the constructor takes ownership even when it throws, so the test must not
    // delete these objects after the catch.
    DSIColumnMetadata* bare = new DSIColumnMetadata();
    bare->collation = SharedPtr<ICollation>();
    try
    {
        DSIColumn refused(NewType(SQL_INTEGER), bare);  // both objects freed (ASan checks)
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidArgument"), e.GetMessageKeyOrText());
        EXPECT_EQ(2u, e.GetMessageParams().size());
    }

    AutoPtr<SqlTypeMetadata> type(NewType(SQL_INTEGER));
    AutoPtr<DSIColumnMetadata> held(new DSIColumnMetadata());
    held->collation = SharedPtr<ICollation>();
    EXPECT_THROW(DSIColumn(type, held), ErrorException);
    EXPECT_FALSE(type.IsNull());  // the holders keep what was refused
    EXPECT_FALSE(held.IsNull());
    // Repairs the very object that was refused and tries again; only a successful construction
    // empties the two holders.
    held->collation = DSIColumnMetadata::GetDefaultCollation();
    DSIColumn taken(type, held);
    EXPECT_TRUE(type.IsNull());
    EXPECT_TRUE(held.IsNull());
}

TEST(DSIColumnTest, LogsNamesAsDataNotAsFormat)
{
    DSIColumnMetadata* metadata = new DSIColumnMetadata();
    // Used as a printf-style format, this name would make the logger read arguments that were
    // never passed, and %n would write through one. The text must come out unchanged.
    metadata->name = kelvra_wstring("100%s%n");
    DSICustomMetadataColumn column(NewType(SQL_WVARCHAR), metadata, 7);
    EXPECT_EQ(7, column.GetCustomMetadataColumnTag());
    Kelvra::Testing::RecordingLogger logger;
    column.LogColumn(&logger);
    // Three lines are expected for one column. ASSERT stops the test here if there are fewer,
    // because elements 1 and 2 are read next.
    ASSERT_EQ(3u, logger.m_lines.size());
    EXPECT_NE(std::string::npos, logger.m_lines[1].find("\tName: 100%s%n"));
    EXPECT_NE(std::string::npos, logger.m_lines[2].find("\tType: "));
}

// A null hasher is how a column says that its values can't be hashed, so callers have to check for
// null before using the result.
TEST(DSIColumnTest, HashersFollowTheType)
{
    struct Case
    {
        int16_t sqlType;
        bool hashed;
    };
    // The approximate types, SQL_DOUBLE and SQL_REAL, are the ones expected to give no hasher.
    const Case cases[] = {{SQL_WVARCHAR, true}, {SQL_INTEGER, true}, {SQL_DOUBLE, false},
                          {SQL_REAL, false},    {SQL_TYPE_TIME, true}, {SQL_VARBINARY, true}};
    for (const Case& c : cases)
    {
        DSIColumn column(NewType(c.sqlType), new DSIColumnMetadata());
        EXPECT_EQ(c.hashed, !column.CreateHasher(3).IsNull()) << c.sqlType;
    }
    // SQL_INTEGER has a hasher in the table above, so the null result below comes from the user
    // data type alone.
    SqlTypeMetadata* userType = NewType(SQL_INTEGER);
    userType->SetUserDataType(5);
    DSIColumn userColumn(userType, new DSIColumnMetadata());
    EXPECT_TRUE(userColumn.CreateHasher(3).IsNull());

    // A time hashes its hour, minute and second only; an integer its four bytes.
    DSIColumn time(NewType(SQL_TYPE_TIME), new DSIColumnMetadata());
    AutoPtr<IHasher> timeHasher = time.CreateHasher(1);
    // The first six bytes are three 16-bit values, 1, 2 and 3 when read as little-endian. The
    // arrays differ only in the last four bytes, which must not change the hash.
    const uint8_t t1[12] = {1, 0, 2, 0, 3, 0, 0, 0, 9, 9, 9, 9};
    const uint8_t t2[12] = {1, 0, 2, 0, 3, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(timeHasher->Hash(t1, 12), timeHasher->Hash(t2, 12));
    DSIColumn text(NewType(SQL_WVARCHAR), new DSIColumnMetadata());
    // The byte arrays below are UTF-16LE, so the column is given that encoding before its hasher
    // is created.
    text.GetMetadata()->SetEncoding(ENC_UTF_16LE);
    AutoPtr<IHasher> textHasher = text.CreateHasher(1);
    const uint8_t w1[] = {'a', 0};
    // The letter followed by a space and a tab. Trailing blanks must not count, so these six bytes
    // hash like the two bytes above.
    const uint8_t w2[] = {'a', 0, ' ', 0, '\t', 0};
    EXPECT_EQ(textHasher->Hash(w1, 2), textHasher->Hash(w2, 6));
}

TEST(DSIResultSetColumnsTest, LookupByIndexAndName)
{
    int deletions = 0;
    {
        DSIResultSetColumns columns(true);
        columns.AddColumn(new CountedColumn("A", &deletions));
        columns.AddColumn(new CountedColumn("B", &deletions));
        // Remembered before a second "B" is added, so that the lookups by name can be shown to
        // return the first match, index 1.
        IColumn* firstB = columns.GetColumn(1);
        columns.AddColumn(new CountedColumn("B", &deletions));
        AutoPtr<IColumn> held(new CountedColumn("C", &deletions));
        columns.AddColumn(held);
        EXPECT_TRUE(held.IsNull());
        columns.AddColumn(new CountedColumn("D", &deletions));
        // The order is now A, B, B, C, D at indexes 0 to 4.
        EXPECT_EQ(5, columns.GetColumnCount());

        EXPECT_EQ(firstB, columns.GetColumn(kelvra_wstring("B")));
        EXPECT_EQ(firstB, columns.GetColumn(std::string("B")));
        EXPECT_EQ(3, columns.GetColumnIndex(std::string("C")));
        // Names are matched with case, so "b" does not find "B".
        ExpectError([&] { columns.GetColumn(std::string("b")); }, "InvalidColumnName", "b");
        ExpectError([&] { columns.GetColumnIndex(kelvra_wstring("missing")); }, "InvalidColumnName", "missing");
        // With five columns, 5 is the first index out of range; the error carries it as decimal
        // text.
        ExpectError([&] { columns.GetColumn(static_cast<uint16_t>(5)); }, "InvalidColumnNum", "5");
        EXPECT_THROW(columns.GetColumn(static_cast<uint16_t>(9)), BadColumnException);

        columns.InsertColumn(new CountedColumn("first", &deletions), 0);
        // An index past the end appends. After the insert at 0 there are six columns, so this one
        // lands at index 6.
        columns.InsertColumn(new CountedColumn("last", &deletions), 99);
        EXPECT_EQ(0, columns.GetColumnIndex(std::string("first")));
        EXPECT_EQ(6, columns.GetColumnIndex(std::string("last")));

        // Removal hands the column back undeleted even though the list owns its columns, so the
        // caller must delete it.
        IColumn* removed = columns.RemoveColumn(std::string("A"));
        EXPECT_EQ(6, columns.GetColumnCount());
        EXPECT_EQ(0, deletions);
        delete removed;
        EXPECT_EQ(1, deletions);
    }
    // Seven columns were created: one was deleted by hand, and the list's destructor deleted the
    // other six.
    EXPECT_EQ(7, deletions);
}

TEST(DSIResultSetColumnsTest, ANonOwningListDeletesNothing)
{
    int deletions = 0;
    // These live on the stack, so a list that deleted them would corrupt memory. They are declared
    // before the list and outlive it.
    CountedColumn a("A", &deletions);
    CountedColumn b("B", &deletions);
    {
        DSIResultSetColumns columns(false);
        columns.AddColumn(&a);
        columns.AddColumn(&b);
        columns.RemoveAllColumns();
        EXPECT_EQ(0, columns.GetColumnCount());
        // Added again so that the list's destructor, and not just RemoveAllColumns, runs with a
        // column it must leave alone.
        columns.AddColumn(&a);
    }
    EXPECT_EQ(0, deletions);
}

TEST(DSIResultSetColumnsTest, LogsEveryColumn)
{
    int deletions = 0;
    DSIResultSetColumns columns(true);
    columns.AddColumn(new CountedColumn("A", &deletions));
    columns.AddColumn(new CountedColumn("B", &deletions));
    Kelvra::Testing::RecordingLogger logger;
    columns.LogColumns(&logger);
    // One line for the list and three for each of the two columns, 7 in all.
    EXPECT_EQ(1u + 2u * 3u, logger.m_lines.size());
    // This logger is limited to errors, and column descriptions are logged below that level, so
    // nothing may be recorded.
    Kelvra::Testing::RecordingLogger quiet(LOG_ERROR);
    columns.LogColumns(&quiet);
    EXPECT_TRUE(quiet.m_lines.empty());
}
