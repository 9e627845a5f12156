// Stepping through rows and records, to the end and again.
#include "adapter_fixture.h"

#include "framework/data/mem_dataset.h"
#include "framework/grids/outline.h"
#include "framework/grids/tree_view.h"

namespace trx::test {
namespace {

// The data-plane texts of column Col from the first row to the end.
std::vector<std::string> Walk(TObjInfo& OI, int Col) {
    // GetFirstRcd returns true when a first record exists, while GetNextRcd returns true once the
    // end is reached; each row is read before the step, so the last row is read before the call
    // that reports the end.
    std::vector<std::string> texts;
    if (!OI.GetFirstRcd()) return texts;
    do texts.push_back(OI.GetColData(TRegPlaneNdx::plMiddle, Col, true));
    while (!OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    return texts;
}

// Column 0 and row 0 of the fixture grid are titles, so data starts at {1,1} and rows 1 to 3 are
// the data rows.
TEST_F(AdapterTest, StringGridStepsToItsLastDataRow) {
    auto sg = Grid(3, 4);
    sg->SetCells(1, 3, ""); // the last row still counts by its other cells
    EXPECT_EQ(Define(sg.get()), "");
    EXPECT_EQ(OI.Rows, 4);
    EXPECT_EQ(OI.FirstData, (TPoint{1, 1}));
    // LineNum counts data rows: GetFirstRcd sets it to 1, and each middle-plane step adds one.
    PS.LineNum = 0;
    ASSERT_TRUE(OI.GetFirstRcd());
    EXPECT_EQ(OI.CurCell, (TPoint{1, 1}));
    EXPECT_EQ(PS.LineNum, 1);
    EXPECT_FALSE(OI.Eof);
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    EXPECT_EQ(OI.CurCell.Y, 3);
    EXPECT_EQ(PS.LineNum, 3);
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false)); // the end: nothing moves
    EXPECT_TRUE(OI.Eof);
    EXPECT_EQ(OI.CurCell.Y, 3);
    EXPECT_EQ(PS.LineNum, 3);

    // Title rows move the cell but count no line.
    OI.CurCell = OI.Start;
    // A title-plane step from the start moves to row 1 without counting a line.
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plFirst, false));
    EXPECT_EQ(OI.CurCell.Y, 1);
    EXPECT_EQ(PS.LineNum, 3);
    // With the last argument true, one call moves from row 1 straight to row 3, the last data row;
    // the table test below lands on its last record the same way.
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, true));
    EXPECT_EQ(OI.CurCell.Y, 3);

    // The blank cell in row 3 of column 1 is still read, as an empty text.
    EXPECT_EQ(Walk(OI, 1), (std::vector<std::string>{"c1r1", "c1r2", ""}));
    EXPECT_EQ(Walk(OI, 2), (std::vector<std::string>{"c2r1", "c2r2", "c2r3"}));
}

TEST_F(AdapterTest, TitleRowsAloneGiveNoDataRow) {
    auto sg = Grid(3, 4);
    for (int c = 0; c < 3; ++c)
        for (int r = 1; r < 4; ++r) sg->SetCells(c, r, "");
    EXPECT_EQ(Define(sg.get()), "");
    // Only the title row is left, so the count is 1 and there is no data row to start on.
    EXPECT_EQ(OI.Rows, 1);
    PS.LineNum = 0;
    EXPECT_FALSE(OI.GetFirstRcd());
    EXPECT_TRUE(OI.Eof);
    EXPECT_EQ(PS.LineNum, 0);
    // After a failed start the current cell is {-1,-1}, the same value a dataset holds after its
    // end.
    EXPECT_EQ(OI.CurCell, (TPoint{-1, -1}));
}

TEST_F(AdapterTest, CurrentPageStartsAtTheTopVisibleRow) {
    auto sg = Grid(2, 40);
    sg->SetDefaultRowHeight(10);
    // Row height 10 in a height of 56 leaves room for the title row plus four scrolling rows.
    sg->SetBounds(0, 0, 100, 56); // four scrolling rows visible
    sg->SetRow(20);
    EXPECT_EQ(Define(sg.get()), "");
    EXPECT_EQ(OI.CurCell, (TPoint{1, 20})); // the user's cell
    RS.PrintWhat = TPrintWhat::pwCurrentPage;
    ASSERT_TRUE(OI.GetFirstRcd());
    // For the current page, stepping starts at the top visible row: with row 20 selected, the
    // visible rows are 17 to 20.
    EXPECT_EQ(OI.CurCell, (TPoint{1, 17}));
    RS.PrintWhat = TPrintWhat::pwAll;
    ASSERT_TRUE(OI.GetFirstRcd());
    // Switching back to pwAll makes the first data row the start again.
    EXPECT_EQ(OI.CurCell, (TPoint{1, 1}));
}

TEST_F(AdapterTest, TableStepsToTheEndAndAgain) {
    auto table = Table(Database(PeopleSql), "people");
    EXPECT_EQ(Define(table.get()), "");
    EXPECT_EQ(Walk(OI, 1), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_TRUE(OI.Eof);
    EXPECT_EQ(OI.CurCell, (TPoint{-1, -1}));
    // A second scan after a finished run starts over and measures the rows again.
    EXPECT_EQ(Walk(OI, 1), (std::vector<std::string>{"Ann", "Bob", "Cy"}));

    // Title and total planes never move a dataset.
    ASSERT_TRUE(OI.Eof);
    ASSERT_TRUE(OI.GetFirstRcd());
    EXPECT_FALSE(OI.Eof);
    // Neither the title plane nor the total plane moves the dataset, so id stays 1.
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plFirst, false));
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plLast, false));
    EXPECT_EQ(table->FieldByName("id")->AsInteger(), 1);
    // A true last argument jumps from id 1 to id 3 and reports the end.
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, true));
    EXPECT_EQ(table->FieldByName("id")->AsInteger(), 3);
}

TEST_F(AdapterTest, EmptyDataSetHasNoFirstRecord) {
    auto table = Table(Database("CREATE TABLE t(a VARCHAR(5));"), "t");
    EXPECT_EQ(Define(table.get()), "");
    RS.CountNumRcds = false;
    RS.RcdEstimate = 0;
    OI.CalcRows(); // an estimate of 9 rows, not counted
    EXPECT_EQ(OI.Rows, 9);
    PS.LineNum = 0;
    // The estimate does not create rows: the empty dataset still has no first record, and LineNum
    // stays 0.
    EXPECT_FALSE(OI.GetFirstRcd());
    EXPECT_TRUE(OI.Eof);
    EXPECT_EQ(PS.LineNum, 0);
    EXPECT_TRUE(Walk(OI, 0).empty());
}

TEST_F(AdapterTest, TreeLikeObjectsStep) {
    TOutline outline(nullptr);
    for (const char* s : {"a", "b", "c"}) outline.Lines().Add(s);
    EXPECT_EQ(Define(&outline), "");
    // The outline yields no first record, yet stepping from a row set by hand still works.
    EXPECT_FALSE(OI.GetFirstRcd());
    OI.CurCell.Y = 1;
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plFirst, false));
    EXPECT_EQ(OI.CurCell.Y, 1);
    // From row 1, one middle step succeeds and the next reports the end, with the cell left on row
    // 2.
    EXPECT_FALSE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    EXPECT_EQ(OI.CurCell.Y, 2);

    TTreeView tree(nullptr);
    tree.Items().Add(nullptr, "a");
    EXPECT_EQ(Define(&tree), "");
    // With a single tree item, the first step already reports the end in both planes.
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plFirst, false));
}

// Resident memory says nothing under the address sanitizer, which keeps
// freed memory in quarantine.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif

TEST_F(AdapterTest, AMillionRecordsStepInFlatMemory) {
    constexpr int Million = 1000000;
    // A recursive query fills one million rows whose id, 40-digit zero-padded name and memo text
    // all come from the same counter.
    const std::string db = Database(
        "CREATE TABLE big(id INTEGER PRIMARY KEY, name VARCHAR(40), notes MEMO);"
        "INSERT INTO big(id, name, notes) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c"
        " WHERE x < " +
            std::to_string(Million) + ") SELECT x, printf('%040d', x), 'memo ' || x FROM c;",
        "big.db");
    auto table = Table(db, "big", "tblBig");
    EXPECT_EQ(Define(table.get()), "");
    RS.CountNumRcds = true;
    RS.MaxMemoColWid[TUnitsOfMeasure::umTxt] = 20;
    RS.MaxMemoLines = 2;
    OI.CalcRows();
    EXPECT_EQ(OI.Rows, Million);
    // Digits is the number of decimal digits in the row count, and 1000000 has 7.
    EXPECT_EQ(OI.Digits, 7);

    // A first pass lets the caches reach their size.
    ASSERT_TRUE(OI.GetFirstRcd());
    for (int i = 0; i < 2000; ++i) OI.GetNextRcd(TRegPlaneNdx::plMiddle, false);

    PS.LineNum = 0;
    ASSERT_TRUE(OI.GetFirstRcd());
    // Resident memory is sampled only after the warm-up pass, so cache growth up to its steady
    // size is not counted.
    const long before = ResidentBytes();
    int rows = 0;
    bool inOrder = true;
    do {
        ++rows;
        // Every 4999th row, starting with row 1, is checked: its id column must equal the step
        // count and its memo column must carry the same number, which proves the rows arrive in
        // order.
        if (rows % 4999 == 1) {
            inOrder = inOrder && OI.GetColData(TRegPlaneNdx::plMiddle, 0, true) == std::to_string(rows) &&
                      OI.GetColData(TRegPlaneNdx::plMiddle, 2, true) == "memo " + std::to_string(rows);
        }
    } while (!OI.GetNextRcd(TRegPlaneNdx::plMiddle, false));
    const long growth = ResidentBytes() - before;
    EXPECT_EQ(rows, Million);
    EXPECT_EQ(PS.LineNum, Million);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(OI.Eof);
    // The rows alone are over 40 MB; holding them would grow far beyond this.
    if (MemoryIsMeasurable) {
        // 16L << 20 is 16 MiB.
        EXPECT_LT(growth, 16L << 20) << growth;
    }
}

} // namespace
} // namespace trx::test
