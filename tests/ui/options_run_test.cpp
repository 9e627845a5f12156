// A report run through Print and its options dialog: the three roads of the
// first show, the results of Print, the setup failures and their notice,
// the save question on closing, and the state the run leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/print_settings.h"
#include "engine/run_progress.h"
#include "engine/run_scope.h"
#include "engine/trx_errors.h"
#include "framework/core/clock.h"
#include "framework/core/file_utils.h"
#include "framework/core/strings.h"
#include "framework/data/table.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form_observer.h"
#include "framework/forms/keys.h"
#include "framework/forms/menus.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"
#include "password_script.h"
#include "support/sqlite_file.h"
#include "tabrix_fixture.h"
#include "ui/preview_window.h"
#include "ui/progress_window.h"

namespace trx::test {
namespace {

// A clock that moves on every reading, so that the progress window lets the
// application's messages through now and then.
class SteppingClock : public TFakeClock {
public:
    // Each reading moves the fake clock on by 200 before reading it, so any two readings differ
    // and a loop that waits on elapsed time sees time pass without sleeping.
    int64_t TickCount() override {
        Advance(200);
        return TFakeClock::TickCount();
    }
};

// Watches the dialog: its border and size when it shows and every border
// it takes afterwards.
class DialogWatch : public TFormObserver {
public:
    // The watch is a fixture member, so it is registered before each test's run starts and removed
    // when the fixture is torn down.
    DialogWatch() { AddFormObserver(this); }
    ~DialogWatch() override { RemoveFormObserver(this); }
    // Only the options dialog counts. The border it has when it shows becomes the first entry of
    // borders, and later style changes are appended after it.
    void FormShown(TCustomForm& Form, bool Modal) override {
        if (!dynamic_cast<TfmTBXMain*>(&Form)) return;
        ++shows;
        shownModal = Modal;
        shownSize = TPoint{Form.Width(), Form.Height()};
        borders.push_back(Form.BorderStyle());
    }
    // Only style changes of the dialog add an entry. Changes to other controls, or other kinds of
    // change to the dialog, are ignored.
    void ControlChanged(TControl& Control, TControlChange Change) override {
        if (auto* d = dynamic_cast<TfmTBXMain*>(&Control); d && Change == TControlChange::ccStyle)
            borders.push_back(d->BorderStyle());
    }
    // An empty list gives false, so a dialog that never showed does not pass as one that was never
    // bordered. One bsSingle entry anywhere in the list makes it false.
    bool NeverBordered() const {
        for (TFormBorderStyle b : borders)
            if (b != TFormBorderStyle::bsNone) return false;
        return !borders.empty();
    }

    int shows = 0;
    bool shownModal = false;
    // Starts at -1 by -1, so a dialog shown at 0 by 0 can be told from one that never showed.
    TPoint shownSize{-1, -1};
    std::vector<TFormBorderStyle> borders;
};

class OptionsRunTest : public TabrixTest {
protected:
    // The table "items" of Db, on the form (closed).
    TTable* ItemsTable(const SqliteFile& Db) {
        // The form owns the table, so the form frees it unless a test deletes it first. It is left
        // closed; whoever prints it opens it.
        auto* table = new TTable(form);
        table->SetName("tblItems");
        table->SetDatabaseName(Db.FileName());
        table->SetTableName("items");
        return table;
    }
    // The options window waits for its user: Script acts on it.
    void InWindow(std::function<void(TfmTBXMain&)> Script) {
        // The handler takes the next modal window. If that is not the dialog, the ASSERT fails the
        // test and returns from the lambda only, so Script is skipped and the run carries on.
        ui->OnModal("", [Script](TCustomForm& f) {
            auto* d = dynamic_cast<TfmTBXMain*>(&f);
            ASSERT_NE(d, nullptr) << "another window waits: " << f.Name();
            Script(*d);
        });
    }
    // A password prompt the user answers with Entry (empty: Cancel).
    void AnswerPassword(const std::string& Prompt, const std::string& Entry) {
        test::AnswerPassword(*ui, Prompt, Entry);
    }
    // The error shown by the first show, then its notice.
    void ExpectSetupFailure(const std::string& Message) {
        // The error is the one ShowMessage box. The notice is taken as the last MessageDlg box,
        // because other message boxes may come before it in the same run.
        const auto shown = Boxes(TDialogKind::dkShowMessage);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, Message);
        const auto boxes = Boxes(TDialogKind::dkMessageDlg);
        ASSERT_FALSE(boxes.empty());
        const TDialogCall& notice = boxes.back();
        EXPECT_EQ(notice.Text, "Due to errors, the report: \"Items\" cannot be printed");
        EXPECT_EQ(notice.Type, TMsgDlgType::mtInformation);
        EXPECT_EQ(notice.Buttons, TMsgDlgButtons{TMsgDlgBtn::mbOK});
        EXPECT_EQ(notice.HelpContext, 899);
    }
    // Nothing of the run is left.
    void ExpectRunGone() {
        // Every global the run sets must be null again, only the test's main form may remain on
        // the screen, no progress reporter may be installed, and all three entered passwords must
        // be cleared.
        EXPECT_EQ(fmTBXMain, nullptr);
        EXPECT_EQ(PrintSettings, nullptr);
        EXPECT_EQ(ReportSettings, nullptr);
        EXPECT_EQ(ObjInfo, nullptr);
        EXPECT_EQ(RptStyles, nullptr);
        EXPECT_EQ(tbx->FileMgr->ReportSettings, nullptr);
        EXPECT_EQ(Screen()->FormCount(), 1);
        EXPECT_EQ(TRunProgress::Installed(), nullptr);
        EXPECT_TRUE(PWInfo.EnteredRptPW.empty() && PWInfo.EnteredRptOptPW.empty() && PWInfo.EnteredSetupPW.empty());
    }
    // The run's settings as the first show leaves them, seen by a handler.
    void OnLoaded(std::function<void(TtrxReportSettings&)> Handler) {
        // Each call replaces the earlier handler, so a handler set once stays in force for every
        // later Print in the same test.
        tbx->AfterOptionsLoaded = [Handler](TObject*, TtrxReportSettings& Rs) { Handler(Rs); };
    }

    DialogWatch watch;
};

// ---- Print at once ------------------------------------------------------------------

TEST_F(OptionsRunTest, StoredSettingsPrintAtOnceWithoutEverShowingTheWindow) {
    // With no overrides the run prints at once. EngineRun prints the same report straight through
    // the engine to give the expected text and its page count.
    Store({});
    int pages = 0;
    const std::string expected = EngineRun(dir.File("engine.txt"), &pages);
    // More than one page means the comparison below also covers the page breaks.
    ASSERT_GT(pages, 1);
    // Distinct values are set before the run, so the checks after it can show that the run put
    // back or left alone the application, the printer and the caller's cursor.
    Application()->HelpFile = "app.hlp";
    Application()->ShowHint = false;
    Printer()->Title = "before";
    form->SetCursor(crHandPoint);

    EXPECT_EQ(tbx->Print(), 1);
    EXPECT_EQ(ReadAll(OutName()), expected);
    EXPECT_EQ(tbx->PagesPrinted, pages);
    // On this road the dialog still shows, once and modally, but at 0 by 0 and without a border,
    // so the user never sees it.
    EXPECT_EQ(watch.shows, 1);
    EXPECT_TRUE(watch.shownModal);
    EXPECT_EQ(watch.shownSize, (TPoint{0, 0}));
    EXPECT_TRUE(watch.NeverBordered());
    // No prompt, message or other window was raised at all.
    EXPECT_TRUE(ui->Calls().empty());
    ExpectRunGone();
    // The application, the printer and the caller are as they were.
    EXPECT_EQ(Application()->HelpFile, "app.hlp");
    EXPECT_FALSE(Application()->ShowHint);
    EXPECT_FALSE(Application()->OnHint);
    EXPECT_EQ(Printer()->Title, "before");
    // The screen cursor is back to default, while the caller's own cursor is kept and the caller
    // is active again.
    EXPECT_EQ(Screen()->Cursor(), crDefault);
    EXPECT_EQ(form->Cursor(), crHandPoint);
    EXPECT_EQ(Screen()->ActiveForm(), form);
}

TEST_F(OptionsRunTest, AnExportFileIsWrittenLikewise) {
    const std::string name = dir.File("report.csv");
    Store({"OutputDest=2", "OutputFileName=" + name});
    const std::string expected = EngineRun(dir.File("engine.csv"));
    // These guard the expected text itself: it holds a grid cell and no '|', so the file
    // comparison checks exported fields and not a drawn table.
    ASSERT_NE(expected.find("r1c0"), std::string::npos) << expected;
    ASSERT_EQ(expected.find('|'), std::string::npos) << expected; // fields, not a table
    EXPECT_EQ(tbx->Print(), 1);
    EXPECT_EQ(ReadAll(name), expected);
    EXPECT_TRUE(watch.NeverBordered());
    ExpectRunGone();
}

// Each case gives the code Print returns for one way a run ends with nothing printed: 0 with no
// print tried, 2 for a cancel at the overwrite question, 3 for an output file that cannot be
// opened.
TEST_F(OptionsRunTest, PrintGivesTheResultOfTheRunsLastPrint) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        std::function<void()> before;
        int result;
    };
    const std::vector<Case> cases{
        {"a preview first left without the options window",
         {"PreviewFirst=1"},
         [&] { ui->OnModal("fmPreview", [](TCustomForm& f) { static_cast<TfmPreview&>(f).sbExit->Click(); }); },
         0},
        {"cancelled at the overwrite question",
         {"IfOutputFileExists=2"},
         [&] {
             // An existing output file makes the overwrite question come up. The scripted answer
             // matches a message containing "already exists" and gives Cancel.
             WriteAll(OutName(), "old");
             ui->AnswerMessage(mrCancel, "already exists");
         },
         2},
        {"an output file that cannot be opened",
         {"OutputFileName=" + dir.File("taken")},
         [&] { ASSERT_TRUE(ForceDirectories(dir.File("taken"))); },
         3},
    };
    for (const Case& c : cases) {
        // Store resets the settings for each case, so no case inherits another's.
        Store(c.settings);
        if (c.before) c.before();
        EXPECT_EQ(tbx->Print(), c.result) << c.what;
        EXPECT_EQ(tbx->PagesPrinted, 0) << c.what;
        ExpectRunGone();
        // No scripted answer or window handler may be left over, so each case used exactly what it
        // set up.
        EXPECT_EQ(ui->PendingSteps(), 0u) << c.what;
        // Clearing the recorded calls keeps one case's boxes out of the next case's checks.
        ui->ClearCalls();
    }
}

// ---- The preview first ----------------------------------------------------------------

// The preview opens first, before the dialog shows anything of itself;
// Script is the user's work in it.
class PreviewFirstTest : public OptionsRunTest {
protected:
    void InPreview(std::function<void(TfmPreview&)> Script) {
        // When the preview shows, the dialog already exists but is still borderless and 0 wide,
        // and the preview already holds text. previewSeen proves the handler ran.
        ui->OnModal("fmPreview", [this, Script](TCustomForm& f) {
            auto* fm = dynamic_cast<TfmPreview*>(&f);
            ASSERT_NE(fm, nullptr) << "another window waits: " << f.Name();
            previewSeen = true;
            ASSERT_NE(fmTBXMain, nullptr);
            EXPECT_EQ(fmTBXMain->BorderStyle(), TFormBorderStyle::bsNone);
            EXPECT_EQ(fmTBXMain->Width(), 0);
            EXPECT_GT(fm->memPreview->Lines().Count(), 0);
            Script(*fm);
        });
    }
    bool previewSeen = false;
};

TEST_F(PreviewFirstTest, ExitFromThePreviewEndsTheRunWithoutPrinting) {
    // The same exit is tried with the options window both off and on. In either case leaving the
    // preview ends the run without printing.
    for (const char* optionsWin : {"DisplayReportOptionsWin=0", "DisplayReportOptionsWin=1"}) {
        // The watch and the flag outlive the loop, so they are reset for each pass.
        previewSeen = false;
        watch.borders.clear();
        Store({"PreviewFirst=1", optionsWin});
        InPreview([](TfmPreview& fm) { UserClick(fm.sbExit); });
        EXPECT_EQ(tbx->Print(), 0) << optionsWin;
        EXPECT_TRUE(previewSeen) << optionsWin;
        EXPECT_EQ(tbx->PagesPrinted, 0) << optionsWin;
        EXPECT_FALSE(FileExists(OutName())) << optionsWin;
        EXPECT_TRUE(watch.NeverBordered()) << optionsWin;
        EXPECT_EQ(fmPreview, nullptr);
        ExpectRunGone();
        EXPECT_EQ(ui->PendingSteps(), 0u) << optionsWin;
    }
}

TEST_F(PreviewFirstTest, ReportOptionsFromThePreviewOpensTheOptionsWindowAfterItsPassword) {
    // The stored password is lower case and the answer upper case, yet it is accepted. The entered
    // value is kept as typed, as the check inside the window shows.
    Store({"PreviewFirst=1", "RptOptPW=opt"});
    // The report options item is reached through the preview's menu by name.
    InPreview([](TfmPreview& fm) { UserClickMenu(RequireComponent<TMenuItem>(fm, "itmReportOptions")); });
    AnswerPassword("Enter Report Options Password:", "OPT");
    bool seen = false;
    InWindow([&](TfmTBXMain& d) {
        seen = true;
        EXPECT_EQ(fmPreview, nullptr);
        EXPECT_EQ(d.BorderStyle(), TFormBorderStyle::bsSingle);
        // The same 640 by 480 rectangle at 192, 144 that the other ways into the window expect.
        EXPECT_EQ(d.BoundsRect(), (TRect{192, 144, 192 + 640, 144 + 480}));
        EXPECT_EQ(PWInfo.EnteredRptOptPW, "OPT");
        // Exit from the menu closes the window with nothing changed, so no save question follows
        // and Print gives 0.
        UserClickMenu(d.itmExit);
    });
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(FileExists(OutName()));
    ExpectRunGone();
    EXPECT_EQ(ui->PendingSteps(), 0u);
}

TEST_F(PreviewFirstTest, ARefusedOptionsPasswordAfterThePreviewEndsTheRun) {
    Store({"PreviewFirst=1", "RptOptPW=opt"});
    InPreview([](TfmPreview& fm) { UserClickMenu(RequireComponent<TMenuItem>(fm, "itmReportOptions")); });
    // An empty entry is Cancel. Refusing the password after the preview is a setup failure like
    // one at the first show.
    AnswerPassword("Enter Report Options Password:", "");
    EXPECT_EQ(tbx->Print(), 0);
    ExpectSetupFailure("Tabrix! Setup Error: Report Options Password Violation");
    EXPECT_TRUE(watch.NeverBordered());
    ExpectRunGone();
}

TEST_F(PreviewFirstTest, APrintFromThePreviewIsTheRunsResult) {
    Store({"PreviewFirst=1"});
    const std::string whole = EngineRun(dir.File("engine.txt"));
    InPreview([this](TfmPreview& fm) {
        // Print Current Page limits the print to one page.
        UserSelect(fm.cbxPrintWhatPages, "Print Current Page");
        // A print from the preview always pauses on its result.
        ui->OnModal("fmProgress", [](TCustomForm&) {
            // Only the first 17 characters are compared: the count and its sentence.
            EXPECT_EQ(fmProgress->lbPageNum->Caption().substr(0, 17), "1 Pages Printed. ");
            UserClick(fmProgress->bbOk);
        });
        UserClick(fm.sbPrint);
        UserClick(fm.sbExit);
    });
    EXPECT_EQ(tbx->Print(), 1);
    EXPECT_EQ(tbx->PagesPrinted, 1);
    // The first page of the whole report, up to its form feed, and no more.
    const std::string page = ReadAll(OutName());
    // The expected first page is the whole report up to and including its first form feed.
    const std::size_t feed = whole.find('\f');
    ASSERT_NE(feed, std::string::npos);
    // The printed file up to its own first form feed must match that page.
    EXPECT_EQ(page.substr(0, page.find('\f') + 1), whole.substr(0, feed + 1));
    // Exactly one form feed means only one page was written.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\f'), 1);
    EXPECT_TRUE(watch.NeverBordered());
    ExpectRunGone();
    EXPECT_EQ(ui->PendingSteps(), 0u);
}

// The whole report chosen ("Entire Grid"), with a range still stored from
// an earlier choice: the preview offers, and prints, every page.
TEST_F(PreviewFirstTest, WithTheWholeReportChosenAPrintFromThePreviewPrintsEveryPage) {
    // The whole report is chosen, but a page range from an earlier choice is still stored. The
    // report has fewer than 20 pages, so if that stored range were used nothing would print.
    Store({"PreviewFirst=1", "PrintWhat=0", "PageRangeFrom=0,20", "PageRangeTo=0,25"});
    int pages = 0;
    const std::string whole = EngineRun(dir.File("engine.txt"), &pages);
    ASSERT_GT(pages, 1);
    ASSERT_LT(pages, 20);
    std::string choice, from, to, printed;
    InPreview([&](TfmPreview& fm) {
        choice = fm.cbxPrintWhatPages->Text();
        from = fm.edFromPageNum->Text();
        to = fm.edToPageNum->Text();
        ui->OnModal("fmProgress", [&printed](TCustomForm&) {
            printed = fmProgress->lbPageNum->Caption();
            UserClick(fmProgress->bbOk);
        });
        UserClick(fm.sbPrint);
        UserClick(fm.sbExit);
    });
    EXPECT_EQ(tbx->Print(), 1);
    // The preview offers the whole report as a range from 1 to 99999 rather than the stored one.
    EXPECT_EQ(choice, "Print Page Range");
    EXPECT_EQ(from, "1");
    EXPECT_EQ(to, "99999");
    // The caption up to its first full stop gives the page count, which must be the whole
    // report's.
    EXPECT_EQ(printed.substr(0, printed.find('.')), std::to_string(pages) + " Pages Printed");
    EXPECT_EQ(tbx->PagesPrinted, pages);
    EXPECT_EQ(ReadAll(OutName()), whole);
    ExpectRunGone();
    EXPECT_EQ(ui->PendingSteps(), 0u);
}

TEST_F(PreviewFirstTest, AFailedFileNameInThePreviewAsksTheOptionsPasswordOnce) {
    // Cancelled: the violation is told; entered: the field's own message.
    for (const char* entry : {"", "opt"}) {
        SCOPED_TRACE(*entry ? "entered" : "cancelled");
        Store({"PreviewFirst=1", "RptOptPW=opt"});
        std::string status;
        InPreview([&](TfmPreview& fm) {
            // Typing the name and then moving the focus away makes the field run its check, which
            // writes its message to the status line.
            UserReplaceText(fm.edOutputFileName, dir.File("missing/report.txt"));
            UserFocus(fm.memPreview);
            status = fm.paMsg->Caption();
            UserClick(fm.sbExit);
        });
        // The password prompt comes after the preview, on the way to the save question the edited
        // name raises.
        AnswerPassword("Enter Report Options Password:", entry);
        ui->AnswerMessage(mrNo, "Save New Report Settings?");
        EXPECT_EQ(tbx->Print(), 0);
        // Two modal forms, the preview and a single password prompt, show the password is asked
        // only once however the check goes.
        EXPECT_EQ(Boxes(TDialogKind::dkModalForm).size(), 2u); // the preview and one prompt
        EXPECT_EQ(ui->PendingSteps(), 0u);
        // Two carriage returns separate the two lines of the save question.
        const std::string save = "Report Settings have been modified.\r\rSave New Report Settings?";
        // With the password entered only the save question is a message box, and the field's
        // failure is shown only on the preview's status line.
        if (*entry) {
            EXPECT_EQ(ui->Messages(), std::vector<std::string>{save});
            EXPECT_EQ(status, "  Directory does not exist for output file. Use Browse button to create directory.");
        } else {
            // With the password refused, the violation comes before the save question in the same
            // list of messages.
            EXPECT_EQ(ui->Messages(),
                      (std::vector<std::string>{"Tabrix! Setup Error: Report Options Password Violation.", save}));
        }
        ExpectRunGone();
        ui->ClearCalls();
    }
}

// A print from the preview that fails before its progress window shows
// says why on the preview's status line; one to a printer that writes
// files says where the file went.
TEST_F(PreviewFirstTest, APrintFromThePreviewSaysWhyItFailedOrWhereItsFileWent) {
    const std::string file = dir.File("Report_ Items.pdf");
    // The first printer spec is given an output file, which makes it a printer that writes files.
    // Its name appears in the status message.
    const std::string name = printer.Driver().Specs()[0].Name;
    printer.Driver().Specs()[0].OutputFile = file;
    Store({"PreviewFirst=1", "OutputDest=0"});
    std::string failed, written;
    InPreview([&](TfmPreview& fm) {
        UserSelect(fm.cbxPrintWhatPages, "Print Current Page");
        // The printer fails only for the first print. That print stops before any progress window
        // shows.
        printer.Driver().Specs()[0].FailStartDoc = true;
        UserClick(fm.sbPrint);
        failed = fm.paMsg->Caption();
        printer.Driver().Specs()[0].FailStartDoc = false;
        // The second print succeeds and pauses in the progress window, which is closed with OK.
        ui->OnModal("fmProgress", [](TCustomForm&) { UserClick(fmProgress->bbOk); });
        UserClick(fm.sbPrint);
        written = fm.paMsg->Caption();
        UserClick(fm.sbExit);
    });
    EXPECT_EQ(tbx->Print(), 1);
    EXPECT_EQ(Trim(failed), "The printer could not start the document");
    EXPECT_EQ(Trim(written), "Output: " + name + ": " + file);
    // Both outcomes are told only on the status line, never in a message box.
    EXPECT_TRUE(ui->Messages().empty());
    ExpectRunGone();
}

// ---- The options window ---------------------------------------------------------------

TEST_F(OptionsRunTest, TheOptionsWindowOpensBorderedCentredAfterItsPassword) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        bool ctrlShift;
        std::string failed; // the message of the field that failed the check
    };
    // Each case is a different way into the same bordered, centred window. Holding Ctrl and Shift
    // forces it even with no settings or with a preview first. A stored value that fails its check
    // opens the window on that field with the field's message.
    const std::vector<Case> cases{
        {"the settings ask for it", {"DisplayReportOptionsWin=1"}, false, ""},
        {"Ctrl and Shift are held", {}, true, ""},
        {"Ctrl and Shift are held with a preview first", {"PreviewFirst=1"}, true, ""},
        {"a stored value fails the check",
         {"OutputFileName=" + dir.File("missing/report.txt")},
         false,
         "Directory does not exist for output file. Use Browse button to create directory."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> settings = c.settings;
        // Every case also has an options password, so the window never opens before it is
        // answered.
        settings.push_back("RptOptPW=opt");
        Store(settings);
        // Both keys are set for every case, down or up, so a case never sees keys left from the
        // one before.
        SetKeyDown(VK_CONTROL, c.ctrlShift);
        SetKeyDown(VK_SHIFT, c.ctrlShift);
        AnswerPassword("Enter Report Options Password:", "OPT");
        bool seen = false;
        InWindow([&](TfmTBXMain& d) {
            seen = true;
            EXPECT_EQ(d.BorderStyle(), TFormBorderStyle::bsSingle) << c.what;
            EXPECT_EQ(d.BoundsRect(), (TRect{192, 144, 192 + 640, 144 + 480})) << c.what;
            EXPECT_EQ(d.Caption(), "Report Options: Items") << c.what;
            EXPECT_EQ(PWInfo.EnteredRptOptPW, "OPT");
            // Only the failing case checks the field's message and that focus was put on that
            // field.
            if (!c.failed.empty()) {
                EXPECT_EQ(Trim(d.paMsg->Caption()), c.failed);
                EXPECT_EQ(d.ActiveControl(), d.edOutputFileName);
            }
            // The keys are released inside the window, before it closes.
            SetKeyDown(VK_CONTROL, false);
            SetKeyDown(VK_SHIFT, false);
            // The close handler is called directly, with no user click.
            d.bbCloseClick(nullptr);
        });
        EXPECT_EQ(tbx->Print(), 0) << c.what;
        EXPECT_TRUE(seen) << c.what;
        EXPECT_FALSE(FileExists(OutName())) << c.what;
        ExpectRunGone();
        EXPECT_EQ(ui->PendingSteps(), 0u);
    }
}

TEST_F(OptionsRunTest, TheHandlerAfterLoadingMayChangeEverySettingButTheIdentifier) {
    Store({"DisplayReportOptionsWin=1"});
    // The handler sees the loaded width of 40. It sets a new width and a new identifier.
    OnLoaded([](TtrxReportSettings& Rs) {
        EXPECT_EQ(Rs.TxtCharsPageWid, 40);
        Rs.ReportId = "Changed (009.009)";
        Rs.TxtCharsPageWid = 50;
    });
    InWindow([](TfmTBXMain& d) {
        // The window keeps the stored identifier but shows the new width, and these changes do not
        // count as edits.
        EXPECT_EQ(ReportSettings->ReportId.str(), kReportId);
        EXPECT_EQ(ReportSettings->TxtCharsPageWid, 50);
        EXPECT_FALSE(ReportSettings->Modified);
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 0);
    // Because Modified stays false, closing asks nothing, and the only recorded call is the window
    // itself.
    EXPECT_TRUE(ui->Calls().size() == 1u); // the window, and no question
}

TEST_F(OptionsRunTest, TheFileMenuOffersWhatTheRunAllows) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        bool previewAndSizing;
        bool save;
    };
    // Preview and column sizing are off for a window snapshot, which here is printer output with
    // PrintWhat 5. Save is off for settings stored as read-only.
    const std::vector<Case> cases{
        {"a report", {}, true, true},
        {"a window snapshot", {"OutputDest=0", "PrintWhat=5"}, false, true},
        {"settings read-only from the start", {"SettingsReadOnly=1"}, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> settings = c.settings;
        // Every case opens the window so that its menu can be inspected.
        settings.push_back("DisplayReportOptionsWin=1");
        Store(settings);
        InWindow([&](TfmTBXMain& d) {
            // The menu is opened first, so its items are judged as the user would see them when it
            // drops down.
            UserOpenMenu(d.mnFile);
            EXPECT_EQ(d.itmPreview->Enabled(), c.previewAndSizing) << c.what;
            EXPECT_EQ(d.itmCalcColSIze->Enabled(), c.previewAndSizing) << c.what;
            EXPECT_EQ(d.itmSave->Enabled(), c.save) << c.what;
            d.bbCloseClick(nullptr);
        });
        EXPECT_EQ(tbx->Print(), 0) << c.what;
    }
}

// ---- Setup failures ---------------------------------------------------------------------

TEST_F(OptionsRunTest, EverySetupFailureOfTheFirstShowIsToldThenTheRunEnds) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        std::function<void()> before;
        std::string message;
    };
    // Three setup failures of the first show: an options password refused, a report password
    // refused, and printer output at a quality whose styles cannot be loaded. Each must end with
    // the same error box and notice.
    const std::vector<Case> cases{
        {"a refused options password",
         {"DisplayReportOptionsWin=1", "RptOptPW=opt"},
         [&] { AnswerPassword("Enter Report Options Password:", ""); },
         "Tabrix! Setup Error: Report Options Password Violation"},
        {"a refused report password",
         {"RptPW=rpt"},
         [&] { AnswerPassword("Enter Report Password:", ""); },
         "Tabrix! Setup Error: Report Password Violation"},
        {"a style that cannot be loaded",
         {"OutputDest=0", "OutputQuality=2"},
         {},
         "Tabrix! Setup Error: Cannot Load Tabrix! Styles"},
    };
    for (const Case& c : cases) {
        // An empty before hook means no prompt is scripted for that case.
        Store(c.settings);
        if (c.before) c.before();
        EXPECT_EQ(tbx->Print(), 0) << c.what;
        ExpectSetupFailure(c.message);
        EXPECT_FALSE(FileExists(OutName())) << c.what;
        // The dialog never gained a border, so it stayed invisible even though the run failed.
        EXPECT_TRUE(watch.NeverBordered()) << c.what;
        ExpectRunGone();
        ui->ClearCalls();
    }
}

TEST_F(OptionsRunTest, APrintWhileAnotherRunsIsRefusedAndANewComponentLeavesTheRunAlone) {
    Store({});
    // A second component is made up front, to start a run while this one is going.
    TTrxTabrix* other = NewComponent("TrxTabrix2");
    TTrxTabrix* made = nullptr;
    OnLoaded([&](TtrxReportSettings&) {
        // Making a new component during a run must not replace the running dialog. The new one
        // starts with the fixture's grid as its object to print.
        TfmTBXMain* running = fmTBXMain;
        made = new TTrxTabrix(form);
        EXPECT_EQ(fmTBXMain, running);
        EXPECT_EQ(made->ObjectToPrint(), grid);
    });
    // The first run prints normally despite the component made inside it.
    EXPECT_EQ(tbx->Print(), 1);
    ASSERT_NE(made, nullptr);

    // The second component's Print is called from inside this run's load handler. It is refused
    // with a setup error that names it, and the outer Print returns 0.
    OnLoaded([&](TtrxReportSettings&) { other->Print(); });
    EXPECT_EQ(tbx->Print(), 0);
    ExpectSetupFailure(
        "Tabrix! Setup Error: TrxTabrix2.Print called while another report is running. Report cannot continue");
    ExpectRunGone();
}

TEST_F(OptionsRunTest, WhileAProgramsOwnRunIsOpenTheDialogMakesNothingAndPrintGivesThree) {
    Store({});
    // While this scope is open, Print refuses to start. It raises an internal error and returns 3
    // without ever showing the dialog.
    TRunScope own; // the program prints without the dialog
    EXPECT_EQ(tbx->Print(), 3);
    const auto shown = Boxes(TDialogKind::dkException);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Tabrix! Internal Error: [TRunScope] a report run is already open.");
    EXPECT_FALSE(FileExists(OutName()));
    EXPECT_EQ(fmTBXMain, nullptr);
    EXPECT_EQ(watch.shows, 0);
    // The program's run keeps its objects.
    EXPECT_EQ(ReportSettings, &own.RS());
    EXPECT_EQ(PrintSettings, &own.PS());
    EXPECT_EQ(ObjInfo, &own.OI());
    EXPECT_EQ(RptStyles, &own.Styles());
}

// ---- The caller -----------------------------------------------------------------------------

TEST_F(OptionsRunTest, APrintWithoutAnActiveFormRunsAndLeavesNothingBehind) {
    Store({});
    // Hiding the only form leaves no active form to return to after the run.
    form->Hide();
    ASSERT_EQ(Screen()->ActiveForm(), nullptr);
    EXPECT_EQ(tbx->Print(), 1);
    // The run still writes its output with no active form.
    EXPECT_FALSE(ReadAll(OutName()).empty());
    ExpectRunGone();
}

TEST_F(OptionsRunTest, ACallerThatGoesOrHidesDuringTheRunIsLeftAlone) {
    Store({});
    // The caller is hidden during the run in the first pass and freed in the second.
    for (const bool freed : {false, true}) {
        // A new form becomes the active one, so the run takes it as its caller.
        auto* caller = NewForm<TForm>(Application());
        caller->Show();
        caller->SetCursor(crCross);
        ASSERT_EQ(Screen()->ActiveForm(), caller);
        OnLoaded([&](TtrxReportSettings&) {
            // The run records the active form as its caller and shows the hourglass cursor on it
            // while it runs.
            EXPECT_EQ(ObjInfo->CallerForm, caller);
            EXPECT_EQ(caller->Cursor(), crHourGlass);
            if (freed)
                caller->Free();
            else
                caller->Hide();
        });
        // Either way the run prints and raises nothing, even though its caller changed under it.
        EXPECT_EQ(tbx->Print(), 1) << freed;
        EXPECT_TRUE(ui->Calls().empty()) << freed;
        if (!freed) {
            // A hidden caller gets its own cursor back but is not made active again.
            EXPECT_EQ(caller->Cursor(), crCross);
            EXPECT_FALSE(caller->Active());
            caller->Free();
        }
        ExpectRunGone();
    }
}

// ---- Closing and saving ---------------------------------------------------------------------

TEST_F(OptionsRunTest, AnEditedFieldExitAndYesWriteExactlyThatChange) {
    Store({"DisplayReportOptionsWin=1"});
    // The stored values are taken before the run, so only what the run changed shows in the
    // comparison below.
    const std::vector<std::string> before = StoredValues();
    InWindow([](TfmTBXMain& d) {
        UserReplaceText(d.edPanelsAcrossPage, "2");
        // Exit with an edited field asks the save question, which Yes answers.
        UserClickMenu(d.itmExit);
    });
    ui->AnswerMessage(mrYes, "Save New Report Settings?");
    EXPECT_EQ(tbx->Print(), 0);
    const auto boxes = Boxes(TDialogKind::dkMessageDlg);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Report Settings have been modified.\r\rSave New Report Settings?");
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtConfirmation);
    // The question offers Yes, No and Cancel, under help context 999.
    EXPECT_EQ(boxes[0].Buttons, mbYesNoCancel);
    EXPECT_EQ(boxes[0].HelpContext, 999);
    // Besides the edited value only the stored LastSaveDate changes.
    EXPECT_EQ(Changed(before, StoredValues()),
              (std::vector<std::string>{"PanelsAcrossPage=2", "LastSaveDate=12/9/2025 12:00:00 PM"}));
    ExpectRunGone();
}

TEST_F(OptionsRunTest, TheQuestionSeesEditedFieldsAndNoClosesWithoutSaving) {
    Store({"DisplayReportOptionsWin=1"});
    const std::string before = ReadAll(SettingsFile());
    InWindow([](TfmTBXMain& d) {
        // A new panel holding an edit is added to the dialog, to test how modified edits are
        // found.
        auto* panel = new TPanel(&d);
        panel->SetParent(&d);
        auto* edit = new TEdit(&d);
        edit->SetParent(panel);
        // Before the edit is marked, nothing under the dialog counts as modified.
        EXPECT_FALSE(d.WasEditCtrlModified(&d));
        edit->SetModified(true);
        // The marked edit is found even though it sits inside a panel, not directly on the dialog.
        EXPECT_TRUE(d.WasEditCtrlModified(&d));
        // The edit has no children of its own, so asking it about modified children gives false.
        EXPECT_FALSE(d.WasEditCtrlModified(edit)); // not a parent of anything
        d.bbCloseClick(nullptr);
    });
    // Cancel keeps the window open, so the window shows again with the change still pending.
    ui->AnswerMessage(mrCancel, "Save New Report Settings?");
    InWindow([](TfmTBXMain& d) {
        EXPECT_TRUE(ReportSettings->Modified);
        d.bbCloseClick(nullptr);
    });
    // No closes the window without saving, which leaves the settings file as it was.
    ui->AnswerMessage(mrNo, "Save New Report Settings?");
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    // Three beeps: one for each of the two questions and one for the close that Cancel refused.
    EXPECT_EQ(ui->Beeps().size(), 3u); // two questions, and the refused close
}

TEST_F(OptionsRunTest, SettingsReadOnlyFromTheStartAreNeverAskedAbout) {
    Store({"DisplayReportOptionsWin=1", "SettingsReadOnly=1"});
    InWindow([](TfmTBXMain& d) {
        // The settings are changed and marked modified directly, yet read-only settings never
        // raise the save question.
        ReportSettings->PanelsAcrossPage = 2;
        ReportSettings->Modified = true;
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_TRUE(Boxes(TDialogKind::dkMessageDlg).empty());
}

TEST_F(OptionsRunTest, ASaveThatFailsKeepsTheChangeAndTheWindow) {
    Store({"DisplayReportOptionsWin=1"});
    InWindow([&](TfmTBXMain& d) {
        UserReplaceText(d.edPanelsAcrossPage, "2");
        // With write permission removed, every save to the settings file fails until it is given
        // back.
        chmod(SettingsFile().c_str(), 0444);
        // A save from the menu fails, keeps the change marked modified, and says so on the status
        // line.
        UserClickMenu(d.itmSave);
        EXPECT_TRUE(ReportSettings->Modified);
        EXPECT_EQ(Trim(d.paMsg->Caption()), "Unable to save report settings");
        d.bbCloseClick(nullptr);
    });
    // Yes at closing tries the save again. It fails too, so a warning is shown and the window
    // comes back.
    ui->AnswerMessage(mrYes, "Save New Report Settings?");
    InWindow([&](TfmTBXMain& d) {
        EXPECT_TRUE(ReportSettings->Modified);
        EXPECT_EQ(Trim(d.paMsg->Caption()), "Unable to save report settings");
        // With write permission back, the same save from the menu now succeeds.
        chmod(SettingsFile().c_str(), 0644);
        UserClickMenu(d.itmSave);
        EXPECT_FALSE(ReportSettings->Modified);
        EXPECT_EQ(Trim(d.paMsg->Caption()), "Saved");
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 0);
    const auto boxes = Boxes(TDialogKind::dkMessageDlg);
    // The two message boxes are the close question and then the warning.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Text, "Unable to save report settings");
    EXPECT_EQ(boxes[1].Type, TMsgDlgType::mtWarning);
    // The warning offers only Cancel, under help context 999.
    EXPECT_EQ(boxes[1].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbCancel});
    EXPECT_EQ(boxes[1].HelpContext, 999);
    // Two exception boxes, one for each failed write: the save from the menu and the save at
    // closing.
    ASSERT_EQ(Boxes(TDialogKind::dkException).size(), 2u); // the failed writes
    EXPECT_NE(ReadAll(SettingsFile()).find("\r\nPanelsAcrossPage=2\r\n"), std::string::npos);
}

TEST_F(OptionsRunTest, ASaveGivenUpForWantOfTheLockIsNoSave) {
    Store({"DisplayReportOptionsWin=1"});
    const std::string before = ReadAll(SettingsFile());
    // A second file manager for the same data directory and report takes an exclusive lock, to
    // stand for another program holding the file.
    TtrxFileMgr holder; // another program's manager
    holder.DataDir = dir.Path();
    holder.InitVars("", kReportId);
    InWindow([&](TfmTBXMain& d) {
        UserReplaceText(d.edPanelsAcrossPage, "2");
        ASSERT_TRUE(holder.LockFile(LockModeExclusive));
        UserClickMenu(d.itmSave);
        // The lock is released only after the save has given up waiting for it.
        holder.UnLockFile();
        EXPECT_TRUE(ReportSettings->Modified);
        EXPECT_EQ(Trim(d.paMsg->Caption()), "Unable to save report settings");
        d.bbCloseClick(nullptr);
    });
    // Abort at the lock timeout gives the save up. Then No at closing leaves the file untouched.
    ui->AnswerMessage(mrAbort, "Lock has timed out");
    ui->AnswerMessage(mrNo, "Save New Report Settings?");
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    // Giving up for the lock raises no exception box, unlike a failed write.
    EXPECT_TRUE(Boxes(TDialogKind::dkException).empty()); // given up silently
}

TEST_F(OptionsRunTest, AFailureWhileClosingIsToldAndTheDialogStillCloses) {
    Store({"DisplayReportOptionsWin=1"});
    InWindow([&](TfmTBXMain& d) {
        // The global preferences cannot be written.
        ASSERT_TRUE(ForceDirectories(windowsDir.File("Tabrix.Ini")));
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 0);
    const auto shown = Boxes(TDialogKind::dkShowMessage);
    ASSERT_EQ(shown.size(), 1u);
    // Only the first 47 characters are compared: the message up to the carriage return after the
    // form name.
    EXPECT_EQ(shown[0].Text.substr(0, 47), "Tabrix! Internal Error: Closing Form:fmTBXMain\r");
    ExpectRunGone();
}

// ---- The end of a run ---------------------------------------------------------------------

TEST_F(OptionsRunTest, APrintFromTheOptionsWindowPrintsTheDataAsItIsThen) {
    // Two rows, the second of which is changed while the window is open.
    SqliteFile db(dir.File("items.db"),
                  "CREATE TABLE items(id INTEGER, name VARCHAR(10));"
                  "INSERT INTO items VALUES(1, 'cups'), (2, 'jugs');");
    auto* table = ItemsTable(db);
    tbx->SetObjectToPrint(table);
    // Every row measured; another program changes a row while the window
    // is open, before the user prints.
    Store({"DisplayReportOptionsWin=1", "CloseWinAfterPrinting=1", "Snugfit=0"});
    InWindow([&](TfmTBXMain& d) {
        // The row is updated after the window opened but before the print.
        db.Exec("UPDATE items SET name = 'pots' WHERE id = 2;");
        UserClick(d.sbPrint);
    });
    EXPECT_EQ(tbx->Print(), 1);
    const std::string out = ReadAll(OutName());
    // The output holds the new value and not the old, so the print read the rows at print time.
    EXPECT_NE(out.find("pots"), std::string::npos) << out;
    EXPECT_EQ(out.find("jugs"), std::string::npos) << out;
    ExpectRunGone();
}

TEST_F(OptionsRunTest, ADatasetsControlsAreEnabledOnlyWhenTheRunDisabledThem) {
    SqliteFile db(dir.File("items.db"),
                  "CREATE TABLE items(id INTEGER, name VARCHAR(10));"
                  "INSERT INTO items VALUES(1, 'cups');");
    auto* table = ItemsTable(db);
    // The application disables the table's controls itself, before any run.
    table->DisableControls(); // the application's own
    tbx->SetObjectToPrint(table);
    Store({});
    EXPECT_EQ(tbx->Print(), 1);
    // After a good run the controls are still disabled, so the run did not enable what it had not
    // disabled.
    EXPECT_TRUE(table->ControlsDisabled());

    // The set-up fails before the run disabled anything.
    table->SetActive(false);
    table->SetTableName("missing");
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_EQ(Boxes(TDialogKind::dkShowMessage).size(), 1u);
    EXPECT_TRUE(table->ControlsDisabled());
    // One EnableControls call is enough to undo the application's disable, so neither run left
    // another disable behind.
    table->EnableControls();
    EXPECT_FALSE(table->ControlsDisabled());
}

// ---- A run that fails -------------------------------------------------------------

// The application frees the object to print while the options window is
// open: the run lets go of it, and printing, previewing or scanning the
// columns stops with a setup error; the window still closes as it should.
TEST_F(OptionsRunTest, AnObjectToPrintFreedWhileTheWindowIsOpenStopsThePrintWithASetupError) {
    SqliteFile db(dir.File("items.db"),
                  "CREATE TABLE items(id INTEGER, name VARCHAR(10));"
                  "INSERT INTO items VALUES(1, 'cups'), (2, 'jugs');");
    // The same message is expected from print, preview and the column scan, once the object is
    // gone.
    const std::string gone = "Tabrix! Setup Error: TrxTabrix1.ObjectToPrint not assigned. Report cannot continue";
    // A grid on the form like the fixture's.
    auto newGrid = [this](const std::string& Name, TComponent* Owner) {
        auto* g = new TStringGrid(Owner);
        g->SetName(Name);
        if (Owner == form) g->SetParent(form);
        g->SetColCount(2);
        g->SetRowCount(3);
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r) g->SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        return g;
    };
    // Stands for a data module: the owner of a grid the form does not own.
    TComponent module(nullptr);
    // A grid on the form, a table, and a grid owned elsewhere whose print the application has
    // already switched to another grid before freeing it.
    enum class Kind { grid, table, afterAnotherWasChosen };
    for (const Kind kind : {Kind::grid, Kind::table, Kind::afterAnotherWasChosen}) {
        const int k = static_cast<int>(kind);
        ui->ClearCalls();
        TComponent* object = nullptr;
        TStringGrid* other = nullptr;
        if (kind == Kind::table) {
            object = ItemsTable(db);
            tbx->SetObjectToPrint(object);
        } else {
            // A grid of another owner (a data module) is not one of the
            // components the form tells of the going of its own.
            object = kind == Kind::grid ? newGrid("sgGone", form) : newGrid("sgFirst", &module);
            tbx->SetObjectToPrint(object);
        }
        // The other grid exists only in the third kind, so other stays null in the first two.
        if (kind == Kind::afterAnotherWasChosen) other = newGrid("sgOther", form);
        Store({"DisplayReportOptionsWin=1"});
        InWindow([&](TfmTBXMain& d) {
            // The application may choose another object for its next print
            // before it frees the one this run prints.
            if (other) tbx->SetObjectToPrint(other);
            // The object this run prints is freed while the window is open.
            delete object;
            // Print and preview each raise the setup error in a box, which gives the two boxes
            // checked below.
            UserClick(d.sbPrint);
            UserClick(d.sbPreview);
            // The hidden menu item that scans the columns again.
            try {
                // The column scan is called directly, so its error is thrown to the test and not
                // shown in a box.
                d.itmCalcColSIzeClick(nullptr);
                ADD_FAILURE() << "the columns scanned";
            } catch (const ETrxSUError& e) {
                EXPECT_EQ(e.Message, gone);
            }
            d.bbCloseClick(nullptr);
        });
        EXPECT_EQ(tbx->Print(), 0) << k;
        // The run lets go of the freed object, so ObjectToPrint is null, or the other grid when
        // the application chose one before freeing.
        EXPECT_EQ(tbx->ObjectToPrint(), other) << k;
        const auto raised = Boxes(TDialogKind::dkException);
        ASSERT_EQ(raised.size(), 2u) << k;
        // Each box has the message with a full stop added.
        for (const TDialogCall& box : raised) EXPECT_EQ(box.Text, gone + ".") << k;
        EXPECT_FALSE(FileExists(OutName())) << k;
        ExpectRunGone();
        // In the first two kinds other is null, and deleting null does nothing.
        delete other;
    }
}

// The application frees the object to print from a message that the
// progress window lets through while the report prints: the run stops with
// the setup error that says so, and the options window stays to tell it.
TEST_F(OptionsRunTest, AnObjectToPrintFreedWhileItPrintsStopsTheRunWithASetupError) {
    std::string rows;
    // 300 rows make the print long enough for the progress window to let queued messages through
    // while it runs.
    for (int i = 1; i <= 300; ++i) rows += (i > 1 ? ",(" : "(") + std::to_string(i) + ", 'item')";
    SqliteFile db(dir.File("items.db"),
                  "CREATE TABLE items(id INTEGER, name VARCHAR(10)); INSERT INTO items VALUES" + rows + ";");
    const std::string gone = "Tabrix! Setup Error: TrxTabrix1.ObjectToPrint not assigned. Report cannot continue";
    // The same failure is run to a text file and to the printer.
    for (const bool toPrinter : {false, true}) {
        SCOPED_TRACE(toPrinter ? "printer" : "text file");
        ui->ClearCalls();
        TTable* table = ItemsTable(db);
        tbx->SetObjectToPrint(table);
        Store({"DisplayReportOptionsWin=1", "DisplayProgressWindow=1", "Snugfit=0",
               toPrinter ? "OutputDest=0" : "OutputDest=1"});
        // Time passes while the rows print: the progress window lets the
        // application's messages through.
        SteppingClock stepping;
        // The override exists only while the print runs. It is made inside the window and dropped
        // right after the click.
        std::unique_ptr<TClockOverride> steps;
        bool freed = false;
        // This keeps queueing itself until the progress window is open and the run is printing,
        // then frees the table at that point.
        std::function<void()> freeWhilePrinting = [&] {
            if (fmProgress && PrintSettings && PrintSettings->Oper == TOper::opPrinting) {
                delete table;
                freed = true;
            } else {
                // Queued again for a later turn, because printing has not started yet.
                Application()->QueueInput(freeWhilePrinting);
            }
        };
        std::string status;
        InWindow([&](TfmTBXMain& d) {
            steps = std::make_unique<TClockOverride>(stepping);
            Application()->QueueInput(freeWhilePrinting);
            UserClick(d.sbPrint);
            // Dropping the override puts the real clock back before the status line is read.
            steps.reset();
            status = d.paMsg->Caption();
            d.bbCloseClick(nullptr);
        });
        // The print started and was aborted.
        EXPECT_EQ(tbx->Print(), 3);
        EXPECT_TRUE(freed);
        EXPECT_EQ(Trim(status), gone);
        // The run lets go of the freed table.
        EXPECT_EQ(tbx->ObjectToPrint(), nullptr);
        ExpectRunGone();
    }
}

// Without the progress window a run that fails still says why: in a message
// box on the road that prints at once, on the status line of the options
// window once it is open.
TEST_F(OptionsRunTest, ARunThatFailsSaysWhyWithoutTheProgressWindow) {
    // The printer cannot start the document (a PDF printer's folder that
    // is missing, a printer gone).
    printer.Driver().Specs()[0].FailStartDoc = true;
    // This run prints at once, to the printer, with nothing else set.
    Store({"OutputDest=0"});
    EXPECT_EQ(tbx->Print(), 3);
    // On this road the reason appears as a single message box.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The printer could not start the document"});
    ui->ClearCalls();
    // The printer works again for the second half of the test.
    printer.Driver().Specs()[0].FailStartDoc = false;

    // Another program drops the table while the options window is open.
    SqliteFile db(dir.File("items.db"),
                  "CREATE TABLE items(id INTEGER, name VARCHAR(10));"
                  "INSERT INTO items VALUES(1, 'cups'), (2, 'jugs');");
    tbx->SetObjectToPrint(ItemsTable(db));
    // Snugfit=0 measures every row up front.
    Store({"DisplayReportOptionsWin=1", "Snugfit=0"});
    std::string status;
    InWindow([&](TfmTBXMain& d) {
        // The table is dropped after the window opens, so the print fails on the query.
        db.Exec("DROP TABLE items;");
        UserClick(d.sbPrint);
        status = d.paMsg->Caption();
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 3);
    EXPECT_NE(status.find("no such table"), std::string::npos) << status;
    // The database error is shown on a single status line, with any line breaks removed.
    EXPECT_EQ(status.find_first_of("\r\n"), std::string::npos) << status;
    // The failure is told only on the status line, with no message box.
    EXPECT_TRUE(ui->Messages().empty());
    ExpectRunGone();
}

// A print from the options window to a printer that writes files tells
// where the file went, on the status line and in the result window.
TEST_F(OptionsRunTest, APrintToAPrinterThatWritesFilesSaysWhereTheFileWent) {
    const std::string file = dir.File("Documents/Report_ Items.pdf");
    printer.Driver().Specs()[0].OutputFile = file;
    const std::string name = printer.Driver().Specs()[0].Name;
    std::string status, destination;
    // Without a pause the file's place is told only on the status line. With a pause it is also
    // shown in the progress window, which waits for OK.
    for (const bool pause : {false, true}) {
        // Printer output from the options window, with the pause setting for this pass.
        Store({"OutputDest=0", "DisplayReportOptionsWin=1", std::string("PauseAfterPrinting=") + (pause ? "1" : "0")});
        InWindow([&](TfmTBXMain& d) {
            if (pause)
                ui->OnModal("fmProgress", [&](TCustomForm&) {
                    // This is captured only in the pass that pauses, since only then is the
                    // progress window modal.
                    destination = fmProgress->lbOutputDestination->Caption();
                    UserClick(fmProgress->bbOk);
                });
            UserClick(d.sbPrint);
            status = d.paMsg->Caption();
            d.bbCloseClick(nullptr);
        });
        EXPECT_EQ(tbx->Print(), 1) << pause;
        EXPECT_EQ(Trim(status), "Output: " + name + ": " + file) << pause;
    }
    EXPECT_EQ(destination, "Output: " + name + ": " + file);
    ExpectRunGone();
}

// Memos or columns the page has no room for stop a print as any setup error
// does: on the road that prints at once with the message and the notice,
// from the options window with the message.
TEST_F(OptionsRunTest, MemosTooLargeForThePageAreToldAsASetupError) {
    // The expected message is compared as the start of the shown text, so any detail after it is
    // allowed.
    const std::string memos = "Tabrix! Setup Error: *WARNING* Report Memos are too large for page size.";
    Store({});
    // A page title of 25 lines on a page of 20.
    OnLoaded([](TtrxReportSettings& Rs) {
        std::string title = "line 1";
        for (int i = 2; i <= 25; ++i) title += "\r\nline " + std::to_string(i);
        Rs.Memo(TRptMemoNdx::rmPgTi).SetText(title);
    });
    // On the road that prints at once, the memos error gives Print the code 3 rather than 0.
    EXPECT_EQ(tbx->Print(), 3);
    const auto shown = Boxes(TDialogKind::dkShowMessage);
    ASSERT_EQ(shown.size(), 1u);
    // rfind from position 0 returning 0 means the shown text starts with the expected message.
    EXPECT_EQ(shown[0].Text.rfind(memos, 0), 0u) << shown[0].Text;
    ASSERT_FALSE(Boxes(TDialogKind::dkMessageDlg).empty());
    // The notice that follows is the same one other setup failures give.
    EXPECT_EQ(Boxes(TDialogKind::dkMessageDlg).back().Text, "Due to errors, the report: \"Items\" cannot be printed");
    EXPECT_FALSE(FileExists(OutName()));

    ui->ClearCalls();
    // The second run opens the options window and prints from it.
    Store({"DisplayReportOptionsWin=1"});
    InWindow([&](TfmTBXMain& d) {
        UserClick(d.sbPrint);
        d.bbCloseClick(nullptr);
    });
    EXPECT_EQ(tbx->Print(), 3);
    // From the window, the error comes as a single exception box, with no notice.
    const auto raised = Boxes(TDialogKind::dkException);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].Text.rfind(memos, 0), 0u) << raised[0].Text;
    EXPECT_FALSE(FileExists(OutName()));
    ExpectRunGone();
}

TEST_F(OptionsRunTest, DestroyingTheDialogFinishesWhateverFails) {
    Store({});
    // The handler sets a report password and leaves a document open, so both setup and the
    // clean-up at the end meet a failure.
    OnLoaded([](TtrxReportSettings&) {
        PWInfo.EnteredRptPW = "rpt";
        // A document left open keeps the printer from being set up, and
        // from taking its former printer back when the run ends.
        Printer()->BeginDoc();
    });
    // The run gives 0 and reports one failure by ShowMessage and one by an exception box.
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_EQ(Boxes(TDialogKind::dkShowMessage).size(), 1u);
    EXPECT_EQ(Boxes(TDialogKind::dkException).size(), 1u);
    // The test aborts the document itself, so the printer is free for the fixture.
    Printer()->Abort();
    // Even after those failures the entered password is cleared and nothing of the run is left.
    ExpectRunGone();
}

} // namespace
} // namespace trx::test
