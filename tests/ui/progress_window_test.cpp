/*
 * Tests the progress window that long operations show: how it opens over its owner, how updates
 * are throttled by the clock, how Escape or Ctrl+Pause suspend, how Resume and Abort respond, how
 * the result is shown, and how the window is freed or reused. The fixture starts a printing
 * operation over a visible owner form. Update pushes the fake clock past the 500 ms throttle, so
 * each call reaches the bar and processes any input queued with Queue. Modal states such as the
 * suspended window or the result are driven by scripts registered with ui->OnModal before the call
 * that opens them.
 */
#include <gtest/gtest.h>

#include "framework/forms/extra_controls.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"
#include "ui/progress_window.h"
#include "ui_fixture.h"

namespace trx::test {
namespace {

// Each test starts with a printing operation already running and an owner form to disable, so
// activation can be checked against that owner.
class ProgressTest : public UiTest {
protected:
    ProgressTest() {
        // A fixed 1024 pixel screen width makes the centring check exact: Left must be (1024 -
        // Width) / 2.
        Screen()->SetSize(1024, 768);
        dialog = NewForm<TForm>(Application());
        dialog->SetName("fmTBXMain");
        dialog->Show();
        PS().Oper = TOper::opPrinting;
        // The status must be active: the abort loop below runs only while it is, and close
        // requests are refused while it is.
        PS().OperStatus = TOperStatus::osActive;
        PS().DestName = "LPT1:";
        RS().DisplayProgressWindow = true;
        // A string grid makes the record unit "Rows", as the bar captions show.
        globals->OI().ObjType = TObjType::IsStringGrid;
    }
    TPrintSettings& PS() { return globals->PS(); }
    TtrxReportSettings& RS() { return globals->RS(); }

    void StartPrint(bool Visible = true) {
        // If this assert fails it ends only this helper, not the test that called it.
        ActivateProgressWindow(Visible, dialog, "Report:Sales", "&Resume Report", "&Abort Report");
        ASSERT_NE(fmProgress, nullptr);
    }
    // Lets the throttle pass and updates the bar.
    void Update(int Current, int Total, TPoint Page = TPoint{0, 0}) {
        // 501 and not 500, because an update exactly 500 ms after the last accepted one is still
        // ignored.
        clock.Advance(501);
        UpdateProgressBar(Current, Total, Page);
    }
    // The user's action, delivered when the running loop next processes
    // its messages.
    void Queue(std::function<void()> Input) { Application()->QueueInput(std::move(Input)); }

    // The owner form, created through NewForm with Application() as owner; it must be disabled
    // while the window is up and enabled again after each close.
    TForm* dialog;
};

TEST_F(ProgressTest, ActivatingShowsTheWindowForTheOperationAndDisablesItsOwner) {
    StartPrint();
    TfmProgress& fm = *fmProgress;
    EXPECT_EQ(fm.Caption(), "Report:Sales");
    EXPECT_EQ(fm.ClientWidth(), 385);
    EXPECT_EQ(fm.ClientHeight(), 215);
    // The normal size is recorded at activation; an invisible window returns to it when the user
    // suspends.
    EXPECT_EQ(fm.NormalSize, (TPoint{fm.Width(), fm.Height()}));
    EXPECT_EQ(fm.BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(fm.Left(), (1024 - fm.Width()) / 2);
    EXPECT_TRUE(fm.Visible());
    EXPECT_TRUE(fm.KeyPreview);
    EXPECT_FALSE(dialog->Enabled());
    EXPECT_EQ(fm.OwnerForm(), dialog);
    EXPECT_EQ(Screen()->Cursor(), crHourGlass);
    EXPECT_EQ(fm.paStatusBar->Caption(), "Printing...Please Wait!");
    EXPECT_EQ(fm.lbOutputDestination->Caption(), "Output: LPT1:");
    EXPECT_TRUE(fm.bbCancel->Visible());
    EXPECT_TRUE(fm.bbCancel->Enabled());
    EXPECT_FALSE(fm.bbOk->Visible());
    EXPECT_FALSE(fm.bbAbortOper->Visible());
    EXPECT_EQ(fm.bbAbortOper->Caption(), "&Abort Report");
    EXPECT_EQ(fm.bbResumeOper->Caption(), "&Resume Report");
    // Before any update the bar has zero width.
    EXPECT_EQ(fm.paProgressBar->Width(), 0);

    // An empty title keeps the caption.
    ActivateProgressWindow(true, dialog, "", "&Resume Column Scan", "&Abort Column Scan");
    EXPECT_EQ(fmProgress->Caption(), "Report:Sales");
    EXPECT_EQ(fmProgress->bbAbortOper->Caption(), "&Abort Column Scan");
}

TEST_F(ProgressTest, UpdatesCloserThan500MsApartChangeNothingAndProcessNoMessages) {
    StartPrint();
    TfmProgress& fm = *fmProgress;
    int handled = 0;
    Queue([&] { ++handled; });
    int current = 50, total = 100;
    // At the 500 ms boundary the update does nothing: the queued input is not run and no text
    // changes.
    clock.Advance(500); // exactly 500 ms still counts as too soon
    UpdateProgressBar(current, total, TPoint{1, 3});
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(fm.paProgressBar->Width(), 0);
    EXPECT_EQ(fm.lbPageNum->Caption(), "");

    clock.Advance(1);
    UpdateProgressBar(current, total, TPoint{1, 3});
    EXPECT_EQ(handled, 1);
    // The bar width follows current / total of the background width, so 50 of 100 gives 145
    // pixels, and 75% gives 218 below.
    EXPECT_EQ(fm.paProgressBar->Width(), 145);
    EXPECT_EQ(fm.paProgressBar->Caption(), "50 Rows ( 50%)");
    // The page is given as {X, Y} = {1, 3} but is shown as "3-1", down first and then across.
    EXPECT_EQ(fm.lbPageNum->Caption(), "Printing: Page 3-1");

    // The next update counts from this one.
    current = 80;
    clock.Advance(300);
    UpdateProgressBar(current, total, TPoint{1, 4});
    // Only 300 ms have passed since the accepted update, so 80 is not shown: the throttle counts
    // from the last accepted update.
    EXPECT_EQ(fm.paProgressBar->Caption(), "50 Rows ( 50%)");
}

TEST_F(ProgressTest, TheBarFollowsTheRatioAndATotalPassedIsDoubled) {
    StartPrint();
    TfmProgress& fm = *fmProgress;
    // A zero total gives a zero-width bar and 0% instead of a division by zero.
    int current = 5, total = 0;
    Update(current, total);
    EXPECT_EQ(fm.paProgressBar->Width(), 0);
    EXPECT_EQ(fm.paProgressBar->Caption(), "5 Rows (  0%)");

    current = 150, total = 100;
    clock.Advance(501);
    // Called directly because Update takes its arguments by value and would lose the total that is
    // written back.
    fmProgress->UpdateProgressBar(current, total, TPoint{2, 5});
    // Current 150 is past total 100, so the total is doubled to 200, and 150 / 200 gives the 75%
    // shown.
    EXPECT_EQ(total, 200); // written back to the caller
    EXPECT_EQ(fm.paProgressBar->Width(), 218);
    EXPECT_EQ(fm.paProgressBar->Caption(), "150 Rows ( 75%)");
    EXPECT_EQ(fm.lbPageNum->Caption(), "Printing: Page 5-2"); // down first, then across

    // No page yet: the page text stays.
    Update(160, total, TPoint{0, 0});
    EXPECT_EQ(fm.lbPageNum->Caption(), "Printing: Page 5-2");

    // Without a window the update does nothing.
    CloseProgressWindow(false, "");
    current = 1, total = 2;
    Update(current, total);
    EXPECT_EQ(fmProgress, nullptr);
}

TEST_F(ProgressTest, EscapeSuspendsAndResumeLetsTheOperationGoOn) {
    StartPrint();
    TfmProgress& fm = *fmProgress;
    // The queued Escape runs during the next accepted update, and that update then holds in the
    // modal suspended state until the script below resumes it.
    Queue([&] { UserKeyDown(&fm, VK_ESCAPE); });
    ui->OnModal("fmProgress", [&](TCustomForm& f) {
        EXPECT_EQ(&f, &fm);
        EXPECT_EQ(fm.paStatusBar->Caption(), " --Printing-- User Suspended ");
        EXPECT_EQ(fm.paStatusBar->Color(), clBlack);
        EXPECT_EQ(fm.paStatusBar->Font().Color(), clWhite);
        EXPECT_FALSE(fm.bbCancel->Visible());
        EXPECT_TRUE(fm.bbAbortOper->Enabled());
        // The keys do nothing more while the window waits.
        UserKeyDown(&fm, VK_ESCAPE);
        UserClick(fm.bbResumeOper);
    });
    Update(10, 100);
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkModalForm).size(), 1u);
    EXPECT_EQ(fm.UserChoice, 5);
    EXPECT_EQ(PS().OperStatus, TOperStatus::osActive);
    EXPECT_TRUE(fm.Visible());
    EXPECT_FALSE(fm.Modal());
    EXPECT_EQ(fm.paStatusBar->Caption(), "Printing...Please Wait!");
    EXPECT_EQ(fm.paStatusBar->Color(), clBtnFace);
    EXPECT_TRUE(fm.bbCancel->Visible());
    EXPECT_FALSE(fm.bbResumeOper->Visible());
    // Resuming does not give the owner back; only closing the window does.
    EXPECT_FALSE(dialog->Enabled()); // still held by the running operation
    EXPECT_FALSE(fm.CanClose);
}

TEST_F(ProgressTest, AnInvisibleWindowStillTakesCtrlPauseAndShowsWhenSuspended) {
    RS().DisplayProgressWindow = false;
    StartPrint();
    TfmProgress& fm = *fmProgress;
    // With the display option off the window is still shown, at zero size and without a border, so
    // it can still take keys.
    EXPECT_TRUE(fm.Visible());
    EXPECT_EQ(fm.Width(), 0);
    EXPECT_EQ(fm.Height(), 0);
    EXPECT_EQ(fm.BorderStyle(), TFormBorderStyle::bsNone);

    Queue([&] { UserKeyDown(&fm, VK_PAUSE, TShiftState{TShiftFlag::ssCtrl}); });
    ui->OnModal("fmProgress", [&](TCustomForm&) {
        EXPECT_EQ(fm.Width(), fm.NormalSize.X);
        EXPECT_EQ(fm.Height(), fm.NormalSize.Y);
        EXPECT_EQ(fm.BorderStyle(), TFormBorderStyle::bsDialog);
        UserClick(fm.bbResumeOper);
    });
    Update(10, 100);
    // Resumed, it stays visible at its normal size.
    EXPECT_EQ(fm.Width(), fm.NormalSize.X);

    // Pause alone suspends nothing.
    Queue([&] { UserKeyDown(&fm, VK_PAUSE); });
    Update(20, 100);
    EXPECT_EQ(ui->CallsOf(TDialogKind::dkModalForm).size(), 1u);
}

TEST_F(ProgressTest, AbortStopsTheLoopAndTheResultShowsTheTerminationInRed) {
    StartPrint();
    Queue([] { UserClick(fmProgress->bbCancel); });
    ui->OnModal("fmProgress", [](TCustomForm&) { UserClick(fmProgress->bbAbortOper); });

    // An engine loop: a row every 100 ms until the run status says stop.
    int rows = 0;
    // Like an engine loop, it stops as soon as the operation status leaves active.
    for (int total = 1000; rows < total && PS().OperStatus == TOperStatus::osActive;) {
        ++rows;
        clock.Advance(100);
        UpdateProgressBar(rows, total, TPoint{1, 1});
    }
    // Updates at 100 to 500 ms are ignored; the one at 600 ms runs the Cancel click, whose
    // suspended state is ended by the Abort click, giving 6 rows and an abort status.
    EXPECT_EQ(rows, 6); // the first update after 500 ms let the click in
    EXPECT_EQ(PS().OperStatus, TOperStatus::osAbort);
    ASSERT_NE(fmProgress, nullptr);
    // Abort hides the window but leaves it allocated until CloseProgressWindow ends the operation.
    EXPECT_FALSE(fmProgress->Visible()); // closed until the operation ends it
    EXPECT_EQ(fmProgress->UserChoice, 3);

    ui->OnModal("fmProgress", [](TCustomForm& f) {
        TfmProgress& fm = static_cast<TfmProgress&>(f);
        EXPECT_EQ(fm.paStatusBar->Caption(), "Report --Terminated With Error--");
        EXPECT_EQ(fm.paStatusBar->Color(), clRed);
        EXPECT_EQ(fm.paStatusBar->Font().Color(), clWhite);
        EXPECT_EQ(fm.lbPageNum->Caption(), "Printing stopped");
        EXPECT_TRUE(fm.bbOk->Visible());
        EXPECT_TRUE(fm.bbOk->Default);
        EXPECT_FALSE(fm.bbCancel->Visible());
        EXPECT_FALSE(fm.bbAbortOper->Visible());
        EXPECT_TRUE(f.Enabled());
        // In the result state Escape does not close the window; only OK does.
        UserKeyDown(&f, VK_ESCAPE); // ignored
        EXPECT_TRUE(f.Modal());
        UserClick(fm.bbOk);
    });
    ui->ClearCalls();
    // A close with a result shows it modally, then frees the window, enables the owner, restores
    // the cursor, and beeps once with type 0.
    CloseProgressWindow(true, "Printing stopped");
    EXPECT_EQ(fmProgress, nullptr);
    EXPECT_TRUE(dialog->Enabled());
    EXPECT_EQ(Screen()->Cursor(), crDefault);
    EXPECT_EQ(ui->Beeps(), (std::vector<uint32_t>{0}));
}

TEST_F(ProgressTest, TheResultOfACompletedRunDependsOnWhatWasOutput) {
    struct Case {
        TOper Oper;
        bool Export;
        int Pages;
        TPrintWhat What;
        TColor Color;
        std::string Status;
    };
    const Case cases[] = {
        {TOper::opPrinting, false, 3, TPrintWhat::pwAll, clGreen, "Report Completed Normally"},
        {TOper::opPrinting, false, 0, TPrintWhat::pwPageRange, clRed, "No pages found for page range"},
        {TOper::opPrinting, false, 0, TPrintWhat::pwAll, clRed, "No pages printed"},
        {TOper::opScanning, false, 0, TPrintWhat::pwAll, clRed, "No pages printed"},
        {TOper::opExporting, true, 0, TPrintWhat::pwAll, clGreen, "Export Completed Normally"},
        {TOper::opPreview, false, 0, TPrintWhat::pwAll, clGreen, "Previewed Completed Normally"},
    };
    // The completed bar shows the records done, not the last update, and is filled to the full
    // width of the background.
    globals->OI().RcdsDone = 42;
    for (const Case& c : cases) {
        PS().Oper = c.Oper;
        // The last destination flag is set only in the export case, which then reports "Export
        // Completed Normally".
        PS().Output.SetDest(false, false, false, c.Export);
        PS().PagesOutput = c.Pages;
        RS().PrintWhat = c.What;
        // Each case opens a new window while active, then marks the run completed, so the result
        // text is taken from the completed status.
        PS().OperStatus = TOperStatus::osActive;
        StartPrint();
        PS().OperStatus = TOperStatus::osCompleted;
        ui->OnModal("fmProgress", [&](TCustomForm& f) {
            TfmProgress& fm = static_cast<TfmProgress&>(f);
            EXPECT_EQ(fm.paStatusBar->Caption(), c.Status);
            EXPECT_EQ(fm.paStatusBar->Color(), c.Color);
            EXPECT_EQ(fm.paProgressBar->Width(), fm.paProgressBackground->Width());
            EXPECT_EQ(fm.paProgressBar->Caption(), "42 Rows  (100%)");
            // Enter presses the default OK button and ends the result state.
            UserKeyDown(&f, VK_RETURN); // the default button
        });
        CloseProgressWindow(true, "");
        EXPECT_EQ(fmProgress, nullptr);
    }
}

TEST_F(ProgressTest, CloseRequestsAreRefusedWithABeepWhileTheOperationRuns) {
    StartPrint();
    // A user close while the status is active is refused: the window stays and one beep sounds.
    UserClose(fmProgress);
    EXPECT_TRUE(fmProgress->Visible());
    EXPECT_EQ(ui->Beeps(), (std::vector<uint32_t>{0}));
}

TEST_F(ProgressTest, ClosingWithoutResultFreesTheWindowAtOnceAndASecondCloseDoesNothing) {
    StartPrint();
    CloseProgressWindow(false, "");
    EXPECT_EQ(fmProgress, nullptr);
    EXPECT_TRUE(dialog->Enabled());
    EXPECT_EQ(Screen()->Cursor(), crDefault);
    // After the window is freed, further closes, with or without a result, make no calls.
    CloseProgressWindow(false, "");
    CloseProgressWindow(true, "");
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(ProgressTest, AFailureWhileTheResultShowsStillFreesTheWindow) {
    StartPrint();
    PS().OperStatus = TOperStatus::osCompleted;
    // An exception thrown from the result state must still free the window, enable the owner and
    // restore the cursor, so the next StartPrint gets a new window.
    ui->OnModal("fmProgress", [](TCustomForm&) { throw Exception("window lost"); });
    EXPECT_THROW(CloseProgressWindow(true, "Done"), Exception);
    EXPECT_EQ(fmProgress, nullptr);
    EXPECT_TRUE(dialog->Enabled());
    EXPECT_EQ(Screen()->Cursor(), crDefault);
    // The next operation starts with a new window.
    StartPrint();
    EXPECT_FALSE(dialog->Enabled());
    CloseProgressWindow(false, "");
    EXPECT_TRUE(dialog->Enabled());
}

TEST_F(ProgressTest, AReusedWindowGivesItsFormerOwnerBackBeforeTakingANewOne) {
    TForm* preview = NewForm<TForm>(Application());
    preview->SetName("fmPreview");
    preview->Show();
    StartPrint();
    TfmProgress* first = fmProgress;
    // The operation ended without closing the window; the next one takes it.
    ActivateProgressWindow(true, preview, "Searching for last report page", "&Resume Search", "&Abort Search");
    EXPECT_EQ(fmProgress, first);
    EXPECT_TRUE(dialog->Enabled());
    EXPECT_FALSE(preview->Enabled());
    EXPECT_EQ(fmProgress->OwnerForm(), preview);

    // An owner freed meanwhile is forgotten, not enabled again.
    preview->Free();
    EXPECT_EQ(fmProgress->OwnerForm(), nullptr);
    ActivateProgressWindow(true, nullptr, "", "", "");
    CloseProgressWindow(false, "");
    EXPECT_EQ(fmProgress, nullptr);
}

TEST_F(ProgressTest, OperationWordsUnitsAndStatusTexts) {
    StartPrint();
    TfmProgress& fm = *fmProgress;
    const std::pair<TOper, std::pair<std::string, std::string>> words[] = {
        {TOper::opPrinting, {"Printing", "Report"}},
        {TOper::opPreview, {"Previewing", "Previewed"}},
        {TOper::opScanning, {"Scanning", "Scanned"}},
        {TOper::opExporting, {"Exporting", "Export"}},
        {TOper::opCalcColWidths, {"Calculating Column Widths", "Calculated Column Widths"}},
        {TOper::opSample, {"?", "?"}}};
    for (const auto& [oper, texts] : words) {
        PS().Oper = oper;
        // The first flag switches from the verb ("Printing") to the result word ("Report");
        // opSample has neither and gives "?".
        EXPECT_EQ(fm.GetOperMsg(false, false), texts.first);
        EXPECT_EQ(fm.GetOperMsg(true, false), texts.second);
    }
    PS().Oper = TOper::opExporting;
    const std::pair<TOperStatus, std::string> statuses[] = {{TOperStatus::osInActive, "Export Inactive"},
                                                            {TOperStatus::osActive, "Export Active"},
                                                            {TOperStatus::osCompleted, "Export Completed Normally"},
                                                            {TOperStatus::osAbort, "Export --Terminated With Error--"},
                                                            {TOperStatus::osCancel, "Export User Cancelled"}};
    for (const auto& [status, text] : statuses) {
        PS().OperStatus = status;
        // With both flags set, the status is appended to the result word.
        EXPECT_EQ(fm.GetOperMsg(true, true), text);
    }
    EXPECT_EQ(fm.GetRcdUnits(), "Rows");
    globals->OI().ObjType = TObjType::IsTreeView;
    EXPECT_EQ(fm.GetRcdUnits(), "Nodes");
    globals->OI().ObjType = TObjType::IsInvalid;
    // The unit depends only on the object type: grid rows, tree nodes, and anything else records.
    EXPECT_EQ(fm.GetRcdUnits(), "Records");
}

} // namespace
} // namespace trx::test
