// Every page of the "Report Options" dialog as a person sees it, for each
// output destination: texts whole, disabled fields drawn disabled and deaf
// to clicks, drop-downs that open on their arrow.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialog_window_fixture.h"
#include "engine/data_directory.h"
#include "engine/program_path.h"
#include "engine/trx_errors.h"
#include "framework/core/strings.h"
#include "framework/forms/application.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/user_input.h"
#include "ui/data_dir_wizard.h"
#include "view_check.h"

namespace trx::test {
namespace {

using WindowViewTest = DialogWindowTest;

// What the user at a page found wrong, with where.
void Look(const std::string& Where, std::vector<std::string>& Faults) {
    // Each fault is prefixed with the place it was seen, so a line such as "Text File, Output:
    // ..." names the destination and the page to open. All three probes of the page add to the
    // same list, in this order.
    auto add = [&](const std::vector<std::string>& Found) {
        for (const std::string& f : Found) Faults.push_back(Where + ": " + f);
    };
    add(ViewFaults(*fmTBXMain));
    add(ProbeDisabledClicks(*fmTBXMain));
    add(ProbeDropDowns(*fmTBXMain));
}

// The walk is one chain of steps on the scripted user. Each When has a description, a condition
// and an action, and each action registers the next step, so destinations and their pages are
// taken strictly one after another. The chain is set up before tbx->Print(), and the test expects
// user.Done() once Print returns. Faults are gathered rather than asserted on the spot, so a
// single run reports every page.
TEST_F(WindowViewTest, EveryPageLooksRightForEveryDestination) {
    Store({"LinesPerpage=20"});
    const std::vector<std::string> destinations = {"Printer", "Text File", "Export Data"};
    std::vector<std::string> faults;
    std::vector<std::string> visited;
    TCustomForm* box = nullptr;
    QtUser user;
    // Declared as a std::function before either lambda so that choose and the steps inside visit
    // can call it. Both capture it by reference, and it gets its body below, before Print runs any
    // step.
    std::function<void(std::size_t, std::size_t)> visit;
    // The destination chosen as a user picks it, then its pages one by one.
    auto choose = [&](std::size_t d) {
        // The destination's text is copied into the queued input, which runs later as a user's
        // pick. The step after it waits until the drop-down shows that text, and only then visits
        // page 0 of that destination.
        Application()->QueueInput([dest = destinations[d]] { UserSelect(fmTBXMain->cbxOutputDest, dest); });
        user.When(
            "the destination " + destinations[d],
            [&, d] { return fmTBXMain->cbxOutputDest->Text() == destinations[d]; }, [&, d] { visit(d, 0); });
    };
    visit = [&](std::size_t d, std::size_t t) {
        // Read afresh on every call because the number of tabs depends on the destination: an
        // export has four, the others five.
        const int tabs = fmTBXMain->TabSet->Tabs().Count();
        // Past the last tab, the walk goes on to the next destination. After the third destination
        // it clicks the close button instead, looks at the save question and answers No.
        if (static_cast<int>(t) >= tabs) {
            if (d + 1 < destinations.size()) {
                choose(d + 1);
                return;
            }
            Click(fmTBXMain->sbClose);
            user.When(
                "Save New Report Settings?", [&] { return (box = FindForm("fmMessage")) && Shown(box); },
                [&] {
                    for (const std::string& f : ViewFaults(*box)) faults.push_back("the save question: " + f);
                    Click(dynamic_cast<TControl*>(box->FindComponent("No")));
                });
            return;
        }
        // Tabs are taken by caption. The step waits until both the tab set and the notebook's
        // active page name the tab, so a page is looked at only once it is really shown.
        const std::string tab = fmTBXMain->TabSet->Tabs()[static_cast<int>(t)];
        ClickTab(tab);
        user.When(
            "the page " + tab, [tab] { return SelectedTab() == tab && fmTBXMain->nbOptions->ActivePage() == tab; },
            [&, d, t, tab] {
                const std::string where = destinations[d] + ", " + tab;
                // Only the first look at a page is recorded here; the second look on Titles is
                // not, which is why the count below is 5 + 5 + 4.
                visited.push_back(where);
                Look(where, faults);
                // Titles alone gets a second look, with item 2 of the memo location list selected
                // as a user would; the walk then goes on from the next tab.
                if (tab != "Titles") {
                    visit(d, t + 1);
                    return;
                }
                // The memo controls again with a memo chosen.
                Application()->QueueInput([] { UserSelectItem(fmTBXMain->lbxMemoLocation, 2); });
                user.When(
                    "a memo chosen", [] { return fmTBXMain->lbxMemoLocation->ItemIndex() == 2; },
                    [&, d, t, where] {
                        Look(where + " with a memo chosen", faults);
                        visit(d, t + 1);
                    });
            });
    };
    // The first step: once the options window is up, the walk starts with destination 0, Printer.
    user.When("the options window", DialogShown, [&] { choose(0); });
    tbx->Print();
    EXPECT_TRUE(user.Done());
    // Every destination's pages to the last (an export has no Titles page).
    for (const std::string& d : destinations)
        EXPECT_NE(std::find(visited.begin(), visited.end(), d + ", Setup"), visited.end()) << d;
    // Fourteen pages in all: Printer 5, Text File 5, Export Data 4.
    EXPECT_EQ(visited.size(), 5u + 5u + 4u);
    // Each gathered fault becomes a failure of its own, already prefixed with its destination and
    // page.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Checks the field both ways: its Qt widget and palette look disabled, and a click plus a key on
// it change neither the focus nor its text. Then, with Text File chosen, the same field takes a
// six-digit value and shows it without any view fault.
TEST_F(WindowViewTest, ADisabledFieldLooksDisabledAndAClickOnItLeavesTheFocusWhereItWas) {
    // Printing on the printer, the lines of a page are the printer's own.
    Store({"OutputDest=0"});
    std::string typedAt;
    QtUser user;
    user.When("the options window", DialogShown, [] { ClickTab("Output"); })
        .When(
            "the Output page", [] { return SelectedTab() == "Output"; },
            [] {
                // An ASSERT here ends only this step's action, not the test. The checks after it
                // rely on the printer destination stored above having disabled the field.
                ASSERT_FALSE(fmTBXMain->edLinesPerPage->Enabled());
                QWidget* field = QtWidget(fmTBXMain->edLinesPerPage);
                EXPECT_FALSE(field->isEnabled());
                // Grey on grey, as a field that takes nothing looks.
                const QPalette& p = field->palette();
                EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
                EXPECT_NE(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
                // Clicking the destination drop-down and pressing Escape closes its list and
                // leaves the focus on it, where the next step expects the focus to stay.
                Click(fmTBXMain->cbxOutputDest);
                QTest::keyClick(QtWidget(fmTBXMain->cbxOutputDest), Qt::Key_Escape);
            })
        .When(
            "the destination focused", [] { return fmTBXMain->FocusedControl() == fmTBXMain->cbxOutputDest; },
            [&] {
                // The click and the key go to the disabled field's own widget, and the text is
                // read at once. The next step compares it again only after the framework has no
                // messages pending, so a change delivered later would still be seen.
                QTest::mouseClick(QtWidget(fmTBXMain->edLinesPerPage), Qt::LeftButton);
                QTest::keyClicks(QtWidget(fmTBXMain->edLinesPerPage), "7");
                typedAt = fmTBXMain->edLinesPerPage->Text();
            })
        .When(
            "the click and the key taken", [] { return Application()->PendingMessages() == 0; },
            [&] {
                // The field took neither the focus nor the digit.
                EXPECT_EQ(fmTBXMain->FocusedControl(), fmTBXMain->cbxOutputDest);
                // Qt's focus widget is the destination's focus proxy when it has one, otherwise
                // the widget itself.
                EXPECT_EQ(QApplication::focusWidget(), QtWidget(fmTBXMain->cbxOutputDest)->focusProxy()
                                                           ? QtWidget(fmTBXMain->cbxOutputDest)->focusProxy()
                                                           : QtWidget(fmTBXMain->cbxOutputDest));
                EXPECT_EQ(fmTBXMain->edLinesPerPage->Text(), typedAt);
                // A text file's lines per page are the user's: typed whole, shown whole.
                Application()->QueueInput([] { UserSelect(fmTBXMain->cbxOutputDest, "Text File"); });
            })
        .When(
            "the text file chosen", [] { return fmTBXMain->edLinesPerPage->Enabled(); },
            [] { Retype(fmTBXMain->edLinesPerPage, "100000"); })
        .When(
            "100000 typed", [] { return fmTBXMain->edLinesPerPage->Text() == "100000"; },
            [] {
                // Both the framework's text and the QLineEdit's own text must hold all six digits,
                // and the form must show no view fault with the long value in place.
                EXPECT_EQ(static_cast<QLineEdit*>(QtWidget(fmTBXMain->edLinesPerPage))->text(), "100000");
                EXPECT_EQ(ViewFaults(*fmTBXMain), std::vector<std::string>{});
                Retype(fmTBXMain->edLinesPerPage, "60");
            })
        .When(
            "60 again", [] { return fmTBXMain->edLinesPerPage->Text() == "60"; },
            [] { QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_Q, Qt::ControlModifier); });
    SaySaveNo(user);
    tbx->Print();
    EXPECT_TRUE(user.Done());
}

// Alt+Down, sent to the form while the quality drop-down has the focus, must open its list, and
// the framework must report it dropped down. Escape on the list then closes it.
TEST_F(WindowViewTest, TheOutputQualityListOpensWithAltDownAndShowsItsItems) {
    Store({});
    QtUser user;
    // Looked up on each call rather than held; it returns the QComboBox behind the framework
    // control.
    auto list = [] { return static_cast<QComboBox*>(QtWidget(fmTBXMain->cbxOutputQuality)); };
    user.When("the options window", DialogShown, [] { ClickTab("Style"); })
        .When(
            "the Style page", [] { return SelectedTab() == "Style"; },
            [] { Application()->QueueInput([] { UserFocus(fmTBXMain->cbxOutputQuality); }); })
        .When(
            "the quality focused", [] { return fmTBXMain->FocusedControl() == fmTBXMain->cbxOutputQuality; },
            [&] { QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_Down, Qt::AltModifier); })
        .When(
            "the list open", [&] { return list()->view()->isVisible(); },
            [&] {
                EXPECT_TRUE(fmTBXMain->cbxOutputQuality->DroppedDown());
                // Two items, the second shown as "IBM LineDraw".
                EXPECT_EQ(list()->count(), 2);
                EXPECT_EQ(list()->itemText(1), "IBM LineDraw");
                // Escape goes to the open list's view, and the next step waits until that view is
                // hidden.
                QTest::keyClick(list()->view(), Qt::Key_Escape);
            })
        .When(
            "the list closed", [&] { return !list()->view()->isVisible(); },
            [] { QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_Q, Qt::ControlModifier); });
    SaySaveNo(user);
    tbx->Print();
    EXPECT_TRUE(user.Done());
}

// The preview's toolbar: the output controls of the destination, hints on
// its own status line, the caret's place after a page change.
TEST_F(WindowViewTest, ThePreviewShowsTheOutputControlsOfItsDestinationAndItsOwnHintsAndCaret) {
    // Printer destination, preview first and no options window, so the first window the steps wait
    // for is the preview.
    Store({"OutputDest=0", "PreviewFirst=1", "DisplayReportOptionsWin=0"});
    // The preview counts as up only when it is shown and is Qt's active window, so the queued
    // inputs and the mouse reach it.
    auto preview = [] { return fmPreview && Shown(fmPreview) && QApplication::activeWindow() == QtWidget(fmPreview); };
    auto fileControlsShown = [] {
        return Shown(fmPreview->edOutputFileName) && Shown(fmPreview->buBrowseFile) &&
               Shown(fmPreview->cbxIfOutputFileExists);
    };
    QtUser user;
    user.When("the preview", preview,
              [&] {
                  // On the printer: its set-up, no file.
                  EXPECT_TRUE(Shown(fmPreview->sbPrinterSetup));
                  EXPECT_FALSE(Shown(fmPreview->edOutputFileName));
                  EXPECT_FALSE(Shown(fmPreview->buBrowseFile));
                  EXPECT_FALSE(Shown(fmPreview->cbxIfOutputFileExists));
                  Application()->QueueInput([] { UserSelect(fmPreview->cbxOutputDest, "Text File"); });
              })
        .When(
            "the text file chosen", [] { return fmPreview->cbxOutputDest->Text() == "Text File"; },
            [&] {
                EXPECT_TRUE(fileControlsShown());
                EXPECT_FALSE(Shown(fmPreview->sbPrinterSetup));
                // Hovers over Next Page. The step after waits for any non-blank caption on the
                // status panel and then compares it with the button's long hint.
                QTest::mouseMove(QtWidget(fmPreview->sbNextPage));
            })
        .When(
            "the Next Page hint on the preview's status line",
            [] { return !Trim(fmPreview->paMsg->Caption()).empty(); },
            [] {
                EXPECT_EQ(Trim(static_cast<TQtPanel*>(QtWidget(fmPreview->paMsg))->Caption.toStdString()),
                          GetLongHint(fmPreview->sbNextPage->Hint()));
                // The caret down the page, then the next page.
                auto* memo = static_cast<QPlainTextEdit*>(QtWidget(fmPreview->memPreview));
                // A click 20 pixels in and 10 pixels above the bottom of the visible text moves
                // the caret away from row 1, column 1. The next step waits until the row and
                // column panel shows anything else.
                QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, memo->viewport()->height() - 10));
            })
        .When(
            "the caret at the end of the page", [] { return Trim(fmPreview->paRowCol->Caption()) != "1:   1"; },
            [] { QTest::mouseClick(QtWidget(fmPreview->sbNextPage), Qt::LeftButton); })
        .When(
            "the second page", [] { return PrintSettings->Cursor.CurPage.Y == 2; },
            [] {
                // After the page change the caret is back at the start: the selection starts at 0,
                // and the panel reads "    1:   1" exactly, leading spaces included, in both the
                // framework and the Qt panel.
                EXPECT_EQ(fmPreview->memPreview->SelStart(), 0);
                EXPECT_EQ(fmPreview->paRowCol->Caption(), "    1:   1");
                EXPECT_EQ(static_cast<TQtPanel*>(QtWidget(fmPreview->paRowCol))->Caption, "    1:   1");
                Click(fmPreview->sbExit);
            });
    SaySaveNo(user);
    tbx->Print();
    EXPECT_TRUE(user.Done());
}

// The data-directory wizard's four pages, each reached as a user does.
using WizardViewTest = WizardWindowTest;

// Walks the wizard three times from its first page, each time with a different pair of radio
// buttons. Each round looks at the first page and at the page Next leads to, then goes Back. The
// set of page indices must end with four members, so each choice must lead to a page of its own
// and none of them to page 0.
TEST_F(WizardViewTest, EveryPageLooksRight) {
    // A QTest mouse click on the control's Qt widget: a press and a release, as a user's hand
    // makes them.
    auto click = [](const TControl* Control) { QTest::mouseClick(QtWidget(Control), Qt::LeftButton); };
    // The first page counts only when the wizard is shown, active and at page index 0. Every round
    // starts from here, and so does the final Cancel.
    auto atStart = [] {
        return fmTBXDir && Shown(fmTBXDir) && fmTBXDir->Active() && fmTBXDir->nbWizard->PageIndex() == 0;
    };
    std::vector<std::string> faults;
    std::set<int> pages;
    // Records the current page index, and records each of the page's faults prefixed with that
    // index.
    auto look = [&] {
        pages.insert(fmTBXDir->nbWizard->PageIndex());
        for (const std::string& f : ViewFaults(*fmTBXDir))
            faults.push_back("page " + std::to_string(fmTBXDir->nbWizard->PageIndex()) + ": " + f);
    };
    // An old program alone, a new one sharing, an old one sharing.
    const std::pair<TRadioButton * TfmTBXDir::*, TRadioButton * TfmTBXDir::*> choices[] = {
        {&TfmTBXDir::rbOldProgram, &TfmTBXDir::rbSingleProgram},
        {&TfmTBXDir::rbNewProgram, &TfmTBXDir::rbMultiProgram},
        {&TfmTBXDir::rbOldProgram, &TfmTBXDir::rbMultiProgram}};
    QtUser user;
    // Each pass appends three steps to the same chain. A pass ends with Back to page 0, where the
    // next pass's first step waits.
    for (const auto& [age, sharing] : choices) {
        user.When("the first page", atStart,
                  [&, age = age, sharing = sharing] {
                      click(fmTBXDir->*age);
                      click(fmTBXDir->*sharing);
                  })
            .When(
                "the choice made",
                [age = age, sharing = sharing] {
                    // Both buttons must be checked and Next enabled before the first page is
                    // looked at and left.
                    return (fmTBXDir->*age)->Checked() && (fmTBXDir->*sharing)->Checked() &&
                           QtWidget(fmTBXDir->buNext)->isEnabled();
                },
                [&] {
                    look();
                    click(fmTBXDir->buNext);
                })
            .When(
                "the next page", [] { return fmTBXDir->nbWizard->PageIndex() != 0; },
                [&] {
                    look();
                    click(fmTBXDir->buBack);
                });
    }
    // Cancel is clicked once all three rounds are back on the first page.
    user.When("the first page at the end", atStart, [&] { click(fmTBXDir->buCancel); });
    // Cancelled, the program has no data directory.
    EXPECT_THROW(GetTBXDataDir(), ETrxSUError);
    EXPECT_TRUE(user.Done());
    // Four indices: page 0, plus the page each of the three choices leads to.
    EXPECT_EQ(pages.size(), 4u);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

} // namespace
} // namespace trx::test
