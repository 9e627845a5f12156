/*
 * Tests how page numbers are shown and parsed. Each test sets a page position and the number of
 * pages across on the run's print settings and reads the formatted label back. The static
 * page-cursor helpers are checked on their own: they split a "down-across" string into parts, flag
 * bad parts and turn page numbers into doubles that sort in page order.
 */
#include <gtest/gtest.h>

#include "engine/print_settings.h"
#include "engine/run_scope.h"
#include "framework/core/format.h"
#include "framework/printing/virtual_printer.h"

using namespace trx;

namespace {

// PS is declared after run because members are initialized in declaration order, and PS binds to
// the run's settings.
class PageNumbersTest : public ::testing::Test {
protected:
    TVirtualPrinterOverride printer;
    TRunScope run;
    TPrintSettings& PS = run.PS();
};

TEST_F(PageNumbersTest, FormattedWithLiteralLabel) {
    // X is the page across and Y the page down. With one page across only "7" shows; with three it
    // is "7-2", down first.
    PS.Cursor.CurPage = TPoint{2, 7};
    PS.PagesAcross = 1;
    EXPECT_EQ(PS.FormattedPageNum(), "7");
    PS.PagesAcross = 3;
    EXPECT_EQ(PS.FormattedPageNum(), "7-2");
    // The label is placed in front of the number with a blank between them.
    run.RS().MemoPageFormatStr = "Page";
    EXPECT_EQ(PS.FormattedPageNum(), "Page 7-2");
    // The label is text, not a format: percent signs stay as they are and
    // read no arguments.
    run.RS().MemoPageFormatStr = "100% %s %d";
    PS.PagesAcross = 1;
    EXPECT_EQ(PS.FormattedPageNum(), "100% %s %d 7");
}

TEST_F(PageNumbersTest, ExtractParts) {
    // The string splits at its first hyphen: dY takes the part before it and dX everything after,
    // so "5-2-1" gives "2-1". A missing part comes back empty.
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("5-2", TXyDir::dY), "5");
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("5-2", TXyDir::dX), "2");
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("5", TXyDir::dY), "5");
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("5", TXyDir::dX), "");
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("5-2-1", TXyDir::dX), "2-1");
    EXPECT_EQ(TPageCursor::ExtractPageNumStr("", TXyDir::dY), "");

    bool error = true;
    // An empty part after the hyphen reads as 0 without an error. Letters, empty input or a second
    // hyphen set the error flag.
    EXPECT_EQ(TPageCursor::ExtractPageNum("5-", TXyDir::dX, error), 0);
    EXPECT_FALSE(error);
    EXPECT_EQ(TPageCursor::ExtractPageNum("5-12", TXyDir::dX, error), 12);
    EXPECT_FALSE(error);
    TPageCursor::ExtractPageNum("5-x", TXyDir::dX, error);
    EXPECT_TRUE(error);
    TPageCursor::ExtractPageNum("", TXyDir::dY, error);
    EXPECT_TRUE(error);
    TPageCursor::ExtractPageNum("5-2-1", TXyDir::dX, error);
    EXPECT_TRUE(error);
}

TEST_F(PageNumbersTest, NegativePartsAreInvalid) {
    bool error = false;
    EXPECT_EQ(TPageCursor::ExtractPageNum("5--3", TXyDir::dX, error), 0);
    EXPECT_TRUE(error);
    EXPECT_FALSE(TPageCursor::ChkForNumericPageNum("5--3"));
    EXPECT_FALSE(TPageCursor::ChkForNumericPageNum("-5"));
    EXPECT_TRUE(TPageCursor::ChkForNumericPageNum("5"));
    EXPECT_TRUE(TPageCursor::ChkForNumericPageNum("5-3"));
    EXPECT_FALSE(TPageCursor::ChkForNumericPageNum("a-3"));
    EXPECT_FALSE(TPageCursor::ChkForNumericPageNum("3-a"));
}

TEST_F(PageNumbersTest, OrderIsArithmeticWhateverTheSeparator) {
    // The separator is restored after the loop so that later tests see it unchanged.
    const char saved = FormatSettings().DecimalSeparator;
    for (char sep : {'.', ','}) {
        FormatSettings().DecimalSeparator = sep;
        // The across part is scaled by 1/10000: "3-12" gives 3 + 12/10000 = 3.0012. Any across
        // number up to 9999 therefore stays below the next page down.
        EXPECT_DOUBLE_EQ(TPageCursor::CnvtPageNumStrToDouble("3-12"), 3.0012);
        EXPECT_DOUBLE_EQ(TPageCursor::CnvtPageNumStrToDouble("3-2"), 3.0002);
        EXPECT_GT(TPageCursor::CnvtPageNumStrToDouble("3-12"), TPageCursor::CnvtPageNumStrToDouble("3-2"));
        EXPECT_GT(TPageCursor::CnvtPageNumStrToDouble("4"), TPageCursor::CnvtPageNumStrToDouble("3-9999"));
        EXPECT_DOUBLE_EQ(TPageCursor::CnvtPageNumToDouble(TPoint{0, 5}), 5.0);
        EXPECT_LT(TPageCursor::CnvtPageNumToDouble(TPoint{2, 5}), TPageCursor::CnvtPageNumToDouble(TPoint{0, 6}));
    }
    FormatSettings().DecimalSeparator = saved;
    // Errors are ignored: a bad part counts as 0.
    EXPECT_DOUBLE_EQ(TPageCursor::CnvtPageNumStrToDouble("x-3"), 0.0003);
}

} // namespace
