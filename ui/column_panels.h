// The options dialog's panels as the view of the column scan and placement,
// and the routines of the object adapter that the dialog calls with them.
#pragma once

#include "engine/columns_view.h"

namespace trx {

class TObjInfo;
class TPanel;
class TTimer;

// Shows the pages across on the dialog's pages-across panel; the dialog that
// holds the panels owns the scan's progress window.
class TColumnPanels : public TColumnsView {
public:
    // Either panel may be nullptr.
    TColumnPanels(TPanel* PagesAcrossPanel, TPanel* MsgPanel) : pagesAcross_(PagesAcrossPanel), msg_(MsgPanel) {}
    TForm* ScanOwner() const override;
    // "1 Page Across", or "N Pages Across", yellow when ToPaper.
    void ShowPagesAcross(int PagesAcross, bool ToPaper) override;

private:
    TPanel* pagesAcross_; // shows the count; may be nullptr
    TPanel* msg_; // the status panel, the owner's other way in; may be nullptr
};

// The full column scan (TObjInfo::CalcColWids) under the dialog: only the
// pages-across panel is used; the status panel finds the owner when there is
// none, the timer is not used.
void CalcColWids(TObjInfo& ObjInfo, TPanel* MsgPanel, TPanel* PagesAcrossPanel, TTimer* Timer);
// TObjInfo::CalcColPosns and ResizeColWids, showing the pages across on the
// panel (may be nullptr).
void CalcColPosns(TObjInfo& ObjInfo, TPanel* PagesAcrossPanel);
void ResizeColWids(TObjInfo& ObjInfo, TPanel* PagesAcrossPanel);

} // namespace trx
