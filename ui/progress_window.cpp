/*
 * Runs the single progress window and the TWindowProgress adapter that long operations report
 * through. Activate creates or reuses the window in fmProgress, resets it and disables the
 * caller's form. Update feeds counts to UpdateProgressBar, which repaints and runs the message
 * loop at a throttled rate, so Escape and Ctrl+Pause can reach FormKeyDown. Cancel switches the
 * window to a modal suspended state, whose Resume and Abort buttons answer through UserChoice;
 * Abort also marks the run status aborted. Close enables the owner again, can show the outcome
 * modally, and always frees the window. Because FormCloseQuery accepts a close only when CanClose
 * is set, every close path sets CanClose first.
 */
#include "ui/progress_window.h"

#include <cstdlib>

#include "engine/form_sizes.h"
#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_settings.h"
#include "framework/core/clock.h"
#include "framework/core/compiler_warnings.h"
#include "framework/core/format.h"
#include "framework/core/math_util.h"
#include "framework/forms/application.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form_layout.h"
#include "framework/forms/standard_controls.h"

namespace trx {

// Shared by the adapter and the handlers; the destructor clears it, so it never names a freed
// window.
TfmProgress* fmProgress = nullptr;

namespace {

constexpr int64_t ThrottleMs = 500;
// Values of UserChoice that tell bbCancelClick which button ended its modal run.
constexpr int32_t ChoiceAbort = 3;
constexpr int32_t ChoiceResume = 5;

} // namespace

// Built once, on the first call, as a function-local static, and shared by every window. The bar
// panel sits inside the track with Align alLeft, so its Width alone sets the filled share. Ok and
// Cancel take the same spot, so only one of them may be visible at a time.
const TFormDesc& ProgressLayout() {
    static const TFormDesc d{
        .Name = "fmProgress",
        .Caption = "Processing...",
        .ClientWidth = 385,
        .ClientHeight = 215,
        .Props = {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"KeyPreview", "True"}},
        .Events = {{"OnCreate", "FormCreate"},
                   {"OnShow", "FormShow"},
                   {"OnCloseQuery", "FormCloseQuery"},
                   {"OnKeyDown", "FormKeyDown"}},
        .Controls = {
            {.Kind = "TLabel",
             .Name = "lbOutputDestination",
             .Height = 36,
             .Props = {{"Align", "alTop"}, {"Alignment", "taCenter"}, {"AutoSize", "False"}, {"WordWrap", "True"}}},
            {.Kind = "TLabel",
             .Name = "lbPageNum",
             .Left = 8,
             .Top = 48,
             .Width = 369,
             .Height = 16,
             .Props = {{"Alignment", "taCenter"}, {"AutoSize", "False"}}},
            {.Kind = "TPanel",
             .Name = "paProgressBackground",
             .Left = 47,
             .Top = 72,
             .Width = 291,
             .Height = 25,
             .Props = {{"BevelOuter", "bvLowered"}, {"Font.Style", "[fsBold]"}}},
            {.Kind = "TPanel",
             .Name = "paProgressBar",
             .Parent = "paProgressBackground",
             .Width = 0,
             .Props = {{"Align", "alLeft"}, {"BevelOuter", "bvNone"}, {"Color", "8454016"}}},
            {.Kind = "TBitBtn",
             .Name = "bbOk",
             .Left = 155,
             .Top = 120,
             .Width = 75,
             .Height = 25,
             .Caption = "&Ok",
             .Props = {{"Visible", "False"}},
             .Events = {{"OnClick", "bbOkClick"}}},
            {.Kind = "TBitBtn",
             .Name = "bbCancel",
             .Left = 155,
             .Top = 120,
             .Width = 75,
             .Height = 25,
             .Caption = "&Cancel",
             .Props = {{"Visible", "False"}},
             .Events = {{"OnClick", "bbCancelClick"}}},
            {.Kind = "TBitBtn",
             .Name = "bbResumeOper",
             .Left = 32,
             .Top = 120,
             .Width = 153,
             .Height = 25,
             .Caption = "&Resume Print Job",
             .Props = {{"Visible", "False"}, {"Enabled", "False"}},
             .Events = {{"OnClick", "bbResumeOperClick"}}},
            {.Kind = "TBitBtn",
             .Name = "bbAbortOper",
             .Left = 200,
             .Top = 120,
             .Width = 153,
             .Height = 25,
             .Caption = "&Abort Print Job",
             .Props = {{"Visible", "False"}, {"Enabled", "False"}},
             .Events = {{"OnClick", "bbAbortOperClick"}}},
            {.Kind = "TPanel",
             .Name = "paStatusBar",
             .Height = 25,
             .Caption = "Processing...Please Wait!",
             .Props = {{"Align", "alBottom"}, {"BevelOuter", "bvLowered"}, {"Font.Style", "[fsBold]"}}},
        }};
    return d;
}

namespace {

// Without PrintSettings the operation reads as opSample, which GetOperMsg has no case for, so its
// word becomes "?".
TOper CurrentOper() { return PrintSettings ? PrintSettings->Oper : TOper::opSample; }
TOperStatus CurrentStatus() { return PrintSettings ? PrintSettings->OperStatus : TOperStatus::osInActive; }

// Used for the outcome line: white text on green for success or red for failure.
void ShowStatus(TPanel* Panel, TColor Color, const std::string& Text) {
    Panel->SetColor(Color);
    Panel->Font().SetColor(clWhite);
    Panel->SetCaption(Text);
}

} // namespace

// Each event name given in ProgressLayout is bound here to the member of the same name.
TfmProgress::TfmProgress(TComponent* AOwner) : TForm(AOwner) {
    BuildForm(*this, ProgressLayout(),
              THandlerTable()
                  .Add("FormCreate", this, &TfmProgress::FormCreate)
                  .Add("FormShow", this, &TfmProgress::FormShow)
                  .Add("FormCloseQuery", this, &TfmProgress::FormCloseQuery)
                  .Add("FormKeyDown", this, &TfmProgress::FormKeyDown)
                  .Add("bbCancelClick", this, &TfmProgress::bbCancelClick)
                  .Add("bbResumeOperClick", this, &TfmProgress::bbResumeOperClick)
                  .Add("bbAbortOperClick", this, &TfmProgress::bbAbortOperClick)
                  .Add("bbOkClick", this, &TfmProgress::bbOkClick));
}

TfmProgress::~TfmProgress() {
    if (fmProgress == this) fmProgress = nullptr;
}

// Registering the free notification lets Notification clear ownerForm_ if the form is destroyed
// while this window lives. The old form's registration is removed first. The early return for an
// unchanged value keeps a form from being registered twice.
void TfmProgress::SetOwnerForm(TForm* Value) {
    if (ownerForm_ == Value) return;
    if (ownerForm_) ownerForm_->RemoveFreeNotification(this);
    ownerForm_ = Value;
    if (ownerForm_) ownerForm_->FreeNotification(this);
}

// The base class handles the notification first; only the removal of the owner form matters here.
void TfmProgress::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == ownerForm_) ownerForm_ = nullptr;
}

// ---- Texts ------------------------------------------------------------------

void TfmProgress::SetCountText(const std::string& Text) {
    paProgressBar->SetCaption(Text);
    paProgressBackground->SetCaption(Text);
}

// For example, opPrinting with Done gives "Report", and with osCompleted and WithStatus gives
// "Report Completed Normally".
std::string TfmProgress::GetOperMsg(bool Done, bool WithStatus) const {
    std::string s;
    TRX_GCC_BOGUS_RESTRICT_BEGIN
    switch (CurrentOper()) {
    case TOper::opPrinting: s = Done ? "Report" : "Printing"; break;
    case TOper::opPreview: s = Done ? "Previewed" : "Previewing"; break;
    case TOper::opScanning: s = Done ? "Scanned" : "Scanning"; break;
    case TOper::opExporting: s = Done ? "Export" : "Exporting"; break;
    case TOper::opCalcColWidths: s = Done ? "Calculated Column Widths" : "Calculating Column Widths"; break;
    default: s = "?"; break;
    }
    TRX_GCC_BOGUS_RESTRICT_END
    if (WithStatus) {
        switch (CurrentStatus()) {
        case TOperStatus::osInActive: s += " Inactive"; break;
        case TOperStatus::osActive: s += " Active"; break;
        case TOperStatus::osCompleted: s += " Completed Normally"; break;
        case TOperStatus::osAbort: s += " --Terminated With Error--"; break;
        case TOperStatus::osCancel: s += " User Cancelled"; break;
        }
    }
    return s;
}

// Without ObjInfo, or for IsInvalid, the result falls through to "Records".
std::string TfmProgress::GetRcdUnits() const {
    if (ObjInfo) {
        switch (ObjInfo->ObjType) {
        case TObjType::IsDBGrid:
        case TObjType::IsStringGrid:
        case TObjType::IsDataSet:
        case TObjType::IsTable:
        case TObjType::IsQuery:
        case TObjType::IsDecGrid: return "Rows";
        case TObjType::IsOutline:
        case TObjType::IsTreeView: return "Nodes";
        case TObjType::IsInvalid: break;
        }
    }
    return "Records";
}

void TfmProgress::UpdateTitle(bool Suspended) {
    if (Suspended) {
        paStatusBar->SetColor(clBlack);
        paStatusBar->Font().SetColor(clWhite);
        paStatusBar->SetCaption(" --" + GetOperMsg(false, false) + "-- User Suspended ");
    } else {
        // Restores the colours the suspended state or an outcome left behind, setting each one
        // only when it differs.
        if (paStatusBar->Color() != clBtnFace) paStatusBar->SetColor(clBtnFace);
        if (paStatusBar->Font().Color() != clWindowText) paStatusBar->Font().SetColor(clWindowText);
        paStatusBar->SetCaption(GetOperMsg(false, false) + "...Please Wait!");
    }
}

// Null entries are skipped. Only controls that are TWinControl are enabled or disabled; every
// control is shown or hidden.
void TfmProgress::EnableCtrls(std::initializer_list<TControl*> Controls, bool Enable) {
    for (TControl* c : Controls) {
        if (!c) continue;
        if (dynamic_cast<TWinControl*>(c)) c->SetEnabled(Enable);
        c->SetVisible(Enable);
    }
}

// ---- Handlers ---------------------------------------------------------------

void TfmProgress::FormCreate(TObject*) {
    // The designed size is saved before the window shrinks to 0x0, so that SetWindowVisibility can
    // restore it later. Centring uses the client width: 385 wide and 75 for the button gives Left
    // 155, as in the layout.
    NormalSize = TPoint{Width(), Height()};
    bbOk->SetLeft((ClientWidth() - bbOk->Width()) / 2);
    bbCancel->SetLeft((ClientWidth() - bbCancel->Width()) / 2);
    EnableCtrls({bbOk, bbAbortOper, bbResumeOper}, false);
    lbPageNum->SetCaption("");
    // Starting the clock here makes the first bar update wait a full throttle interval.
    LastTick = GetTickCount();
    SetHeight(0);
    SetWidth(0);
}

void TfmProgress::FormShow(TObject*) {
    // Each showing starts by refusing to close; only the buttons and the Close paths set CanClose
    // again.
    CanClose = false;
    if (PrintSettings && (PrintSettings->Oper == TOper::opPrinting || PrintSettings->Oper == TOper::opExporting))
        lbOutputDestination->SetCaption("Output: " + PrintSettings->DestName);
}

void TfmProgress::FormCloseQuery(TObject*, bool& CanCloseNow) {
    // A refused request, such as the title bar's close box during a run, only beeps.
    CanCloseNow = CanClose;
    if (!CanClose) MessageBeep(0);
}

void TfmProgress::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
    // Ctrl+Pause arrives as the break key on some keyboards.
    const bool ctrlPause = (Key == VK_PAUSE && Shift.Contains(TShiftFlag::ssCtrl)) || Key == VK_CANCEL;
    if (Key != VK_ESCAPE && !ctrlPause) return;
    // Zeroing Key keeps the key from any further handling.
    Key = 0;
    // Suspended or showing the result, the window is modal already and
    // the keys have nothing to suspend.
    if (Modal()) return;
    bbCancel->Click();
}

// Ignored while modal, because the window is already suspended or showing the outcome.
void TfmProgress::bbCancelClick(TObject*) {
    if (Modal()) return;
    EnableCtrls({bbAbortOper, bbResumeOper}, true);
    EnableCtrls({bbCancel}, false);
    UpdateTitle(true);
    // Cleared so that an answer left from an earlier suspension is not read again.
    UserChoice = 0;
    CanClose = true;
    // The window running modelessly is closed first, then shown again modally. ShowModal blocks
    // the operation's loop until Resume or Abort closes it.
    Close();

    // The operation's loop waits inside this modal run for the answer.
    SetWindowVisibility(this, true, TFormBorderStyle::bsDialog, NormalSize);
    ShowModal();
    // After an abort the window stays closed instead of returning to the running state.
    if (UserChoice == ChoiceAbort) {
        CanClose = true;
        Close();
        return;
    }
    // After a resume the window goes back to modeless with the normal title. Running the messages
    // once repaints it before the operation continues.
    UpdateTitle(false);
    Show();
    Application()->ProcessMessages();
}

// Closing here ends the modal run inside bbCancelClick.
void TfmProgress::bbResumeOperClick(TObject*) {
    EnableCtrls({bbAbortOper, bbResumeOper}, false);
    EnableCtrls({bbCancel}, true);
    UpdateTitle(false);
    UserChoice = ChoiceResume;
    CanClose = true;
    Close();
}

void TfmProgress::bbAbortOperClick(TObject*) {
    UserChoice = ChoiceAbort;
    EnableCtrls({bbAbortOper, bbResumeOper}, false);
    EnableCtrls({bbCancel}, true);
    UpdateTitle(false);
    // The long loops poll this status and stop on it.
    if (PrintSettings) PrintSettings->OperStatus = TOperStatus::osAbort;
    CanClose = true;
    Close();
}

void TfmProgress::bbOkClick(TObject*) {
    CanClose = true;
    Close();
}

// ---- Progress -----------------------------------------------------------------

void TfmProgress::UpdateProgressBar(int& Current, int& Total, const TPoint& Page) {
    // The absolute difference is used, so a clock reading earlier than LastTick still counts by
    // its distance.
    if (std::llabs(GetTickCount() - LastTick) <= ThrottleMs) return;
    double ratio = 0;
    if (Total > 0) {
        // The total is doubled at most once per call. For example, Current 150 with Total 100
        // becomes Total 200 and ratio 0.75, and the caller's Total changes too.
        if (Total < Current) Total *= 2;
        ratio = double(Current) / double(Total);
    }
    // For example, a track 291 wide at ratio 0.75 truncates to a bar 218 wide.
    paProgressBar->SetWidth(static_cast<int>(Trunc(paProgressBackground->Width() * ratio)));
    // The page loop of a range counts pages down; everything else rows.
    const std::string units = PrintSettings && PrintSettings->ProgressCountsPages ? "Pages" : GetRcdUnits();
    // This gives text such as "150 Rows ( 75%)".
    SetCountText(Format("%d %s (%3.0f%%)", {Current, units, ratio * 100}));
    // Y comes before X: page Y 3, X 1 reads "Printing: Page 3-1".
    if (Page.Y > 0) lbPageNum->SetCaption(Format(GetOperMsg(false, false) + ": Page %d-%d", {Page.Y, Page.X}));
    Application()->ProcessMessages();
    // The tick is taken after the messages ran, so time spent handling them does not count towards
    // the next interval.
    LastTick = GetTickCount();
}

void TWindowProgress::Update(int& Current, int& Total, const TPoint& Page) {
    if (fmProgress) fmProgress->UpdateProgressBar(Current, Total, Page);
}

void TWindowProgress::Activate(bool Visible, TForm* OwnerForm, const std::string& Title,
                               const std::string& ResumeCaption, const std::string& AbortCaption) {
    if (!fmProgress) {
        // Created on first use; later operations reuse the same window.
        Application()->CreateForm(fmProgress);
    } else if (TForm* previous = fmProgress->OwnerForm()) {
        // A window left from an earlier operation still holds its owner
        // disabled; that owner gets its window back before another is taken.
        previous->SetEnabled(true);
        fmProgress->SetOwnerForm(nullptr);
    }
    TfmProgress& fm = *fmProgress;
    Screen()->SetCursor(crHourGlass);
    fm.paProgressBar->SetWidth(0);
    fm.SetCountText("");
    fm.lbPageNum->SetCaption("");
    if (!Title.empty()) fm.SetCaption(Title);
    fm.UpdateTitle(false);
    fm.bbAbortOper->SetCaption(AbortCaption);
    fm.bbResumeOper->SetCaption(ResumeCaption);
    TfmProgress::EnableCtrls({fm.bbAbortOper, fm.bbResumeOper}, false);
    TfmProgress::EnableCtrls({fm.bbCancel}, true);
    // Without ReportSettings, Visible alone decides; with them, the report's DisplayProgressWindow
    // must allow it as well.
    const bool shown = ReportSettings ? Visible && ReportSettings->DisplayProgressWindow : Visible;
    SetWindowVisibility(&fm, shown, TFormBorderStyle::bsDialog, fm.NormalSize);
    fm.Show();
    // The owner is recorded before it is disabled, so a later Activate or Close can enable it
    // again.
    fm.SetOwnerForm(OwnerForm);
    if (OwnerForm) OwnerForm->SetEnabled(false);
}

void TWindowProgress::Close(bool ShowResult, const std::string& Msg) {
    if (!fmProgress) return;
    // Whatever happens on the way, the window goes.
    struct TFreeWindow {
        ~TFreeWindow() { FreeAndNil(fmProgress); }
    } freeWindow;

    TfmProgress& fm = *fmProgress;
    // The owner is enabled again before any modal outcome is shown, so the caller is usable once
    // OK is pressed.
    if (TForm* owner = fm.OwnerForm()) owner->SetEnabled(true);
    Screen()->SetCursor(crDefault);
    // Set so that FormCloseQuery lets this close through.
    fm.CanClose = true;
    fm.Close();
    if (!ShowResult) return;

    TfmProgress::EnableCtrls({fm.bbOk}, true);
    // Default lets Enter press OK.
    fm.bbOk->Default = true;
    TfmProgress::EnableCtrls({fm.bbCancel}, false);
    fm.bbResumeOper->SetVisible(false);
    fm.bbAbortOper->SetVisible(false);
    fm.lbPageNum->SetCaption(Msg);
    if (PrintSettings) PrintSettings->OutcomeShown = true;

    if (CurrentStatus() == TOperStatus::osCompleted) {
        fm.paProgressBar->SetWidth(fm.paProgressBackground->Width());
        fm.SetCountText(Format("%d %s  (%3.0f%%)", {ObjInfo ? ObjInfo->RcdsDone : 0, fm.GetRcdUnits(), 100.0}));
        const TOper oper = CurrentOper();
        // Success counts when output went to an export file, when the operation is neither
        // printing nor scanning, or when at least one page was output. A print that output 0 pages
        // and did not export gets a red message instead.
        const bool somethingDone = (PrintSettings && PrintSettings->ToExportFile()) ||
                                   (oper != TOper::opPrinting && oper != TOper::opScanning) ||
                                   (PrintSettings && PrintSettings->PagesOutput > 0);
        if (somethingDone)
            ShowStatus(fm.paStatusBar, clGreen, fm.GetOperMsg(true, true));
        else if (PrintSettings && PrintSettings->RunPrintWhat() == TPrintWhat::pwPageRange)
            // A range printed from the preview is this run's, not the
            // stored choice.
            ShowStatus(fm.paStatusBar, clRed, "No pages found for page range");
        else
            ShowStatus(fm.paStatusBar, clRed, "No pages printed");
    } else {
        // A run ended by a failure says which, on the status line.
        std::string text = fm.GetOperMsg(true, true);
        // A reason is added only to an abort that recorded one.
        if (CurrentStatus() == TOperStatus::osAbort && PrintSettings && !PrintSettings->AbortReason.empty())
            text += ": " + PrintSettings->AbortReasonLine();
        ShowStatus(fm.paStatusBar, clRed, text);
    }
    // The result is shown at its designed size, even when the run kept the window invisible.
    SetWindowVisibility(&fm, true, TFormBorderStyle::bsDialog, fm.NormalSize);
    MessageBeep(0);
    fm.ShowModal();
}

} // namespace trx
