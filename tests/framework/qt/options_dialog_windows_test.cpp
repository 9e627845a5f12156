// The "Report Options" dialog, its preview and the data-directory wizard as
// real windows, driven with QTest on the widgets: a field out of range
// keeps its tab, its warning and the focus until it is fixed; the owner-drawn
// style list, hints, menus and short cuts; the memo editor; the preview
// steps pages with PgDn and PgUp, copies a page to the system clipboard and
// zooms; the wizard's pages step with Next and Back.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog_window_fixture.h"
#include "engine/data_directory.h"
#include "engine/print_settings.h"
#include "engine/program_path.h"
#include "framework/core/file_utils.h"
#include "framework/core/strings.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/menus.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/string_grid.h"
#include "framework/printing/virtual_printer.h"
#include "framework/qt/qt_control_widgets.h"
#include "qt_user.h"
#include "support/engine/item_grid.h"
#include "support/temp_dir.h"
#include "support/ui/new_tabrix.h"
#include "support/windows_dir.h"
#include "ui/data_dir_wizard.h"
#include "ui/options_dialog.h"
#include "ui/preview_window.h"
#include "ui/tab_set_control.h"
#include "ui/tabrix.h"

namespace trx::test {
namespace {

// Each step of QtUser pairs a name with a condition and an action, and the steps are listed in the
// order the dialog reaches them while Print runs.
TEST_F(DialogWindowTest, AFieldOutOfRangeKeepsItsTabAndWarningUntilFixedThenPrintWritesTheFile) {
    // The stored 20 is the page length the test later tells apart from the typed 25: the first
    // printed page must have more than 20 lines.
    Store({"LinesPerpage=20", "CloseWinAfterPrinting=1"});
    QtUser user;
    user.When("the options window", DialogShown, [] { ClickTab("Output"); })
        .When(
            "the Output page", [] { return SelectedTab() == "Output"; }, [] { Retype(fmTBXMain->edLinesPerPage, "9"); })
        .When(
            "9 typed", [] { return fmTBXMain->edLinesPerPage->Text() == "9"; }, [] { ClickTab("Titles"); })
        .When(
            "the warning",
            [] { return Contains(fmTBXMain->paMsg->Caption(), "Lines Per Page must be between 10 and 99"); },
            [] {
                // Leaving the tab with the out-of-range 9 must leave Output selected in three
                // places: the tab strip model, the notebook and the Qt tab bar itself.
                TfmTBXMain& dlg = *fmTBXMain;
                EXPECT_EQ(SelectedTab(), "Output");
                EXPECT_EQ(dlg.nbOptions->ActivePage(), "Output");
                // The TabSet's widget is a TQtTabControl, and its Bar is the QTabBar whose current
                // tab text is compared.
                EXPECT_EQ(static_cast<QTabBar*>(static_cast<TQtTabControl*>(QtWidget(dlg.TabSet))->Bar())
                              ->tabText(static_cast<TQtTabControl*>(QtWidget(dlg.TabSet))->Bar()->currentIndex()),
                          "Output");
                // The panel shows the message in the warning's colour.
                auto* panel = static_cast<TQtPanel*>(QtWidget(dlg.paMsg));
                // The panel's own caption carries the full message, ending in " characters", with
                // padding that trimmed() removes.
                EXPECT_EQ(panel->Caption.trimmed(), "Lines Per Page must be between 10 and 99 characters");
                // The colour must hold in the model, in the panel's palette, and as a filled
                // background, because the palette colour shows only when autoFillBackground is on.
                EXPECT_EQ(dlg.paMsg->Color(), clYellow);
                EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::yellow));
                EXPECT_TRUE(panel->autoFillBackground());
                // The field being fixed holds the focus, in the model and on the screen.
                EXPECT_EQ(dlg.FocusedControl(), dlg.edLinesPerPage);
                // QApplication::focusWidget is what the screen shows, checked apart from the
                // model's FocusedControl.
                EXPECT_EQ(QApplication::focusWidget(), QtWidget(dlg.edLinesPerPage));
                // 25 lies inside the 10 to 99 range, so the next step can print.
                Retype(dlg.edLinesPerPage, "25");
            })
        .When(
            "25 typed", [] { return fmTBXMain->edLinesPerPage->Text() == "25"; }, [] { Click(fmTBXMain->sbPrint); });
    // Printed, the window closes and asks about the changed settings.
    TCustomForm* box = nullptr;
    // This step is registered separately. Its condition stores the found message form in box, so
    // the action works on the same window. Answering No declines saving the changed settings.
    user.When(
        "Save New Report Settings?", [&] { return (box = FindForm("fmMessage")) && Shown(box); },
        [&] {
            auto* text = dynamic_cast<TLabel*>(box->FindComponent("Message"));
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(Contains(text->Caption(), "Save New Report Settings?"));
            Click(dynamic_cast<TControl*>(box->FindComponent("No")));
        });
    // Print runs the whole dialog session, and the steps above act inside it.
    EXPECT_EQ(tbx->Print(), 1);
    EXPECT_TRUE(user.Done());
    // After closing, the dialog's global pointer must be cleared, not left dangling.
    EXPECT_EQ(fmTBXMain, nullptr);
    // The fixed value made the pages: several of them, none longer.
    const std::vector<std::string> pages = TextPages(ReadAll(OutName()));
    ASSERT_GE(pages.size(), 2u);
    for (const std::string& page : pages) EXPECT_LE(LineCount(page), 25);
    // More than 20 lines on the first page shows the typed 25 was used rather than the stored 20,
    // and no page exceeds 25.
    EXPECT_GT(LineCount(pages[0]), 20);
    // The text made from Rows and column 2 must be in the file, so printing reached the grid's row
    // numbered Rows.
    EXPECT_TRUE(Contains(ReadAll(OutName()), "r" + std::to_string(Rows) + "c2"));
}

// With 60 lines a page is taller than the preview. The first PgDn presses must therefore scroll
// within page 1 before page 2 appears.
TEST_F(DialogWindowTest, ThePreviewStepsPagesCopiesAPageWithItsBoxCharactersAndZooms) {
    // A page taller than the preview shows at once.
    Store({"LinesPerpage=60"});
    // These locals are shared by the nested steps below and live until Print returns: the
    // reference pages from the file, the preview memo, the key-press count, whether a press
    // scrolled page 1, and the font size before zooming.
    std::vector<std::string> pages;
    TMemo* memo = nullptr;
    int pressed = 0;
    bool scrolledFirst = false;
    int fontPixels = 0;
    QtUser user;
    // This is held in a std::function so pageDown can call it once page 2 shows. It adds the later
    // steps from inside a running action.
    std::function<void()> onSecondPage = [&] {
        // scrolledFirst is set only when a PgDn moved the view without changing the page.
        EXPECT_TRUE(scrolledFirst) << "PgDn left the first page before its bottom showed";
        ASSERT_GE(pages.size(), 2u);
        // What the window shows is what the text file holds on its second page.
        auto* view = static_cast<QPlainTextEdit*>(QtWidget(memo));
        // The memo must show exactly one page, the same as the file's second page.
        EXPECT_EQ(TextPages(view->toPlainText().toStdString()), std::vector<std::string>{pages[1]});
        // Clearing first means the next condition passes only on the fresh copy.
        QGuiApplication::clipboard()->clear();
        // Ctrl+A selects the whole page, then Ctrl+C copies it.
        QTest::keyClick(QtWidget(fmPreview), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QtWidget(fmPreview), Qt::Key_C, Qt::ControlModifier);
        user.When(
                "the page on the clipboard", [] { return !QGuiApplication::clipboard()->text().isEmpty(); },
                [&] {
                    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
                    EXPECT_EQ(TextPages(copied), std::vector<std::string>{pages[1]});
                    // The IBM lines as the box characters they stand for.
                    for (const char* box : {"┌", "─", "│", "┘"}) EXPECT_TRUE(Contains(copied, box)) << box;
                    // PgUp from page 2 must land on page 1 scrolled to its bottom, so its first
                    // visible line is above 0.
                    QTest::keyClick(QtWidget(fmPreview), Qt::Key_PageUp);
                })
            .When(
                "the first page again, from its bottom",
                [&] { return PrintSettings->Cursor.CurPage.Y == 1 && memo->FirstVisibleLine() > 0; },
                [&] {
                    auto* view = static_cast<QPlainTextEdit*>(QtWidget(memo));
                    // The scroll bar's value and the model's first visible line must agree.
                    EXPECT_EQ(view->verticalScrollBar()->value(), memo->FirstVisibleLine());
                    EXPECT_EQ(TextPages(view->toPlainText().toStdString()), std::vector<std::string>{pages[0]});
                    // The pixel size before the zoom is the base for the 150% check.
                    fontPixels = view->font().pixelSize();
                    // Clicking the combo box opens its drop-down list.
                    Click(fmPreview->cmbZoomLevel);
                })
            .When(
                "the zoom list", [] { return ZoomList()->view()->isVisible(); },
                [] {
                    QAbstractItemView* list = ZoomList()->view();
                    // The click lands on the centre of the 150% entry in the list's viewport, as a
                    // user's would.
                    const int item = ZoomList()->findText("150%");
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualRect(ZoomList()->model()->index(item, 0)).center());
                })
            .When(
                "the page at 150%",
                [&] {
                    // Both must change: the combo's text and a larger font on the memo's widget.
                    return fmPreview->cmbZoomLevel->Text() == "150%" && QtWidget(memo)->font().pixelSize() > fontPixels;
                },
                [&] {
                    // 150% is 3/2 of the earlier size, with 2 pixels allowed for rounding. For
                    // example, 13 px gives 19 by integer division, so 17 to 21 passes.
                    EXPECT_NEAR(QtWidget(memo)->font().pixelSize(), fontPixels * 3 / 2, 2);
                    // Exit closes the preview and returns to the options window.
                    Click(fmPreview->sbExit);
                })
            .When(
                "the options window again", [] { return !fmPreview && DialogShown(); },
                [] { Click(fmTBXMain->sbClose); });
    };
    // PgDn until the second page shows; the first ones scroll the page.
    std::function<void()> pageDown = [&] {
        // The line and page are taken before the key, so the condition can see that the key
        // changed one of them.
        const int first = memo->FirstVisibleLine();
        const int y = PrintSettings->Cursor.CurPage.Y;
        ++pressed;
        QTest::keyClick(QtWidget(fmPreview), Qt::Key_PageDown);
        // The condition captures first, y and memo by value. It also checks that the preview still
        // exists before reading its state.
        user.When(
            "PgDn taken",
            [=] { return fmPreview && (memo->FirstVisibleLine() != first || PrintSettings->Cursor.CurPage.Y != y); },
            [&] {
                // Page 2 starts the next phase. Any other change means the press scrolled within
                // page 1, so another press follows.
                if (PrintSettings->Cursor.CurPage.Y == 2) {
                    onSecondPage();
                } else {
                    scrolledFirst = true;
                    // The cap of 20 presses ends the recursion if page 2 never comes. The test
                    // then fails through user.Done().
                    if (pressed < 20) pageDown();
                }
            });
    };
    // Printing first writes the text file that gives the reference pages. The preview opens only
    // after the options window shows again.
    user.When("the options window", DialogShown, [] { Click(fmTBXMain->sbPrint); })
        .When(
            "the text file printed", [&] { return FileExists(OutName()) && DialogShown(); },
            [&] {
                pages = TextPages(ReadAll(OutName()));
                Click(fmTBXMain->sbPreview);
            })
        .When(
            "the preview's first page",
            [&] {
                // The preview must be shown, on page {1, 1}, and be the active window before keys
                // are sent to it.
                return fmPreview && Shown(fmPreview) && PrintSettings->Cursor.CurPage == (TPoint{1, 1}) &&
                       QApplication::activeWindow() == QtWidget(fmPreview);
            },
            [&] {
                memo = fmPreview->memPreview;
                // The memo holds the focus from the start, so PgDn reaches it without a click.
                EXPECT_EQ(fmPreview->FocusedControl(), memo);
                EXPECT_EQ(QApplication::focusWidget(), QtWidget(memo));
                pageDown();
            });
    tbx->Print();
    EXPECT_TRUE(user.Done());
    // At least two presses are needed: one that scrolled page 1 and one that moved to page 2.
    EXPECT_GE(pressed, 2);
}

// A click on the item of a form's menu bar that opens Menu.
void OpenMenu(const TCustomForm* Form, const TMenuItem* Menu) {
    // The menu bar is looked up as a QMenuBar child of the form's widget, and the click hits the
    // centre of the menu's action.
    auto* bar = QtWidget(Form)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(QtAction(Menu)).center());
}
// A menu counts as open while the QMenu of its action is visible.
bool MenuOpen(const TMenuItem* Menu) { return QtAction(Menu)->menu()->isVisible(); }
// The mouse to an item of an open menu, and a click there.
void PointAt(const TMenuItem* Menu, const TMenuItem* Item) {
    QMenu* list = QtAction(Menu)->menu();
    // This only moves the mouse, which is enough for the item under it to set its hint.
    QTest::mouseMove(list, list->actionGeometry(QtAction(Item)).center());
}
void ClickAt(const TMenuItem* Menu, const TMenuItem* Item) {
    QMenu* list = QtAction(Menu)->menu();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(QtAction(Item)).center());
}
// It returns null when the component is missing or is not a menu item.
TMenuItem* MenuItem(TComponent* Form, const std::string& Name) {
    return dynamic_cast<TMenuItem*>(Form->FindComponent(Name));
}

TEST_F(DialogWindowTest, TheStyleListIsPaintedAndHintsMenusAndShortCutsWork) {
    Store({"LinesPerpage=20"});
    QtUser user;
    // TQtListBox keeps the image of its last paint in Rendered. The list counts as painted only
    // when that image has the viewport's current size and some pixel differs from the Base colour.
    auto painted = [] {
        auto* list = static_cast<TQtListBox*>(QtWidget(fmTBXMain->lbxStyleOpts));
        if (list->Rendered.size() != list->viewport()->size()) return false;
        // Something besides the background: the model drew its items.
        const QRgb base = list->palette().color(QPalette::Base).rgb();
        for (int y = 0; y < list->Rendered.height(); ++y)
            for (int x = 0; x < list->Rendered.width(); ++x)
                if (list->Rendered.pixel(x, y) != base) return true;
        return false;
    };
    // The steps follow the hint path: hover over Print, then the View menu, then Ctrl+W to the
    // preview, then the File menu's item hint, then Escape, then Ctrl+Q twice.
    user.When("the options window", DialogShown, [] { ClickTab("Style"); })
        .When(
            "the style list painted", [&] { return SelectedTab() == "Style" && painted(); },
            [] { QTest::mouseMove(QtWidget(fmTBXMain->sbPrint)); })
        .When(
            "the print button's hint",
            [] { return Trim(fmTBXMain->paMsg->Caption()) == "Print the report to the Output Destination"; },
            [] {
                // The short part of the hint as the tooltip.
                QWidget* button = QtWidget(fmTBXMain->sbPrint);
                // The button's tooltip is the short "Print Report", while the message panel shows
                // the long text.
                EXPECT_EQ(button->toolTip(), "Print Report");
                // Sending a ToolTip help event directly shows the tooltip without waiting for
                // hover delays.
                QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(button, &help);
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_EQ(QToolTip::text(), "Print Report");
                // The tooltip is hidden so it does not cover the menu clicked next.
                QToolTip::hideText();
                OpenMenu(fmTBXMain, fmTBXMain->mnView);
            })
        .When(
            "the View menu", [] { return MenuOpen(fmTBXMain->mnView); },
            [] { ClickAt(fmTBXMain->mnView, fmTBXMain->itmGeneralTab); })
        .When(
            "the General page from the menu", [] { return SelectedTab() == "General"; },
            [] { QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_W, Qt::ControlModifier); })
        .When(
            "the preview from its short cut",
            [] { return fmPreview && Shown(fmPreview) && QApplication::activeWindow() == QtWidget(fmPreview); },
            [] { OpenMenu(fmPreview, MenuItem(fmPreview, "mnFile")); })
        .When(
            "the preview's File menu", [] { return MenuOpen(MenuItem(fmPreview, "mnFile")); },
            [] { PointAt(MenuItem(fmPreview, "mnFile"), MenuItem(fmPreview, "itmPrint")); })
        .When(
            "the hint of the item under the mouse",
            [] { return Application()->Hint() == "Report gets printed to Output Destination"; },
            [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape); })
        .When(
            "the menu closed, the item's hint gone",
            [] {
                // Once the menu closes, the application hint must no longer be the item's hint.
                return !MenuOpen(MenuItem(fmPreview, "mnFile")) &&
                       Application()->Hint() != "Report gets printed to Output Destination";
            },
            [] { QTest::keyClick(QtWidget(fmPreview), Qt::Key_Q, Qt::ControlModifier); })
        .When(
            "the options window again", [] { return !fmPreview && DialogShown(); },
            [] { QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_Q, Qt::ControlModifier); });
    // Print returns only after the final Ctrl+Q closes the options window.
    tbx->Print();
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(fmTBXMain, nullptr);
}

// What shows of a control.
QImage LookOf(const TControl* Control) { return QtWidget(Control)->grab().toImage(); }

// For each of five pages, the focus goes once round the tab stops. Each stop must look different
// with and without the focus.
TEST_F(DialogWindowTest, EveryTabStopShowsTheFocus) {
    Store({"LinesPerpage=20"});
    QtUser user;
    std::vector<std::string> stops;
    // Once round the stops of the page shown, from the one with the focus.
    auto round = [&] {
        QWidget* window = QtWidget(fmTBXMain);
        // The round starts and ends at the control that has the focus when the page is shown.
        TWinControl* first = fmTBXMain->ActiveControl();
        // The limit of 400 stops ends the loop if Tab never returns to the first control.
        for (TWinControl* c = first; c && stops.size() < 400;) {
            // The look of the stop while it has the focus, then once the
            // focus has gone on: a person must see the difference.
            ASSERT_TRUE(ProcessUntil([&] {
                // The focus may sit in a child widget of a composite control, so that case counts
                // too.
                return QtWidget(c)->hasFocus() || QtWidget(c)->isAncestorOf(QApplication::focusWidget());
            })) << c->Name();
            const QImage focused = LookOf(c);
            QTest::keyClick(window, Qt::Key_Tab);
            // The wait until the focus moves on makes the second grab show the control without it.
            ASSERT_TRUE(ProcessUntil([&] { return fmTBXMain->ActiveControl() != c; })) << c->Name();
            const QImage left = LookOf(c);
            // The tab strip has an empty Name, so it gets a readable label.
            const std::string name = c->Name().empty() ? "the tab strip" : c->Name();
            stops.push_back(name);
            EXPECT_NE(focused, left) << SelectedTab() << ": " << name << " shows no focus";
            c = fmTBXMain->ActiveControl();
            // Coming back to the first control ends one round.
            if (c == first) break;
        }
    };
    user.When("the options window", DialogShown, [&] {
        for (const char* page : {"General", "Output", "Style", "Titles", "Setup"}) {
            ClickTab(page);
            ASSERT_TRUE(ProcessUntil([&] { return SelectedTab() == page; })) << page;
            round();
        }
        // Ctrl+Q closes the dialog, which lets Print return.
        QTest::keyClick(QtWidget(fmTBXMain), Qt::Key_Q, Qt::ControlModifier);
    });
    tbx->Print();
    EXPECT_TRUE(user.Done());
    // The rounds went through the pages' own fields.
    for (const char* field :
         {"rbPrintWhatAll", "edMaxRowsToSnugfit", "edPageMarginTop", "lbxStyleOpts", "lbxMemoLocation", "cbShowHint"})
        EXPECT_NE(std::find(stops.begin(), stops.end(), field), stops.end()) << field;
}

TEST_F(DialogWindowTest, TheMemoEditorShowsTheChosenMemoAndTakesWhatIsTyped) {
    Store({"LinesPerpage=20"});
    QtUser user;
    // The memo's widget is a QPlainTextEdit, looked up again at each use.
    auto view = [] { return static_cast<QPlainTextEdit*>(QtWidget(fmTBXMain->memRptMemo)); };
    user.When("the options window", DialogShown, [] { ClickTab("Titles"); })
        .When(
            "the Titles page", [] { return SelectedTab() == "Titles"; },
            [] {
                // Page Title, the third memo of the list.
                auto* list = static_cast<TQtListBox*>(QtWidget(fmTBXMain->lbxMemoLocation));
                // The y position of ItemHeight * 2 + 2 falls inside the third row. For example,
                // rows 16 pixels high put y at 34, within 32 to 47.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->ItemHeight * 2 + 2));
            })
        .When(
            "the page title chosen", [] { return fmTBXMain->lbxMemoLocation->ItemIndex() == 2; },
            [&] {
                // Shown as the memo is aligned: centred.
                EXPECT_TRUE(fmTBXMain->rbRptMemoCenterJustify->Checked());
                // The memo's centred setting appears as AlignHCenter on the document.
                EXPECT_EQ(view()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
                // The click near the top left puts the caret at the start. Return then makes a
                // second line.
                QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
                QTest::keyClicks(view(), "Stock");
                QTest::keyClick(view(), Qt::Key_Return);
                QTest::keyClicks(view(), "by region");
            })
        .When(
            "the text typed", [] { return fmTBXMain->memRptMemo->Text() == "Stock\r\nby region"; },
            [&] {
                // The model's Text uses "\r\n" line breaks, but the Qt widget holds "\n".
                EXPECT_EQ(view()->toPlainText(), "Stock\nby region");
                Click(fmTBXMain->rbRptMemoRightJustify);
            })
        .When(
            "right justified", [&] { return view()->document()->defaultTextOption().alignment() == Qt::AlignRight; },
            [] { Click(fmTBXMain->sbClose); });
    SaySaveNo(user);
    tbx->Print();
    EXPECT_TRUE(user.Done());
}

// ---- Report text on the screen ------------------------------------------------

class WindowLookTest : public ::testing::Test, public QtWindowsFixture {};

// Both edits keep their whole text selected, but the selection only shows in the focused one.
// Focus moves 0, 1, 0 to check both ways.
TEST_F(WindowLookTest, AnEditShowsItsSelectionOnlyWhileItHasTheFocus) {
    TForm* form = NewForm<TForm>(Application());
    form->SetBounds(10, 10, 300, 200);
    TEdit* edits[2] = {new TEdit(form), new TEdit(form)};
    for (int i = 0; i < 2; ++i) {
        edits[i]->SetParent(form);
        edits[i]->SetBounds(8, 8 + 30 * i, 120, 21);
        edits[i]->SetText("text " + std::to_string(i));
        edits[i]->SelectAll();
    }
    form->Show();
    auto selected = [&](int i) { return static_cast<QLineEdit*>(QtWidget(edits[i]))->hasSelectedText(); };
    for (int focus : {0, 1, 0}) {
        edits[focus]->SetFocus();
        // SelLength stays 6, the length of "text 0", even while the selection is hidden.
        EXPECT_TRUE(selected(focus)) << focus;
        EXPECT_FALSE(selected(1 - focus)) << focus;
        // The model keeps the selection all the while.
        EXPECT_EQ(edits[1 - focus]->SelLength(), 6);
    }
}

TEST_F(WindowLookTest, AReportFontThatIsNotInstalledShowsInAFixedPitchWithItsLinesAligned) {
    TForm* form = NewForm<TForm>(Application());
    form->SetBounds(10, 10, 300, 200);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(0, 0, 280, 180);
    // The test expects whatever family Qt resolves for this name to be fixed pitch.
    memo->Font().SetName("Letter Gothic Line");
    memo->Font().SetSize(10);
    // The box characters are mixed with letters, on two lines split by "\r\n".
    memo->SetText("┌──┬──┐\r\n│ab│cd│");
    form->Show();
    const QFont font = QtWidget(memo)->font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    // The box characters take the cells of the letters beside them.
    const QFontMetrics metrics(font);
    // Each seven-character line must be as wide as seven x's. That way box columns line up with
    // the letters in any row.
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("┌──┬──┐")), metrics.horizontalAdvance("xxxxxxx"));
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("│ab│cd│")), metrics.horizontalAdvance("xxxxxxx"));
}

// ---- The wizard --------------------------------------------------------------

TEST_F(WizardWindowTest, NextAndBackStepThePagesAndFinishMakesTheDirectory) {
    // QTest clicks the centre of the control's widget when no position is given.
    auto click = [](const TControl* Control) { QTest::mouseClick(QtWidget(Control), Qt::LeftButton); };
    QtUser user;
    std::vector<int> seen;
    user.When(
            "the wizard's first page", [] { return fmTBXDir && Shown(fmTBXDir) && fmTBXDir->Active(); },
            [&] {
                seen.push_back(fmTBXDir->nbWizard->PageIndex());
                // On the first page, Back and Next both stay disabled until a choice is made.
                EXPECT_FALSE(QtWidget(fmTBXDir->buBack)->isEnabled());
                EXPECT_FALSE(QtWidget(fmTBXDir->buNext)->isEnabled());
                // Choosing the old program is what enables Next.
                click(fmTBXDir->rbOldProgram);
            })
        .When(
            "Next enabled", [] { return QtWidget(fmTBXDir->buNext)->isEnabled(); }, [&] { click(fmTBXDir->buNext); })
        .When(
            "the next page", [] { return fmTBXDir->nbWizard->PageIndex() != 0; },
            [&] {
                // Any page other than 0 counts as the next one, and Back must be enabled there.
                seen.push_back(fmTBXDir->nbWizard->PageIndex());
                EXPECT_TRUE(QtWidget(fmTBXDir->buBack)->isEnabled());
                click(fmTBXDir->buBack);
            })
        .When(
            "the first page again", [] { return fmTBXDir->nbWizard->PageIndex() == 0; },
            [&] {
                seen.push_back(fmTBXDir->nbWizard->PageIndex());
                // Choosing a new program allows Finish, which asks whether to create the
                // subdirectory.
                click(fmTBXDir->rbNewProgram);
            })
        .When(
            "a new program chosen", [] { return fmTBXDir->rbNewProgram->Checked(); },
            [&] { click(fmTBXDir->buFinish); });
    TCustomForm* box = nullptr;
    user.When(
        "Create this subdirectory?", [&] { return (box = FindForm("fmMessage")) && Shown(box); },
        [&] { click(dynamic_cast<TControl*>(box->FindComponent("Yes"))); });
    // Answering Yes creates the directory, and the data directory becomes the program path plus
    // ".TRX/", ending in a slash.
    EXPECT_EQ(GetTBXDataDir(), Program() + ".TRX/");
    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(DirectoryExists(Program() + ".TRX"));
    // The visited pages must be 0, then a later page, then 0 again.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_EQ(seen[2], 0);
}

} // namespace
} // namespace trx::test
