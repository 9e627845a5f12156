// The preview from the options dialog: the road back to the options window,
// a preview closed without it, the report password, an export destination,
// the window's place per user and the pages to print chosen in the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/obj_info.h"
#include "engine/status_messages.h"
#include "engine/trx_errors.h"
#include "framework/core/compiler_warnings.h"
#include "framework/core/ini_file.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/keys.h"
#include "framework/forms/menus.h"
#include "framework/forms/user_input.h"
#include "framework/grids/string_grid.h"
#include "framework/printing/virtual_printer.h"
#include "options_dialog_fixture.h"
#include "ui/preview_window.h"

namespace trx::test {
namespace {

class PreviewEntryTest : public OptionsDialogTest {
protected:
    PreviewEntryTest() {
        // Output settings go into the run's settings before Open starts the run on the grid.
        RS().OutputQuality = 0;
        RS().TxtCharsPageWid = 30;
        RS().LinesPerpage = 10;
        grid = std::make_unique<TStringGrid>(nullptr);
        grid->SetName("sgItems");
        grid->SetColCount(3);
        grid->SetRowCount(31);
        grid->SetFixedRows(1);
        TRX_GCC_BOGUS_RESTRICT_BEGIN
        for (int r = 0; r <= 30; ++r)
            for (int c = 0; c < 3; ++c) grid->SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        TRX_GCC_BOGUS_RESTRICT_END
    }
    // Open runs the dialog up to the point of previewing, then clears the recorded calls so a test
    // sees only what the preview does.
    void Open() {
        StartRun(grid.get());
        Fill();
        // No memo chosen in the memo editor: its fields hold what passes.
        dlg->edMemoXPosPer->SetText("0");
        dlg->edMemoWidPer->SetText("100");
        ShowWindow();
        ui->ClearCalls();
    }
    // The preview the user leaves by Script; what the window showed first.
    bool RunPreview(std::function<void(TfmPreview&)> Script) {
        // The handler runs when fmPreview is shown modally: it records the first page caption and
        // memo line count, then hands the form to Script. Across these tests Preview returns false
        // after Exit and true after Report Options.
        ui->OnModal("fmPreview", [this, Script](TCustomForm& f) {
            auto& fm = static_cast<TfmPreview&>(f);
            shownPage = fm.paPageNum->Caption();
            firstLines = fm.memPreview->Lines().Count();
            Script(fm);
        });
        return Preview();
    }

    TVirtualPrinterOverride printer;
    std::unique_ptr<TStringGrid> grid;
    std::string shownPage;
    int firstLines = 0;
};

TEST_F(PreviewEntryTest, ExitEndsThePreviewWithoutTheOptionsWindow) {
    Open();
    EXPECT_FALSE(RunPreview([](TfmPreview& fm) { fm.sbExit->Click(); }));
    EXPECT_EQ(Trim(shownPage), "1");
    EXPECT_GT(firstLines, 0);
    // After the preview closes, the global form pointer and the settings' memo link are both
    // cleared and the operation is back to printing.
    EXPECT_EQ(fmPreview, nullptr);
    EXPECT_EQ(PS().PreviewMemo, nullptr);
    EXPECT_EQ(PS().Oper, TOper::opPrinting);
}

TEST_F(PreviewEntryTest, ReportOptionsAsksForTheOptionsWindow) {
    Open();
    EXPECT_TRUE(RunPreview([](TfmPreview& fm) { fm.itmReportOptionsClick(&fm); }));
    EXPECT_EQ(fmPreview, nullptr);
}

TEST_F(PreviewEntryTest, ARefusedReportPasswordOpensNoWindow) {
    RS().RptPW = "secret";
    Open();
    AnswerPassword("Enter Report Password:", "");
    // An empty answer to the password prompt makes Preview throw, and no preview form is left
    // behind.
    EXPECT_THROW(Preview(), ETrxSUError);
    EXPECT_EQ(fmPreview, nullptr);
}

TEST_F(PreviewEntryTest, AnExportDestinationPreviewsThePrinterLayoutAndKeepsModified) {
    RS().OutputDest = TOutputDest::odExportFile;
    Open();
    // Modified is cleared after Open, so the test can see that switching the export destination to
    // Printer for the preview leaves it false.
    RS().Modified = false;
    EXPECT_FALSE(RunPreview([](TfmPreview& fm) { fm.sbExit->Click(); }));
    EXPECT_EQ(RS().OutputDest, TOutputDest::odPrinter);
    EXPECT_EQ(dlg->cbxOutputDest->Text(), "Printer");
    EXPECT_FALSE(RS().Modified);
}

TEST_F(PreviewEntryTest, TheDestinationPanelFollowsADestinationChosenInThePreview) {
    Open();
    std::string before, after, dialogAfter;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        before = fm.paDestination->Caption();
        // Choosing a destination in the preview changes its panel, and the dialog's panel shows
        // the same text.
        UserSelect(fm.cbxOutputDest, "Text File");
        after = fm.paDestination->Caption();
        dialogAfter = dlg->paDestination->Caption();
        fm.sbExit->Click();
    }));
    EXPECT_EQ(RS().OutputDest, TOutputDest::odTextFile);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, dialogAfter);
}

TEST_F(PreviewEntryTest, ThePreviewOpensWhereTheReportsUserLeftIt) {
    Screen()->SetSize(1024, 768);
    Open();
    RS().UserName = "ann";
    TRect first, second;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        first = fm.BoundsRect();
        fm.SetBounds(40, 30, 700, 500);
        fm.sbExit->Click();
    }));
    // With no saved place, the first opening on a 1024 by 768 screen is half size, 512 by 384,
    // centred at (1024-512)/2 = 256 and (768-384)/2 = 192.
    EXPECT_EQ(first, Rect(256, 192, 256 + 512, 192 + 384));
    // The place is saved in a section keyed by form and user, so the Top of 30 set above is stored
    // for ann.
    EXPECT_EQ(TIniFile("Tabrix.Ini").ReadInteger("Form:fmPreview User:ann", "Window Top", -1), 30);
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        second = fm.BoundsRect();
        fm.sbExit->Click();
    }));
    // The second opening restores the saved bounds: left 40, top 30, width 700 and height 500 give
    // right 740 and bottom 530.
    EXPECT_EQ(second, Rect(40, 30, 740, 530));
}

TEST_F(PreviewEntryTest, ThePagesToPrintChosenFromTheFileMenuGoThroughTheDialog) {
    Open();
    bool rangeShown = false, rangeFocused = false, rangeHidden = false;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        // Page Range shows both page edits and focuses From; Current Page hides them again.
        UserClickMenu(fm.itmPageRange);
        rangeShown = fm.edFromPageNum->Visible() && fm.edToPageNum->Visible();
        rangeFocused = fm.FocusedControl() == fm.edFromPageNum;
        UserClickMenu(fm.itmCurrentPage);
        rangeHidden = !fm.edFromPageNum->Visible() && !fm.edToPageNum->Visible();
        fm.sbExit->Click();
    }));
    EXPECT_TRUE(rangeShown);
    EXPECT_TRUE(rangeFocused);
    EXPECT_TRUE(rangeHidden);
    // No scripted answer is left unused, so the menu items raised no extra prompts.
    EXPECT_EQ(ui->PendingSteps(), 0u);
}

TEST_F(PreviewEntryTest, WhileThePreviewIsOpenTheStatusMessagesShowAndClearOnItsPanel) {
    RS().OutputDest = TOutputDest::odTextFile;
    RS().OutputFileName = "Items.TXT";
    Open();
    struct TSeen {
        std::string Warning;
        TColor Color = clBtnFace;
        uint32_t Interval = 0;
        TColor AfterTimeOut = clYellow;
        TColor AfterNextCheck = clYellow;
        TColor Notice = clBtnFace;
        TColor NoticeAfterTimeOut = clWhite;
    } seen;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        // Leaving the file name edit with a missing directory shows a yellow warning and sets the
        // dialog's timer to 15000 ms; once that time passes, the panel goes back to the button
        // face colour.
        UserReplaceText(fm.edOutputFileName, "/no/such/directory/Items.TXT");
        UserFocus(fm.memPreview);
        seen.Warning = fm.paMsg->Caption();
        seen.Color = fm.paMsg->Color();
        seen.Interval = dlg->Timer1->Interval();
        clock.Advance(15000);
        Application()->ProcessMessages();
        seen.AfterTimeOut = fm.paMsg->Color();

        // A warning still shown goes at the next check.
        UserReplaceText(fm.edOutputFileName, "/no/such/directory/Items.TXT");
        UserFocus(fm.memPreview);
        UserReplaceText(fm.edOutputFileName, "Items.TXT");
        UserFocus(fm.memPreview);
        seen.AfterNextCheck = fm.paMsg->Color();

        // The clipboard button shows a white notice, which clears after 5000 ms.
        UserClick(fm.sbClipBoard);
        seen.Notice = fm.paMsg->Color();
        clock.Advance(5000);
        Application()->ProcessMessages();
        seen.NoticeAfterTimeOut = fm.paMsg->Color();
        fm.sbExit->Click();
    }));
    EXPECT_EQ(seen.Warning, "  Directory does not exist for output file. Use Browse button to create directory.");
    EXPECT_EQ(seen.Color, clYellow);
    EXPECT_EQ(seen.Interval, 15000u);
    EXPECT_EQ(seen.AfterTimeOut, clBtnFace);
    EXPECT_EQ(seen.AfterNextCheck, clBtnFace);
    EXPECT_EQ(seen.Notice, clWhite);
    EXPECT_EQ(seen.NoticeAfterTimeOut, clBtnFace);
    // The dialog's own panel, hidden behind the preview, got none of it.
    EXPECT_EQ(dlg->paMsg->Color(), clBtnFace);
    EXPECT_EQ(dlg->paMsg->Caption().find("Directory"), std::string::npos);
}

TEST_F(PreviewEntryTest, TheFileNameIsTakenAndCheckedOnlyWhenTheUserChangedIt) {
    RS().OutputDest = TOutputDest::odTextFile;
    RS().OutputFileName = "Items.TXT";
    Open();
    RS().Modified = false;
    // The flag starts true, so only a false reading taken inside the preview lets the test pass.
    bool modifiedByVisit = true;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        // Entering and leaving the edit without typing must not mark the settings modified;
        // replacing the text both marks them and stores the new name.
        UserFocus(fm.edOutputFileName);
        UserFocus(fm.memPreview);
        modifiedByVisit = RS().Modified;
        UserReplaceText(fm.edOutputFileName, "Other.TXT");
        UserFocus(fm.memPreview);
        fm.sbExit->Click();
    }));
    EXPECT_FALSE(modifiedByVisit);
    EXPECT_TRUE(RS().Modified);
    EXPECT_EQ(RS().OutputFileName, "Other.TXT");
}

TEST_F(PreviewEntryTest, AnOpenPreviewGoesWithTheDialog) {
    Open();
    fmPreview = new TfmPreview(Application());
    // A preview created directly links the settings' memo to its own lines.
    ASSERT_EQ(PS().PreviewMemo, &fmPreview->memPreview->Lines());
    const int forms = Screen()->FormCount();
    // Freeing the main dialog also frees the open preview, so two forms go and the global preview
    // pointer is cleared.
    FreeAndNil(fmTBXMain);
    EXPECT_EQ(fmPreview, nullptr);
    EXPECT_EQ(Screen()->FormCount(), forms - 2);
}

// The toolbar's printer set-up promises Ctrl+U; the key opens it from
// wherever the focus is in the preview.
TEST_F(PreviewEntryTest, CtrlUOpensThePrinterSetUpOfTheToolbar) {
    RS().OutputDest = TOutputDest::odPrinter;
    Open();
    int setUps = 0;
    EXPECT_FALSE(RunPreview([this, &setUps](TfmPreview& fm) {
        // The first 22 characters of the hint are exactly the text Printer Setup (Ctrl-U).
        ASSERT_EQ(fm.sbPrinterSetup->Hint().substr(0, 22), "Printer Setup (Ctrl-U)");
        // Each queued answer is used by one set-up; the second keystroke comes with focus on the
        // zoom combo, giving two set-ups in all.
        ui->AnswerPrinterSetup([&setUps] { ++setUps; });
        UserKeystroke(&fm, 'U', TShiftState{TShiftFlag::ssCtrl}, "");
        ui->AnswerPrinterSetup([&setUps] { ++setUps; });
        UserFocus(fm.cmbZoomLevel);
        UserKeystroke(&fm, 'U', TShiftState{TShiftFlag::ssCtrl}, "");
        fm.sbExit->Click();
    }));
    EXPECT_EQ(setUps, 2);
    EXPECT_EQ(ui->PendingSteps(), 0u);
}

// The status timer clears the line of the window in front: a message still
// timed on the preview's line when the preview closes does not clear what
// the dialog's line shows afterwards, and one still timed on the dialog's
// line when the preview opens does not clear the preview's.
TEST_F(PreviewEntryTest, AMessageTimedInOneWindowNeverClearsTheOthersStatusLine) {
    Open();
    EXPECT_FALSE(RunPreview([](TfmPreview& fm) {
        UserClick(fm.sbClipBoard);
        fm.sbExit->Click();
    }));
    // The clipboard notice timed in the preview is still pending when the dialog shows its own
    // message, which must survive the next 5000 ms.
    UserClick(dlg->paPagesAcross);
    const std::string shown = dlg->paMsg->Caption();
    ASSERT_NE(shown.find("Data Directory"), std::string::npos);
    clock.Advance(5000);
    Application()->ProcessMessages();
    EXPECT_EQ(dlg->paMsg->Caption(), shown);

    // A timed message on the dialog's own line is pending as the preview opens; the preview's
    // message must outlast it.
    StatusMsg(dlg->paMsg, "Style Tab is disabled for Snapshots", TMsgDlgType::mtInformation, dlg->Timer1, 5);
    std::string searching;
    EXPECT_FALSE(RunPreview([&](TfmPreview& fm) {
        StatusMsg(fm.paMsg, "Searching for last page - Press Escape to Stop", TMsgDlgType::mtCustom);
        clock.Advance(5000);
        Application()->ProcessMessages();
        searching = Trim(fm.paMsg->Caption());
        fm.sbExit->Click();
    }));
    EXPECT_EQ(searching, "Searching for last page - Press Escape to Stop");
}

// While the preview is open the dialog's notices go to the preview's status
// line, the one the user sees.
TEST_F(PreviewEntryTest, ATabTakenAwayWhileThePreviewIsOpenSaysSoOnThePreviewsLine) {
    Open();
    // With the Style tab selected, choosing a snapshot takes the tab away while a preview exists,
    // so the notice goes to the preview's line.
    UserSelectTab(dlg->TabSet, "Style");
    fmPreview = new TfmPreview(Application());
    dlg->rbPrintWhatWindowSnapshot->SetChecked(true);
    EXPECT_EQ(Trim(fmPreview->paMsg->Caption()), "Style Tab is disabled for Snapshots");
    EXPECT_EQ(dlg->paMsg->Caption().find("Style Tab"), std::string::npos);
    // This preview was created directly rather than shown modally, so the test frees it itself.
    FreeAndNil(fmPreview);
}

} // namespace
} // namespace trx::test
