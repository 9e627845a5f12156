/*
 * Checks how the options dialog moves report settings between the settings record and its
 * controls: filling the controls, storing them back, and the handlers that write a setting as soon
 * as it changes. A table of rows drives the round-trip tests. Each row has a name, a change to a
 * value a new report lacks, a reader that gives the field as text, and a flag for whether a store
 * overwrites it. The usual order is to set RS(), call Fill, edit controls, call Store, then
 * compare. Other tests match the screen-field table against the layout and the settings table, and
 * check combos, numbers, page ranges, units and the memo editor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/obj_info.h"
#include "engine/rpt_styles.h"
#include "framework/data/mem_dataset.h"
#include "framework/forms/form_layout.h"
#include "framework/forms/user_input.h"
#include "options_dialog_fixture.h"
#include "storage/settings_fields.h"
#include "ui/screen_fields.h"

namespace trx::test {
namespace {

using R = TtrxReportSettings;
using U = TUnitsOfMeasure;

// Renders values as text so that any setting can be compared as a string; a rect prints
// Left,Top,Right,Bottom, so TRect{2,3,4,5} gives "2,3,4,5".
std::string Show(const TRect& r) {
    std::ostringstream s;
    s << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom;
    return s.str();
}
std::string Show(const TPoint& p) { return std::to_string(p.X) + ',' + std::to_string(p.Y); }
// Enums print as their underlying int, and arithmetic types (bool and uint8_t included) go through
// std::to_string, so true reads "1" and a double reads with six decimals. Anything else must
// convert to std::string.
template <class T>
std::string Show(const T& v) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<int>(v));
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(v);
    else
        return std::string(v);
}

// One setting: a value other than a new report's, how it reads, and
// whether a control of the dialog stores it (in a text quality, without a
// dataset to print).
struct TSetting {
    // Used only in failure messages to say which row failed.
    const char* Name;
    // Writes a value that differs from a new report's.
    std::function<void(R&)> Change;
    // Reads the same field back as text, so rows of any type compare alike.
    std::function<std::string(const R&)> Read;
    // When true, a store overwrites the field from its control. When false, a store must leave the
    // field as it is.
    bool Stored = true;
};

// clang-format off
#define TRX_ROW(Name, Field, Value, Stored) \
    TSetting{Name, [](R& s) { s.Field = Value; }, [](const R& s) { return Show(s.Field); }, Stored}
// #Field turns the field name into the row name; values holding commas, such as TPoint{2, 3}, are
// wrapped in parentheses so the macro sees one argument.
#define TRX_SET(Field, Value) TRX_ROW(#Field, Field, Value, true)
// The new value is the negation of whatever the field holds when Change runs, so the result
// depends on the current value and a second call restores it.
#define TRX_FLIP(Field) TRX_ROW(#Field, Field, !s.Field, true)
#define TRX_KEEP(Field, Value) TRX_ROW(#Field, Field, Value, false)
// Indexes the per-unit array and names the row like "InterPanelGap[umTxt]". Only the text member
// is stored; the thousandths member is a KEEP row.
#define TRX_SET_UNIT(Field, Unit, Value) TRX_ROW(#Field "[" #Unit "]", Field[U::Unit], Value, true)
#define TRX_KEEP_UNIT(Field, Unit, Value) TRX_ROW(#Field "[" #Unit "]", Field[U::Unit], Value, false)
// clang-format on

const std::vector<TSetting>& Settings() {
    // Built once and read by position, so tests pair their expected vectors with rows by index.
    static const std::vector<TSetting> rows{
        TRX_SET(PrintWhat, TPrintWhat::pwPageRange),
        TRX_SET(SnapShotSize, "MP"),
        TRX_SET(OutputDest, TOutputDest::odTextFile),
        TRX_SET(MemoDateFormatStr, "dd.mm.yyyy"),
        TRX_SET(MemoTimeFormatStr, "hh:nn"),
        TRX_SET(MemoPageFormatStr, "Seite"),
        TRX_SET(OutputQuality, uint8_t{0}),
        TRX_FLIP(FastPrinterText),
        TRX_FLIP(AllowFastPrinterText),
        TRX_SET(InitPrinterStr, "#27E"),
        TRX_SET(FinishPrinterStr, "#12#12"),
        TRX_FLIP(UseReportViewer),
        TRX_SET(IfOutputFileExists, TIfOutputFileExists::oeAskUser),
        TRX_FLIP(ExportOnlyPrintableChrs),
        TRX_FLIP(ShrinkToPage),
        TRX_FLIP(ExpandToPage),
        TRX_FLIP(DefaultPrinter),
        TRX_SET(PrinterName, "Laser 2"),
        TRX_KEEP(CountNumRcds, false),
        TRX_KEEP(RcdEstimate, 5000),
        TRX_SET(StartingReportLineId, 7),
        TRX_SET(PanelsAcrossPage, 3),
        TRX_SET_UNIT(InterPanelGap, umTxt, 4),
        TRX_KEEP_UNIT(InterPanelGap, umThous, 300),
        TRX_SET(NodeIndentation, 4),
        TRX_SET(HorizLineFreq, 5),
        TRX_SET(VertHtAdjPer, 120),
        TRX_SET(LinesPerpage, 66),
        TRX_SET(TxtCharsPageWid, 132),
        TRX_SET(PageRangeFrom, (TPoint{2, 3})),
        TRX_SET(PageRangeTo, (TPoint{0, 12})),
        TRX_SET(ReportAlignment, TAlignment::taRightJustify),
        TRX_SET(ColTitleAlignment, TAlignment::taLeftJustify),
        TRX_SET_UNIT(PageMargin, umTxt, (TRect{2, 3, 4, 5})),
        TRX_SET_UNIT(CellMargin, umTxt, (TRect{1, 0, 2, 1})),
        TRX_KEEP_UNIT(PageMargin, umThous, (TRect{100, 200, 300, 400})),
        TRX_KEEP_UNIT(CellMargin, umThous, (TRect{10, 20, 30, 40})),
        TRX_SET_UNIT(MaxStringColWid, umTxt, 30),
        TRX_SET_UNIT(MaxMemoColWid, umTxt, 40),
        TRX_KEEP_UNIT(MaxStringColWid, umThous, 2500),
        TRX_KEEP_UNIT(MaxMemoColWid, umThous, 3500),
        TRX_SET(MaxStringLines, 3),
        TRX_SET(MaxMemoLines, 4),
        TRX_SET(MaxRowsToSnugfit, 250),
        TRX_SET(LargestFontSize, 18),
        TRX_SET(SmallestFontSize, 7),
        TRX_KEEP(Orientation, TPrinterOrient::poLandscapeOrient),
        TRX_SET(Snugfit, TSnugfit::osNoRows),
        TRX_SET(TextFontName, "Courier New"),
        TRX_SET(TextFontSize, 9),
        TRX_SET(ReplFontName, "Times"),
        TRX_SET(ReplFontSize, 11),
        TRX_SET(ExportFieldDelim, ";"),
        TRX_SET(ExportQuote, "'"),
        TRX_SET(ExportMaxStrLng, 80),
        TRX_SET(ExportMaxMemoLng, 500),
        TRX_SET(OutputFileName, "/tmp/Sales.TXT"),
        TRX_FLIP(PauseAfterPrinting),
        TRX_FLIP(DisplayProgressWindow),
        TRX_FLIP(DisplayReportOptionsWin),
        TRX_FLIP(CloseWinAfterPrinting),
        TRX_FLIP(ShowHint),
        TRX_FLIP(SettingsReadOnly),
        TRX_FLIP(PreviewFirst),
        TRX_KEEP(RptPW, "a"),
        TRX_KEEP(RptSetUpPW, "b"),
        TRX_KEEP(RptOptPW, "c"),
        TRX_KEEP(HiddenTabs, "Titles"),
        // Settings that neither transfer touches.
        TRX_KEEP(ReportId, "Sales (001.002)"),
        TRX_KEEP(UserName, "ann"),
        TRX_KEEP(DialogTitle, "Sales by Region"),
        TRX_KEEP(StyleName, "Classic"),
        TRX_KEEP(ReportDesc, "Monthly"),
        TRX_KEEP(CreateDate, 45000.25),
        TRX_KEEP(LastSaveDate, 45001.5),
        TRX_KEEP(CreatedAtRuntime, true),
        TRX_KEEP(AppendToFile, true),
        TRX_KEEP(RepeatRowTitles, true),
        TRX_KEEP(PreviewZoomLevel, 150),
        TRX_KEEP(DMPaperSize, 9),
        TRX_KEEP(DMCopies, 2),
        TRX_KEEP(DMDuplex, 1),
        TRX_KEEP(DMCollate, 1),
        TRX_KEEP(TextFontColor, 255),
        TRX_KEEP(TextFontStyle, 8),
        TRX_KEEP(ReplFontColor, 128),
        TRX_KEEP(ReplFontStyle, 4),
        {"RptMemos[PgTi]", [](R& s) { s.Memo(TRptMemoNdx::rmPgTi).SetText("Page title"); },
         [](const R& s) { return s.Memo(TRptMemoNdx::rmPgTi).Text(); }, false},
        {"RptMemos[PgTi].MarginTxt",
         [](R& s) {
             // The memo rows are spelled out because the macros only handle direct field access.
             // Both are unstored: with no memo chosen in the list, a store leaves every memo
             // alone.
             s.Memo(TRptMemoNdx::rmPgTi).MarginTxt = TRect{0, 2, 0, 1};
         },
         [](const R& s) { return Show(s.Memo(TRptMemoNdx::rmPgTi).MarginTxt); }, false},
    };
    return rows;
}

#undef TRX_ROW
#undef TRX_SET
#undef TRX_FLIP
#undef TRX_KEEP
#undef TRX_SET_UNIT
#undef TRX_KEEP_UNIT

// A pick in a combo box as the user makes it.
void Pick(TComboBox* Combo, int Index) {
    Combo->SetItemIndex(Index);
    // OnChange is called directly after setting the index so the dialog's handler runs as it does
    // after a user's pick.
    Combo->OnChange(Combo);
}

class OptionsTransferTest : public OptionsDialogTest {
protected:
    // Copies the controls into the settings; the reverse of Fill.
    void Store() { dlg->SaveScreenFields(); }
    void TypeInto(TWinControl* Control, const std::string& Text) {
        // A combo gets its text set directly, without picking an item. Any other control must be
        // an edit, since it is cast to TCustomEdit unchecked.
        if (auto* combo = dynamic_cast<TComboBox*>(Control))
            combo->SetText(Text);
        else
            static_cast<TCustomEdit*>(Control)->SetText(Text);
    }
};

// ---- Both ways ------------------------------------------------------------------

TEST_F(OptionsTransferTest, EverySettingComesBackAsItWasAfterFillingAndStoring) {
    // Each row is read, changed and read again. Checking that the value moved catches a row whose
    // change matches a new report's value and so would prove nothing.
    std::vector<std::string> expected;
    for (const TSetting& s : Settings()) {
        const std::string before = s.Read(RS());
        s.Change(RS());
        expected.push_back(s.Read(RS()));
        EXPECT_NE(expected.back(), before) << s.Name << " keeps a new report's value";
    }
    // Fill shows every changed value and Store writes the stored ones back. Both kinds must then
    // read as changed: stored rows survive the trip through their controls and kept rows are never
    // touched.
    Fill();
    Store();
    for (std::size_t i = 0; i < Settings().size(); ++i)
        EXPECT_EQ(Settings()[i].Read(RS()), expected[i]) << Settings()[i].Name;
    // The fill must not leave the dialog marked as assigning, or later handlers would ignore
    // changes.
    EXPECT_FALSE(dlg->Assigning);
}

TEST_F(OptionsTransferTest, StoringWritesEveryControlsSettingAndNoOther) {
    // Captured before the fill, so these are the values the controls will show.
    std::vector<std::string> shown;
    for (const TSetting& s : Settings()) shown.push_back(s.Read(RS()));
    Fill();
    std::vector<std::string> changed;
    // The settings are changed behind the dialog's back after the fill. Stored rows must then
    // return to the shown values, proving each has a control; kept rows must keep the change,
    // proving no control writes them.
    for (const TSetting& s : Settings()) {
        s.Change(RS());
        changed.push_back(s.Read(RS()));
    }
    Store();
    for (std::size_t i = 0; i < Settings().size(); ++i)
        EXPECT_EQ(Settings()[i].Read(RS()), Settings()[i].Stored ? shown[i] : changed[i]) << Settings()[i].Name;
}

TEST_F(OptionsTransferTest, TheFillShowsTheSettingsAndCountsAsNoChange) {
    RS().PanelsAcrossPage = 3;
    RS().PageRangeFrom = TPoint{2, 3};
    RS().OutputDest = TOutputDest::odExportFile;
    RS().RptSetUpPW = "x";
    RS().Modified = false;
    dlg->AssignScreenFields();
    EXPECT_EQ(dlg->edPanelsAcrossPage->Text(), "3");
    // A page range shows its Y first, then its X, so TPoint{2, 3} reads "3-2".
    EXPECT_EQ(dlg->edPageRangeFrom->Text(), "3-2");
    EXPECT_EQ(dlg->cbxOutputDest->Text(), "Export Data");
    // A non-empty password checks its box; the empty RptPW leaves its box unchecked.
    EXPECT_TRUE(dlg->cbRptSetupPW->Checked());
    EXPECT_FALSE(dlg->cbRptPW->Checked());
    // After a fill no memo is chosen in the list, which the memo test below relies on.
    EXPECT_EQ(dlg->lbxMemoLocation->ItemIndex(), -1);
    EXPECT_FALSE(dlg->Assigning);
    EXPECT_FALSE(dlg->SuppressSetOptions);
    EXPECT_FALSE(dlg->SuppressChkOptions);
    // Only the quality list's opening counts as a change; the dialog clears
    // the mark after the fill.
    EXPECT_EQ(ui->Calls().size(), 0u);
    // The fill formats the current time with the memo time format. The test assumes the fill and
    // this line fall within the same formatted time.
    EXPECT_EQ(PS().TimeText, FormatDateTime(RS().MemoTimeFormatStr, Now()));
}

TEST_F(OptionsTransferTest, EveryRowNamesAControlOfTheDialogOrAStep) {
    int controls = 0;
    for (const TScreenField& row : ScreenFields()) {
        EXPECT_TRUE(row.Fill || row.Store) << row.Control;
        // A control name with a space marks a step rather than a component, so it is not looked
        // up.
        if (row.Control.find(' ') != std::string::npos) continue; // a step
        EXPECT_NE(dlg->FindComponent(row.Control), nullptr) << row.Control;
        ++controls;
    }
    // The lower bound guards against a table that has lost most of its control rows.
    EXPECT_GE(controls, 70);
}

// A control that names its setting in the layout has one row, for that
// setting: a row written as well would store the control twice.
TEST_F(OptionsTransferTest, EveryControlThatNamesASettingHasOneRowForIt) {
    // Counts bound controls so the final check fails if the layout binds none and the loop proves
    // nothing.
    int bound = 0;
    for (const TControlDesc& c : OptionsLayout().Controls) {
        if (c.Setting.empty()) continue;
        ++bound;
        int rows = 0;
        for (const TScreenField& row : ScreenFields()) {
            if (row.Control != c.Name) continue;
            ++rows;
            // ASSERT stops here before the index below could read past a row with no settings.
            ASSERT_EQ(row.Settings.size(), 1u) << c.Name;
            EXPECT_EQ(TrsfRow(row.Settings[0]).Key, c.Setting) << c.Name;
        }
        EXPECT_EQ(rows, 1) << c.Name;
    }
    EXPECT_GT(bound, 0);
}

// ---- Combo boxes -------------------------------------------------------------------

TEST_F(OptionsTransferTest, EverySettingOfTheTableIsInTheDialogOrKnownNotToBe) {
    using F = TrsfFld;
    // Kept as loaded, stored by other parts of the dialog (the style list,
    // the font buttons, the preview), or never shown.
    const std::set<F> elsewhere{
        F::rsfCreatedAtRuntime, F::rsfComponentDeleted, F::rsfStyleName,     F::rsfAppendToFile,  F::rsfRepeatRowTitles,
        F::rsfPreviewZoomLevel, F::rsfDMPaperSize,      F::rsfDMCopies,      F::rsfDMDuplex,      F::rsfDMCollate,
        F::rsfTextFontStyle,    F::rsfTextFontColor,    F::rsfReplFontStyle, F::rsfReplFontColor, F::rsfCreateDate,
        F::rsfLastSaveDate,     F::rsfReportDesc,       F::rsfMemoFontName,  F::rsfMemoFontSize,  F::rsfMemoFontStyle,
        F::rsfMemoFontColor,
    };
    std::set<F> shown;
    for (const TScreenField& row : ScreenFields()) shown.insert(row.Settings.begin(), row.Settings.end());
    // The index is cast to TrsfFld, so the test needs the enum order to match the order of
    // TrsfFields().
    for (std::size_t i = 0; i < TrsfFields().size(); ++i) {
        const auto fld = static_cast<F>(i);
        const std::string key = TrsfFields()[i].Key;
        // rfind with position 0 is a starts-with test, so every key beginning "so" is skipped.
        if (key.rfind("so", 0) == 0) continue; // the style options: the style list
        EXPECT_NE(shown.count(fld) + elsewhere.count(fld), 0u) << key << " is neither shown nor listed";
        EXPECT_FALSE(shown.count(fld) && elsewhere.count(fld)) << key;
    }
}

TEST_F(OptionsTransferTest, ExportDelimitersAndQuotesByNameOrAsTyped) {
    struct TCase {
        std::string Stored;
        std::string Shown;
        int Item;
    };
    // Tab and comma show by name and select items 0 and 1. Any other value shows as stored with no
    // item selected (-1) and goes back unchanged, "124" included.
    const TCase delims[] = {{"\t", "Tab", 0}, {",", "Comma", 1}, {";", ";", -1}, {"124", "124", -1}};
    for (const TCase& c : delims) {
        SCOPED_TRACE(c.Shown);
        RS().ExportFieldDelim = c.Stored;
        Fill();
        EXPECT_EQ(dlg->cmbExportFieldDelim->Text(), c.Shown);
        EXPECT_EQ(dlg->cmbExportFieldDelim->ItemIndex(), c.Item);
        Store();
        EXPECT_EQ(RS().ExportFieldDelim.str(), c.Stored);
    }
    // A name typed in any case stands for its character; other text is kept, cut to 3.
    const std::pair<std::string, std::string> typed[] = {
        {"tAB", "\t"}, {"COMMA", ","}, {"double quote", "\""}, {"Pipes", "Pip"}};
    // Names match in any case and other text is cut to three characters. The delimiter list has no
    // "double quote", so it stores "dou". The quote list has no tab or comma names, so "tAB" and
    // "COMMA" store "tAB" and "COM".
    for (const auto& [text, stored] : typed) {
        TypeInto(dlg->cmbExportFieldDelim, text);
        TypeInto(dlg->cmbExportQuote, text);
        Store();
        EXPECT_EQ(RS().ExportFieldDelim.str(), text == "double quote" ? "dou" : stored) << text;
        EXPECT_EQ(RS().ExportQuote.str(), text == "tAB" || text == "COMMA" ? text.substr(0, 3) : stored) << text;
    }
}

TEST_F(OptionsTransferTest, AnAutoSizeTextThatIsNoItemStoresAndSelectsTheLimitedOne) {
    Fill();
    // Text that matches no item stores osLimitedRows and rewrites the combo to that item's
    // caption.
    TypeInto(dlg->cbxSnugfit, "Sometimes");
    Store();
    EXPECT_EQ(RS().Snugfit, TSnugfit::osLimitedRows);
    EXPECT_EQ(dlg->cbxSnugfit->Text(), "Limit Rows to AutoSize");
    // Other combos store their default without changing the text.
    TypeInto(dlg->cbxReportAlignment, "Middle");
    Store();
    EXPECT_EQ(RS().ReportAlignment, TAlignment::taLeftJustify);
    EXPECT_EQ(dlg->cbxReportAlignment->Text(), "Middle");
}

TEST_F(OptionsTransferTest, AStoredQualityOutsideTheListSelectsTheFirstItem) {
    // The list has two items. A stored 1 selects item 1; 0, 2, 7 and 255 select item 0 and store
    // 0, so only 0 and 1 survive the round trip.
    for (int stored : {0, 1, 2, 7, 255}) {
        SCOPED_TRACE(stored);
        RS().OutputQuality = static_cast<uint8_t>(stored);
        Fill();
        EXPECT_EQ(dlg->cbxOutputQuality->ItemIndex(), stored == 1 ? 1 : 0);
        EXPECT_EQ(dlg->cbxOutputQuality->Items().Count(), 2);
        Store();
        EXPECT_EQ(RS().OutputQuality, stored == 1 ? 1 : 0);
    }
}

// ---- Numbers and pages ------------------------------------------------------------------

TEST_F(OptionsTransferTest, PageRangesShowAndStoreAcrossAndDown) {
    // An X of 0 shows Y alone; otherwise the text is "Y-X".
    const std::pair<TPoint, std::string> shown[] = {{{0, 3}, "3"}, {{2, 3}, "3-2"}, {{0, 12}, "12"}};
    for (const auto& [page, text] : shown) {
        RS().PageRangeFrom = page;
        Fill();
        EXPECT_EQ(dlg->edPageRangeFrom->Text(), text);
    }
    // Parsing mirrors the display: in "1-3" the first number goes to Y and the second to X, and
    // "12" alone gives X 0, Y 12.
    TypeInto(dlg->edPageRangeFrom, "1-3");
    TypeInto(dlg->edPageRangeTo, "12");
    Store();
    EXPECT_EQ(RS().PageRangeFrom.X, 3);
    EXPECT_EQ(RS().PageRangeFrom.Y, 1);
    EXPECT_EQ(RS().PageRangeTo.X, 0);
    EXPECT_EQ(RS().PageRangeTo.Y, 12);
}

TEST_F(OptionsTransferTest, TextThatIsNoNumberStoresZero) {
    Fill();
    // A word and an empty edit both store 0.
    TypeInto(dlg->edMaxStringLines, "two");
    TypeInto(dlg->edLinesPerPage, "");
    TypeInto(dlg->edPanelsAcrossPage, " 2");
    Store();
    EXPECT_EQ(RS().MaxStringLines, 0);
    EXPECT_EQ(RS().LinesPerpage, 0);
}

TEST_F(OptionsTransferTest, TheLineNumberWidthFollowsTheStartAndTheRows) {
    struct TCase {
        int Start;
        int Rows;
        int Digits;
    };
    // The expected widths match the digit count of the larger of Start and the last number, Start
    // + Rows - 1. For example, 995 + 10 - 1 = 1004 gives 4, 1 + 9 - 1 = 9 gives 1, and with no
    // rows 100 itself gives 3.
    for (const TCase& c : {TCase{1, 1500, 4}, TCase{995, 10, 4}, TCase{1, 9, 1}, TCase{100, 0, 3}}) {
        ObjInfo->Rows = c.Rows;
        RS().StartingReportLineId = c.Start;
        Fill();
        Store();
        EXPECT_EQ(ObjInfo->Digits, c.Digits) << c.Start << " " << c.Rows;
    }
    // A store also copies the line-number style option into PS().LineNumbersOn and the
    // field-format option into ObjInfo->Formatted.
    RptStyles->StyleOpts[TStyleOptNdx::soLineNumbers].Value = true;
    RptStyles->StyleOpts[TStyleOptNdx::soFieldFormat].Value = false;
    Store();
    EXPECT_TRUE(PS().LineNumbersOn);
    EXPECT_FALSE(ObjInfo->Formatted);
}

TEST_F(OptionsTransferTest, RecordCountingIsStoredOnlyForADataSet) {
    RS().CountNumRcds = true;
    RS().RcdEstimate = 100;
    Fill();
    // Without a data set, the checked estimate button and the typed 5000 are ignored, and the
    // count flag, the estimate and the rows all stay as they were.
    dlg->rbEstimateNumRcds->SetChecked(true);
    TypeInto(dlg->edRcdEstimate, "5000");
    ObjInfo->Rows = 42;
    Store();
    EXPECT_TRUE(RS().CountNumRcds);
    EXPECT_EQ(RS().RcdEstimate, 100);
    EXPECT_EQ(ObjInfo->Rows, 42);

    // With a data set, choosing the estimate clears CountNumRcds and stores 5000 into both the
    // estimate and ObjInfo->Rows.
    TMemDataSet data;
    ObjInfo->DataSet = &data;
    Store();
    EXPECT_FALSE(RS().CountNumRcds);
    EXPECT_EQ(RS().RcdEstimate, 5000);
    EXPECT_EQ(ObjInfo->Rows, 5000);
    // Text that is no number stores an estimate of 0, but the rows keep 5000.
    TypeInto(dlg->edRcdEstimate, "lots");
    Store();
    EXPECT_EQ(RS().RcdEstimate, 0);
    EXPECT_EQ(ObjInfo->Rows, 5000);
    // Cleared so ObjInfo holds no pointer to the local data set once it goes out of scope.
    ObjInfo->DataSet = nullptr;
}

// ---- Units --------------------------------------------------------------------------------

TEST_F(OptionsTransferTest, UnitFieldsShowAndStoreTheTextMemberInTextQuality) {
    RS().PageMargin[U::umTxt] = TRect{1, 2, 3, 4};
    RS().PageMargin[U::umThous] = TRect{100, 200, 300, 400};
    RS().InterPanelGap[U::umTxt] = 2;
    Fill();
    // In text quality the edits show the text member: Top of {1,2,3,4} is "2".
    EXPECT_EQ(dlg->edPageMarginTop->Text(), "2");
    EXPECT_EQ(dlg->edInterPanelGap->Text(), "2");
    TypeInto(dlg->edPageMarginTop, "6");
    TypeInto(dlg->edInterPanelGap, "3");
    // The quality changes before the store: the fields stay in their unit.
    RS().PrintWhat = TPrintWhat::pwWindowSnapShot;
    dlg->rbPrintWhatWindowSnapshot->SetChecked(true);
    Store();
    EXPECT_EQ(Show(RS().PageMargin[U::umTxt]), "1,6,3,4");
    EXPECT_EQ(Show(RS().PageMargin[U::umThous]), "100,200,300,400");
    EXPECT_EQ(RS().InterPanelGap[U::umTxt], 3);
}

TEST_F(OptionsTransferTest, AGraphicRunShowsAndStoresThousandthsNeverPixels) {
    RS().PrintWhat = TPrintWhat::pwWindowSnapShot;
    RS().OutputDest = TOutputDest::odPrinter;
    RS().PageMargin[U::umThous] = TRect{100, 200, 300, 400};
    RS().PageMargin[U::umTxt] = TRect{1, 2, 3, 4};
    RS().MaxStringColWid[U::umThous] = 1500;
    RS().InterPanelGap[U::umThous] = 250;
    Fill();
    // A snapshot to the printer runs in pixels, yet the edits show the thousandths members and
    // store back there. The text members stay as loaded.
    EXPECT_EQ(PS().Units.CurUnits, U::umPix);
    EXPECT_EQ(dlg->edPageMarginLeft->Text(), "100");
    EXPECT_EQ(dlg->edMaxStringColWid->Text(), "1500");
    EXPECT_EQ(dlg->edInterPanelGap->Text(), "250");
    Store();
    EXPECT_EQ(Show(RS().PageMargin[U::umThous]), "100,200,300,400");
    EXPECT_EQ(Show(RS().PageMargin[U::umTxt]), "1,2,3,4");
    EXPECT_EQ(RS().MaxStringColWid[U::umThous], 1500);
    EXPECT_EQ(RS().InterPanelGap[U::umThous], 250);
}

// ---- The memo editor --------------------------------------------------------------------------

TEST_F(OptionsTransferTest, TheChosenMemoTakesTheEditorAndNoChoiceLeavesTheMemos) {
    RS().Memo(TRptMemoNdx::rmPgHdr).SetText("old");
    // With no memo chosen after the fill, text typed into the editor is dropped: rmPgHdr keeps
    // "old" and the rest stay empty.
    Fill();
    dlg->memRptMemo->SetText("typed");
    Store();
    EXPECT_EQ(RS().Memo(TRptMemoNdx::rmPgHdr).Text(), "old");
    for (int m = 0; m < RptMemoCount; ++m) {
        if (m != static_cast<int>(TRptMemoNdx::rmPgHdr)) {
            EXPECT_EQ(RS().Memo(static_cast<TRptMemoNdx>(m)).Text(), "") << m;
        }
    }

    // The editor holds the memo the list loaded into it.
    dlg->lbxMemoLocation->SetItemIndex(static_cast<int>(TRptMemoNdx::rmPgHdr));
    // Setting the index alone does not load the editor; the click handler does, and it ties the
    // editor to rmPgHdr.
    dlg->lbxMemoLocationClick(dlg->lbxMemoLocation);
    dlg->memRptMemo->SetText("Line 1\r\nLine 2");
    TypeInto(dlg->edMemoXPosPer, "10");
    TypeInto(dlg->edMemoWidPer, "bad");
    TypeInto(dlg->edMemoSpacesAbove, "2");
    TypeInto(dlg->edMemoSpacesBelow, "1");
    dlg->rbRptMemoRightJustify->SetChecked(true);
    dlg->cbMemoVisible->SetChecked(false);
    Store();
    const TRptMemo& memo = RS().Memo(TRptMemoNdx::rmPgHdr);
    EXPECT_EQ(memo.Text(), "Line 1\r\nLine 2");
    // The text is 14 characters (6 + CR LF + 6), and BufLen counts one more.
    EXPECT_EQ(memo.BufLen, 15);
    EXPECT_EQ(memo.XPosPer, 10);
    // "bad" is no number, so the width stores 0.
    EXPECT_EQ(memo.WidPer, 0);
    EXPECT_EQ(memo.Alignment, TAlignment::taRightJustify);
    EXPECT_FALSE(memo.Visible);
    // Spaces above and below go into the text margin; the thousandths margin stays 0.
    EXPECT_EQ(memo.MarginTxt.Top, 2);
    EXPECT_EQ(memo.MarginTxt.Bottom, 1);
    EXPECT_EQ(memo.MarginThous.Top, 0);
}

// ---- Handlers ---------------------------------------------------------------------------------

TEST_F(OptionsTransferTest, ChangesMarkTheSettingsModifiedButNotWhileFilling) {
    struct TCase {
        const char* What;
        std::function<void(TfmTBXMain&)> Act;
    };
    const TCase cases[] = {
        {"Fast Printer Text", [](TfmTBXMain& f) { f.cbFastPrinterText->SetChecked(!f.cbFastPrinterText->Checked()); }},
        {"Printable Only",
         [](TfmTBXMain& f) { f.cbExportOnlyPrintableChrs->SetChecked(!f.cbExportOnlyPrintableChrs->Checked()); }},
        {"Report Viewer", [](TfmTBXMain& f) { f.cbUseReportViewer->SetChecked(!f.cbUseReportViewer->Checked()); }},
        {"Allow Fast Printer Text",
         [](TfmTBXMain& f) { f.cbAllowFastPrinterText->SetChecked(!f.cbAllowFastPrinterText->Checked()); }},
        {"Pause", [](TfmTBXMain& f) { f.cbPauseAfterPrinting->SetChecked(!f.cbPauseAfterPrinting->Checked()); }},
        {"Progress Window",
         [](TfmTBXMain& f) { f.cbDisplayProgressWindow->SetChecked(!f.cbDisplayProgressWindow->Checked()); }},
        {"Options Window",
         [](TfmTBXMain& f) { f.cbDisplayReportOptionsWin->SetChecked(!f.cbDisplayReportOptionsWin->Checked()); }},
        {"Close Window",
         [](TfmTBXMain& f) { f.cbCloseWinAfterPrinting->SetChecked(!f.cbCloseWinAfterPrinting->Checked()); }},
        {"Preview First", [](TfmTBXMain& f) { f.cbPreviewFirst->SetChecked(!f.cbPreviewFirst->Checked()); }},
        {"Test Page", [](TfmTBXMain& f) { f.rbPrintWhatTestPage->SetChecked(true); }},
        {"Snapshot Size", [](TfmTBXMain& f) { Pick(f.cmbSnapshotSize, 3); }},
        {"Report Alignment", [](TfmTBXMain& f) { Pick(f.cbxReportAlignment, 2); }},
        {"If Exists", [](TfmTBXMain& f) { Pick(f.cbxIfOutputFileExists, 1); }},
    };
    // Each half starts with a Fill, which must leave Modified false for the first check to hold.
    // The same action must not mark the settings while Assigning is set, and must mark them once
    // it is cleared.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Fill();
        dlg->Assigning = true;
        c.Act(*dlg);
        EXPECT_FALSE(RS().Modified) << "while filling";
        dlg->Assigning = false;
        Fill();
        c.Act(*dlg);
        EXPECT_TRUE(RS().Modified);
    }
}

TEST_F(OptionsTransferTest, AChosenPrintWhatAndPreviewFirstAreStoredAtOnce) {
    Fill();
    // The radio button and the preview box write the settings in their handlers, with no Store.
    dlg->rbPrintWhatTestPage->SetChecked(true);
    EXPECT_EQ(RS().PrintWhat, TPrintWhat::pwTestPage);
    dlg->cbPreviewFirst->SetChecked(!RS().PreviewFirst);
    EXPECT_EQ(RS().PreviewFirst, dlg->cbPreviewFirst->Checked());
}

TEST_F(OptionsTransferTest, ATypedFileNameIsTakenWhenTheEditIsLeft) {
    RS().OutputDest = TOutputDest::odTextFile;
    Fill();
    ShowWindow();
    // The name is taken when focus leaves the edit. That marks the settings modified and clears
    // the edit's own Modified flag.
    UserReplaceText(dlg->edOutputFileName, "/tmp/new.txt");
    UserFocus(dlg->cbxOutputDest);
    EXPECT_EQ(RS().OutputFileName, "/tmp/new.txt");
    EXPECT_TRUE(RS().Modified);
    EXPECT_FALSE(dlg->edOutputFileName->Modified());
    // A name set in code is no typed change.
    RS().Modified = false;
    // Text set in code leaves the edit's Modified flag clear, so the exit handler ignores it and
    // the earlier name stays.
    dlg->edOutputFileName->SetText("/tmp/other.txt");
    dlg->edOutputFileNameExit(dlg->edOutputFileName);
    EXPECT_FALSE(RS().Modified);
    EXPECT_EQ(RS().OutputFileName, "/tmp/new.txt");
}

} // namespace
} // namespace trx::test
