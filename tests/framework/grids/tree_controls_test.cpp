// Tree views, outlines and decision grids.
#include <gtest/gtest.h>

#include "framework/grids/decision_grid.h"
#include "framework/grids/outline.h"
#include "framework/grids/tree_view.h"
#include "tabrix_config.h"

using namespace trx;

namespace {

// Items().Add(a, "b") puts b after a at a's level, while AddChild appends a last child, so the
// expected order "a a1 a11 a2 b" is depth first with each parent before its children. Level counts
// from 0 at the root, so a11 is 2. Index counts among siblings, so a2 is 1 under a. AbsoluteIndex
// counts in that whole order, so b is 4.
TEST(TreeView, NodesAreNumberedParentBeforeChildren) {
    TTreeView tv(nullptr);
    TTreeNode* a = tv.Items().Add(nullptr, "a");
    TTreeNode* b = tv.Items().Add(a, "b");
    TTreeNode* a1 = tv.Items().AddChild(a, "a1");
    TTreeNode* a11 = tv.Items().AddChild(a1, "a11");
    TTreeNode* a2 = tv.Items().AddChild(a, "a2");
    ASSERT_EQ(tv.Items().Count(), 5);
    std::string order;
    for (int i = 0; i < tv.Items().Count(); ++i) order += tv.Items().Item(i)->Text + " ";
    EXPECT_EQ(order, "a a1 a11 a2 b ");
    EXPECT_EQ(a11->Level(), 2);
    EXPECT_EQ(a2->Index(), 1);
    EXPECT_EQ(b->AbsoluteIndex(), 4);
    EXPECT_EQ(a11->GetNext(), a2);
    EXPECT_EQ(b->GetNext(), nullptr);
    // With five nodes the valid indices are 0 to 4, so index 5 must throw rather than return null.
    EXPECT_THROW(tv.Items().Item(5), EListError);

    int changes = 0;
    // OnChange must fire exactly once for one SetSelected call.
    tv.OnChange = [&](TObject*) { ++changes; };
    tv.SetSelected(a11);
    EXPECT_TRUE(a11->Selected());
    EXPECT_EQ(changes, 1);
    // Deleting a branch takes the selection out of it.
    tv.Items().Delete(a1);
    // Deleting a1 takes its child a11 with it, so the count drops from 5 to 3.
    EXPECT_EQ(tv.Items().Count(), 3);
    EXPECT_EQ(tv.Selected(), nullptr);
    EXPECT_FALSE(tv.Items().Contains(a1));
    EXPECT_TRUE(tv.Items().Contains(a2));

    TTreeView other(nullptr);
    // A node that belongs to another view cannot become this view's selection.
    EXPECT_THROW(other.SetSelected(a2), EInvalidOperation);
}

// Leading tabs set the level, starting at 1 for no tab, and ItemText strips them. Items are
// numbered from 1 to ItemCount, and 0 stands for no selection. So item 0 and item 4 of three both
// throw, and clearing the lines resets the selection to 0.
TEST(Outline, ItemsLevelsAndSelection) {
    TOutline ol(nullptr);
    ol.Lines().Add("Top");
    ol.Lines().Add("\tChild");
    ol.Lines().Add("\t\tGrandchild");
    EXPECT_EQ(ol.ItemCount(), 3);
    EXPECT_EQ(ol.ItemText(2), "Child");
    EXPECT_EQ(ol.ItemLevel(3), 3);
    EXPECT_EQ(ol.SelectedItem(), 0);
    ol.SetSelectedItem(2);
    EXPECT_EQ(ol.SelectedItem(), 2);
    EXPECT_THROW(ol.SetSelectedItem(4), EOutlineError);
    EXPECT_THROW(ol.ItemText(0), EOutlineError);
    ol.Lines().Clear();
    EXPECT_EQ(ol.SelectedItem(), 0);
}

#if TRX_USE_DEC_GRID
TEST(DecisionGrid, CellsFromTheDataOriginWithHeadersBelowZero) {
    TDecisionGrid dg(nullptr);
    // Two row-header columns, one column-header row, three value columns and four value rows.
    // Columns are the label column plus 2 plus 3, which is 6. Rows are 1 plus 4, which is 5.
    dg.SetDimensions(2, 1, 3, 4);
    EXPECT_EQ(dg.ColCount(), 6); // label column, two row headers, three values
    EXPECT_EQ(dg.FixedCols(), 3);
    EXPECT_EQ(dg.RowCount(), 5);
    EXPECT_EQ(dg.FixedRows(), 1);
    // Coordinates count from the first value cell, so negative columns are the row headers and row
    // -1 is the header row.
    dg.SetCells(-2, -1, "Region");
    dg.SetCells(-1, 3, "North");
    dg.SetCells(2, 3, "42");
    EXPECT_EQ(dg.Cells(-2, -1), "Region");
    EXPECT_EQ(dg.Cells(-1, 3), "North");
    EXPECT_EQ(dg.Cells(2, 3), "42");
    EXPECT_EQ(dg.Cells(0, 0), "");
    EXPECT_EQ(dg.Cells(-3, 0), ""); // the label column holds no cell
    // Reading past the three value columns gives an empty string, but writing there throws.
    EXPECT_EQ(dg.Cells(3, 0), "");
    EXPECT_EQ(dg.Cells(0, -2), "");
    EXPECT_THROW(dg.SetCells(3, 0, "x"), EInvalidOperation);
    // Negative counts count as none: only the label column remains, and there are no rows.
    dg.SetDimensions(-1, -1, 0, 0);
    EXPECT_EQ(dg.ColCount(), 1);
    EXPECT_EQ(dg.RowCount(), 0);
}
#endif

} // namespace
