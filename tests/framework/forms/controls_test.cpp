// Controls: what code fires and what a user fires.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"

namespace trx::testing {
namespace {

// Creates a T owned by the parent's form when there is one, else by the parent itself, then names
// and parents it. A null parent throws EComponentError before anything is allocated. Owning by the
// form is what lets form->FindComponent find the control by name later.
template <class T>
T* Make(TWinControl* Parent, const std::string& Name) {
    if (!Parent) throw EComponentError("no parent for " + Name);
    auto* c = new T(GetParentForm(Parent) ? static_cast<TComponent*>(GetParentForm(Parent)) : Parent);
    c->SetName(Name);
    c->SetParent(Parent);
    return c;
}

// Each test gets a hidden 400x300 form named fmTest, owned by the application. Events fired by
// code can be checked before a test calls Show to let the user act.
class ControlsTest : public FormsTest {
protected:
    ControlsTest() {
        form = NewForm<TForm>(Application());
        form->SetName("fmTest");
        form->SetBounds(0, 0, 400, 300);
    }
    TForm* form;
};

// ---------------------------------------------------------------------------
// Edits

TEST_F(ControlsTest, EditTextSetInCodeFiresOnChangeAndClearsModifiedTypingSetsIt) {
    auto* ed = Make<TEdit>(form, "ed");
    int changes = 0;
    bool modifiedInHandler = false;
    // Records Modified at the moment OnChange runs.
    ed->OnChange = [&](TObject*) {
        ++changes;
        modifiedInHandler = ed->Modified();
    };
    // Text set in code resets Modified to false even when it was set true, and it is already false
    // inside OnChange.
    ed->SetModified(true);
    ed->SetText("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(ed->Modified());
    EXPECT_FALSE(modifiedInHandler);
    ed->SetText("abc"); // the same text changes nothing
    EXPECT_EQ(changes, 1);

    form->Show();
    // The first control takes the focus with its text selected; typing replaces it.
    ASSERT_TRUE(ed->Focused());
    EXPECT_EQ(ed->SelText(), "abc");
    // The caret is put at the end, 3, so typing appends rather than replacing the selected text.
    ed->SetSelStart(3);
    UserType(ed, "de");
    EXPECT_EQ(ed->Text(), "abcde");
    EXPECT_EQ(changes, 3); // one OnChange a character
    EXPECT_TRUE(ed->Modified());
    EXPECT_TRUE(modifiedInHandler); // Modified is set before OnChange

    // Every SetText in code clears Modified again.
    ed->SetText("x");
    EXPECT_FALSE(ed->Modified());
}

TEST_F(ControlsTest, KeyPressCanReplaceOrDropTypedCharacters) {
    auto* ed = Make<TEdit>(form, "ed");
    // 'x' becomes 'y'; any other non-digit is set to 0, which drops it.
    ed->OnKeyPress = [](TObject*, char& k) {
        if (k == 'x')
            k = 'y';
        else if (k < '0' || k > '9')
            k = 0;
    };
    form->Show();
    // For "1a2x3\b": 1 is kept, a is dropped, 2 is kept, x becomes y, 3 is kept, and Backspace (8)
    // is no digit, so it is dropped, giving "12y3".
    UserType(ed, "1a2x3\b");
    EXPECT_EQ(ed->Text(), "12y3"); // a dropped Backspace deletes nothing
}

TEST_F(ControlsTest, AKeyboardKeystrokeGoesToTheFocusedControlWithTheCharactersItTyped) {
    auto* ed = Make<TEdit>(form, "ed");
    std::vector<std::string> events;
    ed->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { events.push_back("down " + std::to_string(k)); };
    ed->OnKeyPress = [&](TObject*, char& c) {
        events.push_back("press " + std::to_string(static_cast<unsigned char>(c)));
    };
    form->Show();
    ASSERT_TRUE(ed->Focused());
    // The character a key makes on this keyboard, not the one of its code.
    UserKeystroke(form, '1', TShiftState{TShiftFlag::ssShift}, "!");
    // A letter beyond ASCII: one key, then its bytes one by one.
    UserKeystroke(form, 'E', {}, "\xC3\xA9");
    // A character without a key code fires only OnKeyPress.
    UserKeystroke(form, 0, {}, "%");
    EXPECT_EQ(ed->Text(), "!\xC3\xA9%");
    EXPECT_TRUE(ed->Modified());
    // Each entry is the numeric code: the UTF-8 bytes of é arrive as 195 and 169 after one
    // key-down of 69.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 49", "press 33", "down 69", "press 195", "press 169", "press 37"}));
    // Without characters the key makes its own (Backspace here).
    events.clear();
    // Backspace with no characters produces a press of 8 itself, which deletes the '%'.
    UserKeystroke(form, VK_BACK, {}, "");
    EXPECT_EQ(events, (std::vector<std::string>{"down 8", "press 8"}));
    EXPECT_EQ(ed->Text(), "!\xC3\xA9");
}

TEST_F(ControlsTest, EditEditingKeysMaxLengthReadOnlyAndPassword) {
    auto* ed = Make<TEdit>(form, "ed");
    auto* other = Make<TEdit>(form, "other");
    form->Show();
    UserType(ed, "hello");
    // "hello": Home then Delete removes the 'h', End then Backspace removes the 'o', and '!' is
    // appended, giving "ell!".
    UserKeyDown(ed, VK_HOME);
    UserKeyDown(ed, VK_DELETE);
    UserKeyDown(ed, VK_END);
    UserType(ed, "\b!");
    EXPECT_EQ(ed->Text(), "ell!");

    // With a limit of 5, only the 'a' fits after the four characters; "bc" is dropped.
    ed->MaxLength = 5;
    UserType(ed, "abc");
    EXPECT_EQ(ed->Text(), "ell!a");

    // Tabbing in selects the whole text, so that typing replaces it.
    UserFocus(other);
    // Shift+Tab moves back from other to ed, the control created first and so earlier in tab
    // order.
    UserKeyDown(form, VK_TAB, TShiftState{TShiftFlag::ssShift});
    ASSERT_TRUE(ed->Focused());
    UserType(ed, "z");
    EXPECT_EQ(ed->Text(), "z");

    // A read-only edit ignores typing.
    ed->SetReadOnly(true);
    UserType(ed, "q");
    EXPECT_EQ(ed->Text(), "z");
    EXPECT_FALSE(ed->Modified() && ed->Text() != "z");

    // Only DisplayText is masked, one 'X' per character; Text keeps the real value.
    ed->SetPasswordChar('X');
    EXPECT_EQ(ed->DisplayText(), "X");
    EXPECT_EQ(ed->Text(), "z");
}

TEST_F(ControlsTest, EditReplaceTextAndClipboard) {
    auto* ed = Make<TEdit>(form, "ed");
    form->Show();
    ed->SetText("old text");
    // UserReplaceText replaces the whole text as the user would, so Modified becomes true. An
    // empty replacement clears the field.
    UserReplaceText(ed, "new");
    EXPECT_EQ(ed->Text(), "new");
    EXPECT_TRUE(ed->Modified());
    UserReplaceText(ed, "");
    EXPECT_EQ(ed->Text(), "");

    ed->SetText("copy me");
    ed->SelectAll();
    // Ctrl+C copies the selection, End moves the caret off it, and Ctrl+V inserts at the end,
    // doubling the text.
    UserKeyDown(ed, 'C', TShiftState{TShiftFlag::ssCtrl});
    UserKeyDown(ed, VK_END);
    UserKeyDown(ed, 'V', TShiftState{TShiftFlag::ssCtrl});
    EXPECT_EQ(ed->Text(), "copy mecopy me");
}

TEST_F(ControlsTest, TheEditingKeysOfTextFieldsSelectUndoAndMoveByWords) {
    const TShiftState ctrl{TShiftFlag::ssCtrl};
    const TShiftState ctrlShift{TShiftFlag::ssCtrl, TShiftFlag::ssShift};
    auto* ed = Make<TEdit>(form, "ed");
    auto* mem = Make<TMemo>(form, "mem");
    auto* combo = Make<TComboBox>(form, "combo");
    form->Show();

    // Ctrl+A selects the whole text, so what is typed replaces it.
    ed->SetText("1");
    UserFocus(ed);
    // The caret is at the end before Ctrl+A, so the selection of start 0 and length 1 comes from
    // the key.
    UserKeyDown(ed, VK_END);
    UserKeyDown(ed, 'A', ctrl);
    EXPECT_EQ(ed->SelStart(), 0);
    EXPECT_EQ(ed->SelLength(), 1);
    UserType(ed, "abc");
    EXPECT_EQ(ed->Text(), "abc");

    // Ctrl+Z takes back what was typed in one go, then the replacement;
    // Ctrl+Shift+Z and Ctrl+Y make them again.
    int changes = 0;
    ed->OnChange = [&](TObject*) { ++changes; };
    // The undo fires one OnChange, and Modified is true because the undo is a user edit.
    UserKeyDown(ed, 'Z', ctrl);
    EXPECT_EQ(ed->Text(), "1");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ed->Modified());
    UserKeyDown(ed, 'Z', ctrl);
    EXPECT_EQ(ed->Text(), "1"); // the text set in code is where undoing ends
    // Ctrl+Shift+Z redoes to "abc"; an undo followed by Ctrl+Y gets back to the same text.
    UserKeyDown(ed, 'Z', ctrlShift);
    EXPECT_EQ(ed->Text(), "abc");
    UserKeyDown(ed, 'Z', ctrl);
    UserKeyDown(ed, 'Y', ctrl);
    EXPECT_EQ(ed->Text(), "abc");
    // A deletion is a step of its own.
    UserKeyDown(ed, VK_HOME);
    UserKeyDown(ed, VK_DELETE);
    UserType(ed, "x");
    EXPECT_EQ(ed->Text(), "xbc");
    UserKeyDown(ed, 'Z', ctrl);
    EXPECT_EQ(ed->Text(), "bc");
    UserKeyDown(ed, 'Z', ctrl);
    EXPECT_EQ(ed->Text(), "abc");
    // Text set in code cannot be undone into what was there before.
    ed->SetText("code");
    UserKeyDown(ed, 'Z', ctrl);
    EXPECT_EQ(ed->Text(), "code");

    // Ctrl+Left and Ctrl+Right go by words; with Shift they select.
    ed->SetText("one two, three");
    UserKeyDown(ed, VK_HOME);
    UserKeyDown(ed, VK_RIGHT, ctrl);
    EXPECT_EQ(ed->SelStart(), 4);
    UserKeyDown(ed, VK_RIGHT, ctrl);
    EXPECT_EQ(ed->SelStart(), 7);
    UserKeyDown(ed, VK_RIGHT, ctrlShift);
    EXPECT_EQ(ed->SelText(), ", ");
    UserKeyDown(ed, VK_END);
    UserKeyDown(ed, VK_LEFT, ctrl);
    EXPECT_EQ(ed->SelStart(), 9);
    UserKeyDown(ed, VK_LEFT, ctrlShift);
    EXPECT_EQ(ed->SelText(), ", ");
    // A double click selects the word under the mouse.
    ed->SelectWordAt(5);
    EXPECT_EQ(ed->SelText(), "two");
    ed->SelectWordAt(14);
    EXPECT_EQ(ed->SelText(), "three");

    // A read-only field keeps its text.
    ed->SetReadOnly(true);
    // Code can still set the text of a read-only field, and Ctrl+A selects all 5 characters, but
    // Undo reports false.
    ed->SetText("fixed");
    UserKeyDown(ed, 'A', ctrl);
    EXPECT_EQ(ed->SelLength(), 5);
    EXPECT_FALSE(ed->Undo());

    // The memo and the combo box's field take the same keys.
    UserFocus(mem);
    // The typed '\r' becomes a CRLF line break in the memo's text.
    UserType(mem, "first\rsecond");
    UserKeyDown(mem, 'A', ctrl);
    EXPECT_EQ(mem->SelLength(), static_cast<int>(mem->Text().size()));
    UserType(mem, "x");
    EXPECT_EQ(mem->Text(), "x");
    // The undo restores the memo text as it was before the replacing "x".
    UserKeyDown(mem, 'Z', ctrl);
    EXPECT_EQ(mem->Text(), "first\r\nsecond");
    // The combo's edit field behaves the same: select all, replace, undo back to the text set in
    // code.
    combo->SetText("Courier");
    UserFocus(combo);
    UserKeyDown(combo, VK_END);
    UserKeyDown(combo, 'A', ctrl);
    EXPECT_EQ(combo->SelLength(), 7);
    UserType(combo, "Arial");
    EXPECT_EQ(combo->Text(), "Arial");
    UserKeyDown(combo, 'Z', ctrl);
    EXPECT_EQ(combo->Text(), "Courier");
}

TEST_F(ControlsTest, MaskEditTextInCodeAndTypingFollowTheEditRules) {
    auto* me = Make<TMaskEdit>(form, "meCopies");
    me->EditMask = "999;0; ";
    int changes = 0;
    // SetText in code fires OnChange and clears Modified, as in a plain edit.
    me->OnChange = [&](TObject*) { ++changes; };
    me->OnKeyPress = [](TObject*, char& k) {
        if (k < '0' || k > '9') k = 0;
    };
    me->SetModified(true);
    me->SetText("1");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(me->Modified());

    form->Show();
    // OnKeyPress drops the 'x', so "2x5" enters as "25".
    UserReplaceText(me, "2x5");
    EXPECT_EQ(me->Text(), "25");
    EXPECT_TRUE(me->Modified());
    me->SetPasswordChar('*');
    // The password character masks each of the two digits.
    EXPECT_EQ(me->DisplayText(), "**");
}

// ---------------------------------------------------------------------------
// Memos

TEST_F(ControlsTest, MemoLinesAreTheTextJoinedByCrLf) {
    auto* mem = Make<TMemo>(form, "mem");
    int changes = 0;
    mem->OnChange = [&](TObject*) { ++changes; };
    mem->Lines().Add("first");
    mem->Lines().Add("second");
    // Each Add ends its line with CRLF. Lines counts 2, while LineCount also counts the empty line
    // after the last break.
    EXPECT_EQ(mem->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(mem->Lines().Count(), 2);
    EXPECT_EQ(mem->LineCount(), 3); // the edit control counts the empty last line
    EXPECT_EQ(changes, 2);
    // "first\r\n" is 7 characters and "second\r\n" is 8, so the third line starts at 15.
    EXPECT_EQ(mem->LineIndex(2), 15);

    mem->SetText("a\r\nb");
    EXPECT_EQ(mem->Lines().Count(), 2);
    mem->Lines().Add("c"); // after a last line without a break
    EXPECT_EQ(mem->Text(), "a\r\nb\r\nc");
    // Insert gives z,a,b,c; Put(2) gives z,a,B,c; Delete(3) removes c. The break after B stays.
    mem->Lines().Insert(0, "z");
    mem->Lines().Put(2, "B");
    mem->Lines().Delete(3);
    EXPECT_EQ(mem->Text(), "z\r\na\r\nB\r\n");
    EXPECT_EQ(mem->Lines().Text(), "z\r\na\r\nB\r\n");
    EXPECT_EQ(mem->Lines()[1], "a");
    EXPECT_EQ(mem->LineFromChar(4), 1);
    // The argument is a line number, and 9 is past the last line, so the result is -1.
    EXPECT_EQ(mem->LineIndex(9), -1);

    mem->Lines().Clear();
    EXPECT_EQ(mem->Lines().Count(), 0);
    // An empty memo still reports one line.
    EXPECT_EQ(mem->LineCount(), 1);
}

// The memo keeps its line starts between reads; every way of changing the
// text must be seen by the next read.
TEST_F(ControlsTest, MemoLinesReadBetweenChangesShowEachChange) {
    auto* mem = Make<TMemo>(form, "mem");
    mem->SetText("one\r\ntwo\r\nthree");
    ASSERT_EQ(mem->Lines()[2], "three");
    // Replacing "two" (start 5, length 3) with text holding a break splits it into two lines, so
    // the count becomes 4.
    mem->SetSelStart(5);
    mem->SetSelLength(3);
    mem->SetSelText("2\r\n2b");
    EXPECT_EQ(mem->Lines().Count(), 4);
    EXPECT_EQ(mem->Lines()[1], "2");
    EXPECT_EQ(mem->Lines()[2], "2b");
    // Put and Delete through Lines must also refresh the kept line starts.
    mem->Lines().Put(0, "ONE");
    EXPECT_EQ(mem->Lines()[0], "ONE");
    mem->Lines().Delete(0);
    EXPECT_EQ(mem->Lines()[0], "2");
    mem->SetText("x");
    EXPECT_EQ(mem->Lines().Count(), 1);
    EXPECT_EQ(mem->Lines()[0], "x");
    mem->SelectAll();
    // Clearing a selection that covers all the text leaves no lines.
    mem->ClearSelection();
    EXPECT_EQ(mem->Lines().Count(), 0);
}

TEST_F(ControlsTest, MemoTypingEnterScrollingAndModified) {
    auto* mem = Make<TMemo>(form, "mem");
    // The height is chosen so that exactly five lines are visible, which the scroll numbers below
    // rely on.
    mem->SetBounds(0, 0, 200, 4 + 5 * mem->LineHeight());
    ASSERT_EQ(mem->VisibleLineCount(), 5);
    form->Show();
    mem->Lines().Add("x");
    // Modified stays false although Add changed the text.
    EXPECT_FALSE(mem->Modified()); // lines added in code leave Modified alone
    UserType(mem, "ab\rcd"); // Enter stays in the memo: it wants returns
    EXPECT_TRUE(mem->Modified());
    EXPECT_EQ(mem->Text(), "x\r\nab\r\ncd");

    mem->SetText("");
    // Twenty added lines plus the empty last line make 21, so the last page starts at 21 - 5 = 16.
    for (int i = 0; i < 20; ++i) mem->Lines().Add("line " + std::to_string(i));
    EXPECT_EQ(mem->FirstVisibleLine(), 0);
    // The raw message scrolls by 3 lines, and the matching query message reads the result back.
    mem->Perform(EM_LINESCROLL, 0, 3);
    EXPECT_EQ(mem->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    mem->LineScroll(100); // no further than the last page
    EXPECT_EQ(mem->FirstVisibleLine(), 21 - 5);
    mem->SetSelStart(0);
    UserFocus(mem);
    UserKeyDown(mem, VK_HOME, TShiftState{TShiftFlag::ssCtrl});
    EXPECT_EQ(mem->FirstVisibleLine(), 0); // the caret is kept in view
    // Page Down moves the caret by the five visible lines.
    UserKeyDown(mem, VK_NEXT);
    EXPECT_EQ(mem->CaretPos().Y, 5);
    mem->SelectAll();
    mem->CopyToClipboard();
    // Copying leaves the whole text selected.
    EXPECT_EQ(mem->SelText(), mem->Text());
}

// ---------------------------------------------------------------------------
// Check boxes and radio buttons

TEST_F(ControlsTest, CheckBoxFiresOnClickWhenCodeChangesTheState) {
    auto* cb = Make<TCheckBox>(form, "cb");
    int clicks = 0;
    cb->OnClick = [&](TObject*) { ++clicks; };
    // OnClick fires only when the state changes: two trues give one click, and false gives a
    // second.
    cb->SetChecked(true);
    cb->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    cb->SetChecked(false);
    EXPECT_EQ(clicks, 2);

    form->Show();
    // A user click and Space each toggle the box and fire OnClick, bringing the count to 4.
    UserClick(cb);
    EXPECT_TRUE(cb->Checked());
    UserKeyDown(cb, VK_SPACE);
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(clicks, 4);

    // With AllowGrayed, clicks cycle from unchecked to grayed to checked.
    cb->AllowGrayed = true;
    UserClick(cb);
    EXPECT_EQ(cb->State(), TCheckBoxState::cbGrayed);
    UserClick(cb);
    EXPECT_EQ(cb->State(), TCheckBoxState::cbChecked);
}

TEST_F(ControlsTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* group = Make<TGroupBox>(form, "gb");
    auto* r1 = Make<TRadioButton>(group, "r1");
    auto* r2 = Make<TRadioButton>(group, "r2");
    auto* outside = Make<TRadioButton>(form, "r3");
    std::vector<std::string> clicks;
    // Each handler captures its own button so that the log shows which one fired.
    for (TRadioButton* r : {r1, r2, outside}) r->OnClick = [&clicks, r](TObject*) { clicks.push_back(r->Name()); };

    // Checking in code fires OnClick and unchecks checked buttons under the same parent. The
    // button on the form is in another group and stays checked.
    outside->SetChecked(true);
    r1->SetChecked(true);
    r2->SetChecked(true);
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    EXPECT_TRUE(outside->Checked()); // another parent, another group
    EXPECT_EQ(clicks, (std::vector<std::string>{"r3", "r1", "r2"}));

    r2->SetChecked(false); // unchecking fires nothing
    EXPECT_EQ(clicks.size(), 3u);

    form->Show();
    UserClick(r1);
    UserClick(r1); // already checked: nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"r3", "r1", "r2", "r1"}));
}

// ---------------------------------------------------------------------------
// Combo boxes

TEST_F(ControlsTest, ComboBoxCodeFiresNothingUserPickFiresClickThenChange) {
    auto* cbx = Make<TComboBox>(form, "cbx");
    cbx->Items().Add("Printer");
    cbx->Items().Add("Text File");
    // Logger handlers push their text onto log, as the expected lists show.
    cbx->OnChange = Logger("change");
    cbx->OnClick = Logger("click");
    cbx->OnDropDown = [&](TObject*) {
        log.push_back("dropdown");
        // The third item is added only on the first drop-down, so UserSelect can pick an item that
        // exists only once the list opens.
        if (cbx->Items().Count() == 2) cbx->Items().Add("Export Data"); // filled as it opens
    };

    // ItemIndex and Text set in code keep each other in step but fire no events; text matching no
    // item gives -1.
    cbx->SetItemIndex(1);
    EXPECT_EQ(cbx->Text(), "Text File");
    cbx->SetText("Printer");
    EXPECT_EQ(cbx->ItemIndex(), 0);
    cbx->SetText("free text");
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());

    form->Show();
    UserSelect(cbx, "Export Data");
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "click", "change"}));
    EXPECT_EQ(cbx->ItemIndex(), 2);
    EXPECT_EQ(cbx->Text(), "Export Data");
    log.clear();
    // Picking the item that is already selected fires only OnDropDown.
    UserSelect(cbx, 2); // the same item again
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown"}));
    log.clear();

    // Replacing the text fires OnChange twice and no OnClick, and "ab" matches no item.
    UserReplaceText(cbx, "ab");
    EXPECT_EQ(log, (std::vector<std::string>{"change", "change"}));
    EXPECT_EQ(cbx->Text(), "ab");
    EXPECT_EQ(cbx->ItemIndex(), -1);
}

TEST_F(ControlsTest, ComboBoxDoubleClickFiresOnDblClickButNoClick) {
    auto* cbx = Make<TComboBox>(form, "cbxFileName");
    cbx->Items().Add("REPORT.TXT");
    cbx->OnClick = Logger("click");
    cbx->OnChange = Logger("change");
    cbx->OnDblClick = Logger("dblclick");
    form->Show();
    // A double click fires only OnDblClick and focuses the combo.
    UserDblClick(cbx);
    EXPECT_EQ(log, (std::vector<std::string>{"dblclick"}));
    EXPECT_TRUE(cbx->Focused());
}

TEST_F(ControlsTest, ComboBoxItemsClearKeepsTheTextOfAnEditableCombo) {
    auto* cbx = Make<TComboBox>(form, "cbx");
    cbx->Items().Add("ASCII LineDraw");
    cbx->Items().Add("IBM LineDraw");
    cbx->SetItemIndex(1);
    int changes = 0;
    cbx->OnChange = [&](TObject*) { ++changes; };
    // In an editable combo, clearing the items keeps the text, drops the index to -1 and fires no
    // OnChange.
    cbx->Items().Clear();
    EXPECT_EQ(cbx->Text(), "IBM LineDraw");
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_EQ(changes, 0);

    auto* list = Make<TComboBox>(form, "cbxList");
    list->SetStyle(TComboBoxStyle::csDropDownList);
    list->Items().Add("Portrait");
    list->Items().Add("Landscape");
    // The match ignores case, and the text takes the item's own spelling.
    list->SetText("landscape"); // a drop-down list selects the matching item
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Text(), "Landscape");
    list->Items().Insert(0, "Printer Default");
    EXPECT_EQ(list->ItemIndex(), 2); // the selection follows its item
    // A drop-down list has no free text, so clearing its items empties the text.
    list->Items().Clear();
    EXPECT_EQ(list->Text(), "");
}

// ---------------------------------------------------------------------------
// List boxes

TEST_F(ControlsTest, ListBoxUserClickFiresOnClickAndOwnerDrawPaintsVisibleItems) {
    auto* lbx = Make<TListBox>(form, "lbx");
    // Owner-draw rows are 13 pixels high in a box of 4 + 39, so three rows are visible. Row 2 is
    // drawn from 2 × 13 = 26 to 39, 96 wide within the 100-wide box.
    lbx->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    lbx->SetItemHeight(13);
    lbx->SetBounds(0, 0, 100, 4 + 13 * 3);
    for (const char* s : {"0,Font", "1,Size", "2,Colour", "3,Style"}) lbx->Items().Add(s);
    int clicks = 0;
    lbx->OnClick = [&](TObject*) { ++clicks; };
    struct TDrawn {
        int Index;
        TRect Rect;
        bool Selected;
        TColor Brush;
    };
    std::vector<TDrawn> drawn;
    lbx->OnDrawItem = [&](TWinControl*, int i, TRect r, TOwnerDrawState s) {
        // The brush colour is captured during drawing; the selected row is painted with
        // clHighlight.
        drawn.push_back({i, r, s.Contains(TOwnerDrawStateFlag::odSelected), lbx->Canvas().Brush().Color()});
    };

    // Selecting in code fires no OnClick.
    lbx->SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    form->Show();
    lbx->Repaint();
    ASSERT_EQ(drawn.size(), 3u); // three items fit
    EXPECT_EQ(drawn[1].Index, 1);
    EXPECT_TRUE(drawn[1].Selected);
    EXPECT_EQ(drawn[1].Brush, clHighlight);
    EXPECT_EQ(drawn[2].Rect, Rect(0, 26, 96, 39));

    UserSelectItem(lbx, 3);
    EXPECT_EQ(clicks, 1);
    UserSelectItem(lbx, 3); // clicking the selected item clicks again
    EXPECT_EQ(clicks, 2);
    // The Up key moves from item 3 to item 2 and fires OnClick like a click.
    UserKeyDown(lbx, VK_UP);
    EXPECT_EQ(lbx->ItemIndex(), 2);
    EXPECT_EQ(clicks, 3);
    // Deleting the selected item clears the selection.
    lbx->Items().Delete(2);
    EXPECT_EQ(lbx->ItemIndex(), -1);
}

// ---------------------------------------------------------------------------
// Tab controls, speed buttons, notebooks

TEST_F(ControlsTest, TabIndexInCodeFiresNothingUserPickAsksOnChanging) {
    auto* tabs = Make<TTabControl>(form, "tabs");
    tabs->OnChange = Logger("change");
    bool allow = true;
    tabs->OnChanging = [&](TObject*, bool& a) {
        log.push_back("changing");
        a = allow;
    };
    tabs->Tabs().Add("General");
    EXPECT_EQ(tabs->TabIndex(), 0); // the first tab is selected
    tabs->Tabs().Add("Output");
    tabs->Tabs().Add("Setup");
    // SetTabIndex in code fires neither OnChanging nor OnChange.
    tabs->SetTabIndex(2);
    EXPECT_TRUE(log.empty());

    form->Show();
    UserSelectTab(tabs, "Output");
    EXPECT_EQ(log, (std::vector<std::string>{"changing", "change"}));
    EXPECT_EQ(tabs->TabIndex(), 1);
    // When OnChanging refuses, the index stays at 1 and OnChange is skipped.
    allow = false;
    log.clear();
    UserSelectTab(tabs, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"changing"}));
    EXPECT_EQ(tabs->TabIndex(), 1);

    // Inserting before the selected tab shifts its index to 2. Deleting the selected tab leaves
    // none selected.
    tabs->Tabs().Insert(0, "Style");
    EXPECT_EQ(tabs->TabIndex(), 2); // still "Output"
    tabs->Tabs().Delete(2);
    EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(ControlsTest, SpeedButtonClickFiresEvenWhenDisabledButTheUserCannot) {
    auto* sb = Make<TSpeedButton>(form, "sbPrint");
    int clicks = 0;
    sb->OnClick = [&](TObject*) { ++clicks; };
    sb->SetEnabled(false);
    // Click() from code runs OnClick even while the button is disabled.
    sb->Click();
    EXPECT_EQ(clicks, 1);
    form->Show();
    EXPECT_FALSE(CanUserReach(sb));
    // A disabled button cannot be reached by the user, so UserClick throws EScriptFailure without
    // clicking.
    EXPECT_THROW(UserClick(sb), EScriptFailure);
    EXPECT_EQ(clicks, 1);

    sb->SetEnabled(true);
    auto* other = Make<TSpeedButton>(form, "sbOther");
    // Sharing a non-zero GroupIndex makes the two buttons exclusive: clicking one puts it down and
    // raises the other.
    sb->GroupIndex = other->GroupIndex = 1;
    UserClick(sb);
    EXPECT_TRUE(sb->Down());
    UserClick(other);
    EXPECT_FALSE(sb->Down());
    EXPECT_TRUE(other->Down());
}

TEST_F(ControlsTest, NotebookPagesAreParentsAndTurningMovesTheFocus) {
    auto* nb = Make<TNotebook>(form, "nbOptions");
    nb->SetAlign(TAlign::alClient);
    TStringList pages;
    pages.Add("General");
    pages.Add("Output");
    nb->SetPages(pages);
    ASSERT_EQ(nb->PageCount(), 2);
    // FindPage ignores case, and each page serves as the parent of the edits on it.
    auto* edGeneral = Make<TEdit>(nb->FindPage("general"), "edGeneral");
    auto* edOutput = Make<TEdit>(nb->FindPage("Output"), "edOutput");
    edGeneral->OnExit = Logger("exit general");
    edOutput->OnEnter = Logger("enter output");
    nb->OnPageChanged = Logger("page changed");

    EXPECT_EQ(nb->ActivePage(), "General");
    EXPECT_EQ(nb->FindPage("Output")->Caption(), "Output");
    EXPECT_FALSE(edOutput->CanFocus()); // its page is hidden
    form->Show();
    UserFocus(edGeneral);
    // Turning pages moves the focus off the hidden page: OnExit of the old control, OnEnter of the
    // new, then OnPageChanged.
    nb->SetActivePage("Output");
    EXPECT_EQ(log, (std::vector<std::string>{"exit general", "enter output", "page changed"}));
    EXPECT_TRUE(edOutput->Focused());
    EXPECT_FALSE(edGeneral->CanFocus());

    // Showing a control turns to its page.
    edGeneral->Show();
    EXPECT_EQ(nb->PageIndex(), 0);
    // Deleting a page frees the controls on it, so the form can no longer find edOutput by name.
    nb->Pages().Delete(1);
    EXPECT_EQ(nb->PageCount(), 1);
    EXPECT_EQ(form->FindComponent("edOutput"), nullptr); // freed with its page
}

// ---------------------------------------------------------------------------
// Focus

TEST_F(ControlsTest, CanFocusNeedsEveryParentVisibleAndEnabled) {
    auto* pa = Make<TPanel>(form, "pa");
    auto* inner = Make<TPanel>(pa, "inner");
    auto* ed = Make<TEdit>(inner, "ed");
    EXPECT_FALSE(ed->CanFocus()); // the form is hidden
    form->Show();
    EXPECT_TRUE(ed->CanFocus());
    // A disabled parent blocks focus although the edit's own Enabled stays true.
    pa->SetEnabled(false);
    EXPECT_FALSE(ed->CanFocus());
    EXPECT_TRUE(ed->Enabled()); // its own flag stays
    pa->SetEnabled(true);
    inner->SetVisible(false);
    EXPECT_FALSE(ed->CanFocus());
    // SetFocus on a control that cannot take focus throws EInvalidOperation.
    EXPECT_THROW(ed->SetFocus(), EInvalidOperation);
    inner->SetVisible(true);
    ed->SetParent(nullptr);
    EXPECT_FALSE(ed->CanFocus()); // on no form
    EXPECT_THROW(ed->SetFocus(), EInvalidOperation);
    delete ed;
}

TEST_F(ControlsTest, SetFocusFiresOnExitThenOnEnterAcrossParents) {
    auto* pa = Make<TPanel>(form, "pa");
    auto* pb = Make<TPanel>(form, "pb");
    auto* ed1 = Make<TEdit>(pa, "ed1");
    auto* ed2 = Make<TEdit>(pb, "ed2");
    for (TWinControl* c : std::vector<TWinControl*>{pa, pb, ed1, ed2}) {
        c->OnEnter = Logger("enter " + c->Name());
        c->OnExit = Logger("exit " + c->Name());
    }
    form->Show();
    // ed1 comes first in tab order because its panel was created before pb.
    EXPECT_EQ(form->ActiveControl(), ed1); // the first in tab order
    EXPECT_EQ(log, (std::vector<std::string>{"enter pa", "enter ed1"}));
    log.clear();
    ed2->SetFocus();
    // Exits run from the focused control outward, and enters run from the outer panel inward to
    // the new control.
    EXPECT_EQ(log, (std::vector<std::string>{"exit ed1", "exit pa", "enter pb", "enter ed2"}));
    EXPECT_EQ(Screen()->ActiveControl(), ed2);

    // An OnExit that keeps the focus (a failed check) ends the move.
    log.clear();
    ed2->OnExit = [&](TObject*) {
        log.push_back("exit ed2");
        // Refocusing itself in OnExit cancels the move, so no OnEnter fires.
        ed2->SetFocus();
    };
    ed1->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"exit ed2"}));
    EXPECT_TRUE(ed2->Focused());

    // A click on a button then is lost.
    auto* bu = Make<TButton>(form, "bu");
    int clicks = 0;
    bu->OnClick = [&](TObject*) { ++clicks; };
    // The click's focus move is stopped by the same OnExit, so OnClick never runs.
    UserClick(bu);
    EXPECT_EQ(clicks, 0);

    // Hiding the focused control moves the focus to the form.
    ed2->OnExit = Logger("exit ed2");
    log.clear();
    // Hiding the panel fires OnExit of ed2 and pb but no OnEnter. The form itself then holds the
    // focus with no active control.
    pb->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"exit ed2", "exit pb"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->FocusedControl(), form);
}

TEST_F(ControlsTest, ActiveControlIsTheNewControlWhileTheOldOneExits) {
    auto* ed1 = Make<TEdit>(form, "ed1");
    auto* cb = Make<TCheckBox>(form, "cbDefaultPrinter");
    TWinControl* activeDuringExit = nullptr;
    // During the old control's OnExit, the screen already reports the new control as active.
    ed1->OnExit = [&](TObject*) { activeDuringExit = Screen()->ActiveControl(); };
    form->Show();
    UserClick(cb);
    EXPECT_EQ(activeDuringExit, cb);
}

// ---------------------------------------------------------------------------
// Layout of controls

TEST_F(ControlsTest, AlignedControlsFollowTheFormSize) {
    // With no border, the 640x480 bounds are all client area, which the rectangles below assume.
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 640, 480);
    auto* top = Make<TPanel>(form, "paTop");
    top->SetHeight(32);
    top->SetAlign(TAlign::alTop);
    auto* bottom = Make<TPanel>(form, "paBottom");
    bottom->SetHeight(44);
    bottom->SetAlign(TAlign::alBottom);
    auto* right = Make<TPanel>(bottom, "paDestination");
    right->SetWidth(150);
    right->SetAlign(TAlign::alRight);
    auto* middle = Make<TPanel>(form, "paMiddle");
    middle->SetAlign(TAlign::alClient);
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };

    // alTop takes 32 pixels, alBottom takes 44 (480 - 44 = 436), and alClient fills 32 to 436.
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 640, 32));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 436, 640, 480));
    EXPECT_EQ(middle->BoundsRect(), Rect(0, 32, 640, 436));
    // Inside the bottom panel's 1-pixel bevel, the 150-wide right panel spans 489 to 639 and 1 to
    // 43.
    EXPECT_EQ(right->BoundsRect(), Rect(640 - 150 - 1, 1, 640 - 1, 43)); // inside the bevel

    // Growing to 800x600 fires OnResize once and lays out again, so the middle ends at 600 - 44 =
    // 556.
    form->SetBounds(10, 10, 800, 600);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(middle->BoundsRect(), Rect(0, 32, 800, 556));
    form->SetBounds(20, 20, 800, 600); // a move is no resize
    EXPECT_EQ(resizes, 1);
    // With the top panel hidden, the client panel moves up to 0.
    top->Hide();
    EXPECT_EQ(middle->Top(), 0);
}

TEST_F(ControlsTest, ButtonsGiveTheirModalResultAndACloseButtonCloses) {
    auto* bu = Make<TButton>(form, "bu");
    bu->ModalResult = mrOk;
    int clicks = 0;
    bu->OnClick = [&](TObject*) { ++clicks; };
    // A click from code puts the button's ModalResult on the form and still fires OnClick.
    bu->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(clicks, 1);

    auto* bb = Make<TBitBtn>(form, "bb");
    bb->SetKind(TBitBtnKind::bkClose);
    bb->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    // A user click on a close-kind button hides the form.
    UserClick(bb);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(clicks, 1);

    // The cancel kind sets the caption, Cancel and mrCancel together.
    bb->SetKind(TBitBtnKind::bkCancel);
    EXPECT_EQ(bb->Caption(), "Cancel");
    EXPECT_TRUE(bb->Cancel);
    EXPECT_EQ(bb->ModalResult, mrCancel);
}

TEST_F(ControlsTest, LabelFitsItsCaption) {
    auto* lb = Make<TLabel>(form, "lb");
    lb->SetCaption("&Hello");
    TCanvas c;
    c.SetFont(lb->Font());
    // The '&' is not drawn, so the auto-sized label measures "Hello" in its own font.
    EXPECT_EQ(lb->Width(), c.TextWidth("Hello"));
    EXPECT_EQ(lb->Height(), c.TextHeight("Hello"));
    lb->SetAutoSize(false);
    // With AutoSize off, the new caption leaves the width as it was.
    lb->SetCaption("A much longer caption");
    EXPECT_EQ(lb->Width(), c.TextWidth("Hello"));

    auto* ed = Make<TEdit>(form, "ed");
    lb->SetFocusControl(ed);
    // Deleting the focus control clears the label's FocusControl.
    delete ed;
    EXPECT_EQ(lb->FocusControl(), nullptr); // told when it went
}

TEST_F(ControlsTest, ChildrenTakeTheParentFontUntilTheyHaveTheirOwn) {
    auto* pa = Make<TPanel>(form, "pa");
    auto* lb = Make<TLabel>(pa, "lb");
    form->Font().SetName("Arial");
    EXPECT_EQ(lb->Font().Name(), "Arial");
    EXPECT_EQ(form->Canvas().Font().Name(), "Arial");
    // Changing the label's own font turns ParentFont off, so the panel's next font change does not
    // reach it.
    lb->Font().SetStyle(TFontStyles{TFontStyle::fsBold});
    EXPECT_FALSE(lb->ParentFont());
    pa->Font().SetName("Courier New");
    EXPECT_EQ(lb->Font().Name(), "Arial");
    // Turning ParentFont back on takes the panel's current font.
    lb->SetParentFont(true);
    EXPECT_EQ(lb->Font().Name(), "Courier New");
}

TEST_F(ControlsTest, AltWithACaptionsAcceleratorActsOnItsControl) {
    auto* label = Make<TLabel>(form, "lbName");
    label->SetCaption("&Name:");
    auto* name = Make<TEdit>(form, "edName");
    label->SetFocusControl(name);
    auto* check = Make<TCheckBox>(form, "cbVisible");
    check->SetCaption("&Visible");
    auto* hidden = Make<TButton>(form, "buHidden");
    hidden->SetCaption("&Print");
    hidden->SetVisible(false);
    auto* print = Make<TButton>(form, "buPrint");
    print->SetCaption("&Print");
    auto* amp = Make<TButton>(form, "buAmp");
    amp->SetCaption("Q&&A");
    auto* group = Make<TGroupBox>(form, "gbWhat");
    group->SetCaption("Print &What?");
    auto* first = Make<TRadioButton>(group, "rbAll");
    first->SetTabStop(true);
    form->Show();
    UserFocus(check);

    const TShiftState alt{TShiftFlag::ssAlt};
    // Alt+N matches the label and focuses its FocusControl. Alt+V focuses the check box and
    // toggles it. Alt+W on the group box focuses its first tab stop.
    UserKeyDown(form, 'N', alt);
    EXPECT_TRUE(name->Focused());
    UserKeyDown(form, 'V', alt);
    EXPECT_TRUE(check->Focused());
    EXPECT_TRUE(check->Checked());
    UserKeyDown(form, 'W', alt);
    EXPECT_TRUE(first->Focused());
    // The first showing control takes the key; "&&" is no accelerator.
    std::vector<std::string> clicks;
    print->OnClick = [&](TObject*) { clicks.push_back("print"); };
    hidden->OnClick = [&](TObject*) { clicks.push_back("hidden"); };
    amp->OnClick = [&](TObject*) { clicks.push_back("amp"); };
    // Alt+P goes to the visible buPrint, not the hidden one. Alt+A matches nothing because "&&" is
    // a literal ampersand. Alt+Ctrl+P is no accelerator at all.
    UserKeyDown(form, 'P', alt);
    UserKeyDown(form, 'A', alt);
    UserKeyDown(form, 'P', TShiftState{TShiftFlag::ssAlt, TShiftFlag::ssCtrl});
    EXPECT_EQ(clicks, (std::vector<std::string>{"print"}));
    EXPECT_TRUE(first->Focused()); // a button's accelerator only clicks it
}

} // namespace
} // namespace trx::testing
