// The dialog's pages-across panel as the column placement shows on it, and
// the form that owns the scan's progress.
#include <gtest/gtest.h>

#include <string>

#include "framework/forms/application.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "ui/column_panels.h"

namespace trx {
namespace {

TEST(ColumnPanels, PagesAcrossCaptionAndColour) {
    struct Case {
        int PagesAcross;
        bool ToPaper;
        const char* Caption;
        TColor Color;
    };
    // More than one page across is a warning only on paper or in a file: the
    // preview shows them all.
    const Case cases[] = {{1, false, "1 Page Across", clBtnFace},
                          {1, true, "1 Page Across", clBtnFace},
                          {3, false, "3 Pages Across", clBtnFace},
                          {3, true, "3 Pages Across", clYellow}};
    TPanel panel(nullptr);
    for (const Case& c : cases) {
        TColumnPanels(&panel, nullptr).ShowPagesAcross(c.PagesAcross, c.ToPaper);
        EXPECT_EQ(panel.Caption(), c.Caption) << c.PagesAcross << " " << c.ToPaper;
        EXPECT_EQ(panel.Color(), c.Color) << c.PagesAcross << " " << c.ToPaper;
    }
    // Without a panel there is nothing to show.
    TColumnPanels(nullptr, nullptr).ShowPagesAcross(2, true);
}

TEST(ColumnPanels, TheDialogHoldingEitherPanelOwnsTheScan) {
    ResetApplication();
    auto* dialog = NewForm<TForm>(Application());
    auto* pagesAcross = new TPanel(dialog);
    pagesAcross->SetParent(dialog);
    auto* msg = new TPanel(dialog);
    msg->SetParent(dialog);
    EXPECT_EQ(TColumnPanels(pagesAcross, nullptr).ScanOwner(), dialog);
    EXPECT_EQ(TColumnPanels(nullptr, msg).ScanOwner(), dialog);
    EXPECT_EQ(TColumnPanels(nullptr, nullptr).ScanOwner(), nullptr);
    ResetApplication();
}

} // namespace
} // namespace trx
