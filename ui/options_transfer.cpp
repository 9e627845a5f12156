// Settings to the options dialog's controls and back, the combo, number and
// path conversions, and the handlers that only mark the settings modified
// or store one value.
#include <algorithm>
#include <string>

#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_setting_table.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_printer_setup.h"
#include "engine/shared_routines.h"
#include "engine/trx_errors.h"
#include "framework/core/date_time.h"
#include "framework/core/file_utils.h"
#include "framework/core/strings.h"
#include "framework/forms/application.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form_layout.h"
#include "ui/options_dialog.h"
#include "ui/password_changes.h"
#include "ui/screen_fields.h"

namespace trx {

namespace {

using M = TfmTBXMain;
using R = TtrxReportSettings;
using TTransfer = std::function<void(M&, R&)>;

// Any text that CnvtStrToInt flags as an error yields 0, not the value it returned alongside the
// flag.
int StrToIntOr0(const std::string& S) {
    bool error = false;
    const int v = CnvtStrToInt(S, error);
    return error ? 0 : v;
}

// The unit-dependent members the controls show: the text member in a text
// quality, else the thousandths; the pixel members are derived, never edited.
TUnitsOfMeasure ScreenUnitsOf(const R& Settings) {
    // FillUnits stores this in ScreenUnits before the per-unit rows fill, so UnitInt and Side read
    // and write the same unit on fill and on store. For example, a text quality makes
    // edPageMarginLeft show PageMargin[umTxt].Left.
    return Settings.OutputQualityIsText() ? TUnitsOfMeasure::umTxt : TUnitsOfMeasure::umThous;
}

// ---- Rows: one control beside one setting of the settings table -----------------
// A row moves the setting's value through the table's own conversion, as the
// text the settings file holds; a text that does not convert stores 0 (or
// the combo's default item), as the dialog always has.
#define TRX_CTL(Member) #Member, &M::Member
// TRX_CTL gives a row the control's name and its member pointer. TRX_FIELD_OF wraps the member
// pointer in FieldOf for the rows that take a TControlOf, such as Item.
#define TRX_FIELD_OF(Member) #Member, FieldOf(&M::Member)

// Indexes the settings table by the field's ordinal, so the TrsfFld values and the rows of
// TrsfFields() must stay in the same order. Bound relies on the same match when it turns a row's
// position back into a TrsfFld.
const TrsfField& Setting(TrsfFld Fld) { return TrsfFields()[Ord(Fld)]; }

// Reads the setting through the table's conversion, using the table row's own default. The memo
// index passed is always rmRptTi.
std::string Get(const R& S, TrsfFld Fld) {
    return Setting(Fld).Field.Get(S, TRptMemoNdx::rmRptTi, Setting(Fld).Default);
}

// Writes through the same conversion as Get. The caller chooses Fallback: Check passes "0", and
// Item passes the combo's default index as text.
void Put(R& S, TrsfFld Fld, const std::string& Text, const std::string& Fallback) {
    Setting(Fld).Field.Set(S, TRptMemoNdx::rmRptTi, Text, Fallback);
}

// A row's control: a field of the dialog's class, or the control a layout
// row names.
template <class C>
using TControlOf = std::function<C*(M&)>;

// The member pointer is bound here, so the control is read from the form passed in at each fill or
// store, not when the static rows are built.
template <class C>
TControlOf<C> FieldOf(C* M::*Field) {
    return [=](M& f) { return f.*Field; };
}

// Looks the control up by name on every call. dynamic_cast yields null for a missing component or
// one of another class, so the layout's Name and Kind must match the dialog's controls.
template <class C>
TControlOf<C> NamedControl(const std::string& Name) {
    return [=](M& f) { return dynamic_cast<C*>(f.FindComponent(Name)); };
}

// The box is checked on fill only when the setting's text is exactly "1". On store, checked gives
// "1" and unchecked gives "0".
TScreenField Check(const std::string& Name, TControlOf<TCheckBox> Box, TrsfFld Fld) {
    return {Name,
            [=](M& f, R& s) { Box(f)->SetChecked(Get(s, Fld) == "1"); },
            [=](M& f, R& s) { Put(s, Fld, Box(f)->Checked() ? "1" : "0", "0"); },
            {Fld}};
}

// A text, or with Fallback "0" an integer, that the control shows as it is.
template <class C>
TScreenField Text(const std::string& Name, TControlOf<C> Control, TrsfFld Fld, const char* Fallback = "") {
    // With the default Fallback "", a text that fails the table's conversion stores an empty text.
    // Bound passes "0" for integer settings.
    return {Name,
            [=](M& f, R& s) { Control(f)->SetText(Get(s, Fld)); },
            [=](M& f, R& s) { Put(s, Fld, Control(f)->Text(), Fallback); },
            {Fld}};
}

// A setting held per unit: the member of the unit the fields were filled in.
TScreenField UnitInt(const char* Name, TEdit* M::*Edit, TrsfFld Txt, TrsfFld Thous) {
    // The unit is chosen at call time from ScreenUnits, so the row fills and stores whichever of
    // its two settings FillUnits selected. Both settings are listed as the row's settings.
    auto key = [=](const M& f) { return f.ScreenUnits == TUnitsOfMeasure::umTxt ? Txt : Thous; };
    return {Name,
            [=](M& f, R& s) { (f.*Edit)->SetText(Get(s, key(f))); },
            [=](M& f, R& s) { Put(s, key(f), (f.*Edit)->Text(), "0"); },
            {Txt, Thous}};
}

// One side of a rectangle held per unit.
TScreenField Side(const char* Name, TEdit* M::*Edit, TUnitsArray<TRect> R::*Field, int TRect::*Member, TrsfFld Txt,
                  TrsfFld Thous) {
    // Reads and writes the rectangle member directly, not through the table's conversion. For
    // example, with umThous, edPageMarginTop shows PageMargin[umThous].Top, and a typed "abc"
    // stores 0 through StrToIntOr0.
    return {Name,
            [=](M& f, R& s) { (f.*Edit)->SetText(IntToStr((s.*Field)[f.ScreenUnits].*Member)); },
            [=](M& f, R& s) { (s.*Field)[f.ScreenUnits].*Member = StrToIntOr0((f.*Edit)->Text()); },
            {Txt, Thous}};
}

// A combo box whose item index is the setting's ordinal.
TScreenField Item(const std::string& Name, TControlOf<TComboBox> Combo, TrsfFld Fld, int Default = 0,
                  bool SelectDefault = false) {
    // A setting text that is not an integer gives index -1, so no item is selected.
    return {Name,
            [=](M& f, R& s) { Combo(f)->SetItemIndex(StrToIntDef(Get(s, Fld), -1)); },
            [=](M& f, R& s) {
                // A text that is not one of the items stores Default. With SelectDefault the combo
                // also selects that item, as cbxSnugfit does with its default 1.
                Put(s, Fld, IntToStr(GetComboItemNdx(Combo(f), Default, SelectDefault)), IntToStr(Default));
            },
            {Fld}};
}

// The row of a control that names its setting in the layout: a check box
// shows a switch; a combo box an ordinal as its item index, any other
// setting as its text; an edit its setting's text, an integer that is no
// number being stored as 0.
TScreenField Bound(const TControlDesc& Control) {
    // Searches the table for the row whose Key equals the layout's setting name. Its position
    // becomes the TrsfFld.
    const auto rows = TrsfFields();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const TrsfField& R) { return Control.Setting == R.Key; });
    // An unknown setting name throws while ScreenFields builds its rows, so that call fails
    // instead of leaving the control unbound.
    if (row == rows.end())
        throw eTrxIntError(std::string(InternalErrorPrefix) + "[ScreenFields] " + Control.Name +
                           " names no setting \"" + Control.Setting + "\"");
    const auto fld = static_cast<TrsfFld>(row - rows.begin());
    // Kind is compared as the class name text. Any kind other than the two named here is handled
    // as an edit.
    if (Control.Kind == "TCheckBox") return Check(Control.Name, NamedControl<TCheckBox>(Control.Name), fld);
    if (Control.Kind == "TComboBox")
        return row->Field.Ordinal ? Item(Control.Name, NamedControl<TComboBox>(Control.Name), fld)
                                  : Text(Control.Name, NamedControl<TComboBox>(Control.Name), fld);
    // For example, an rsftInteger setting bound to an edit holding "x" stores "0", while a text
    // setting would store "".
    const bool integer = row->Typ == TrsfFldTyp::rsftInteger;
    return Text(Control.Name, NamedControl<TEdit>(Control.Name), fld, integer ? "0" : "");
}

// A combo box of named values that also takes a value typed as it is.
TScreenField Value(const char* Name, TComboBox* M::*Combo, TrsfFld Fld, std::span<const TChoice> Choices) {
    // Fill selects the item whose choice value matches, or else shows the value as it is. Store
    // maps a choice's name back to its value, or else stores the typed text.
    return {Name,
            [=](M& f, R& s) { SetComboFromValue(Get(s, Fld), f.*Combo, Choices); },
            [=](M& f, R& s) { Put(s, Fld, ChoiceValue((f.*Combo)->Text(), Choices), ""); },
            {Fld}};
}

// Clears Store so that SaveScreenFields skips the row. Used where another handler writes the
// setting (cbxOrientation) and for the password and page boxes.
TScreenField FillOnly(TScreenField Row) {
    Row.Store = nullptr;
    return Row;
}

// Clears Fill so that AssignScreenFields skips the row. Used for the derived steps and for
// cbxIfOutputFileExists.
TScreenField StoreOnly(TScreenField Row) {
    Row.Fill = nullptr;
    return Row;
}

// A step between the controls, or a control with a conversion of its own.
TScreenField Step(const char* What, TTransfer Fill, TTransfer Store, std::vector<TrsfFld> Settings = {}) {
    // Settings lists the table fields that the step covers. It may be empty, as it is for the unit
    // step.
    return {What, std::move(Fill), std::move(Store), std::move(Settings)};
}

// ---- Conversions of their own -------------------------------------------------

std::vector<TRadioButton*> PrintWhatRadios(M& f) {
    // Each button's Tag is the TPrintWhat ordinal that FillPrintWhat and StorePrintWhat compare
    // against.
    return {f.rbPrintWhatAll,
            f.rbPrintWhatCurrentPage,
            f.rbPrintWhatCurrentBranchAll,
            f.rbPrintWhatCurrentBranchDown,
            f.rbPrintWhatTestPage,
            f.rbPrintWhatWindowSnapshot,
            f.rbPrintWhatPageRange};
}

// Checks the first button whose Tag equals PrintWhat. If no Tag matches, no button's state is
// changed.
void FillPrintWhat(M& f, R& s) {
    for (TRadioButton* rb : PrintWhatRadios(f))
        if (rb->Tag == static_cast<int>(s.PrintWhat)) {
            rb->SetChecked(true);
            break;
        }
}

// Starts from pwAll, so with no button checked the setting becomes pwAll. Otherwise the first
// checked button's Tag wins.
void StorePrintWhat(M& f, R& s) {
    s.PrintWhat = TPrintWhat::pwAll;
    for (TRadioButton* rb : PrintWhatRadios(f))
        if (rb->Checked()) {
            s.PrintWhat = static_cast<TPrintWhat>(rb->Tag);
            break;
        }
}

// The items are loaded first through the drop-down handler, because SetComboBoxText can select
// only among items already in the list.
void FillOutputQuality(M& f, R& s) {
    f.cbxOutputQualityDropDown(f.cbxOutputQuality);
    // OutputQuality 0 picks the item starting with "A" and 1 the item starting with "I". Any other
    // value passes an empty letter and falls to the default "A".
    const char* letter = s.OutputQuality == 0 ? "A" : s.OutputQuality == 1 ? "I" : "";
    f.SetComboBoxText(f.cbxOutputQuality, letter, "A");
}

// This step sits before the UnitInt and Side rows in ScreenFields, because those rows read
// ScreenUnits as soon as they run.
void FillUnits(M& f, R& s) {
    if (PrintSettings) PrintSettings->SetUnits();
    f.ScreenUnits = ScreenUnitsOf(s);
}

// The record-count rows store only when the object has a data set. Otherwise the settings keep
// their previous values.
bool HasDataSet() { return ObjInfo && ObjInfo->DataSet; }

void StoreRcdEstimate(M& f, R& s) {
    if (!HasDataSet()) return;
    bool error = false;
    const int estimate = CnvtStrToInt(f.edRcdEstimate->Text(), error);
    s.RcdEstimate = error ? 0 : estimate;
    // A failed conversion stores 0 in the setting but leaves Rows alone. A number also sets Rows,
    // but only while the estimate button is checked.
    if (!error && f.rbEstimateNumRcds->Checked()) ObjInfo->Rows = estimate;
}

// Each coordinate is extracted separately from the same text by TPageCursor::ExtractPageNum.
TPoint PageNum(const std::string& Text) {
    bool errX = false;
    bool errY = false;
    TPoint p;
    p.X = TPageCursor::ExtractPageNum(Text, TXyDir::dX, errX);
    p.Y = TPageCursor::ExtractPageNum(Text, TXyDir::dY, errY);
    return p;
}

// A page shown as "Y", or "Y-X" for a page across.
TScreenField PageRange(const char* Name, TEdit* M::*Edit, TPoint R::*Field, TrsfFld Fld) {
    // Fill shows the page through FormatNonZeroPageNum. Store parses both coordinates back from
    // the edit's text.
    return {Name,
            [=](M& f, R& s) { (f.*Edit)->SetText(R::FormatNonZeroPageNum(s.*Field)); },
            [=](M& f, R& s) { s.*Field = PageNum((f.*Edit)->Text()); },
            {Fld}};
}

// Passwords change only through their own prompts.
TScreenField Password(const char* Name, TCheckBox* M::*Box, TrsfFld Fld) {
    // The box shows only whether a password is set, that is, whether the setting's text is
    // non-empty.
    return FillOnly({Name, [=](M& f, R& s) { (f.*Box)->SetChecked(!Get(s, Fld).empty()); }, nullptr, {Fld}});
}

// The page boxes rebuild HiddenTabs when clicked.
TScreenField ShowPage(const char* Name, TCheckBox* M::*Box, const char* Page) {
    // A page's box is checked when its name does not occur in HiddenTabs. For example, a
    // HiddenTabs containing "Titles" unchecks cbShowTitlesPage.
    return FillOnly({Name,
                     [=](M& f, R& s) { (f.*Box)->SetChecked(s.HiddenTabs.find(Page) == std::string::npos); },
                     nullptr,
                     {TrsfFld::rsfHiddenTabs}});
}

// The memo chosen in the editor takes the editor's text, place and look.
void StoreMemo(M& f, R& s) {
    // An EditedMemo of -1, which AssignScreenFields sets, means no memo is in the editor, and
    // nothing is stored.
    const int i = f.EditedMemo;
    if (i < 0 || i >= RptMemoCount) return;
    TRptMemo& memo = s.Memo(static_cast<TRptMemoNdx>(i));
    memo.SetText(f.memRptMemo->Text());
    memo.XPosPer = StrToIntOr0(f.edMemoXPosPer->Text());
    memo.WidPer = StrToIntOr0(f.edMemoWidPer->Text());
    // Center is tested first, then right. If neither is checked, left justification is stored.
    memo.Alignment = f.rbRptMemoCenterJustify->Checked()  ? TAlignment::taCenter
                     : f.rbRptMemoRightJustify->Checked() ? TAlignment::taRightJustify
                                                          : TAlignment::taLeftJustify;
    memo.Visible = f.cbMemoVisible->Checked();
    // Only the margin in the unit the fields were filled in is written. The other unit's margin
    // keeps its value.
    TRect& margin = f.ScreenUnits == TUnitsOfMeasure::umTxt ? memo.MarginTxt : memo.MarginThous;
    margin.Top = StrToIntOr0(f.edMemoSpacesAbove->Text());
    margin.Bottom = StrToIntOr0(f.edMemoSpacesBelow->Text());
}

} // namespace

// Built once on the first call and then shared. The vector's order is the order of fill and store:
// the explicit rows first, then the layout-bound rows, then the derived steps.
const std::vector<TScreenField>& ScreenFields() {
    using F = TrsfFld;
    static const std::vector<TScreenField> rows = [] {
        // The controls with a conversion of their own, and the fill's steps.
        std::vector<TScreenField> r{
            Step("Print What? radios", FillPrintWhat, StorePrintWhat, {F::rsfPrintWhat}),
            Step(
                "cmbSnapshotSize",
                [](M& f, R& s) { f.cmbSnapshotSize->SetText(R::CnvtSnapShotSizeAbrev(s.SnapShotSize)); },
                [](M& f, R& s) { s.SnapShotSize = R::CnvtSnapShotSizeText(f.cmbSnapshotSize->Text()).substr(0, 2); },
                {F::rsfSnapShotSize}),
            Step("cbxOutputQuality", FillOutputQuality,
                 [](M& f, R& s) {
                     // Stores the item index, or 0 when the text is no item, without selecting
                     // anything in the combo.
                     Put(s, F::rsfOutputQuality, IntToStr(GetComboItemNdx(f.cbxOutputQuality, 0, false)), "0");
                 },
                 {F::rsfOutputQuality}),
            // Shown by the dependent rules of the destination.
            StoreOnly(Item(TRX_FIELD_OF(cbxIfOutputFileExists), F::rsfIfOutputFileExists)),
            Step(
                "rbCountNumRcds",
                [](M& f, R& s) {
                    // The two radios mirror one boolean: exactly one of them is checked after the
                    // fill.
                    f.rbCountNumRcds->SetChecked(s.CountNumRcds);
                    f.rbEstimateNumRcds->SetChecked(!s.CountNumRcds);
                },
                [](M& f, R& s) {
                    // Without a data set, the count choice keeps its stored value.
                    if (HasDataSet()) s.CountNumRcds = f.rbCountNumRcds->Checked();
                },
                {F::rsfCountNumRcds}),
            Step("edRcdEstimate", [](M& f, R& s) { f.edRcdEstimate->SetText(IntToStr(s.RcdEstimate)); },
                 StoreRcdEstimate, {F::rsfRcdEstimate}),
            Step("the unit of the fields", FillUnits, nullptr),
            UnitInt(TRX_CTL(edInterPanelGap), F::rsfInterPanelGapTxt, F::rsfInterPanelGapThous),
            PageRange(TRX_CTL(edPageRangeFrom), &R::PageRangeFrom, F::rsfPageRangeFrom),
            PageRange(TRX_CTL(edPageRangeTo), &R::PageRangeTo, F::rsfPageRangeTo),
            Side(TRX_CTL(edPageMarginLeft), &R::PageMargin, &TRect::Left, F::rsfPageMarginTxt, F::rsfPageMarginThous),
            Side(TRX_CTL(edPageMarginTop), &R::PageMargin, &TRect::Top, F::rsfPageMarginTxt, F::rsfPageMarginThous),
            Side(TRX_CTL(edPageMarginRight), &R::PageMargin, &TRect::Right, F::rsfPageMarginTxt, F::rsfPageMarginThous),
            Side(TRX_CTL(edPageMarginBottom), &R::PageMargin, &TRect::Bottom, F::rsfPageMarginTxt,
                 F::rsfPageMarginThous),
            Side(TRX_CTL(edCellMarginLeft), &R::CellMargin, &TRect::Left, F::rsfCellMarginTxt, F::rsfCellMarginThous),
            Side(TRX_CTL(edCellMarginTop), &R::CellMargin, &TRect::Top, F::rsfCellMarginTxt, F::rsfCellMarginThous),
            Side(TRX_CTL(edCellMarginRight), &R::CellMargin, &TRect::Right, F::rsfCellMarginTxt, F::rsfCellMarginThous),
            Side(TRX_CTL(edCellMarginBottom), &R::CellMargin, &TRect::Bottom, F::rsfCellMarginTxt,
                 F::rsfCellMarginThous),
            UnitInt(TRX_CTL(edMaxStringColWid), F::rsfMaxStringColWidTxt, F::rsfMaxStringColWidThous),
            UnitInt(TRX_CTL(edMaxMemoColWid), F::rsfMaxMemoColWidTxt, F::rsfMaxMemoColWidThous),
            // The orientation is stored by its own change handler.
            FillOnly(Item(TRX_FIELD_OF(cbxOrientation), F::rsfOrientation)),
            Item(TRX_FIELD_OF(cbxSnugfit), F::rsfSnugfit, 1, true),
            Value(TRX_CTL(cmbExportFieldDelim), F::rsfExportFieldDelim, ExportDelimChoices),
            Value(TRX_CTL(cmbExportQuote), F::rsfExportQuote, ExportQuoteChoices),
            Password(TRX_CTL(cbRptPW), F::rsfRptPW),
            Password(TRX_CTL(cbRptSetupPW), F::rsfRptSetUpPW),
            Password(TRX_CTL(cbRptOptPW), F::rsfRptOptPW),
            ShowPage(TRX_CTL(cbShowGeneralPage), "General"),
            ShowPage(TRX_CTL(cbShowOutputPage), "Output"),
            ShowPage(TRX_CTL(cbShowStylePage), "Style"),
            ShowPage(TRX_CTL(cbShowTitlesPage), "Titles"),
            ShowPage(TRX_CTL(cbShowSetupPage), "Setup"),
        };
        // The controls that name their setting in the layout.
        for (const TControlDesc& c : OptionsLayout().Controls)
            if (!c.Setting.empty()) r.push_back(Bound(c));
        // What follows from the settings once all are stored: each reads
        // only settings, never a control.
        r.push_back(StoreOnly(Step("the object's line numbers", nullptr, [](M&, R&) { DeriveLineNumberDigits(); })));
        // The push_back order here is the order in which SaveScreenFields runs these steps, so the
        // run's units are derived after the line-number digits.
        r.push_back(StoreOnly(Step("the run's units and line numbers", nullptr, [](M&, R&) { DeriveRunUnits(); })));
        // Comes after the run's units step. Without PrintSettings, this step changes nothing.
        r.push_back(StoreOnly(Step("the pixel measurements", nullptr, [](M&, R& s) {
            if (PrintSettings) s.CalcPixMeasurements(PrintSettings->Units);
        })));
        // Listed as covering the memo settings but store-only. With no memo in the editor, it
        // stores nothing.
        r.push_back(StoreOnly(Step("memo editor", nullptr, StoreMemo,
                                   {F::rsfMemoXPosPer, F::rsfMemoWidPer, F::rsfMemoMarginTxt, F::rsfMemoMarginThous,
                                    F::rsfMemoAlignment, F::rsfMemoVisible})));
        return r;
    }();
    return rows;
}

#undef TRX_CTL
#undef TRX_FIELD_OF

// ---- The two transfers ----------------------------------------------------------

void TfmTBXMain::AssignScreenFields() {
    // The guard clears all three flags on every exit, including the early return without settings
    // and an exception thrown by a row. It clears them rather than restoring their earlier values.
    struct TRestore {
        TfmTBXMain& F;
        ~TRestore() { F.SuppressChkOptions = F.SuppressSetOptions = F.Assigning = false; }
    } restore{*this};
    // Set before any control changes, so the handlers that test Assigning ignore the fill instead
    // of marking the settings modified.
    SuppressChkOptions = SuppressSetOptions = Assigning = true;
    if (!ReportSettings) return;
    TtrxReportSettings& s = *ReportSettings;
    // Rows run in ScreenFields order, so FillUnits sets ScreenUnits before the per-unit rows read
    // it.
    for (const TScreenField& row : ScreenFields())
        if (row.Fill) row.Fill(*this, s);
    lbxStyleOpts->Repaint();
    if (PrintSettings) {
        // The date and time samples are formatted at the current moment, using the format edits
        // that were just filled.
        PrintSettings->TimeText = FormatDateTime(edMemoTimeFormatStr->Text(), Now());
        PrintSettings->DateText = FormatDateTime(edMemoDateFormatStr->Text(), Now());
    }
    SetTabsVisibility(false);
    lbxMemoLocation->SetItemIndex(-1);
    // No memo is selected after a fill, so StoreMemo stores nothing until the user chooses one.
    EditedMemo = -1;
}

void TfmTBXMain::SaveScreenFields() {
    // Unlike the fill's guard, this one restores Assigning to its previous value, so a save called
    // during a fill leaves Assigning set.
    struct TRestore {
        TfmTBXMain& F;
        bool Was;
        ~TRestore() { F.Assigning = Was; }
    } restore{*this, Assigning};
    // Handlers fired by a row's side effects, such as SetItemIndex on a combo, see Assigning and
    // return.
    Assigning = true;
    if (!ReportSettings) return;
    // Rows whose Store is null, the fill-only rows, are skipped.
    for (const TScreenField& row : ScreenFields())
        if (row.Store) row.Store(*this, *ReportSettings);
}

// Letter selects the first item whose upper-cased first character equals it; Letter itself is not
// upper-cased. Default applies only when no item matched, and picks the last item starting with
// its letter, or -1. For example, Letter "I" among "ASCII LineDraw" and "IBM LineDraw" selects
// index 1.
void TfmTBXMain::SetComboBoxText(TComboBox* Combo, const std::string& Letter, const std::string& Default) {
    const TStrings& items = Combo->Items();
    auto startsWith = [](const std::string& Item, char C) { return !Item.empty() && UpCase(Item[0]) == C; };
    if (Letter.size() == 1)
        for (int i = 0; i < items.Count(); ++i)
            if (startsWith(items[i], Letter[0])) {
                Combo->SetItemIndex(i);
                return;
            }
    int found = -1;
    if (!Default.empty())
        for (int i = 0; i < items.Count(); ++i)
            if (startsWith(items[i], UpCase(Default[0]))) found = i;
    Combo->SetItemIndex(found);
}

// ---- Conversions ------------------------------------------------------------------

int GetComboItemNdx(TComboBox* Combo, int Default, bool SelectDefault) {
    // The text is looked up among the items. For example, cbxSnugfit with a text not in its list
    // returns 1 and, with SelectDefault, also selects item 1.
    const int i = Combo->Items().IndexOf(Combo->Text());
    if (i >= 0) return i;
    if (SelectDefault) Combo->SetItemIndex(Default);
    return Default;
}

void SetComboFromValue(const std::string& Value, TComboBox* Combo, std::span<const TChoice> Choices) {
    // Only the first min(item count, choice count) choices are tried. A value that matches none of
    // them is shown as text.
    const int last = std::min(Combo->Items().Count(), static_cast<int>(Choices.size()));
    for (int i = 0; i < last; ++i)
        if (Choices[static_cast<std::size_t>(i)].Value == Value) {
            Combo->SetItemIndex(i);
            return;
        }
    Combo->SetText(Value);
}

// Names match case-insensitively through CompareText. A text that names no choice is returned as
// it stands.
std::string ChoiceValue(const std::string& Text, std::span<const TChoice> Choices) {
    for (const TChoice& c : Choices)
        if (CompareText(c.Name, Text) == 0) return c.Value;
    return Text;
}

int TrimStrToInt(const std::string& S) { return StrToIntOr0(Trim(S)); }

// A sender that is not an edit counts as unmodified.
bool EditModified(TObject* Sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(Sender);
    return edit && edit->Modified();
}

// Returns the path itself when it fits. Otherwise it keeps the first directory level and replaces
// later levels with "...". Each attempt drops one more level from the front, so the first attempt
// that fits keeps the most trailing directories.
std::string FitPathToWid(const std::string& Path, TCanvas& Canvas, int Width) {
    if (Canvas.TextWidth(Path) <= Width) return Path;
    const std::string dir = ExtractFilePath(Path);
    const std::string name = ExtractFileName(Path);
    std::string prefix = "...";
    int delims = 0;
    // For example, "C:\a\b\c\f.txt" first tries "C:\a\...\c\f.txt" and then "C:\a\...\f.txt".
    // Fewer than two delimiters leave the prefix as "...".
    for (std::size_t i = 0; i < dir.size(); ++i) {
        if (dir[i] != PathDelim) continue;
        ++delims;
        if (delims == 2) {
            // The first directory level stays.
            prefix = dir.substr(0, i + 1) + "...";
        } else if (delims > 2) {
            const std::string attempt = prefix + dir.substr(i) + name;
            // An attempt that fits is used only when it is shorter in characters than the whole
            // path.
            if (Canvas.TextWidth(attempt) <= Width) return attempt.size() < Path.size() ? attempt : Path;
        }
    }
    // When no attempt fits, this shortest form is returned without its width being measured.
    const std::string last = prefix + PathDelim + name;
    // A short path gains nothing from the dots: it stays whole.
    return last.size() < Path.size() ? last : Path;
}

// ---- Handlers ---------------------------------------------------------------------

void TfmTBXMain::rbPrintWhatAllClick(TObject* Sender) {
    // Returns during a fill, when Assigning is set, so only a user's click changes PrintWhat.
    if (Assigning || !ReportSettings) return;
    ReportSettings->Modified = true;
    // The clicked button's Tag is the TPrintWhat ordinal, as in StorePrintWhat. A sender of
    // another class only marks the settings modified.
    if (auto* rb = dynamic_cast<TRadioButton*>(Sender)) {
        ReportSettings->PrintWhat = static_cast<TPrintWhat>(rb->Tag);
        SetOptions(Sender, false);
        SetupPrinter(false);
    }
}

void TfmTBXMain::cmbSnapshotSizeChange(TObject*) {
    if (!Assigning && ReportSettings) ReportSettings->Modified = true;
}

void TfmTBXMain::edOutputFileNameExit(TObject* Sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(Sender);
    if (!edit || !edit->Modified() || !ReportSettings) return;
    // Clearing the edit's Modified flag means leaving the edit again without typing does nothing.
    edit->SetModified(false);
    ReportSettings->Modified = true;
    ReportSettings->OutputFileName = edOutputFileName->Text();
    SetOptions(Sender, false);
    // The check's result is not used: the file name is already stored whether or not it passes.
    ChkOptions(Sender, false, true);
}

void TfmTBXMain::cbFastPrinterTextClick(TObject* Sender) {
    if (Assigning || !ReportSettings) return;
    // The close question must see the change.
    ReportSettings->Modified = true;
    SetOptions(Sender, false);
    // ShowMsg is true here, so an unscanned report width is reported on the status panel.
    if (ChkOptions(Sender, false, true)) SetupPrinter(true);
}

void TfmTBXMain::cbxIfOutputFileExistsChange(TObject* Sender) {
    if (Assigning || !ReportSettings) return;
    // The settings are marked modified whatever the check returns.
    ChkOptions(Sender, false, true);
    ReportSettings->Modified = true;
}

void TfmTBXMain::cbxReportAlignmentExit(TObject* Sender) {
    // Unlike the other handlers, this one passes false as the check's last argument.
    if (!Assigning) ChkOptions(Sender, false, false);
}

void TfmTBXMain::cbxReportAlignmentChange(TObject*) {
    if (!Assigning && ReportSettings) ReportSettings->Modified = true;
}

void TfmTBXMain::cbCloseWinAfterPrintingClick(TObject* Sender) {
    if (Assigning || !ReportSettings) return;
    ReportSettings->Modified = true;
    ChkOptions(Sender, false, true);
}

void TfmTBXMain::cbDisplayReportOptionsWinClick(TObject*) {
    if (!Assigning && ReportSettings) ReportSettings->Modified = true;
}

void TfmTBXMain::cbAllowFastPrinterTextClick(TObject* Sender) {
    if (Assigning || !ReportSettings) return;
    // A failed check leaves the settings unmodified and the options not derived.
    if (!ChkOptions(Sender, false, true)) return;
    ReportSettings->Modified = true;
    SetOptions(Sender, false);
}

// This handler does not test Assigning, so it checks on every exit.
void TfmTBXMain::cmbExportFieldDelimExit(TObject* Sender) { ChkOptions(Sender, false, true); }

void TfmTBXMain::cbPreviewFirstClick(TObject*) {
    if (Assigning || !ReportSettings) return;
    ReportSettings->Modified = true;
    // The setting follows the box at once, without waiting for SaveScreenFields.
    ReportSettings->PreviewFirst = cbPreviewFirst->Checked();
}

void TfmTBXMain::edStylesLocatorChange(TObject*) {}

void TfmTBXMain::cbMarkModifiedClick(TObject*) {
    if (!Assigning && ReportSettings) ReportSettings->Modified = true;
}

// The password rows are fill-only, so the clicks go to the shared prompt handler with the kind of
// password and the Assigning flag.
void TfmTBXMain::cbRptPWClick(TObject*) { PasswordCheckBoxClick(cbRptPW, TPasswordKind::pkReport, Assigning); }

void TfmTBXMain::cbRptOptPWClick(TObject*) {
    PasswordCheckBoxClick(cbRptOptPW, TPasswordKind::pkReportOptions, Assigning);
}

void TfmTBXMain::cbRptSetupPWClick(TObject*) {
    PasswordCheckBoxClick(cbRptSetupPW, TPasswordKind::pkSetupPage, Assigning);
}

void TfmTBXMain::cbSettingsReadOnlyClick(TObject*) {
    // SettingsReadOnlyClick receives a callback that derives the options for the sender it passes
    // in.
    SettingsReadOnlyClick(cbSettingsReadOnly, Assigning, paMsg, Timer1,
                          [this](TObject* Sender) { SetOptions(Sender, false); });
}

} // namespace trx
