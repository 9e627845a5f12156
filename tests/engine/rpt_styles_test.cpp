/*
 * Exercises the style layer of a report run through TRptStyles. It covers the option table, region
 * key strings, the conversions between regions, planes and columns, line choice and widths, the
 * fonts, pens and brushes applied to a canvas, and which regions print. Every test uses the
 * StylesRun fixture. That fixture owns a TRunScope and points the run's output at a local canvas,
 * so results of SetFont, SetLine and SetFill can be read back from the canvas. Inputs come from
 * run.RS() settings and run.PS() line flags. OutputQuality 2 selects the graphic paths, where
 * styles must be found in FontList, LineList or FillList.
 */
#include <gtest/gtest.h>

#include "engine/run_scope.h"
#include "engine/trx_errors.h"

using namespace trx;
using L = TRegLineNdx;
using P = TRegPlaneNdx;
using R = TRegNdx;
using S = TStyleOptNdx;

namespace {

// A run whose object has F row-title columns and N report columns in all.
struct StylesRun : ::testing::Test {
    TRunScope run;
    // The canvas receives the fonts, pens and brushes the styles set, so tests read their results
    // back from it.
    TCanvas canvas;

    StylesRun() { run.PS().Output.SetCanvas(&canvas); }

    // Replaces the run's column list with N fresh entries, the first F of them being row-title
    // columns.
    void MakeCols(int N, int F) {
        run.OI().ColsList.clear();
        for (int i = 0; i < N; ++i) run.OI().ColsList.push_back(std::make_unique<TColsListData>());
        run.OI().FixedCols = F;
    }
    void SetLines(bool borders, bool share, bool horiz, bool vert) {
        run.PS().BordersOn = borders;
        run.PS().ShareAdjBordersOn = share;
        run.PS().HorizLinesOn = horiz;
        run.PS().VertLinesOn = vert;
    }
    // Quality 2 is the first value the settings treat as non-text.
    void UseGraphicQuality() { run.RS().OutputQuality = 2; }
};

} // namespace

TEST_F(StylesRun, OptionTableStartsOffWithTheDialogCaptions) {
    const TRptStyles st; // a run's are at the settings' defaults
    // Two options carry no caption.
    const char* captions[StyleOptCount] = {"Field Format",
                                           "Font",
                                           "Font Size",
                                           "Font Color",
                                           "Font Style",
                                           "Shading",
                                           "Horizontal Lines",
                                           "Group Break Lines",
                                           "Vertical Lines",
                                           "Borders",
                                           "Share Adjacent Borders",
                                           "Column Titles",
                                           "Column Totals",
                                           "",
                                           "Line Numbers",
                                           "",
                                           "Empty Rows",
                                           "Form Feeds",
                                           "Expand all Nodes",
                                           "3D"};
    for (int i = 0; i < StyleOptCount; ++i) {
        const TStyleOpt& o = st.StyleOpts[static_cast<S>(i)];
        EXPECT_EQ(o.Caption, captions[i]) << i;
        // No option starts switched on.
        EXPECT_FALSE(o.Value) << i;
    }
    // Options without a kind are never offered; the graphic-only ones have no line-draw quality.
    for (S hidden : {S::soShading, S::soColumnTotals, S::soRowTitles, S::soRowTotals, S::soEmptyRows, S::so3D})
        EXPECT_TRUE(st.StyleOpts[hidden].ObjTypes.Empty());
    EXPECT_FALSE(st.StyleOpts[S::soFont].Qualities.Contains(TStyleOutputQuality::soqLinedraw));
    EXPECT_FALSE(st.StyleOpts[S::soShareAdjBorders].Qualities.Contains(TStyleOutputQuality::soqGraphical));
    // Expanding nodes applies to trees alone, while line numbers include trees among other kinds.
    EXPECT_TRUE(st.StyleOpts[S::soExpandAllNodes].ObjTypes == TStyleObjTypes{TStyleObjType::sotTree});
    EXPECT_TRUE(st.StyleOpts[S::soLineNumbers].ObjTypes.Contains(TStyleObjType::sotTree));
    // -1 marks maximum widths that have not been calculated yet.
    for (auto& plane : st.MaxLineWids)
        for (int w : plane) EXPECT_EQ(w, -1);
}

TEST_F(StylesRun, KeysAndRegionArithmetic) {
    // The key is the region ordinal, the object ordinal and an index, comma-separated: rgCells 9,
    // roFill 1 and 3 give 9,1,3.
    EXPECT_EQ(TRptStyles::MakeRegListKeyStr(R::rgCells, TRegObjNdx::roFill, 3), "9,1,3");
    EXPECT_EQ(TRptStyles::MakeRegListKeyStr(R::rgDflt, TRegObjNdx::roLine, -1), "0,2,-1");

    // The first plane is the X plane and the second the Y plane: a middle column in the last row
    // band is the column-total footer.
    EXPECT_EQ(TRptStyles::CnvtPlaneNdxsToRegNdx(P::plMiddle, P::plLast), R::rgColToFtr);
    EXPECT_EQ(TRptStyles::CnvtPlaneNdxsToRegNdx(P::plFirst, P::plFirst), R::rgRowTiHdr);
    EXPECT_EQ(TRptStyles::CnvtPlaneNdxsToRegNdx(P::plLast, P::plMiddle), R::rgRowTo);
    try {
        TRptStyles::CnvtPlaneNdxsToRegNdx(P::plAll, P::plFirst);
        FAIL();
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Internal Error: [CnvtPlaneNdxsToRegNdx] **\rAttempted to convert PlaneNdx=plAll");
    }

    // Every region must agree across both axes on whether it is a table region, match PrimaryRegs,
    // and, when it is one, convert back to itself from its two planes.
    for (int r = 0; r < RegNdxCount; ++r) {
        const auto reg = static_cast<R>(r);
        P x = P::plAll, y = P::plAll;
        const bool table = TRptStyles::CnvtRegNdxToRegPlaneNdx(reg, TXyDir::dX, x);
        EXPECT_EQ(table, TRptStyles::CnvtRegNdxToRegPlaneNdx(reg, TXyDir::dY, y));
        EXPECT_EQ(table, PrimaryRegs.Contains(reg));
        if (table) {
            EXPECT_EQ(TRptStyles::CnvtPlaneNdxsToRegNdx(x, y), reg); // the two conversions agree
        }
    }
}

TEST_F(StylesRun, ColumnsMapToRegionsByTheirPlane) {
    // With 5 columns and 2 fixed, the X plane comes from the column index and the Y plane from the
    // argument.
    MakeCols(5, 2); // columns 0, 1 row titles; 2..4 data
    TRegNdx reg = R::rgDflt;
    run.Styles().CnvtColNdxToRegNdx(1, P::plFirst, reg);
    EXPECT_EQ(reg, R::rgRowTiHdr);
    run.Styles().CnvtColNdxToRegNdx(2, P::plMiddle, reg);
    EXPECT_EQ(reg, R::rgCells);
    run.Styles().CnvtColNdxToRegNdx(4, P::plLast, reg);
    EXPECT_EQ(reg, R::rgColToFtr);
    // An index past the data columns, or -1, falls in the last X plane, so a middle row gives the
    // row-total region.
    run.Styles().CnvtColNdxToRegNdx(5, P::plMiddle, reg); // beyond the data columns
    EXPECT_EQ(reg, R::rgRowTo);
    run.Styles().CnvtColNdxToRegNdx(-1, P::plMiddle, reg);
    EXPECT_EQ(reg, R::rgRowTo);
    try {
        run.Styles().CnvtColNdxToRegNdx(0, P::plAll, reg);
        FAIL();
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message,
                  "Tabrix! Internal Error:  in procedure [TRptStyles.CnvtColNdxToRegNdx]: \r"
                  "ColNdx = plAll and is invalid");
    }

    int first = 7, last = 7;
    // The row-title footer spans the two fixed columns, and the column-title header spans the data
    // columns 2 to 4.
    run.Styles().CnvtRegNdxToColRange(R::rgRowTiFtr, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    run.Styles().CnvtRegNdxToColRange(R::rgColTiHdr, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    // With no row-total columns the range starts one past the last column, so first exceeds last.
    run.Styles().CnvtRegNdxToColRange(R::rgRowTo, first, last); // no row-total columns: empty range
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 4);
    // A memo region has no columns and yields -1..-2, again first above last.
    run.Styles().CnvtRegNdxToColRange(R::rgPgNumMem, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -2);
    first = last = 9;
    // plAll leaves both outputs as they were.
    run.Styles().CnvtXPlaneNdxToColNdxRange(P::plAll, first, last);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, 9);
}

TEST_F(StylesRun, ParallelRegionsFollowTheLineDirection) {
    P plane = P::plAll;
    // A vertical line is shared with the regions in the same X plane, so the cells give the middle
    // column of regions and plane is set to plMiddle.
    EXPECT_EQ(TRptStyles::GetParallelRegions(R::rgCells, L::liLineVert, plane),
              (TRegNdxs{R::rgColTiHdr, R::rgCells, R::rgColToFtr}));
    EXPECT_EQ(plane, P::plMiddle);
    // A horizontal border is shared along the same Y plane, here the last row band.
    EXPECT_EQ(TRptStyles::GetParallelRegions(R::rgRowToFtr, L::liBorderTop, plane),
              (TRegNdxs{R::rgRowTiFtr, R::rgColToFtr, R::rgRowToFtr}));
    EXPECT_EQ(plane, P::plLast);
    EXPECT_EQ(TRptStyles::GetParallelRegions(R::rgRowTiHdr, L::liBorderRight, plane),
              (TRegNdxs{R::rgRowTiHdr, R::rgRowTi, R::rgRowTiFtr}));
    EXPECT_EQ(plane, P::plFirst);
    // A region outside the table has only itself, and plane comes back as plAll.
    EXPECT_EQ(TRptStyles::GetParallelRegions(R::rgPgTiMem, L::liLineHoriz, plane), TRegNdxs{R::rgPgTiMem});
    EXPECT_EQ(plane, P::plAll);
}

TEST_F(StylesRun, HorizontalLineAboveTheFirstRowOfABlock) {
    TPrintSettings& ps = run.PS();
    // Borders and horizontal lines on, borders not shared; the row is the first of its block and
    // rows above it are already on the page.
    SetLines(true, false, true, false);
    ps.FirstRow = true;
    ps.NoRowYet = false;
    L kind = L::liLineHoriz;
    // IsLineNeeded may change the requested kind: unshared borders make the line above a block's
    // first row its top border.
    EXPECT_TRUE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    EXPECT_EQ(kind, L::liBorderTop); // adjacent borders not shared

    ps.ShareAdjBordersOn = true;
    kind = L::liLineHoriz;
    EXPECT_TRUE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    EXPECT_EQ(kind, L::liLineHoriz); // shared, and rows above on this page

    ps.NoRowYet = true;
    kind = L::liLineHoriz;
    EXPECT_TRUE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    EXPECT_EQ(kind, L::liBorderTop); // the first row on the page

    // Within a block: horizontal and group-break lines only below a row of this page.
    SetLines(false, false, true, false);
    // With borders off and inside a block, a horizontal line needs a row above it on this page
    // (NoRowYet false).
    ps.FirstRow = false;
    kind = L::liLineHoriz;
    EXPECT_FALSE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    ps.NoRowYet = false;
    EXPECT_TRUE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    kind = L::liGrpBrkLine;
    // A group-break line is needed only when GrpBrkThisRow is set; left borders and liLineNone are
    // never asked for in a row here.
    EXPECT_FALSE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    ps.GrpBrkThisRow = true;
    EXPECT_TRUE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    kind = L::liBorderLeft;
    EXPECT_FALSE(run.Styles().IsLineNeeded(P::plMiddle, kind));
    kind = L::liLineNone;
    EXPECT_FALSE(run.Styles().IsLineNeeded(P::plMiddle, kind));
}

TEST_F(StylesRun, MaxLineWidsFollowTheOptionsOnly) {
    TPrintSettings& ps = run.PS();
    TRptStyles& st = run.Styles();
    SetLines(false, false, false, true);
    st.CalcMaxLineWids();
    for (P x : {P::plFirst, P::plMiddle, P::plLast}) {
        EXPECT_EQ(st.MaxLineWid(x, L::liBorderLeft), 0);
        EXPECT_EQ(st.MaxLineWid(x, L::liLineVert), 1);
        EXPECT_EQ(st.MaxLineWid(x, L::liBorderRight), 0);
        EXPECT_EQ(st.MaxLineWid(x, L::liLineHoriz), 0);
        EXPECT_EQ(st.MaxLineWid(x, L::liGrpBrkLine), 1); // group-break lines always count
    }

    // Row flags left over from a page laid out earlier change nothing.
    SetLines(true, true, true, false);
    st.CalcMaxLineWids();
    const auto expected = st.MaxLineWids;
    EXPECT_EQ(expected[P::plMiddle][L::liBorderTop], 1);
    EXPECT_EQ(expected[P::plMiddle][L::liLineHoriz], 1);
    EXPECT_EQ(expected[P::plMiddle][L::liLineVert], 0);
    // These flags are set to the opposite of a page in progress; the recalculation must neither
    // read nor reset them.
    ps.NoRowYet = true;
    ps.FirstRow = true;
    ps.GrpBrkThisRow = false;
    st.ResetMaxLineWids(-1);
    st.CalcMaxLineWids();
    EXPECT_EQ(st.MaxLineWids, expected);
    EXPECT_TRUE(ps.NoRowYet);
    EXPECT_TRUE(ps.FirstRow);
    EXPECT_FALSE(ps.GrpBrkThisRow);
}

TEST_F(StylesRun, LineWidthsInGraphicQualityNeedAStyle) {
    UseGraphicQuality();
    run.PS().Units.OutPixPerInch[TXyDir::dY] = 300;
    run.PS().Units.ScalePct = 100;
    SetLines(true, false, false, false);
    bool found = true;
    // In graphic quality, a line with no entry in LineList has width 0 and reports found as false.
    EXPECT_EQ(run.Styles().GetLineWid(R::rgCells, L::liBorderTop, true, found), 0);
    EXPECT_FALSE(found);

    auto line = std::make_unique<TRegLineData>();
    line->Flag = true;
    // Width in pixels is thousandths times the Y resolution over 1000 at 100% scale: 20 × 300 /
    // 1000 = 6.
    line->WidThous = 20; // 6 pixels at 300 per inch
    run.Styles().LineList[TRptStyles::MakeRegListKeyStr(R::rgCells, TRegObjNdx::roLine, Ord(L::liBorderTop))] =
        std::move(line);
    EXPECT_EQ(run.Styles().GetLineWid(R::rgCells, L::liBorderTop, true, found), 6);
    EXPECT_TRUE(found);
    P plane = P::plAll;
    // A top border of rgRowTi shares the middle Y plane with rgCells, so the maximum over those
    // regions is the 6 just stored.
    EXPECT_EQ(run.Styles().GetMaxLineWid(true, R::rgRowTi, L::liBorderTop, 0, true, plane), 6);
    EXPECT_EQ(plane, P::plMiddle);
    // With the first argument false the same query gives 0.
    EXPECT_EQ(run.Styles().GetMaxLineWid(false, R::rgRowTi, L::liBorderTop, 0, true, plane), 0);
    EXPECT_EQ(run.Styles().GetLineWid(R::rgPgTiMem, L::liBorderTop, true, found), 0); // not a table region
}

TEST_F(StylesRun, TextQualityUsesTheTextFontAtTheScaledSize) {
    TtrxReportSettings& rs = run.RS();
    rs.TextFontName = "Courier New";
    rs.TextFontSize = 10;
    rs.TextFontStyle = 8; // bold
    rs.TextFontColor = clBlue;
    rs.SmallestFontSize = 4;
    rs.LargestFontSize = 40;
    run.PS().Units.ScalePct = 150;
    EXPECT_TRUE(run.Styles().SetFont(R::rgColTiHdr, 3, false, false));
    EXPECT_EQ(canvas.Font().Name(), "Courier New");
    // In text quality the text font is used, its size scaled and kept within the smallest and
    // largest sizes: 10 at 150% gives 15, which lies inside 4..40.
    EXPECT_EQ(canvas.Font().Size(), 15);
    EXPECT_TRUE(canvas.Font().Style() == TFontStyles{TFontStyle::fsBold});
    EXPECT_EQ(canvas.Font().Color(), clBlue);

    canvas.Brush().SetColor(clBlue);
    EXPECT_TRUE(run.Styles().SetFont(R::rgPgNumMem, 0, true, false));
    // Here the font colour equals the brush colour, and it comes back with all 24 colour bits
    // inverted.
    EXPECT_EQ(canvas.Font().Color(), clBlue ^ 0xFFFFFF); // would vanish on its own background

    SetLines(true, false, false, false);
    bool found = false;
    // In text quality an enabled border has width 1 without needing any stored style.
    EXPECT_EQ(run.Styles().GetLineWid(R::rgRowTi, L::liBorderLeft, true, found), 1);
}

TEST_F(StylesRun, GraphicFontsFallBackToColumnZeroThenTheDefaultRegion) {
    UseGraphicQuality();
    TtrxReportSettings& rs = run.RS();
    rs.ReplFontName = "Arial";
    rs.ReplFontSize = 9;
    rs.ReplFontStyle = 4; // italic
    rs.ReplFontColor = clRed;
    TRptStyles& st = run.Styles();

    std::string name;
    int size = 0;
    TFontStyles style;
    TColor color = 0;
    // With no font style in FontList, GetFont fails and SetFont leaves the canvas font as it was.
    EXPECT_FALSE(st.GetFont(R::rgCells, 2, true, name, size, style, color));
    canvas.Font().SetName("Unchanged");
    EXPECT_FALSE(st.SetFont(R::rgCells, 2, false, true));
    EXPECT_EQ(canvas.Font().Name(), "Unchanged");

    auto font = std::make_unique<TRegFontData>();
    font->Font.SetName("Times");
    font->Font.SetSize(14);
    font->Font.SetColor(clGreen);
    // The style is stored for the default region, column 0, and is still found for the cells at
    // column 2.
    st.FontList[TRptStyles::MakeRegListKeyStr(R::rgDflt, TRegObjNdx::roFont, 0)] = std::move(font);
    // Only the options that are on take the style's attribute; the rest come from the replacement font.
    st.StyleOpts[S::soFontSize].Value = true;
    EXPECT_TRUE(st.GetFont(R::rgCells, 2, true, name, size, style, color));
    EXPECT_EQ(name, "Arial");
    // Only the size comes from the style: Times and green are ignored because soFont and the
    // colour option are off.
    EXPECT_EQ(size, 14);
    EXPECT_TRUE(style == TFontStyles{TFontStyle::fsItalic});
    EXPECT_EQ(color, clRed);
    // The same query with the third argument false finds nothing.
    EXPECT_FALSE(st.GetFont(R::rgCells, 2, false, name, size, style, color));

    auto cellFont = std::make_unique<TRegFontData>();
    cellFont->Font.SetName("Courier");
    cellFont->Font.SetSize(8);
    st.FontList[TRptStyles::MakeRegListKeyStr(R::rgCells, TRegObjNdx::roFont, 0)] = std::move(cellFont);
    st.StyleOpts[S::soFont].Value = true;
    // With a cells entry at column 0 present, it is preferred over the default region, and soFont
    // now takes its name as well.
    EXPECT_TRUE(st.GetFont(R::rgCells, 2, true, name, size, style, color));
    EXPECT_EQ(name, "Courier");
    EXPECT_EQ(size, 8);

    std::string styleName = "Fancy";
    EXPECT_FALSE(st.LoadStyle(styleName)); // graphic styles cannot be loaded
    EXPECT_TRUE(st.FontList.empty());
    rs.PrintWhat = TPrintWhat::pwWindowSnapShot;
    // For a window snapshot the load succeeds and clears the style name passed in.
    EXPECT_TRUE(st.LoadStyle(styleName));
    EXPECT_EQ(styleName, "");
}

TEST_F(StylesRun, MissingLineAndFillStylesDrawNothing) {
    UseGraphicQuality();
    TRptStyles& st = run.Styles();
    canvas.Pen().SetColor(clBlack);
    // Without a line style, SetLine fails and leaves a clear pen of width 0 and colour clNone.
    EXPECT_FALSE(st.SetLine(true, R::rgCells, L::liLineVert, true));
    EXPECT_EQ(canvas.Pen().Style(), TPenStyle::psClear);
    EXPECT_EQ(canvas.Pen().Width(), 0);
    EXPECT_EQ(canvas.Pen().Color(), clNone);
    EXPECT_EQ(st.GetFill(true, R::rgCells, 1, true), nullptr);
    EXPECT_EQ(st.GetFill(false, R::rgCells, 1, true), nullptr);
    canvas.Brush().SetColor(clYellow);
    // With no fill style, the first form leaves the brush solid and the second form makes it
    // clear.
    st.SetFill(true, R::rgCells, 1, true);
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
    st.SetFill(false, R::rgCells, 1, true);
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsClear);

    auto fill = std::make_unique<TRegFillData>();
    fill->Flag = true;
    fill->Brush.SetColor(clAqua);
    st.FillList[TRptStyles::MakeRegListKeyStr(R::rgCells, TRegObjNdx::roFill, 0)] = std::move(fill);
    // The fill stored at column 0 serves column 3 as well; the same query with the last argument
    // false returns no brush.
    TBrush* brush = st.GetFill(true, R::rgCells, 3, true);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->Color(), clAqua);
    EXPECT_EQ(st.GetFill(true, R::rgCells, 3, false), nullptr);
    st.SetFill(true, R::rgCells, 3, true);
    EXPECT_EQ(canvas.Brush().Color(), clAqua);

    auto pen = std::make_unique<TRegLineData>();
    pen->Flag = false;
    pen->Pen.SetWidth(3);
    pen->Pen.SetColor(clMaroon);
    st.LineList[TRptStyles::MakeRegListKeyStr(R::rgCells, TRegObjNdx::roLine, Ord(L::liLineVert))] = std::move(pen);
    // The style is still applied and its colour used, so SetLine reports success even though the
    // style is switched off.
    EXPECT_TRUE(st.SetLine(true, R::rgCells, L::liLineVert, true));
    EXPECT_EQ(canvas.Pen().Color(), clMaroon);
    EXPECT_EQ(canvas.Pen().Width(), 0); // a style line that is switched off is the thinnest pen
    // The same line with the first argument false reports no line.
    EXPECT_FALSE(st.SetLine(false, R::rgCells, L::liLineVert, true));
}

TEST_F(StylesRun, PrintableRegionsFollowTheObjectAndOptions) {
    TObjInfo& oi = run.OI();
    TRptStyles& st = run.Styles();
    oi.FixedRows = 1;
    oi.FixedCols = 0;
    // The cells always print here, while the default region never prints.
    EXPECT_TRUE(st.RegPrintable(R::rgCells));
    EXPECT_FALSE(st.RegPrintable(R::rgDflt));
    st.StyleOpts[S::soColumnTitles].Value = false;
    EXPECT_FALSE(st.RegPrintable(R::rgColTiHdr));
    st.StyleOpts[S::soColumnTitles].Value = true;
    EXPECT_TRUE(st.RegPrintable(R::rgColTiHdr));
    // Row-title regions need at least one fixed column.
    EXPECT_FALSE(st.RegPrintable(R::rgRowTiHdr));
    EXPECT_FALSE(st.RegPrintable(R::rgRowTi));
    oi.FixedCols = 1;
    EXPECT_TRUE(st.RegPrintable(R::rgRowTiHdr));
    EXPECT_TRUE(st.RegPrintable(R::rgRowTi));
    // Total regions need total rows or columns, and there are none.
    EXPECT_FALSE(st.RegPrintable(R::rgRowTiFtr)); // no total rows
    EXPECT_FALSE(st.RegPrintable(R::rgRowTo));
    EXPECT_FALSE(st.RegPrintable(R::rgPgTiMem));
    TRptMemo& memo = run.RS().Memo(TRptMemoNdx::rmPgTi);
    memo.SetText("Title");
    memo.Visible = false;
    // A memo region prints only when its memo has text and is Visible.
    EXPECT_FALSE(st.RegPrintable(R::rgPgTiMem));
    memo.Visible = true;
    EXPECT_TRUE(st.RegPrintable(R::rgPgTiMem));
}

TEST_F(StylesRun, VerticalLineKindsOfAColumn) {
    MakeCols(3, 0);
    TObjInfo& oi = run.OI();
    L left, right;
    SetLines(true, false, false, true);
    // Borders and vertical lines are on; the first column of a plane gets the left border, and no
    // right line is drawn on it.
    oi.Col(0).FirstOfPlane = true;
    run.Styles().GetVertLines(0, false, P::plMiddle, left, right);
    EXPECT_EQ(left, L::liBorderLeft);
    EXPECT_EQ(right, L::liLineNone);
    run.Styles().GetVertLines(1, false, P::plMiddle, left, right);
    EXPECT_EQ(left, L::liLineVert);
    // A true second argument turns the left line into a border even in the middle of the plane.
    run.Styles().GetVertLines(1, true, P::plMiddle, left, right);
    EXPECT_EQ(left, L::liBorderLeft);
    oi.Col(2).LastOfPlane = true;
    run.Styles().GetVertLines(2, false, P::plMiddle, left, right);
    EXPECT_EQ(right, L::liBorderRight);
    // Shared borders drop the right border at the end of a plane, but the last column on the page
    // keeps it.
    run.PS().ShareAdjBordersOn = true;
    run.Styles().GetVertLines(2, false, P::plMiddle, left, right);
    EXPECT_EQ(right, L::liLineNone);
    oi.Col(2).LastOnPage = true;
    run.Styles().GetVertLines(2, false, P::plMiddle, left, right);
    EXPECT_EQ(right, L::liBorderRight);
}
