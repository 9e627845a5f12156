// The options dialog's dependent controls: what the destination, the object
// kind, the print choice and the quality enable and show, the output file's
// extension, the Style and Titles tabs and the destination panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/obj_info.h"
#include "framework/core/strings.h"
#include "framework/forms/user_input.h"
#include "framework/printing/virtual_printer.h"
#include "options_dialog_fixture.h"

namespace trx::test {
namespace {

using Strings = std::vector<std::string>;

class OptionsDestinationTest : public OptionsDialogTest {
protected:
    // The destination and hidden tabs are written to the settings before Fill, so the dialog is
    // built from them. The scripted user's call log is cleared after the window shows, so later
    // checks see only the test's own actions.
    void Open(TOutputDest Dest = TOutputDest::odPrinter, const std::string& HiddenTabs = "") {
        RS().OutputDest = Dest;
        RS().HiddenTabs = HiddenTabs;
        Fill();
        ShowWindow();
        ui->ClearCalls();
    }
    // Selects the destination by its caption as a user would, which runs the combo's change
    // handling.
    void Choose(const char* Destination) { UserSelect(dlg->cbxOutputDest, Destination); }
    // Checks a print choice as a click does, wherever its page is.
    void PrintWhat(TRadioButton* Radio) { Radio->SetChecked(true); }
    // The notebook's active page, compared with the selected tab to check that the two agree.
    std::string Page() const { return dlg->nbOptions->ActivePage(); }
    // A control counts as offered only when it is both visible and enabled; either alone is not
    // enough.
    static bool Offered(const TControl* C) { return C->Visible() && C->Enabled(); }

    // Puts a virtual printer in place for the fixture's lifetime, so Printer() and the printer
    // list come from its driver specs.
    TVirtualPrinterOverride printer;
};

// Switching from a text file to an export renames .TXT to .ASC in both the edit and the settings,
// and marks the settings modified. It disables the print choices an export cannot take and moves
// the stored test page choice to the whole grid. It also drops the Titles tab and hides the style
// panel. Switching back reverses each of these.
TEST_F(OptionsDestinationTest, ExportDataChangesTheExtensionAndPrintsTheEntireGrid) {
    RS().OutputFileName = "/tmp/reports/Sales.TXT";
    RS().PrintWhat = TPrintWhat::pwTestPage;
    Open(TOutputDest::odTextFile);
    ASSERT_TRUE(dlg->rbPrintWhatTestPage->Checked());
    Choose("Export Data");
    EXPECT_EQ(dlg->edOutputFileName->Text(), "/tmp/reports/Sales.ASC");
    EXPECT_EQ(RS().OutputFileName, "/tmp/reports/Sales.ASC");
    // An export counts as a file destination but not as a text file.
    EXPECT_TRUE(PS().ToExportFile() && PS().ToFile() && !PS().ToTextFile());
    EXPECT_TRUE(RS().Modified);
    // The choices an export cannot print fall back to everything.
    for (TRadioButton* rb : {dlg->rbPrintWhatCurrentPage, dlg->rbPrintWhatTestPage, dlg->rbPrintWhatPageRange,
                             dlg->rbPrintWhatWindowSnapshot})
        EXPECT_FALSE(rb->Enabled()) << rb->Name();
    EXPECT_TRUE(dlg->rbPrintWhatAll->Checked());
    EXPECT_EQ(dlg->rbPrintWhatAll->Caption(), "&Entire Grid");
    EXPECT_EQ(RS().PrintWhat, TPrintWhat::pwAll);
    EXPECT_TRUE(dlg->cmbExportFieldDelim->Enabled());
    EXPECT_FALSE(dlg->sbPreview->Enabled());
    EXPECT_FALSE(dlg->gbMargins->Enabled());
    EXPECT_EQ(Tabs(), (Strings{"General", "Output", "Style", "Setup"}));
    EXPECT_FALSE(dlg->paStyles->Visible());

    Choose("Text File");
    EXPECT_EQ(dlg->edOutputFileName->Text(), "/tmp/reports/Sales.TXT");
    EXPECT_FALSE(dlg->cmbExportFieldDelim->Enabled());
    EXPECT_EQ(Tabs(), (Strings{"General", "Output", "Style", "Titles", "Setup"}));
    EXPECT_TRUE(dlg->paStyles->Visible());
}

// Only the text file and export extensions are swapped, compared without regard to case. An
// extension that already belongs to the new destination keeps its spelling, and any other
// extension, or none, is left alone.
TEST_F(OptionsDestinationTest, OnlyTheThreeOutputExtensionsFollowTheDestination) {
    struct TCase {
        const char* Name;
        const char* Destination;
        const char* Becomes;
    };
    const TCase cases[] = {
        {"/r/Sales.TXT", "Export Data", "/r/Sales.ASC"},
        {"/r/Sales.ASC", "Text File", "/r/Sales.TXT"},
        {"/r/Sales.rtf", "Text File", "/r/Sales.TXT"},
        // The test ignores case: a lower-case extension is replaced too ...
        {"/r/sales.txt", "Export Data", "/r/sales.ASC"},
        // ... but one that already is the destination's keeps its spelling.
        {"/r/sales.txt", "Text File", "/r/sales.txt"},
        {"/r/sales.asc", "Export Data", "/r/sales.asc"},
        {"/r/Sales.DAT", "Export Data", "/r/Sales.DAT"},
        {"/r/Sales", "Export Data", "/r/Sales"},
    };
    // Each case starts again from the printer with a fresh Fill. The window is shown only the
    // first time, because it stays visible across iterations.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " to " + c.Destination);
        // From the printer, which leaves the name alone.
        RS().OutputDest = TOutputDest::odPrinter;
        RS().OutputFileName = c.Name;
        Fill();
        if (!dlg->Visible()) ShowWindow();
        Choose(c.Destination);
        EXPECT_EQ(RS().OutputFileName, c.Becomes);
        EXPECT_EQ(dlg->edOutputFileName->Text(), c.Becomes);
    }
}

// For a text file the printer list is disabled and the file name edit is offered instead of
// printer set-up. Choosing Printer turns this around, enables the printer-only options and
// captions the destination panel with the printer's name.
TEST_F(OptionsDestinationTest, ThePrinterOffersItsListAndSetUpInPlaceOfTheFile) {
    RS().DefaultPrinter = false;
    RS().OutputFileName = "/tmp/Sales.TXT";
    Open(TOutputDest::odTextFile);
    EXPECT_FALSE(dlg->cmbPrinters->Enabled());
    EXPECT_TRUE(Offered(dlg->edOutputFileName));
    EXPECT_FALSE(dlg->sbPrinterSetup->Visible());
    Choose("Printer");
    EXPECT_TRUE(PS().ToPrinter());
    EXPECT_TRUE(dlg->cmbPrinters->Enabled());
    EXPECT_TRUE(dlg->cbDefaultPrinter->Enabled());
    EXPECT_TRUE(Offered(dlg->sbPrinterSetup));
    EXPECT_FALSE(dlg->edOutputFileName->Visible());
    EXPECT_FALSE(dlg->cbxIfOutputFileExists->Visible());
    EXPECT_TRUE(dlg->cbShrinkToPage->Enabled());
    EXPECT_TRUE(dlg->rbPrintWhatWindowSnapshot->Enabled());
    EXPECT_TRUE(dlg->cbxOrientation->Enabled());
    EXPECT_EQ(dlg->paDestination->Caption(), Printer()->PrinterName());
    // The default printer leaves no list to choose from.
    UserSelectTab(dlg->TabSet, "Output");
    UserClick(dlg->cbDefaultPrinter);
    EXPECT_FALSE(dlg->cmbPrinters->Enabled());
}

// From Export Data a double click wraps around to Printer and then steps on to Text File. Each
// step changes the destination flags and marks the settings modified.
TEST_F(OptionsDestinationTest, ADoubleClickStepsTheComboToItsNextItemAndWraps) {
    Open(TOutputDest::odExportFile);
    UserDblClick(dlg->cbxOutputDest);
    EXPECT_EQ(dlg->cbxOutputDest->Text(), "Printer");
    EXPECT_TRUE(PS().ToPrinter());
    EXPECT_TRUE(RS().Modified);
    UserDblClick(dlg->cbxOutputDest);
    EXPECT_EQ(dlg->cbxOutputDest->Text(), "Text File");
    EXPECT_TRUE(PS().ToTextFile());
}

// Text that is no item clears every destination flag in the print state, but the stored
// destination stays a text file.
TEST_F(OptionsDestinationTest, ADestinationThatIsNoItemGivesNoDestination) {
    Open(TOutputDest::odTextFile);
    dlg->cbxOutputDest->SetText("Fax");
    dlg->SetOptions(dlg->cbxOutputDest, false);
    EXPECT_FALSE(PS().ToPrinter() || PS().ToTextFile() || PS().ToRTFFile() || PS().ToExportFile() || PS().ToFile());
    EXPECT_EQ(RS().OutputDest, TOutputDest::odTextFile);
}

// Trees and outlines get the branch choices, node indentation and the "Entire Tree" caption. Only
// string grids, data sets and queries get snug fit and title alignment. The maximum string column
// width is disabled for trees alone, so IsDecGrid has none of the first two groups but keeps that
// width.
TEST_F(OptionsDestinationTest, TheObjectKindDecidesTheTreeAndColumnOptions) {
    struct TCase {
        TObjType Kind;
        bool Tree;
        bool Sizing;
    };
    const TCase cases[] = {
        {TObjType::IsStringGrid, false, true}, {TObjType::IsDataSet, false, true}, {TObjType::IsQuery, false, true},
        {TObjType::IsTreeView, true, false},   {TObjType::IsOutline, true, false}, {TObjType::IsDecGrid, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        // The object kind is changed in place and Fill rebuilds the dialog from it.
        ObjInfo->ObjType = c.Kind;
        Fill();
        EXPECT_EQ(dlg->rbPrintWhatAll->Caption(), c.Tree ? "&Entire Tree" : "&Entire Grid");
        EXPECT_EQ(Offered(dlg->rbPrintWhatCurrentBranchAll), c.Tree);
        EXPECT_EQ(Offered(dlg->rbPrintWhatCurrentBranchDown), c.Tree);
        EXPECT_EQ(Offered(dlg->edNodeIndentation), c.Tree);
        EXPECT_EQ(dlg->cbxSnugfit->Enabled(), c.Sizing);
        EXPECT_EQ(dlg->cbxColTitleAlignment->Enabled(), c.Sizing);
        EXPECT_EQ(dlg->edMaxStringColWid->Enabled(), !c.Tree);
    }
}

// A stored tree choice on a grid falls back to the whole grid at fill time without marking the
// settings modified, so the correction alone asks for no save.
TEST_F(OptionsDestinationTest, AChoiceThisObjectDoesNotOfferFallsBackToEverything) {
    RS().PrintWhat = TPrintWhat::pwCurrentBranchAll; // a tree's choice, for a grid
    Open();
    EXPECT_TRUE(dlg->rbPrintWhatAll->Checked());
    EXPECT_FALSE(dlg->rbPrintWhatCurrentBranchAll->Checked());
    EXPECT_EQ(RS().PrintWhat, TPrintWhat::pwAll);
    EXPECT_FALSE(RS().Modified);

    // With no choice checked at all, the same.
    dlg->rbPrintWhatAll->SetChecked(false);
    dlg->SetOptions(dlg->rbPrintWhatAll, false);
    EXPECT_TRUE(dlg->rbPrintWhatAll->Checked());
    EXPECT_EQ(RS().PrintWhat, TPrintWhat::pwAll);
}

// The page range fields stay hidden until their choice is clicked. A snapshot then hides them,
// offers the snapshot size, sets the print state's snapshot flag and disables the report viewer.
TEST_F(OptionsDestinationTest, ThePageRangeAndSnapshotFieldsFollowTheirChoice) {
    Open();
    EXPECT_FALSE(dlg->edPageRangeFrom->Visible());
    EXPECT_FALSE(dlg->cmbSnapshotSize->Visible());
    UserClick(dlg->rbPrintWhatPageRange);
    EXPECT_EQ(RS().PrintWhat, TPrintWhat::pwPageRange);
    for (TControl* c : {static_cast<TControl*>(dlg->lbPageRangeFrom), static_cast<TControl*>(dlg->edPageRangeTo)})
        EXPECT_TRUE(Offered(c));
    UserClick(dlg->rbPrintWhatWindowSnapshot);
    EXPECT_FALSE(dlg->edPageRangeFrom->Visible());
    EXPECT_TRUE(Offered(dlg->cmbSnapshotSize));
    EXPECT_TRUE(PS().IsSnapShot());
    EXPECT_FALSE(dlg->cbUseReportViewer->Enabled());
}

// With Setup hidden, a snapshot removes Style and Titles, and the selection moves from Style to
// Output, the tab before it. A message explains why. Returning to the whole grid brings both tabs
// back while Output stays selected.
TEST_F(OptionsDestinationTest, ASnapshotTakesTheStyleAndTitlesTabsAwayAndGivesThemBack) {
    Open(TOutputDest::odPrinter, "Setup");
    UserSelectTab(dlg->TabSet, "Style");
    PrintWhat(dlg->rbPrintWhatWindowSnapshot);
    EXPECT_EQ(Tabs(), (Strings{"General", "Output"}));
    EXPECT_EQ(SelectedTab(), "Output");
    EXPECT_EQ(Page(), "Output");
    EXPECT_EQ(Trim(dlg->paMsg->Caption()), "Style Tab is disabled for Snapshots");
    EXPECT_EQ(dlg->Timer1->Interval(), 5000u);

    // Back to the whole grid: both tabs return, the hidden page stays hidden.
    PrintWhat(dlg->rbPrintWhatAll);
    EXPECT_EQ(Tabs(), (Strings{"General", "Output", "Style", "Titles"}));
    EXPECT_EQ(SelectedTab(), "Output");
    EXPECT_EQ(Page(), "Output");
}

// An export removes Titles, and the selection goes to Style, the tab before it, with the matching
// page and help context.
TEST_F(OptionsDestinationTest, TheTitlesTabGoesForAnExportAndThePageBeforeItIsShown) {
    Open(TOutputDest::odTextFile);
    UserSelectTab(dlg->TabSet, "Titles");
    Choose("Export Data");
    EXPECT_EQ(SelectedTab(), "Style");
    EXPECT_EQ(Page(), "Style");
    EXPECT_EQ(dlg->HelpContext, 202);
}

// Style is the first tab left, so when it goes the selection passes forward to Setup, the only tab
// that remains.
TEST_F(OptionsDestinationTest, ARemovedFirstTabHandsTheSelectionToTheNextTab) {
    Open(TOutputDest::odPrinter, "General,Output");
    ASSERT_EQ(SelectedTab(), "Style");
    PrintWhat(dlg->rbPrintWhatWindowSnapshot);
    EXPECT_EQ(Tabs(), (Strings{"Setup"}));
    EXPECT_EQ(SelectedTab(), "Setup");
    EXPECT_EQ(Page(), "Setup");
}

// When every tab is gone, the notebook and tab set are hidden and focus goes to the destination
// combo. Once tabs return, both reappear and the page matches the selected tab.
TEST_F(OptionsDestinationTest, WithNoTabLeftTheNotebookGoesUntilATabComesBack) {
    Open(TOutputDest::odPrinter, "General,Output,Setup");
    UserSelectTab(dlg->TabSet, "Titles");
    PrintWhat(dlg->rbPrintWhatWindowSnapshot);
    EXPECT_TRUE(Tabs().empty());
    EXPECT_FALSE(dlg->nbOptions->Visible());
    EXPECT_FALSE(dlg->TabSet->Visible());
    EXPECT_EQ(dlg->ActiveControl(), dlg->cbxOutputDest);

    PrintWhat(dlg->rbPrintWhatAll);
    EXPECT_EQ(Tabs(), (Strings{"Style", "Titles"}));
    EXPECT_TRUE(dlg->nbOptions->Visible());
    EXPECT_TRUE(dlg->TabSet->Visible());
    EXPECT_EQ(SelectedTab(), Page());
}

// Fast printer text needs a printer destination, text quality (quality 0 is left unchanged here)
// and permission. It makes the page a text page, so lines per page and characters per page width
// are enabled, and margins are measured in characters.
TEST_F(OptionsDestinationTest, FastPrinterTextNeedsThePrinterATextQualityAndItsPermission) {
    RS().AllowFastPrinterText = true;
    RS().FastPrinterText = true;
    Open(TOutputDest::odPrinter);
    EXPECT_TRUE(dlg->cbFastPrinterText->Enabled());
    EXPECT_TRUE(dlg->gbFastPrinterText->Visible());
    EXPECT_TRUE(Offered(dlg->edFastTextPrinterInit));
    EXPECT_TRUE(dlg->lbFastTextPrinterFinish->Visible());
    // Fast printer text prints on a text page.
    EXPECT_TRUE(dlg->edLinesPerPage->Enabled());
    EXPECT_TRUE(dlg->edTxtCharsPageWid->Enabled());
    EXPECT_EQ(dlg->gbMargins->Hint(), "Text characters & lines|Margins are measured in text chars and lines");

    // Withdrawing permission also unchecks fast printer text, hides its group and turns the page
    // back to a non-text one.
    dlg->cbAllowFastPrinterText->SetChecked(false);
    dlg->SetOptions(dlg->cbAllowFastPrinterText, false);
    EXPECT_FALSE(dlg->cbFastPrinterText->Enabled());
    EXPECT_FALSE(dlg->cbFastPrinterText->Checked());
    EXPECT_FALSE(dlg->gbFastPrinterText->Visible());
    EXPECT_FALSE(dlg->edLinesPerPage->Enabled());
}

// Quality 5 is not offered, so Open resets it to 0, "ASCII LineDraw". Selecting "IBM LineDraw"
// stores 1 and IBM line drawing, and shows the Text page of the style notebook.
TEST_F(OptionsDestinationTest, AQualityThatIsNotOfferedBecomesTheFirst) {
    RS().OutputQuality = 5;
    Open();
    EXPECT_EQ(RS().OutputQuality, 0);
    EXPECT_EQ(dlg->cbxOutputQuality->Text(), "ASCII LineDraw");
    UserSelectTab(dlg->TabSet, "Style");
    UserSelect(dlg->cbxOutputQuality, "IBM LineDraw");
    EXPECT_EQ(RS().OutputQuality, 1);
    EXPECT_EQ(RS().LineDraw, TLineDraw::ldIBM);
    EXPECT_EQ(dlg->nbStyles->ActivePage(), "Text");
}

// A copy of the first printer spec, renamed to 60 W's, is appended as index 3, and the printer is
// refreshed so its list includes it.
TEST_F(OptionsDestinationTest, TheDestinationPanelFitsItsTextWithinLimits) {
    const std::string longName(60, 'W');
    printer.Driver().Specs().push_back(printer.Driver().Specs().front());
    printer.Driver().Specs().back().Name = longName;
    printer.Printer().Refresh();
    Open(TOutputDest::odPrinter);
    TPanel* panel = dlg->paDestination;
    auto width = [&](const std::string& Text) { return dlg->Canvas().TextWidth(Text); };
    const std::string name = Printer()->PrinterName();
    // Too wide for a short name: shrunk to the text and 10 pixels.
    EXPECT_EQ(panel->Width(), std::min(width(name) + 10, 250));

    // A long name grows the panel, but to 250 pixels at most.
    Printer()->SetPrinterIndex(3);
    // The long name grows the panel only up to the 250-pixel cap.
    dlg->SetOptions(dlg->cmbPrinters, false);
    EXPECT_EQ(panel->Caption(), longName);
    EXPECT_EQ(panel->Width(), 250);

    // Between 5 and 20 spare pixels the width stays.
    Printer()->SetPrinterIndex(0);
    // 15 spare pixels lies inside the 5 to 20 band that the panel tolerates, so the width is not
    // changed.
    panel->SetWidth(width(name) + 15);
    dlg->SetOptions(dlg->cmbPrinters, false);
    EXPECT_EQ(panel->Width(), width(name) + 15);
}

// A file destination shows the path shortened to 250 pixels. A name of spaces alone counts as no
// file.
TEST_F(OptionsDestinationTest, AFileDestinationShowsTheFileOrThatThereIsNone) {
    RS().OutputFileName = "/home/user/Reports/2024/Quarterly/Sales by region and month.TXT";
    Open(TOutputDest::odTextFile);
    TPanel* panel = dlg->paDestination;
    EXPECT_EQ(panel->Caption(), FitPathToWid(RS().OutputFileName, dlg->Canvas(), 250));
    dlg->edOutputFileName->SetText(" ");
    dlg->SetOptions(dlg->edOutputFileName, false);
    EXPECT_EQ(panel->Caption(), "No File Selected");
}

} // namespace
} // namespace trx::test
