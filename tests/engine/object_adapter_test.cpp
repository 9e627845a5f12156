// Defining the object to print: its kind, the setup errors, the column list
// with its line-number column, and the row count.
#include "adapter_fixture.h"

#include "framework/data/data_source.h"
#include "framework/data/mem_dataset.h"
#include "framework/grids/db_grid.h"
#include "framework/grids/decision_grid.h"
#include "framework/grids/outline.h"
#include "framework/grids/tree_view.h"
#include "tabrix_config.h"

namespace trx::test {
namespace {

// The exact message Define must return for an object of no accepted kind; the expected text keeps
// its \r separators, so the comparison is byte for byte.
constexpr const char* InvalidObjectText =
    "Tabrix! Setup Error: \r\rObjectToPrint is invalid. It must be one of:\r"
    "TStringGrid, TDBGrid, TDataSet, TTable, TQuery, TOutline, TTreeView, TDecisionGrid\r\r"
    "(NOTE: TDescisionGrid needs UseDecGrid conditional symbol turned on - See TBX.INC)";

// Each Define call returns "" on success and refills OI for the new object, so each block below
// checks only what that object sets.
TEST_F(AdapterTest, KindsAreTestedInOrder) {
    const std::string db = Database(PeopleSql);
    auto table = Table(db, "people");
    EXPECT_EQ(Define(table.get()), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsTable);
    EXPECT_TRUE(OI.GridLike);
    EXPECT_FALSE(OI.GridWithoutDataSet);
    EXPECT_FALSE(OI.SQLBased);
    EXPECT_EQ(OI.ObjName, "tblPeople");
    EXPECT_EQ(OI.FixedRows, 1);
    EXPECT_TRUE(table->ControlsDisabled()); // stepping will not move the application's controls

    // A query gets the same kind of checks as the table, and its one selected column is its only
    // report column.
    TQuery query;
    query.SetName("qryPeople");
    query.SetDatabaseName(db);
    query.SQL.SetText("SELECT name FROM people");
    EXPECT_EQ(Define(&query), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsQuery);
    EXPECT_TRUE(OI.SQLBased);
    EXPECT_EQ(OI.Cols, 1);

    // A grid over a query is a database grid, and SQL-based through its dataset.
    TQuery ownedQuery(&query);
    ownedQuery.SetName("qryOwned");
    ownedQuery.SetDatabaseName(db);
    ownedQuery.SQL.SetText("SELECT id, name FROM people");
    TDataSource source;
    source.SetDataSet(&ownedQuery);
    TDBGrid grid(nullptr);
    grid.SetDataSource(&source);
    EXPECT_EQ(Define(&grid), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsDBGrid);
    EXPECT_EQ(OI.DataSet, &ownedQuery);
    EXPECT_TRUE(OI.SQLBased);
    EXPECT_EQ(OI.Cols, 2);

    // Define(sg) resets OI.DataSet to nullptr after the grid above set it, so a string grid leaves
    // no dataset behind from an earlier definition.
    auto sg = Grid(3, 4);
    EXPECT_EQ(Define(sg.get()), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsStringGrid);
    EXPECT_TRUE(OI.GridWithoutDataSet);
    EXPECT_EQ(OI.DataSet, nullptr);

    TOutline outline(nullptr);
    outline.Lines().Add("one");
    outline.Lines().Add("two");
    // Selected item 2 becomes CurCell {-1, 2}: column -1, as the outline has no columns, and row 2
    // for the selected line.
    outline.SetSelectedItem(2);
    EXPECT_EQ(Define(&outline), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsOutline);
    EXPECT_TRUE(OI.TreeLike);
    EXPECT_EQ(OI.Rows, 2);
    EXPECT_EQ(OI.CurCell, (TPoint{-1, 2}));
    EXPECT_EQ(OI.ColCount(), 0); // tree-like objects have no report columns

    TTreeView tree(nullptr);
    // One root with one child gives Rows 2, so nested nodes are counted along with top-level ones.
    tree.Items().AddChild(tree.Items().Add(nullptr, "root"), "leaf");
    EXPECT_EQ(Define(&tree), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsTreeView);
    EXPECT_EQ(OI.Rows, 2);

    // The test never opens mem; the check at the end shows Define opened it.
    TMemDataSet mem;
    mem.AddFieldDef("a", TFieldType::ftString, 5);
    EXPECT_EQ(Define(&mem), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsDataSet);
    EXPECT_TRUE(mem.Active()); // opened for the run

    TComponent plain;
    // A component of no accepted kind and a null pointer give two different setup errors.
    EXPECT_EQ(Define(&plain), InvalidObjectText);
    EXPECT_EQ(Define(nullptr), "Tabrix! Setup Error: ObjectToPrint not assigned in Object Inspector");
}

#if TRX_USE_DEC_GRID
// SetDimensions(2, 1, 3, 4) gives 2 fixed columns, 1 fixed row and 3 data columns, so Cols is 2 +
// 3 = 5. Titles sit at negative indexes, so Start is {-2, -1} and column names run from Col#-2 to
// Col#2.
TEST_F(AdapterTest, DecisionGridStartsLeftOfAndAboveItsDataOrigin) {
    TDecisionGrid dg(nullptr);
    dg.SetDimensions(2, 1, 3, 4);
    dg.SetCells(-2, -1, "Region");
    dg.SetCells(1, 2, "7");
    EXPECT_EQ(Define(&dg), "");
    EXPECT_EQ(OI.ObjType, TObjType::IsDecGrid);
    EXPECT_EQ(OI.Cols, 5);
    EXPECT_EQ(OI.FixedCols, 2);
    EXPECT_EQ(OI.FixedRows, 1);
    EXPECT_EQ(OI.Start, (TPoint{-2, -1}));
    EXPECT_EQ(ColNames(), "Col#-2 Col#-1 Col#0 Col#1 Col#2");
    // The first fixed column holds titles and is typed as a string. The first data column, list
    // index 2, is typed as an integer, and its plane changes from plFirst to plMiddle.
    EXPECT_EQ(OI.Col(0).FieldType, TFieldType::ftString);
    EXPECT_EQ(OI.Col(2).FieldType, TFieldType::ftInteger);
    EXPECT_EQ(OI.Col(1).XPlane, TRegPlaneNdx::plFirst);
    EXPECT_EQ(OI.Col(2).XPlane, TRegPlaneNdx::plMiddle);

    ASSERT_TRUE(OI.GetFirstRcd());
    OI.CurCell = OI.Start; // the title rows, as the page loop walks them
    // With CurCell at Start, column 0 of the list reads decision cell (-2, -1). At row 2, list
    // column 3 is decision column 3 - 2 = 1, so it reads cell (1, 2).
    EXPECT_EQ(OI.GetColData(TRegPlaneNdx::plFirst, 0, true), "Region");
    OI.CurCell = TPoint{0, 2};
    EXPECT_EQ(OI.GetColData(TRegPlaneNdx::plMiddle, 3, true), "7");
    // After these two steps from row 2, the second one returns true and CurCell.Y is 3.
    OI.GetNextRcd(TRegPlaneNdx::plMiddle, false);
    EXPECT_TRUE(OI.GetNextRcd(TRegPlaneNdx::plMiddle, false)); // row 3 is the last of four data rows
    EXPECT_EQ(OI.CurCell.Y, 3);
}
#endif

TEST_F(AdapterTest, SetupErrorTexts) {
    TDBGrid grid(nullptr);
    grid.SetName("dbgPeople");
    // Without a data source the message names the grid. Once a source is set, it names the source
    // that lacks a dataset.
    EXPECT_EQ(Define(&grid), "Tabrix! Setup Error: Object:dbgPeople\r\rDataSource property is missing");
    TDataSource source;
    source.SetName("dsPeople");
    grid.SetDataSource(&source);
    EXPECT_EQ(Define(&grid), "Tabrix! Setup Error: Object:dbgPeople\r\rdsPeople is missing the DataSet property");

    // A missing file, table or column and bad SQL carry the database's own message.
    const std::string db = Database(PeopleSql);
    // The file does not exist, so opening the table fails with a database error.
    auto missingFile = Table(dir.File("nowhere.db"), "people");
    std::string text = Define(missingFile.get());
    // rfind(prefix, 0) == 0 tests that the text starts with the prefix. The size check that
    // follows shows the database's own message is appended after it.
    EXPECT_EQ(text.rfind("Tabrix! Setup Error: Object: tblPeople\r\rOpening Dataset: tblPeople\r", 0), 0u) << text;
    EXPECT_GT(text.size(),
              std::string("Tabrix! Setup Error: Object: tblPeople\r\rOpening Dataset: tblPeople\r").size());

    auto missingTable = Table(db, "persons");
    text = Define(missingTable.get());
    EXPECT_NE(text.find("Opening Dataset: tblPeople\r"), std::string::npos) << text;
    EXPECT_NE(text.find("persons"), std::string::npos) << text;

    TQuery badColumn;
    badColumn.SetName("qryBad");
    badColumn.SetDatabaseName(db);
    badColumn.SQL.SetText("SELECT shoe_size FROM people");
    text = Define(&badColumn);
    EXPECT_EQ(text.rfind("Tabrix! Setup Error: Object: qryBad\r\rOpening Dataset: qryBad\r", 0), 0u) << text;
    EXPECT_NE(text.find("shoe_size"), std::string::npos) << text;

    // The grid's own name leads, the dataset's follows.
    TQuery badSql;
    badSql.SetName("qrySyntax");
    badSql.SetDatabaseName(db);
    badSql.SQL.SetText("SELEKT * FROM people");
    source.SetDataSet(&badSql);
    text = Define(&grid);
    // The bad SQL belongs to the dataset behind dbgPeople, so the error names the grid first and
    // the dataset second.
    EXPECT_EQ(text.rfind("Tabrix! Setup Error: Object: dbgPeople\r\rOpening Dataset: qrySyntax\r", 0), 0u) << text;
}

TEST_F(AdapterTest, HiddenAndBlobFieldsGetNoColumn) {
    auto table = Table(Database(PeopleSql), "people");
    // The table is opened first so the field's Visible flag can be set. Define keeps that flag
    // rather than resetting it.
    table->Open();
    table->FieldByName("born")->Visible = false;
    EXPECT_EQ(Define(table.get()), "");
    // Cols counts all five fields, but the column list holds only the printable, visible ones.
    // Hidden born at index 2 and the unlisted field at index 4 are skipped, while notes keeps its
    // field index 3.
    EXPECT_EQ(OI.Cols, 5);
    EXPECT_EQ(ColNames(), "id name notes");
    EXPECT_EQ(OI.Col(2).FieldType, TFieldType::ftMemo);
    EXPECT_EQ(OI.Col(2).FieldIndex, 3);
    EXPECT_EQ(OI.Col(2).ColNdx, 3);
    EXPECT_EQ(OI.Col(1).DataSize, 21);
    EXPECT_EQ(OI.Col(1).FldCalc, TFldCalc::fcDataSet);

    // Through a database grid the grid's columns count, hidden ones too.
    TDataSource source;
    source.SetDataSet(table.get());
    TDBGrid grid(nullptr);
    grid.SetDataSource(&source);
    // The grid has five columns: photo is not printable, lost matches no field, and id is hidden.
    // Only name and notes remain, and Cols still counts all five grid columns.
    grid.Columns().Add()->SetFieldName("name");
    grid.Columns().Add()->SetFieldName("photo");
    grid.Columns().Add()->SetFieldName("lost");
    TColumn* hidden = grid.Columns().Add();
    hidden->SetFieldName("id");
    hidden->SetVisible(false);
    grid.Columns().Add()->SetFieldName("notes");
    EXPECT_EQ(Define(&grid), "");
    EXPECT_EQ(OI.Cols, 5);
    EXPECT_EQ(ColNames(), "name notes");
    EXPECT_EQ(OI.Col(0).FldCalc, TFldCalc::fcGrid);
    // ColNdx is the position among the grid's columns (4), while FieldIndex is the position in the
    // dataset (3).
    EXPECT_EQ(OI.Col(1).ColNdx, 4);
    EXPECT_EQ(OI.Col(1).FieldIndex, 3);
}

TEST_F(AdapterTest, PrintableFieldTypes) {
    // Memo is printable, but formatted memo, blobs, graphics and large integers are not.
    for (TFieldType t : {TFieldType::ftString, TFieldType::ftSmallint, TFieldType::ftDateTime, TFieldType::ftAutoInc,
                         TFieldType::ftMemo})
        EXPECT_TRUE(TObjInfo::IsFieldTypePrintable(t)) << static_cast<int>(t);
    for (TFieldType t : {TFieldType::ftUnknown, TFieldType::ftBytes, TFieldType::ftBlob, TFieldType::ftFmtMemo,
                         TFieldType::ftGraphic, TFieldType::ftLargeint})
        EXPECT_FALSE(TObjInfo::IsFieldTypePrintable(t)) << static_cast<int>(t);
}

TEST_F(AdapterTest, LineNumberColumnGoesAfterTheRowTitles) {
    // The grid has two fixed columns, so the line-number column is placed at list index 2. It has
    // no grid column or field behind it, which is why ColNdx and FieldIndex are -1.
    auto sg = Grid(5, 3, 2);
    PS.LineNumbersOn = true;
    EXPECT_EQ(Define(sg.get()), "");
    EXPECT_EQ(ColNames(), "Col#0 Col#1 ~~#~~ Col#2 Col#3 Col#4");
    const TColsListData& ln = OI.Col(2);
    EXPECT_EQ(ln.FldCalc, TFldCalc::fcLineNum);
    EXPECT_EQ(ln.ColNdx, -1);
    EXPECT_EQ(ln.FieldIndex, -1);
    EXPECT_EQ(ln.DataSize, 4);
    EXPECT_EQ(OI.Col(1).XPlane, TRegPlaneNdx::plFirst);
    EXPECT_EQ(ln.XPlane, TRegPlaneNdx::plMiddle);

    OI.Col(0).StrWids[TRegPlaneNdx::plMiddle][TUnitsOfMeasure::umPix] = TColStrWid{40, "wide"};
    OI.Col(0).PageAcross = 3;
    // Calling the reset twice adds no second line-number column. It clears widths and PageAcross
    // but keeps strings; only ResetColsList(true) clears the strings as well.
    OI.ResetColsList(false);
    OI.ResetColsList(false);
    EXPECT_EQ(ColNames(), "Col#0 Col#1 ~~#~~ Col#2 Col#3 Col#4");
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plMiddle][TUnitsOfMeasure::umPix].Wid, 0);
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plMiddle][TUnitsOfMeasure::umPix].Str, "wide");
    EXPECT_EQ(OI.Col(0).PageAcross, 0);
    OI.ResetColsList(true);
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plMiddle][TUnitsOfMeasure::umPix].Str, "");

    // Copies for pages across, then back to the first one only.
    EXPECT_TRUE(OI.ColsListInsert(5, "~~#~~", "#", TFieldType::ftInteger, 4, TFldCalc::fcLineNum));
    EXPECT_EQ(OI.Col(5).XPos, -1);
    EXPECT_EQ(OI.Col(5).FldCalc, TFldCalc::fcLineNum);
    // Index 99 is past the end, so the line-number copy goes last.
    OI.AddDelLineNumberCol(true, 99, false);
    EXPECT_EQ(OI.Col(OI.ColCount() - 1).FldCalc, TFldCalc::fcLineNum);
    OI.AddDelLineNumberCol(false, -1, true);
    EXPECT_EQ(ColNames(), "Col#0 Col#1 ~~#~~ Col#2 Col#3 Col#4");

    // An existing column moves and takes the new identity.
    EXPECT_FALSE(OI.ColsListInsert(0, "col#4", "Four", TFieldType::ftInteger, 8, TFldCalc::fcGrid));
    EXPECT_EQ(ColNames(), "col#4 Col#0 Col#1 ~~#~~ Col#2 Col#3");
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plFirst][TUnitsOfMeasure::umPix].Str, "Four");
    EXPECT_EQ(OI.SearchColsList("COL#2"), 4);
    EXPECT_EQ(OI.SearchColsList("Col#9"), -1);

    // A new column carries its title and, for line numbers, the widest number.
    EXPECT_TRUE(OI.ColsListInsert(1, "extra", "Extra", TFieldType::ftString, 10, TFldCalc::fcGrid));
    EXPECT_EQ(OI.Col(1).StrWids[TRegPlaneNdx::plFirst][TUnitsOfMeasure::umTxt].Str, "Extra");
    EXPECT_EQ(OI.Col(1).ColNdx, -1);
    // The line-number column is removed and added back at index 0 after Digits changes. Its
    // middle-plane text is the widest number, here "200" for 3 digits.
    OI.AddDelLineNumberCol(false, -1, false);
    OI.Digits = 3;
    OI.AddDelLineNumberCol(true, 0, false);
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plFirst][TUnitsOfMeasure::umPix].Str, "#");
    EXPECT_EQ(OI.Col(0).StrWids[TRegPlaneNdx::plMiddle][TUnitsOfMeasure::umTxt].Str, "200");

    PS.LineNumbersOn = false;
    // With line numbers switched off, a full reset drops the line-number column.
    OI.ResetColsList(true);
    EXPECT_EQ(OI.SearchColsList("~~#~~"), -1);
}

TEST_F(AdapterTest, ColumnPlanesAndTheirRange) {
    // The grid has four columns and one fixed column, so index 0 is plFirst and index 3 is
    // plMiddle. Any index outside 0..3, including -1, throws an internal error naming that range.
    auto sg = Grid(4, 3, 1);
    EXPECT_EQ(Define(sg.get()), "");
    EXPECT_EQ(OI.CnvtColNdxToXPlaneNdx(0), TRegPlaneNdx::plFirst);
    EXPECT_EQ(OI.CnvtColNdxToXPlaneNdx(3), TRegPlaneNdx::plMiddle);
    try {
        OI.CnvtColNdxToXPlaneNdx(4);
        FAIL() << "no error";
    } catch (const eTrxIntError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Internal Error: [CnvtColNdxToXPlaneNdx] **\rColNdx:4 is out of range 0..3");
    }
    EXPECT_THROW(OI.CnvtColNdxToXPlaneNdx(-1), eTrxIntError);
}

TEST_F(AdapterTest, StringGridExtentIsItsLastNonBlankCell) {
    TStringGrid g(nullptr);
    // The extent is set by the last non-blank cell. Cell (3, 0) gives 4 columns and 1 row, and the
    // spaces at (1, 2) are ignored.
    g.SetCells(3, 0, "x");
    g.SetCells(1, 2, "   "); // blanks do not count
    int rows = -1, cols = -1;
    TObjInfo::GetGridDim(&g, rows, cols);
    EXPECT_EQ(cols, 4);
    EXPECT_EQ(rows, 1);
    g.SetCells(0, 4, "y");
    TObjInfo::GetGridDim(&g, rows, cols);
    EXPECT_EQ(cols, 4);
    EXPECT_EQ(rows, 5);

    TStringGrid blank(nullptr);
    blank.SetName("sgBlank");
    // Define accepts an empty grid with 0 rows and 0 columns. The error comes only when CalcRows
    // is called.
    EXPECT_EQ(Define(&blank), "");
    EXPECT_EQ(OI.Rows, 0);
    EXPECT_EQ(OI.Cols, 0);
    try {
        OI.CalcRows();
        FAIL() << "no error";
    } catch (const ETrxSUError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Setup Error: sgBlank is empty and TrxTabrix1 has nothing to print.");
    }
}

TEST_F(AdapterTest, RowCountsAndTheWidestLineNumber) {
    auto table = Table(Database(PeopleSql), "people");
    EXPECT_EQ(Define(table.get()), "");
    // Without counting, Rows and Digits come from RcdEstimate: an estimate of 5 gives Rows 9 and 1
    // digit, and an estimate of 100000 gives 6 digits.
    RS.CountNumRcds = false;
    RS.RcdEstimate = 5;
    OI.CalcRows();
    EXPECT_EQ(OI.Rows, 9);
    EXPECT_EQ(OI.Digits, 1);
    RS.RcdEstimate = 100000;
    OI.CalcRows();
    EXPECT_EQ(OI.Digits, 6);
    // The widest line number is a 2 followed by Digits - 1 zeros. Formatted adds thousands
    // separators, and true asks for the title "#".
    EXPECT_EQ(OI.GetMaxLineNumStr(false), "200000");
    OI.Formatted = true;
    EXPECT_EQ(OI.GetMaxLineNumStr(false), "200,000");
    EXPECT_EQ(OI.GetMaxLineNumStr(true), "#");
    // Counting replaces the estimate with the table's real count, giving Rows 3.
    RS.CountNumRcds = true;
    OI.CalcRows();
    EXPECT_EQ(OI.Rows, 3);
    OI.Digits = 0; // never fewer than one digit
    EXPECT_EQ(OI.GetMaxLineNumStr(false), "2");
    // Twelve digits still give ten digits of text, "2,000,000,000".
    OI.Digits = 12;
    EXPECT_EQ(OI.GetMaxLineNumStr(false), "2,000,000,000");

    // An empty table counted has nothing to print.
    SqliteFile empty(dir.File("empty.db"), "CREATE TABLE t(a INTEGER);");
    auto none = Table(dir.File("empty.db"), "t", "tblEmpty");
    EXPECT_EQ(Define(none.get()), "");
    try {
        OI.CalcRows();
        FAIL() << "no error";
    } catch (const ETrxSUError& e) {
        EXPECT_EQ(e.Message, "Tabrix! Setup Error: tblEmpty is empty and TrxTabrix1 has nothing to print.");
    }
}

TEST_F(AdapterTest, LineNumberTexts) {
    // Separators appear only once Formatted is set. FormatTxtLineNum pads on the left to the given
    // width but never cuts a wider number.
    EXPECT_EQ(OI.FormatLineNum(1234567), "1234567");
    OI.Formatted = true;
    EXPECT_EQ(OI.FormatLineNum(1234567), "1,234,567");
    EXPECT_EQ(OI.FormatLineNum(12), "12");
    EXPECT_EQ(TObjInfo::FormatTxtLineNum(42, 5), "   42");
    EXPECT_EQ(TObjInfo::FormatTxtLineNum(123456, 3), "123456");
}

} // namespace
} // namespace trx::test
