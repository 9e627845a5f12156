// The component's own windows as real windows: the password prompt typed
// into and clicked, and the progress window of a long print suspended with
// Escape and aborted.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <set>
#include <string>

#include "engine/print_settings.h"
#include "engine/report_fixture.h" // SteppingClock
#include "engine/report_settings.h"
#include "engine/run_scope.h"
#include "framework/core/clock.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/string_grid.h"
#include "framework/printing/virtual_printer.h"
#include "framework/qt/qt_control_widgets.h"
#include "qt_user.h"
#include "support/engine/item_grid.h"
#include "support/engine/run_setup.h"
#include "support/temp_dir.h"
#include "support/windows_dir.h"
#include "ui/password_prompt.h"
#include "ui/progress_window.h"

namespace trx::test {
namespace {

// Combines the test base with the Qt windows fixture, so the prompt is a real Qt window that the
// tests drive with QTest key and mouse events.
class PasswordWindowTest : public ::testing::Test, public QtWindowsFixture {
protected:
    // Types Text into the prompt and clicks OK once the prompt shows and
    // Attempts entries were made.
    void Enter(QtUser& User, const std::string& Text, int Attempts) {
        // Matching the attempt count tells the prompt at each attempt apart from its earlier
        // showing; without it, the next entry could fire while the count still shows the previous
        // attempt.
        User.When(
            "the prompt after " + std::to_string(Attempts) + " entries",
            [Attempts] { return fmPassword && Shown(fmPassword) && NumAttempts == Attempts; },
            [Text] {
                // The characters are typed into the edit's Qt widget before OK is clicked, so the
                // entry is in place when the prompt checks it.
                QTest::keyClicks(QtWidget(fmPassword->edPassword), QString::fromStdString(Text));
                QTest::mouseClick(QtWidget(fmPassword->edOk), Qt::LeftButton);
            });
    }
};

// Both steps are queued before AskPassword is called, because AskPassword returns only once the
// prompt has closed; the steps act while it waits.
TEST_F(PasswordWindowTest, TheRightPasswordTypedAndOkClickedIsAccepted) {
    QtUser user;
    user.When(
            "the prompt", [] { return fmPassword && Shown(fmPassword); },
            [] {
                // The title is built from the report name passed to AskPassword, and the prompt
                // must block the whole application, not only one window.
                EXPECT_EQ(QtWidget(fmPassword)->windowTitle(), "Report: Sales");
                EXPECT_EQ(QtWidget(fmPassword)->windowModality(), Qt::ApplicationModal);
                QTest::keyClicks(QtWidget(fmPassword->edPassword), "secret");
            })
        // The widget shows what the model holds: one X a character.
        .When(
            "the entry shown",
            [] { return dynamic_cast<QLineEdit*>(QtWidget(fmPassword->edPassword))->text() == "XXXXXX"; },
            [] { QTest::mouseClick(QtWidget(fmPassword->edOk), Qt::LeftButton); });
    std::string entered;
    // The stored password is given in capitals and the typed one in lower case, and the test
    // expects it to be accepted; entered then holds the text exactly as typed.
    EXPECT_TRUE(AskPassword("Sales", "Enter Report Password:", "SECRET", false, entered));
    EXPECT_EQ(entered, "secret");
    // Once the prompt has closed, the global prompt pointer is cleared again.
    EXPECT_EQ(fmPassword, nullptr);
}

// Three wrong entries are made at attempt counts 0, 1 and 2; after the third, a message form named
// fmMessage takes the prompt's place.
TEST_F(PasswordWindowTest, AWrongPasswordThreeTimesIsRefused) {
    QtUser user;
    Enter(user, "wrong", 0);
    user.When(
        "the first refusal",
        [] {
            // This step does nothing itself; it only holds the sequence until the status panel
            // shows the refusal text.
            return fmPassword && NumAttempts == 1 &&
                   dynamic_cast<TQtPanel*>(QtWidget(fmPassword->paStatus))->Caption == "Password is Incorrect";
        },
        [] {});
    Enter(user, "still", 1);
    Enter(user, "nope", 2);
    // The condition stores the form it found in box, and the action, which runs after that
    // condition held, then reads it.
    TCustomForm* box = nullptr;
    user.When(
        "Too many password violations", [&] { return (box = FindForm("fmMessage")) && Shown(box); },
        [&] {
            auto* text = dynamic_cast<TLabel*>(box->FindComponent("Message"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Caption(), "Too many password violations");
            // Closing the message with Cancel lets AskPassword return.
            QTest::mouseClick(QtWidget(dynamic_cast<TControl*>(box->FindComponent("Cancel"))), Qt::LeftButton);
        });
    // entered is preset so the test can see that a refusal leaves it untouched.
    std::string entered = "unchanged";
    EXPECT_FALSE(AskPassword("Sales", "Enter Report Password:", "secret", false, entered));
    EXPECT_EQ(entered, "unchanged");
    EXPECT_EQ(NumAttempts, 3);
    // Done confirms that every queued step ran, and not only that AskPassword returned.
    EXPECT_TRUE(user.Done());
}

// Sets up a run that writes a text file with the progress window enabled, over a grid of Rows
// records, so the run lasts long enough to be interrupted.
class ProgressWindowTest : public ::testing::Test, public QtWindowsFixture {
protected:
    // The progress window and the scope showing it are declared first, so they are built before
    // the run settings and torn down after them.
    TWindowProgress progressWindow;
    TRunProgressScope showProgress{progressWindow};
    // clock_ is declared last and initialised from clock, which is declared earlier and so already
    // constructed when clock_ takes it.
    ProgressWindowTest() : clock_(clock) {
        globals = std::make_unique<TRunScope>();
        TtrxReportSettings& rs = globals->RS();
        rs.OutputDest = TOutputDest::odTextFile;
        rs.OutputFileName = dir.File("report.txt");
        rs.DialogTitle = "Items";
        rs.DisplayProgressWindow = true;
        globals->OI().ComponentName = "TrxTabrix1";
        grid = std::make_unique<TStringGrid>(nullptr);
        grid->SetName("sgItems");
        FillItemGrid(*grid, 3, Rows);
    }
    ~ProgressWindowTest() override {
        // The application is reset while the run scope still exists; globals is released only
        // after that.
        ResetApplication();
        globals.reset();
    }

    // 20000 records give the loop enough updates for the bar to move and for a key press to land
    // mid-run.
    static constexpr int Rows = 20000;
    // Moves on every reading: the progress window lets the windows run on
    // every update of the long loop.
    SteppingClock clock;
    // The printer and Windows-directory overrides keep the run off real devices and real folders
    // for the life of the test.
    TVirtualPrinterOverride printer;
    TWindowsDirOverride windowsDir;
    TempDir dir;
    std::unique_ptr<TRunScope> globals;
    std::unique_ptr<TStringGrid> grid;

private:
    // As the last member it is the first one destroyed, so the clock override ends before the
    // clock it points at.
    TClockOverride clock_;
};

TEST_F(ProgressWindowTest, EscapeSuspendsALongPrintAndAbortEndsIt) {
    StartRun(grid.get());
    QtUser user;
    std::set<int> widths;
    user.When(
            "the progress window with its bar moving",
            [&] {
                // Each distinct bar width is recorded; three different widths prove the bar moved
                // at least twice before Escape is pressed.
                if (!fmProgress || !Shown(fmProgress)) return false;
                widths.insert(QtWidget(fmProgress->paProgressBar)->width());
                return widths.size() >= 3;
            },
            [] {
                EXPECT_EQ(QtWidget(fmProgress)->windowTitle(), "Report:Items");
                QTest::keyClick(QtWidget(fmProgress), Qt::Key_Escape);
            })
        .When(
            "Abort and Resume",
            [] {
                // Suspended means the Abort and Resume buttons are shown and the window has turned
                // application-modal.
                return fmProgress && Shown(fmProgress->bbAbortOper) && Shown(fmProgress->bbResumeOper) &&
                       QtWidget(fmProgress)->windowModality() == Qt::ApplicationModal;
            },
            [] {
                EXPECT_FALSE(Shown(fmProgress->bbCancel));
                EXPECT_EQ(dynamic_cast<TQtPanel*>(QtWidget(fmProgress->paStatusBar))->Caption,
                          " --Printing-- User Suspended ");
                QTest::mouseClick(QtWidget(fmProgress->bbAbortOper), Qt::LeftButton);
            });
    // The test expects result 3 from an aborted run, against 1 from the resumed run below.
    EXPECT_EQ(PrintRun(), 3);
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(fmProgress, nullptr);
    // The record count shows the abort stopped the loop before its end.
    EXPECT_LT(globals->OI().RcdsDone, Rows); // stopped on the way
}

TEST_F(ProgressWindowTest, AnInvisibleProgressWindowStillTakesEscapeAndShowsWhenSuspended) {
    // With the window turned off, the run still has a progress form, but it is not shown.
    globals->RS().DisplayProgressWindow = false;
    // A visible main dialog gives the Escape key a real window to land in.
    TForm* dialog = NewForm<TForm>(Application());
    dialog->SetName("fmTBXMain");
    dialog->SetBounds(100, 100, 640, 480);
    dialog->Show();
    StartRun(grid.get());
    QtUser user;
    user.When(
            "the run under way, its window unseen", [&] { return fmProgress && globals->OI().RcdsDone > 1000; },
            [&] {
                EXPECT_FALSE(Shown(fmProgress));
                // Typed into the dialog's window, the key goes where the
                // model has its focus.
                QTest::keyClick(QtWidget(dialog), Qt::Key_Escape);
            })
        .When(
            "the suspended window", [] { return fmProgress && fmProgress->Modal() && Shown(fmProgress->bbResumeOper); },
            [] {
                // Once suspended, the hidden window appears at a fixed 385x215 size.
                EXPECT_EQ(QtWidget(fmProgress)->size(), QSize(385, 215));
                QTest::mouseClick(QtWidget(fmProgress->bbResumeOper), Qt::LeftButton);
            })
        .When(
            "the window running on, now seen",
            [] { return fmProgress && !fmProgress->Modal() && Shown(fmProgress->bbCancel); }, [] {});
    // Passing the dialog to PrintRun ties the run to it, and the dialog must be enabled again
    // afterwards.
    EXPECT_EQ(PrintRun(false, dialog), 1);
    EXPECT_TRUE(user.Done());
    // After Resume, the run goes on to process every record.
    EXPECT_EQ(globals->OI().RcdsDone, Rows);
    EXPECT_TRUE(dialog->Enabled());
}

} // namespace
} // namespace trx::test
