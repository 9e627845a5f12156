/*
 * Adapts the options dialog's two panels to the view that the object adapter's column routines
 * report to. The pages-across panel shows the page count, and the owning form is found from
 * whichever panel is present. Each of the three free routines wraps the panels in a short-lived
 * TColumnPanels and hands it to the matching TObjInfo routine, so the view lives only for that one
 * call.
 */
#include "ui/column_panels.h"

#include "engine/obj_info.h"
#include "framework/core/format.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"

namespace trx {

TForm* TColumnPanels::ScanOwner() const {
    // The pages-across panel is tried first and the status panel only when it is missing; with
    // neither panel there is no owner and nullptr is returned.
    TControl* onDialog = pagesAcross_ ? static_cast<TControl*>(pagesAcross_) : msg_;
    return onDialog ? dynamic_cast<TForm*>(GetParentForm(onDialog)) : nullptr;
}

void TColumnPanels::ShowPagesAcross(int PagesAcross, bool ToPaper) {
    // With no panel there is nothing to show, so the count is dropped silently.
    if (!pagesAcross_) return;
    if (PagesAcross == 1) {
        pagesAcross_->SetCaption("1 Page Across");
        pagesAcross_->SetColor(clBtnFace);
    } else {
        pagesAcross_->SetCaption(Format("%d Pages Across", {PagesAcross}));
        // One page is always shown on the plain face colour; a count above one turns yellow only
        // when it goes to paper.
        pagesAcross_->SetColor(ToPaper ? clYellow : clBtnFace);
    }
}

// The timer argument is ignored; only the panels reach the scan.
void CalcColWids(TObjInfo& ObjInfo, TPanel* MsgPanel, TPanel* PagesAcrossPanel, TTimer* /*Timer*/) {
    TColumnPanels view(PagesAcrossPanel, MsgPanel);
    ObjInfo.CalcColWids(&view);
}

void CalcColPosns(TObjInfo& ObjInfo, TPanel* PagesAcrossPanel) {
    TColumnPanels view(PagesAcrossPanel, nullptr);
    ObjInfo.CalcColPosns(&view);
}

void ResizeColWids(TObjInfo& ObjInfo, TPanel* PagesAcrossPanel) {
    TColumnPanels view(PagesAcrossPanel, nullptr);
    ObjInfo.ResizeColWids(&view);
}

} // namespace trx
