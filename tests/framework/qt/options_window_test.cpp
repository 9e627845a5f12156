// The "Report Options" dialog as a real window: Ctrl and Shift held on the
// keyboard when Print starts open it, and a changed setting closed with
// Exit is saved through the save question's real message box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "framework/core/file_utils.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/keys.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/string_grid.h"
#include "framework/printing/capture_spooler.h"
#include "framework/printing/virtual_printer.h"
#include "qt_user.h"
#include "support/temp_dir.h"
#include "support/ui/new_tabrix.h"
#include "support/windows_dir.h"
#include "ui/options_dialog.h"
#include "ui/tabrix.h"

namespace trx::test {
namespace {

// The id is passed to NewTabrix and also written by Store as the section header "[Items
// (001.001)]", so the component and the stored settings name the same section.
constexpr const char* kReportId = "Items (001.001)";

// Fixture members hold a virtual printer, a capturing spooler, a Windows-directory override and a
// temporary directory for as long as the test runs. The constructor builds a shown caller form
// with a stock grid and a Tabrix component whose settings file lies in that temporary directory.
class OptionsWindowTest : public ::testing::Test, public QtWindowsFixture {
protected:
    // Members are constructed in declaration order before this body runs, so the overrides and the
    // temporary directory already exist when NewTabrix gets dir.Path().
    OptionsWindowTest() {
        form = NewForm<TForm>(Application());
        form->SetName("fmItems");
        form->SetBounds(40, 40, 400, 300);
        // A small stock list for the component to pick.
        auto* grid = new TStringGrid(form);
        grid->SetName("sgStock");
        grid->SetParent(form);
        grid->SetColCount(2);
        grid->SetRowCount(4);
        // With one fixed row, row 0 holds the heading "Item"/"Units" and rows 1 to 3 hold the
        // stock.
        grid->SetFixedRows(1);
        // The table is indexed [row][column], but SetCells takes the column first, so cells[r][c]
        // is passed as (c, r).
        const char* cells[4][2] = {{"Item", "Units"}, {"Bolts", "120"}, {"Nuts", "80"}, {"Washers", "300"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c) grid->SetCells(c, r, cells[r][c]);
        // The component gets the temporary directory, where SettingsFile expects RptSet.TXT.
        tbx = NewTabrix(form, "TrxTabrix1", dir.Path(), kReportId);
        tbx->DialogTitle = "Items";
        // The form is shown before Print so that it has a native window, which the test sends its
        // key presses to.
        form->Show();
    }

    // The path of the settings file that Store writes and the test reads back after Print.
    std::string SettingsFile() const { return dir.File("RptSet.TXT"); }

    // The report's stored section: print the grid into a text file at
    // once, without the options window.
    void Store() {
        // Each line ends in CR LF, the separator that the check for "\r\nPanelsAcrossPage=2\r\n"
        // at the end of the test also expects.
        std::string text = std::string("[") + kReportId + "]\r\n";
        for (const std::string& line :
             {std::string("OutputDest=1"), "OutputFileName=" + dir.File("report.txt"),
              std::string("DisplayReportOptionsWin=0"), std::string("PreviewFirst=0"),
              std::string("PauseAfterPrinting=0"), std::string("DisplayProgressWindow=0"),
              std::string("OutputQuality=0"), std::string("TxtCharsPageWid=40"), std::string("LinesPerpage=20")})
            text += line + "\r\n";
        // Written before Print, so Print finds the section already stored.
        WriteAll(SettingsFile(), text);
    }

    TVirtualPrinterOverride printer;
    TSpoolerOverride spooler;
    TWindowsDirOverride windowsDir;
    TempDir dir;
    TForm* form = nullptr;
    TTrxTabrix* tbx = nullptr;
};

// Print starts with Ctrl and Shift held, which opens the options window. The panels-across field
// is set to 2, Exit is pressed, and Yes is answered to the save question, so the change is saved
// and nothing is printed.
TEST_F(OptionsWindowTest, CtrlShiftOpensTheOptionsAndExitSavesTheChangeThroughTheQuestion) {
    Store();
    // Keys go to the caller's native window, so the keyboard state seen when Print starts shows
    // both keys down.
    QWindow* caller = QtWidget(form)->windowHandle();
    ASSERT_NE(caller, nullptr);
    // Ctrl goes down first, then Shift with both modifiers, and both stay down until the options
    // window shows.
    QTest::keyPress(caller, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(caller, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);

    // Each step's action runs once its condition holds, while Print's modal loop is running; Done
    // is checked after Print returns.
    QtUser user;
    TCustomForm* box = nullptr;
    user.When(
            "the options window", [] { return fmTBXMain && Shown(fmTBXMain) && Shown(fmTBXMain->edPanelsAcrossPage); },
            [&] {
                // The keys are released only once the window is up, so Print saw them held; they
                // are released in reverse order, each with the modifiers still held.
                QTest::keyRelease(caller, Qt::Key_Shift, Qt::ControlModifier);
                QTest::keyRelease(caller, Qt::Key_Control, Qt::NoModifier);
                QWidget* edit = QtWidget(fmTBXMain->edPanelsAcrossPage);
                // Clicking gives the edit focus. End and three Backspaces then erase up to three
                // trailing characters of the old value, so the typed "2" stands alone, which the
                // next step waits for.
                QTest::mouseClick(edit, Qt::LeftButton);
                QTest::keyClick(edit, Qt::Key_End);
                for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, "2");
            })
        .When(
            "the edit changed", [] { return fmTBXMain->edPanelsAcrossPage->Text() == "2"; },
            [] { QTest::mouseClick(QtWidget(fmTBXMain->sbClose), Qt::LeftButton); })
        .When(
            "the save question", [&] { return (box = FindForm("fmMessage")) && Shown(box); },
            [&] {
                QWidget* window = QtWidget(box);
                // The save question is a real message box: "Confirm" title, application-modal,
                // with an icon label and a message whose two CRs leave a blank line.
                EXPECT_EQ(window->windowTitle(), "Confirm");
                EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
                ASSERT_NE(window->findChild<QLabel*>(QStringLiteral("Icon")), nullptr);
                auto* text = dynamic_cast<TLabel*>(box->FindComponent("Message"));
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->Caption(), "Report Settings have been modified.\r\rSave New Report Settings?");
                for (const char* button : {"Yes", "No", "Cancel"})
                    EXPECT_TRUE(Shown(dynamic_cast<TControl*>(box->FindComponent(button)))) << button;
                // The old help file the dialog names cannot be shown here: no Help button.
                EXPECT_EQ(box->FindComponent("Help"), nullptr);
                // Yes answers the question by saving, which the settings file is checked for
                // below.
                QTest::mouseClick(QtWidget(dynamic_cast<TControl*>(box->FindComponent("Yes"))), Qt::LeftButton);
            });
    // Print returns 0 even though Exit closes the window without printing.
    EXPECT_EQ(tbx->Print(), 0);
    EXPECT_TRUE(user.Done());
    // The options window's global pointer is cleared once the window has closed.
    EXPECT_EQ(fmTBXMain, nullptr);
    // A non-negative key state means Ctrl is up again after the first step's release.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    const std::string stored = ReadAll(SettingsFile());
    // The saved value must appear as a whole CR LF-delimited line, not as part of another key.
    EXPECT_NE(stored.find("\r\nPanelsAcrossPage=2\r\n"), std::string::npos) << stored;
    EXPECT_FALSE(FileExists(dir.File("report.txt"))); // Exit prints nothing
}

} // namespace
} // namespace trx::test
