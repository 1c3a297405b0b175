/*
 * Compares the two listeners that receive conversion results. The single-row listener keeps a copy
 * of the latest result until it is taken or replaced. The multi-row one reads the current row from
 * a counter owned by the caller, sorts rows into warnings and errors, and forwards the results to
 * a diagnostics listener.
 */
#include "support/conversions/ConversionResult.h"
#include "support/conversions/MultiRowsConversionListener.h"
#include "support/conversions/SingleRowConversionListener.h"

#include "support/exceptions/SupportException.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <set>

using namespace Kelvra::Support;
using Kelvra::Testing::RecordingWarningListener;

TEST(ConversionListener, SingleRowKeepsTheLastResult)
{
    SingleRowConversionListener listener;
    EXPECT_EQ(nullptr, listener.GetResult());
    EXPECT_TRUE(listener.TakeResult().IsNull());

    listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1));
    ASSERT_NE(nullptr, listener.GetResult());
    // The factory returns a shared result; the listener must hold its own copy, which it can later
    // give away.
    EXPECT_NE(&ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1), listener.GetResult());
    EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, listener.GetResult()->GetConversionState());

    // Taking the result passes ownership to the caller and leaves the listener empty.
    AutoPtr<ConversionResult> taken = listener.TakeResult();
    ASSERT_FALSE(taken.IsNull());
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, taken->GetOverflowSpecifier());
    EXPECT_EQ(nullptr, listener.GetResult());

    // A result still held when the listener goes is freed with it (checked under ASan).
    listener.Post(ConversionResult::MAKE_INVALID_DATA());
}

TEST(ConversionListener, MultiRowsSortsRowsIntoWarningsAndErrors)
{
    RecordingWarningListener diagnostics;
    std::uint64_t row = 0;
    // Holds the counter by reference, so changing row between the posts is enough to move the
    // listener on. Column 0 is reported as 1.
    MultiRowsConversionListener listener(0, row, diagnostics);
    EXPECT_EQ(1, listener.GetColumnNumber());
    EXPECT_EQ(&row, listener.GetRowNumberSource());

    row = 5;
    listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    row = 7;
    listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(0));
    row = 8;
    // OnWarning only notes row 8 as a warning; it adds no diagnostic, so three events leave two
    // records.
    listener.OnWarning();

    EXPECT_EQ((std::set<std::uint64_t>{5, 8}), listener.GetWarningRows());
    EXPECT_EQ((std::set<std::uint64_t>{7}), listener.GetErrorRows());

    // Errors are posted on the diagnostics, never raised, with the 1-based column.
    ASSERT_EQ(2u, diagnostics.m_records.size());
    EXPECT_EQ("01004", diagnostics.m_records[0].sqlState);
    EXPECT_EQ(5, diagnostics.m_records[0].row);
    EXPECT_EQ(1, diagnostics.m_records[0].column);
    EXPECT_EQ("22003", diagnostics.m_records[1].sqlState);
    // The parameters are the column first and then the row.
    EXPECT_EQ((std::vector<std::string>{"1", "7"}), diagnostics.m_records[1].params);

    listener.Reset();
    EXPECT_TRUE(listener.GetWarningRows().empty());
    EXPECT_TRUE(listener.GetErrorRows().empty());
}

TEST(ConversionListener, MultiRowsRegisterCopiesTheCounterAndRetrievalErrorsRaise)
{
    RecordingWarningListener diagnostics;
    std::uint64_t row = 1;
    MultiRowsConversionListener listener(2, row, diagnostics);
    std::uint64_t other = 42;
    // Registering copies the value 42 into the counter already in use; the listener does not
    // switch to the new variable, as the unchanged address shows.
    listener.RegisterRowNumberSource(other);
    EXPECT_EQ(42u, row);
    EXPECT_EQ(&row, listener.GetRowNumberSource());

    // A retrieval error leaves Post as an exception even here, and its row is not entered among
    // the errors.
    EXPECT_THROW(listener.Post(ConversionResult::MAKE_RETRIEVAL_ERROR()), SupportException);
    EXPECT_TRUE(listener.GetErrorRows().empty());
}
