// The options dialog's field checks on the filled dialog: each rule's
// message, the failed field's page, tab and focus, the status panel's
// timer, the numeric key filter and the exit checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/status_messages.h"
#include "engine/trx_errors.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/user_input.h"
#include "framework/printing/virtual_printer.h"
#include "options_dialog_fixture.h"
#include "support/temp_dir.h"

namespace trx::test {
namespace {

// Field is a component name looked up with FindComponent, Text what is put into it, Message the
// expected status text without its two leading blanks, and Page the notebook page and tab that
// must show.
struct TRuleCase {
    const char* Field;
    const char* Text;
    const char* Message;
    const char* Page; // "" for the top bar
};

class OptionsChecksTest : public OptionsDialogTest {
protected:
    // The options window over the filled controls, the report title chosen
    // in the memo editor, the output file in a directory that exists.
    void Open(TOutputDest Dest = TOutputDest::odTextFile) {
        // Destination and file name are set before Fill so the controls are filled from them; the
        // file lies in the temporary directory, so its directory exists.
        RS().OutputDest = Dest;
        RS().OutputFileName = dir.File("Sales.TXT");
        Fill();
        dlg->SetupPrinter(false);
        ShowWindow();
        // Selecting the first memo location and calling its click handler does what a user's click
        // would.
        dlg->lbxMemoLocation->SetItemIndex(0);
        dlg->lbxMemoLocationClick(dlg->lbxMemoLocation);
        // Calls made while opening are dropped, so each test sees only the ones it causes.
        ui->ClearCalls();
    }
    TWinControl* Control(const std::string& Name) const {
        // A missing name and a component that is no TWinControl both give null; the caller still
        // has to stop on it, as ExpectRulesFail does.
        auto* c = dynamic_cast<TWinControl*>(dlg->FindComponent(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    // A full check passes no sender; a field's check passes the field as Sender and false in place
    // of the full check's second argument.
    bool CheckAll() { return dlg->ChkOptions(nullptr, true, true); }
    bool CheckOf(TObject* Sender) { return dlg->ChkOptions(Sender, false, true); }
    // The status panel shows its text after two blanks.
    std::string Status() const { return dlg->paMsg->Caption(); }
    static std::string Shown(const std::string& Msg) { return "  " + Msg; }
    std::string Page() const { return dlg->nbOptions->ActivePage(); }

    // Each rule fails alone on its field: the message on the status panel,
    // the field's page and tab shown and the field focused; put right, every
    // rule passes again and the message goes.
    void ExpectRulesFail(const std::vector<TRuleCase>& Cases) {
        for (const TRuleCase& c : Cases) {
            SCOPED_TRACE(std::string(c.Field) + " = \"" + c.Text + "\"");
            TWinControl* field = Control(c.Field);
            ASSERT_NE(field, nullptr);
            // The good text is kept to be put back, so each case fails on its own field only and
            // the next starts from a passing dialog.
            const std::string good = field->Text();
            field->SetText(c.Text);
            EXPECT_FALSE(CheckAll());
            EXPECT_EQ(Status(), Shown(c.Message));
            // Yellow marks a failure; clBtnFace is the panel's colour when nothing is wrong.
            EXPECT_EQ(dlg->paMsg->Color(), clYellow);
            EXPECT_EQ(dlg->ActiveControl(), field);
            // An empty Page marks a field on the top bar, which has no page or tab to check.
            if (*c.Page) {
                EXPECT_EQ(Page(), c.Page);
                EXPECT_EQ(SelectedTab(), c.Page);
                // The help context follows the shown page: 200 plus its index.
                EXPECT_EQ(dlg->HelpContext, 200 + dlg->nbOptions->PageIndex());
            }
            field->SetText(good);
            EXPECT_TRUE(CheckAll());
            EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
        }
    }

    // A General field left for another while a rule of the Output page
    // fails: the Output page and its tab show, its field has the focus, and
    // the check ran once.
    void ExpectLeavingAGeneralFieldShows(TWinControl* Field, const std::string& Message) {
        // The General tab is selected first so the exit leaves a General field.
        UserSelectTab(dlg->TabSet, "General");
        int exits = 0;
        // The field's own exit handler is wrapped to count its calls, then put back.
        const TNotifyEvent check = dlg->edPanelsAcrossPage->OnExit;
        dlg->edPanelsAcrossPage->OnExit = [&](TObject* Sender) {
            ++exits;
            check(Sender);
        };
        // Changing the field and moving the focus to the next one is what makes it exit.
        UserReplaceText(dlg->edPanelsAcrossPage, "2");
        UserFocus(dlg->edInterPanelGap);
        // Restored before the checks, since the wrapper refers to the local exits and must not
        // stay installed after this function returns.
        dlg->edPanelsAcrossPage->OnExit = check;
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(Page(), "Output");
        EXPECT_EQ(SelectedTab(), "Output");
        EXPECT_TRUE(dlg->nbOptions->FindPage("Output")->Visible());
        EXPECT_FALSE(dlg->nbOptions->FindPage("General")->Visible());
        EXPECT_EQ(dlg->ActiveControl(), Field);
        EXPECT_TRUE(Field->Focused());
        EXPECT_EQ(Status(), Shown(Message));
        // One asterisk beep marks the failure.
        EXPECT_EQ(ui->Beeps(), std::vector<uint32_t>{MB_ICONASTERISK});
    }

    TVirtualPrinterOverride printer;
    // dir holds the output file, so its directory exists for the file name rule.
    TempDir dir;
};

TEST_F(OptionsChecksTest, EachRuleOfAFileReportShowsItsMessageAtItsField) {
    Open(TOutputDest::odTextFile);
    // Each field is tried just past its range, some on both sides; e.g. Lines Per Page fails at 9
    // and at 100.
    const std::vector<TRuleCase> cases{
        {"edLinesPerPage", "9", "Lines Per Page must be between 10 and 99 characters", "Output"},
        {"edLinesPerPage", "100", "Lines Per Page must be between 10 and 99 characters", "Output"},
        {"edTxtCharsPageWid", "9", "Text Page Width is invalid must be between 10 and 9999 text characters", "Output"},
        {"edInterPanelGap", "11", "Space Between Panels must be between 0 and 10 text characters", "General"},
        {"edMemoSpacesAbove", "11", "Space Above Memo must be between 0 and 10 text lines", "Titles"},
        {"edMemoSpacesBelow", "12", "Space Below Memo must be between 0 and 10 text lines", "Titles"},
        {"edTextFontName", "", "Font Name is missing", "Style"},
        {"edTextFontSize", "1", "Text Font Size must be between 2 and 72 Points", "Style"},
        {"edTextFontSize", "73", "Text Font Size must be between 2 and 72 Points", "Style"},
        {"edMaxStringColWid", "2", "Max String Column Width must be between 3 and 999 characters", "General"},
        {"edMaxMemoColWid", "1000", "Max Memo Column Width must be between 3 and 999 characters", "General"},
        // An empty field counts as 0; without units the message ends in a blank.
        {"edPanelsAcrossPage", "", "Panels Across Page must be between 1 and 10 ", "General"},
        {"edPanelsAcrossPage", "11", "Panels Across Page must be between 1 and 10 ", "General"},
        {"edPageMarginLeft", "101", "Page Left Margin must be between 0 and 100 characters", "Output"},
        {"edPageMarginRight", "101", "Page Right Margin must be between 0 and 100 characters", "Output"},
        {"edCellMarginTop", "11", "Cell Top Margin must be between 0 and 10 lines", "Output"},
        {"edCellMarginBottom", "11", "Cell Bottom Margin must be between 0 and 10 lines", "Output"},
        {"edCellMarginLeft", "26", "Cell Left Margin must be between 0 and 25 characters", "Output"},
        {"edCellMarginRight", "26", "Cell Right Margin must be between 0 and 25 characters", "Output"},
        {"edMemoXPosPer", "91", "Report Memo Left Margin must be between 0 and 90 %", "Titles"},
        {"edMemoWidPer", "9", "Report Memo Width must be between 10 and 100 %", "Titles"},
        {"edOutputFileName", "/no/such/directory/Sales.TXT",
         "Directory does not exist for output file. Use Browse button to create directory.", ""},
    };
    ExpectRulesFail(cases);
}

TEST_F(OptionsChecksTest, EachRuleOfAnExportShowsItsMessageAtItsField) {
    Open(TOutputDest::odExportFile);
    const std::vector<TRuleCase> cases{
        {"cmbExportFieldDelim", "256", "Export Field Delimiter Character must be between 0 and 255 (Ascii Code)",
         "Output"},
        {"cmbExportQuote", "300", "Export Quote Character must be between 0 and 255 (Ascii Code)", "Output"},
        // A delimiter and a quote that stand for the same character.
        {"cmbExportQuote", ",", "Export Field Delimeter and Export Quote fields cannot have the same value", "Output"},
    };
    // The delimiter is made a comma first, so the quote cases run against a known delimiter.
    dlg->cmbExportFieldDelim->SetText("Comma");
    // The third case fails at the delimiter, not at the quote being edited.
    ExpectRulesFail({cases[0], cases[1]});
    dlg->cmbExportQuote->SetText(",");
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Status(), Shown(cases[2].Message));
    EXPECT_EQ(dlg->ActiveControl(), dlg->cmbExportFieldDelim);
    // A numeric delimiter passes its range and differs from a double quote.
    dlg->cmbExportFieldDelim->SetText("9");
    dlg->cmbExportQuote->SetText("Double Quote");
    EXPECT_TRUE(CheckAll());
    // A numeric delimiter is stored as typed.
    EXPECT_EQ(RS().ExportFieldDelim.str(), "9");
}

TEST_F(OptionsChecksTest, AFailedCheckStoresNothingAndAPassingOneStoresEveryField) {
    Open();
    dlg->edPanelsAcrossPage->SetText("3");
    dlg->edLinesPerPage->SetText("9");
    // The failed check leaves the settings as loaded, 1 panel and 60 lines: the 3 is not taken
    // though its own field passes.
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(RS().PanelsAcrossPage, 1);
    EXPECT_EQ(RS().LinesPerpage, 60);
    dlg->edLinesPerPage->SetText("99");
    // Once the lines pass, both fields are stored together.
    EXPECT_TRUE(CheckAll());
    EXPECT_EQ(RS().PanelsAcrossPage, 3);
    EXPECT_EQ(RS().LinesPerpage, 99);
}

TEST_F(OptionsChecksTest, AWindowSnapshotChecksNothingAndStoresTheFields) {
    RS().PrintWhat = TPrintWhat::pwWindowSnapShot;
    Open(TOutputDest::odPrinter);
    ASSERT_TRUE(PS().IsSnapShot());
    dlg->edLinesPerPage->SetText("9");
    dlg->edPanelsAcrossPage->SetText("4");
    // A window snapshot skips the rules, so the 9 lines that fail in a report are stored.
    EXPECT_TRUE(CheckAll());
    EXPECT_EQ(RS().PanelsAcrossPage, 4);
    EXPECT_EQ(RS().LinesPerpage, 9);
}

TEST_F(OptionsChecksTest, TheWarningStaysThirtySecondsDuringTheFirstShowAndFifteenAfterwards) {
    Open();
    ASSERT_TRUE(dlg->FirstShow);
    dlg->edLinesPerPage->SetText("9");
    EXPECT_FALSE(CheckAll());
    EXPECT_TRUE(dlg->Timer1->Enabled());
    // During the first show the warning gets a 30000 ms timer.
    EXPECT_EQ(dlg->Timer1->Interval(), 30000u);
    EXPECT_EQ(ui->Beeps(), std::vector<uint32_t>{MB_ICONASTERISK});
    // The fixture's clock moves only when told and ProcessMessages lets the timer fire: at 29999
    // ms the panel is still yellow, at 30000 it is cleared.
    clock.Advance(29999);
    Application()->ProcessMessages();
    EXPECT_EQ(dlg->paMsg->Color(), clYellow);
    clock.Advance(1);
    Application()->ProcessMessages();
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);

    // After the first show the same failure gets 15000 ms.
    dlg->FirstShow = false;
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(dlg->Timer1->Interval(), 15000u);
    clock.Advance(15000);
    Application()->ProcessMessages();
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
}

TEST_F(OptionsChecksTest, TheOptionsPasswordComesBeforeTheFailedField) {
    RS().RptOptPW = "opt";
    Open();
    dlg->edLinesPerPage->SetText("9");
    // The empty answer ends the check with a password violation before any field is judged, so the
    // page stays General.
    AnswerPassword("Enter Report Options Password:", "");
    // The inner catch checks the message and throws again, so EXPECT_THROW still sees the error's
    // type.
    EXPECT_THROW(
        {
            try {
                CheckAll();
            } catch (const ETrxSUError& e) {
                EXPECT_STREQ(e.what(), "Tabrix! Setup Error: Report Options Password Violation");
                throw;
            }
        },
        ETrxSUError);
    EXPECT_EQ(Page(), "General");

    AnswerPassword("Enter Report Options Password:", "opt");
    // With the right answer the check goes on to the failed field and shows its Output page.
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Page(), "Output");
    // Entered once, it is not asked again in this run.
    EXPECT_FALSE(CheckAll());
    // Two modal forms: the two password prompts, none for the third check.
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkModalForm).size(), 2u);
}

TEST_F(OptionsChecksTest, AFieldOfTheInnerStyleNotebookShowsBothPagesAndTheOuterTab) {
    Open();
    // The inner notebook is turned away from the font's Text page, which the failure must turn
    // back to.
    dlg->nbStyles->SetActivePage("Styles");
    dlg->edTextFontSize->SetText("80");
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Page(), "Style");
    EXPECT_EQ(SelectedTab(), "Style");
    EXPECT_EQ(dlg->nbStyles->ActivePage(), "Text");
    EXPECT_EQ(dlg->ActiveControl(), dlg->edTextFontSize);
    EXPECT_TRUE(dlg->edTextFontSize->Focused());
}

TEST_F(OptionsChecksTest, AFieldOfAPageWithoutATabIsShownWithNoTabSelected) {
    // The Titles tab is hidden, but its page still shows for the failed memo width.
    RS().HiddenTabs = "Titles";
    Open();
    dlg->edMemoWidPer->SetText("5");
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Page(), "Titles");
    EXPECT_EQ(SelectedTab(), "(none)");
}

TEST_F(OptionsChecksTest, AFailureDuringTheFirstShowFocusesTheFieldOnceTheDialogIsActive) {
    RS().LinesPerpage = 9;
    bool passed = true;
    // What the first show does before it decides.
    dlg->OnShow = [&](TObject*) {
        Fill();
        dlg->SetupPrinter(false);
        passed = CheckAll();
    };
    RS().OutputFileName = dir.File("Sales.TXT");
    RS().OutputDest = TOutputDest::odTextFile;
    ShowWindow();
    EXPECT_FALSE(passed);
    EXPECT_EQ(Page(), "Output");
    EXPECT_EQ(Status(), Shown("Lines Per Page must be between 10 and 99 characters"));
    EXPECT_TRUE(dlg->edLinesPerPage->Focused());
}

// ---- Mends of the page-margin, number, printer and page-range rules -------------------

TEST_F(OptionsChecksTest, EachPageMarginIsCheckedAtItsExitAndTheirSumAtTheNextFullCheck) {
    // Each margin fails at 101 on its own exit and keeps the focus, then clears when set to 0.
    Open();
    UserSelectTab(dlg->TabSet, "Output");
    const std::pair<TEdit*, const char*> ranges[] = {
        {dlg->edPageMarginTop, "Page Top Margin must be between 0 and 100 lines"},
        {dlg->edPageMarginBottom, "Page Bottom Margin must be between 0 and 100 lines"},
    };
    for (const auto& [edit, message] : ranges) {
        SCOPED_TRACE(edit->Name());
        UserReplaceText(edit, "101");
        UserFocus(dlg->edCellMarginTop);
        EXPECT_EQ(Status(), Shown(message));
        EXPECT_EQ(dlg->ActiveControl(), edit);
        UserReplaceText(edit, "0");
        UserFocus(dlg->edCellMarginTop);
        EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
    }

    // A margin within its range is taken at its exit, though the two leave
    // too little of the page's 60 lines ...
    UserReplaceText(dlg->edPageMarginTop, "60");
    UserFocus(dlg->edCellMarginTop);
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
    EXPECT_EQ(dlg->ActiveControl(), dlg->edCellMarginTop);
    EXPECT_EQ(RS().PageMargin[TUnitsOfMeasure::umTxt].Top, 60);
    // ... and the next full check judges the stored two: the top margin is
    // shown, the focus stays where it is and a tab change would be refused.
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Status(), Shown("Page Top Margin + Bottom Margin are too large for page length"));
    EXPECT_EQ(Page(), "Output");
    EXPECT_EQ(dlg->ActiveControl(), dlg->edCellMarginTop);
    EXPECT_TRUE(dlg->TabSet->CancelChange);

    // Put right at the margin's exit, the next full check passes.
    UserReplaceText(dlg->edPageMarginTop, "10");
    UserFocus(dlg->edCellMarginTop);
    EXPECT_EQ(RS().PageMargin[TUnitsOfMeasure::umTxt].Top, 10);
    EXPECT_TRUE(CheckAll());
}

TEST_F(OptionsChecksTest, ThePageMarginSumJudgesTheStoredLinesPerPage) {
    Open();
    UserSelectTab(dlg->TabSet, "Output");
    UserReplaceText(dlg->edPageMarginTop, "30");
    UserReplaceText(dlg->edPageMarginBottom, "20");
    // 30 plus 20 lines of margin against 40 lines per page: the lines are stored at the exit and
    // the page height follows them.
    UserReplaceText(dlg->edLinesPerPage, "40");
    UserFocus(dlg->edCellMarginTop);
    EXPECT_EQ(RS().LinesPerpage, 40);
    EXPECT_EQ(PS().PageHt, 40);
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Status(), Shown("Page Top Margin + Bottom Margin are too large for page length"));
    // With 55 lines the same margins pass.
    UserReplaceText(dlg->edLinesPerPage, "55");
    UserFocus(dlg->edCellMarginTop);
    EXPECT_TRUE(CheckAll());
}

TEST_F(OptionsChecksTest, LeavingAMarginChecksItsOwnRules) {
    Open();
    UserSelectTab(dlg->TabSet, "Output");
    UserReplaceText(dlg->edPageMarginRight, "101");
    UserFocus(dlg->edCellMarginTop);
    EXPECT_EQ(Status(), Shown("Page Right Margin must be between 0 and 100 characters"));
    EXPECT_EQ(dlg->ActiveControl(), dlg->edPageMarginRight);
    // The settings are marked changed by the exit while the edit's own modified flag is cleared.
    EXPECT_TRUE(RS().Modified);
    EXPECT_FALSE(dlg->edPageMarginRight->Modified());
}

TEST_F(OptionsChecksTest, AFailingPrinterNameShowsItsPageAndFocusesItOnce) {
    RS().DefaultPrinter = false;
    RS().PrinterName = "Gone Away";
    Open(TOutputDest::odPrinter);
    // The stored printer name fails its check, which leaving a General field brings up on the
    // Output page.
    ExpectLeavingAGeneralFieldShows(dlg->cmbPrinters, "Printer Name is invalid. Please choose a different printer.");
}

TEST_F(OptionsChecksTest, AFailingPageWidthShowsItsPageAndFocusesItOnce) {
    RS().TxtCharsPageWid = 5;
    Open(TOutputDest::odTextFile);
    // A stored width of 5 lies below the 10 the rule needs.
    ExpectLeavingAGeneralFieldShows(dlg->edTxtCharsPageWid,
                                    "Text Page Width is invalid must be between 10 and 9999 text characters");
}

TEST_F(OptionsChecksTest, TextThatIsNoNumberNeverRaises) {
    Open(TOutputDest::odPrinter);
    dlg->cbxReportAlignment->SetItemIndex(2);
    // The page width is disabled for the printer, so its range is not checked.
    ASSERT_FALSE(dlg->edTxtCharsPageWid->Enabled());
    dlg->edTxtCharsPageWid->SetText("wide");
    // With "wide" in the width, the alignment check neither raises nor fails.
    EXPECT_TRUE(CheckOf(dlg->cbxReportAlignment));
    dlg->edTxtCharsPageWid->SetText("300");
    EXPECT_TRUE(CheckOf(dlg->cbxReportAlignment));
    // A width of 300 under the third alignment passes with a note, shown for 5000 ms.
    EXPECT_EQ(Status(), Shown("Note: Page Width may be too wide for Report Alignment"));
    EXPECT_EQ(dlg->Timer1->Interval(), 5000u);
    // Left justified, any width is fine.
    dlg->cbxReportAlignment->SetItemIndex(0);
    EXPECT_TRUE(CheckOf(dlg->cbxReportAlignment));
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
}

TEST_F(OptionsChecksTest, TextThatIsNoIntegerGetsTheFieldsRangeMessage) {
    Open();
    // Too large for an integer, it would be stored and printed as 0, which
    // lies in most ranges; any other text that is no number likewise.
    const std::vector<TRuleCase> cases{
        {"edCellMarginRight", "99999999999", "Cell Right Margin must be between 0 and 25 characters", "Output"},
        {"edCellMarginLeft", "2147483648", "Cell Left Margin must be between 0 and 25 characters", "Output"},
        {"edCellMarginTop", "-2147483649", "Cell Top Margin must be between 0 and 10 lines", "Output"},
        {"edInterPanelGap", "2147483648", "Space Between Panels must be between 0 and 10 text characters", "General"},
        {"edInterPanelGap", "99999999999", "Space Between Panels must be between 0 and 10 text characters", "General"},
        {"edPanelsAcrossPage", "4294967297", "Panels Across Page must be between 1 and 10 ", "General"},
        {"edPageMarginTop", "1x", "Page Top Margin must be between 0 and 100 lines", "Output"},
        {"edMemoXPosPer", "abc", "Report Memo Left Margin must be between 0 and 90 %", "Titles"},
    };
    ExpectRulesFail(cases);
    // The largest integer is one.
    dlg->edNumericOnly->SetText("2147483647");
    // Min 9 and Max 2147483647 accept the largest int exactly.
    EXPECT_TRUE(dlg->ChkFldIntRange(dlg->edNumericOnly, 9, 2147483647, "Any", "", true));
}

// Delim and Quote are put into the two combos; Passes tells whether the pair is accepted.
struct TExportCharsCase {
    const char* Delim;
    const char* Quote;
    bool Passes;
};

class ExportCharsChecksTest : public OptionsChecksTest {
protected:
    // Each pair of delimiter and quote passes and is stored, or fails with
    // Message at the delimiter, whether the whole dialog is checked or the
    // quote combo is left.
    void ExpectChecks(const std::vector<TExportCharsCase>& Cases, const std::string& Message) {
        Open(TOutputDest::odExportFile);
        for (const TExportCharsCase& c : Cases) {
            SCOPED_TRACE(std::string("delimiter \"") + c.Delim + "\", quote \"" + c.Quote + "\"");
            dlg->cmbExportFieldDelim->SetText(c.Delim);
            dlg->cmbExportQuote->SetText(c.Quote);
            // Each pair is judged twice: by a full check with no sender and by a check from the
            // quote combo.
            for (TObject* sender : {static_cast<TObject*>(nullptr), static_cast<TObject*>(dlg->cmbExportQuote)}) {
                EXPECT_EQ(sender ? CheckOf(sender) : CheckAll(), c.Passes);
                if (c.Passes) {
                    // The names Tab and Comma are stored as their characters; any other text is
                    // expected as typed.
                    const std::string stored = SameText(c.Delim, "Tab")     ? "\t"
                                               : SameText(c.Delim, "Comma") ? ","
                                                                            : c.Delim;
                    EXPECT_EQ(RS().ExportFieldDelim.str(), stored);
                } else {
                    EXPECT_EQ(Status(), Shown(Message));
                    EXPECT_EQ(dlg->ActiveControl(), dlg->cmbExportFieldDelim);
                }
            }
        }
    }
};

// E.g. "44" and "Comma" both stand for a comma and fail, while "Comma" against "44x" passes, "44x"
// not standing for a comma.
TEST_F(ExportCharsChecksTest, ADelimiterAndAQuoteAreComparedByTheCharactersTheyStandFor) {
    // A name, a code below 256 and the character itself all stand for the
    // character.
    ExpectChecks({{"44", "Comma", false},
                  {",", "44", false},
                  {"Tab", "9", false},
                  {"34", "Double Quote", false},
                  {"39", "'", false},
                  {"44", "34", true},
                  {"Tab", "Double Quote", true},
                  {";", "39", true},
                  {"Comma", "44x", true}},
                 "Export Field Delimeter and Export Quote fields cannot have the same value");
}

// E.g. "abcd" and "abce" share their first three characters and fail; "ab" and "abc" differ in the
// third and pass.
TEST_F(ExportCharsChecksTest, ADelimiterAndAQuoteAreComparedAsTheSettingsKeepThem) {
    // The settings keep three characters of each: what differs only
    // further on is the same in the file.
    ExpectChecks({{"quote1", "quo", false}, {"abcd", "abce", false}, {"ab", "abc", true}, {"abc", "abcd", false}},
                 "Export Field Delimeter and Export Quote fields cannot have the same value");
}

// A blank is a character and passes as a delimiter.
TEST_F(ExportCharsChecksTest, AnEmptyDelimiterIsRefused) {
    // The fields of a line would run into one another.
    ExpectChecks({{"", "Double Quote", false}, {"", "", false}, {" ", "Double Quote", true}},
                 "Export Field Delimiter Character must be between 0 and 255 (Ascii Code)");
}

TEST_F(OptionsChecksTest, MemoMarginAndWidthTogetherStayWithinThePage) {
    Open();
    dlg->edMemoXPosPer->SetText("60");
    dlg->edMemoWidPer->SetText("50");
    // A 60 % margin plus a 50 % width is 110 %; with 40 % it is 100 % and passes.
    EXPECT_FALSE(CheckOf(dlg->edMemoWidPer));
    EXPECT_EQ(Status(), Shown("Report memo's \"Left Margin\" + \"Memo Width\" must be <= 100%"));
    // No time-out: the message stays until the next check.
    EXPECT_FALSE(dlg->Timer1->Enabled());
    // This message turns no page: the page stays General.
    EXPECT_EQ(Page(), "General");
    dlg->edMemoWidPer->SetText("40");
    EXPECT_TRUE(CheckOf(dlg->edMemoWidPer));
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
}

TEST_F(OptionsChecksTest, TheStoredPrinterMattersOnlyToAPrintedReport) {
    RS().DefaultPrinter = false;
    RS().PrinterName = "Gone Away";
    Open(TOutputDest::odTextFile);
    EXPECT_TRUE(CheckAll());

    // Once the destination is Printer, the same stored name fails at the printer combo on the
    // Output page.
    UserSelect(dlg->cbxOutputDest, "Printer");
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(Status(), Shown("Printer Name is invalid. Please choose a different printer."));
    EXPECT_EQ(Page(), "Output");
    EXPECT_EQ(dlg->ActiveControl(), dlg->cmbPrinters);
}

TEST_F(OptionsChecksTest, AnInstalledPrinterOrTheDefaultPrinterPasses) {
    RS().DefaultPrinter = false;
    RS().PrinterName = "Virtual Printer A4";
    Open(TOutputDest::odPrinter);
    EXPECT_TRUE(CheckAll());
    // An empty printer name fails unless the default printer is chosen.
    dlg->cmbPrinters->SetText("");
    EXPECT_FALSE(CheckAll());
    dlg->cbDefaultPrinter->SetChecked(true);
    EXPECT_TRUE(CheckAll());
}

TEST_F(OptionsChecksTest, ABadPageRangeIsReportedByItsOwnMessage) {
    RS().PrintWhat = TPrintWhat::pwPageRange;
    Open();
    dlg->edPageRangeFrom->SetText("x");
    EXPECT_FALSE(CheckAll());
    // This failure goes to a message box, not the status panel; its lines are joined by carriage
    // returns.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Page number is invalid\rExamples:\r4"});
    EXPECT_TRUE(dlg->edPageRangeFrom->Focused());
    // Only while a page range is chosen.
    dlg->rbPrintWhatAll->SetChecked(true);
    EXPECT_TRUE(CheckAll());
}

TEST_F(OptionsChecksTest, APageRangeCheckDuringTheFirstShowMovesNoFocus) {
    RS().PrintWhat = TPrintWhat::pwPageRange;
    // From set past To fails with a message box, but the field is not focused during the show.
    RS().PageRangeFrom = TPoint{0, 5};
    RS().PageRangeTo = TPoint{0, 2};
    bool passed = true;
    // What the first show does before it decides.
    dlg->OnShow = [&](TObject*) {
        Fill();
        dlg->SetupPrinter(false);
        passed = CheckAll();
    };
    ShowWindow();
    EXPECT_FALSE(passed);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"\"From Page#\" must be less than or equal \"To Page#\""});
    EXPECT_NE(dlg->ActiveControl(), dlg->edPageRangeFrom);
}

TEST_F(OptionsChecksTest, APageRangeOnAHiddenGeneralPageIsCheckedWithoutFocus) {
    RS().PrintWhat = TPrintWhat::pwPageRange;
    RS().HiddenTabs = "General";
    Open();
    // The message box still comes once, and the page is not turned to the hidden General page.
    dlg->edPageRangeFrom->SetText("x");
    EXPECT_FALSE(CheckAll());
    EXPECT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(Page(), "Output");
}

// ---- Keys and exits -------------------------------------------------------------------

TEST_F(OptionsChecksTest, ANumericFieldTakesDigitsBackspaceAndEscapeOnly) {
    Open();
    // A typed 'a' is dropped with a plain beep (0); in "7-" the digit is kept and the minus beeps
    // again.
    UserReplaceText(dlg->edPanelsAcrossPage, "2");
    UserType(dlg->edPanelsAcrossPage, "a");
    EXPECT_EQ(dlg->edPanelsAcrossPage->Text(), "2");
    EXPECT_EQ(ui->Beeps(), std::vector<uint32_t>{0});
    UserType(dlg->edPanelsAcrossPage, "7-");
    EXPECT_EQ(dlg->edPanelsAcrossPage->Text(), "27");
    EXPECT_EQ(ui->Beeps().size(), 2u);
    // Backspace as a key-down deletes without a beep.
    UserKeyDown(dlg->edPanelsAcrossPage, VK_BACK);
    EXPECT_EQ(dlg->edPanelsAcrossPage->Text(), "2");
    EXPECT_EQ(ui->Beeps().size(), 2u);
    // Fed to the key filter directly, backspace, escape and the digits come back unchanged.
    for (char key : {'\b', '\x1b', '0', '9'}) {
        char k = key;
        dlg->edNumericOnlyKeyPress(dlg->edPanelsAcrossPage, k);
        EXPECT_EQ(k, key);
    }
}

TEST_F(OptionsChecksTest, EnterChecksTheField) {
    Open();
    UserReplaceText(dlg->edPanelsAcrossPage, "12");
    char enter = '\r';
    // Enter is passed on unchanged and checks the field: 12 is refused and not stored, 2 is
    // stored.
    dlg->edNumericOnlyKeyPress(dlg->edPanelsAcrossPage, enter);
    EXPECT_EQ(enter, '\r');
    EXPECT_EQ(Status(), Shown("Panels Across Page must be between 1 and 10 "));
    EXPECT_EQ(RS().PanelsAcrossPage, 1);
    UserReplaceText(dlg->edPanelsAcrossPage, "2");
    dlg->edNumericOnlyKeyPress(dlg->edPanelsAcrossPage, enter);
    EXPECT_EQ(RS().PanelsAcrossPage, 2);
}

TEST_F(OptionsChecksTest, LeavingAnUnchangedFieldChecksNothing) {
    Open();
    dlg->edPanelsAcrossPage->SetText("12"); // set in code: not modified by the user
    UserFocus(dlg->edPanelsAcrossPage);
    UserFocus(dlg->edInterPanelGap);
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
    EXPECT_FALSE(RS().Modified);
}

TEST_F(OptionsChecksTest, ARangeCheckOfAControlThatIsNoEditOrComboIsAnInternalError) {
    Open();
    // A radio button is neither an edit nor a combo, so the range check raises an internal error.
    EXPECT_THROW(dlg->ChkFldIntRange(dlg->rbPrintWhatAll, 0, 1, "Choice", "", true), eTrxIntError);
    // A Max below Min is no upper bound; a hidden or disabled field passes.
    dlg->edNumericOnly->SetText("123456");
    dlg->edNumericOnly->SetEnabled(true);
    dlg->edNumericOnly->SetVisible(true);
    // With Max 0 below Min 5 only the lower bound counts: 123456 passes here, yet fails under 5 to
    // 10.
    EXPECT_TRUE(dlg->ChkFldIntRange(dlg->edNumericOnly, 5, 0, "Any", "", true));
    EXPECT_FALSE(dlg->ChkFldIntRange(dlg->edNumericOnly, 5, 10, "Any", "", true));
    dlg->edNumericOnly->SetVisible(false);
    // Hidden, the same text passes the same range.
    EXPECT_TRUE(dlg->ChkFldIntRange(dlg->edNumericOnly, 5, 10, "Any", "", true));
}

TEST_F(OptionsChecksTest, ExportNamesStandForTheirCharacters) {
    const std::pair<const char*, const char*> names[] = {
        {"Comma", ","}, {"tab", "\t"}, {"DOUBLE QUOTE", "\""}, {"Single Quote", "'"}, {";", ";"}};
    // Names match regardless of case, as "tab" and "DOUBLE QUOTE" show; a plain character stands
    // for itself.
    for (const auto& [name, chr] : names) EXPECT_EQ(dlg->GetExportFldStr(name), chr) << name;
}

} // namespace
} // namespace trx::test
