/*
 * Implements the standard controls of the headless form model: labels, group boxes, buttons, check
 * boxes, radio buttons, single-line edits, memos, combo boxes and list boxes. Text editing goes
 * through TEditBuffer, which holds the text, the selection as start and length, a Revision counter
 * and the undo and redo steps. TCustomEdit, TMemo and TComboBox apply keys and characters to that
 * buffer, then send ccText or ccSelection notices and fire OnChange. Item lists are TItemStrings,
 * which call back their combo or list box on every change so that it can move or drop its
 * selection through SelectionAfter. TMemo shows its text as lines through TMemoStrings, and caches
 * the line spans by Revision.
 */
#include "framework/forms/standard_controls.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/strings.h"
#include "framework/forms/clipboard.h"
#include "framework/forms/form.h"
#include "framework/forms/property_values.h"
#include "framework/printing/draw_text.h"

namespace trx {

namespace {

// Limits v to lo..hi, testing lo first; when hi is below lo, a value above hi gives hi, so
// Clamp(5, 0, -1) gives -1.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The size as a signed int, so that sums such as Len(Text) - SelStart can go below zero instead of
// wrapping.
int Len(const std::string& s) { return static_cast<int>(s.size()); }

TAlignment PropAlignment(const std::string& V) {
    return PropEnum<TAlignment>(V, {"taLeftJustify", "taRightJustify", "taCenter"});
}

TModalResult PropModalResult(const std::string& V) {
    // A name's index in this array is its value, so "mrCancel" gives 2 and " mrYes " gives 6,
    // because the value is trimmed and compared case-insensitively; any other text is read as a
    // number by PropInt. The loop bound of 11 is the array's length.
    static const char* const names[] = {"mrNone", "mrOk", "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                        "mrYes",  "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};
    for (int i = 0; i < 11; ++i)
        if (SameText(names[i], Trim(V))) return i;
    return PropInt(V);
}

// Where the selected item stands after a change of its list; -1 when it
// went (a replaced item loses the selection, as the platform's lists do).
int SelectionAfter(int Selected, TItemsChange Change, int Index) {
    // Any negative Selected means no selection, and no change to the list gives it one.
    if (Selected < 0) return Selected;
    switch (Change) {
    // Worked with Selected 3: an insert at 1 or at 3 moves it to 4, and an insert at 5 leaves it
    // at 3.
    case TItemsChange::icInsert: return Index <= Selected ? Selected + 1 : Selected;
    // Deleting at 3 drops the selection, deleting at 1 moves it to 2, and deleting at 5 leaves it
    // at 3.
    case TItemsChange::icDelete: return Index == Selected ? -1 : (Index < Selected ? Selected - 1 : Selected);
    case TItemsChange::icPut: return Index == Selected ? -1 : Selected;
    case TItemsChange::icClear: return -1;
    // A sort or the end of an update keeps the index; the owner decides whether to find the
    // selected text again.
    case TItemsChange::icUpdated: return Selected;
    }
    // Reached only for a value outside the enum's named cases.
    return Selected;
}

} // namespace

// ---------------------------------------------------------------------------
// TItemStrings

std::string TItemStrings::Get(int Index) const {
    // Any index outside 0..Count()-1 goes to IndexError, and so do the other accessors.
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return items_[static_cast<std::size_t>(Index)].first;
}

void TItemStrings::Put(int Index, const std::string& S) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    items_[static_cast<std::size_t>(Index)].first = S;
    // icPut makes an owner drop the selection of the item that was replaced.
    Notify(TItemsChange::icPut, Index);
}

TObject* TItemStrings::GetObject(int Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return items_[static_cast<std::size_t>(Index)].second;
}

void TItemStrings::PutObject(int Index, TObject* Obj) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    // Only the attached object changes, so the owner gets no notice.
    items_[static_cast<std::size_t>(Index)].second = Obj;
}

void TItemStrings::Insert(int Index, const std::string& S) {
    // Index may equal Count(), which appends.
    if (Index < 0 || Index > Count()) IndexError(Index);
    items_.insert(items_.begin() + Index, {S, nullptr});
    Notify(TItemsChange::icInsert, Index);
}

int TItemStrings::Add(const std::string& S) {
    int at = Count();
    // In a sorted list the new item goes after every item that compares less than or equal to it,
    // so equal items keep the order they came in; with "a" and "c" listed and "b" between them, at
    // stops at 1. Insert does no such placement.
    if (Sorted) {
        at = 0;
        while (at < Count() && CompareText(items_[static_cast<std::size_t>(at)].first, S) <= 0) ++at;
    }
    items_.insert(items_.begin() + at, {S, nullptr});
    Notify(TItemsChange::icInsert, at);
    // The position the item took, which differs from the last index when Sorted.
    return at;
}

void TItemStrings::Delete(int Index) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    items_.erase(items_.begin() + Index);
    Notify(TItemsChange::icDelete, Index);
}

void TItemStrings::Clear() {
    items_.clear();
    // The index -1 goes with icClear, because no single position applies.
    Notify(TItemsChange::icClear, -1);
}

void TItemStrings::Sort() {
    // stable_sort keeps equal items in their order. The icUpdated notice lets a combo box find its
    // selected text again, while SelectionAfter leaves a list box's index where it was.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return CompareText(a.first, b.first) < 0; });
    Notify(TItemsChange::icUpdated, -1);
}

void TItemStrings::SetUpdateState(bool Updating) {
    // Only the end of an update sends a notice; its start does nothing.
    if (!Updating) Notify(TItemsChange::icUpdated, -1);
}

// ---------------------------------------------------------------------------
// TEditBuffer

void TEditBuffer::ClampSelection() {
    // SelStart is clamped first so that the length can be bounded by what follows it: for text of
    // 5 bytes, SelStart 7 and SelLength 3 become 5 and 0.
    SelStart = Clamp(SelStart, 0, Len(Text));
    SelLength = Clamp(SelLength, 0, Len(Text) - SelStart);
}

void TEditBuffer::SelectAll() {
    SelStart = 0;
    SelLength = Len(Text);
}

// SelText clamps into locals, so it works on an unclamped selection without changing the buffer.
std::string TEditBuffer::SelText() const {
    const int start = Clamp(SelStart, 0, Len(Text));
    return Text.substr(static_cast<std::size_t>(start),
                       static_cast<std::size_t>(Clamp(SelLength, 0, Len(Text) - start)));
}

namespace {

// Steps kept to undo in one field.
constexpr std::size_t kUndoSteps = 100;

// The classes that the word moves and word selection compare; a word is a run of one class.
enum class TCharClass : uint8_t { ccBlank, ccWord, ccOther };

// Bytes beyond ASCII belong to letters of other scripts: words.
TCharClass ClassOf(char C) {
    const auto u = static_cast<unsigned char>(C);
    // Only space, tab, CR and LF are blanks.
    if (u == ' ' || u == '\t' || u == '\r' || u == '\n') return TCharClass::ccBlank;
    // u | 0x20 folds the upper-case ASCII letters onto the lower-case ones, so one range test
    // covers both; digits and '_' join the letters, and every other ASCII byte is ccOther.
    if (u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z'))
        return TCharClass::ccWord;
    return TCharClass::ccOther;
}

} // namespace

void TEditBuffer::ReplaceSelection(const std::string& S) {
    // The selection is clamped before it is used as indices into Text.
    ClampSelection();
    // Only a single character that is not a line break counts as typed, so pastes, deletions (S
    // empty) and Enter each start their own undo step.
    const bool typed = S.size() == 1 && S[0] != '\r' && S[0] != '\n';
    // A typed character joins the last step when that step was typed and ended with this very text
    // and caret, so typing "abc" into an empty field is one step from "" to "abc". Moving the
    // caret or replacing a selection between keys starts a new step.
    const bool joins = typed && SelLength == 0 && !undo_.empty() && undo_.back().Typed &&
                       undo_.back().After.Text == Text && undo_.back().After.SelStart == SelStart;
    if (!joins) {
        // At most kUndoSteps steps are kept; the oldest goes first.
        if (undo_.size() == kUndoSteps) undo_.erase(undo_.begin());
        // After is left empty here and filled at the end, once the edit is done.
        undo_.push_back({{Text, SelStart, SelLength}, {}, typed});
    }
    // Any edit drops the redo steps.
    redo_.clear();
    Text.replace(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelLength), S);
    // Revision counts the changes to the text; the memo's cached line spans depend on it.
    ++Revision;
    SelStart += Len(S);
    SelLength = 0;
    // Holds for a joined step too, which so stretches to cover the new character.
    undo_.back().After = {Text, SelStart, SelLength};
}

void TEditBuffer::Restore(const TState& State) {
    Text = State.Text;
    SelStart = State.SelStart;
    SelLength = State.SelLength;
    // Bumps Revision so that cached line spans are recomputed after an undo or redo.
    ++Revision;
    ClampSelection();
}

bool TEditBuffer::Undo() {
    // When the text no longer matches the last step's result, it was changed outside the history
    // (SetTextValue assigns Text directly), so both histories are dropped instead of being
    // restored onto other text.
    if (!undo_.empty() && undo_.back().After.Text != Text) undo_.clear(), redo_.clear();
    if (undo_.empty()) return false;
    TStep step = std::move(undo_.back());
    undo_.pop_back();
    Restore(step.Before);
    // The step is no longer typed, so after a redo a typed character starts a new step instead of
    // joining it.
    step.Typed = false;
    redo_.push_back(std::move(step));
    return true;
}

bool TEditBuffer::Redo() {
    // The same guard as Undo's: a redo step applies only to the text it started from.
    if (!redo_.empty() && redo_.back().Before.Text != Text) redo_.clear();
    if (redo_.empty()) return false;
    TStep step = std::move(redo_.back());
    redo_.pop_back();
    Restore(step.After);
    undo_.push_back(std::move(step));
    return true;
}

int TEditBuffer::WordLeft(int Pos) const {
    // Skips the blanks to the left, then the run of one class: in "foo  bar", WordLeft(5) gives 0
    // and WordLeft(8) gives 5.
    int p = Clamp(Pos, 0, Len(Text));
    while (p > 0 && ClassOf(Text[static_cast<std::size_t>(p) - 1]) == TCharClass::ccBlank) --p;
    if (p == 0) return 0;
    const TCharClass c = ClassOf(Text[static_cast<std::size_t>(p) - 1]);
    while (p > 0 && ClassOf(Text[static_cast<std::size_t>(p) - 1]) == c) --p;
    return p;
}

int TEditBuffer::WordRight(int Pos) const {
    const int len = Len(Text);
    int p = Clamp(Pos, 0, len);
    // Leaves the run under Pos, unless it is blank, and then the blanks after it: in "foo  bar",
    // WordRight(0) gives 5, and in "a.b" WordRight(0) gives 1, because '.' is ccOther.
    if (p < len) {
        const TCharClass c = ClassOf(Text[static_cast<std::size_t>(p)]);
        if (c != TCharClass::ccBlank)
            while (p < len && ClassOf(Text[static_cast<std::size_t>(p)]) == c) ++p;
    }
    while (p < len && ClassOf(Text[static_cast<std::size_t>(p)]) == TCharClass::ccBlank) ++p;
    return p;
}

void TEditBuffer::SelectWordAt(int Pos) {
    const int len = Len(Text);
    int p = Clamp(Pos, 0, len);
    // Past the end of the text, or on a blank after a word: the word before.
    if (p > 0 && (p == len || ClassOf(Text[static_cast<std::size_t>(p)]) == TCharClass::ccBlank) &&
        ClassOf(Text[static_cast<std::size_t>(p) - 1]) != TCharClass::ccBlank)
        --p;
    // Empty text, or the end of text after a blank: the caret goes to the end with nothing
    // selected.
    if (p >= len) {
        SelStart = len;
        SelLength = 0;
        return;
    }
    const TCharClass c = ClassOf(Text[static_cast<std::size_t>(p)]);
    int from = p, to = p;
    while (from > 0 && ClassOf(Text[static_cast<std::size_t>(from) - 1]) == c) --from;
    while (to < len && ClassOf(Text[static_cast<std::size_t>(to)]) == c) ++to;
    SelStart = from;
    SelLength = to - from;
}

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // A label takes its parent's color and starts at 65 by 13.
    SetParentColor(true);
    SetBounds(0, 0, 65, 13);
}

void TLabel::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Changed(TControlChange::ccStyle);
}

void TLabel::SetAutoSize(bool Value) {
    if (autoSize_ == Value) return;
    autoSize_ = Value;
    // AdjustSize returns at once when AutoSize is off, so turning it off keeps the current size.
    AdjustSize();
}

void TLabel::SetWordWrap(bool Value) {
    if (wordWrap_ == Value) return;
    wordWrap_ = Value;
    Changed(TControlChange::ccStyle);
    AdjustSize();
}

void TLabel::AdjustSize() {
    // Nothing is measured while the component is loading.
    if (!autoSize_ || IsLoading()) return;
    canvas_.SetFont(Font());
    std::string text = Caption();
    // A blank stands in for empty text or a lone "&" (which shows no character), so the label
    // still gets one line's height.
    if (text.empty() || (ShowAccelChar && text == "&")) text += ' ';
    // A wrapped label is measured at its own width and gets only a new height; an unwrapped one is
    // measured on one line and gets the text's width.
    TRect r = Rect(0, 0, wordWrap_ ? Width() : 0, 0);
    unsigned flags = DT_CALCRECT | DT_EXPANDTABS;
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (!ShowAccelChar) flags |= DT_NOPREFIX;
    DrawTextA(canvas_, text, r, flags);
    const int w = wordWrap_ ? Width() : r.Width();
    const int h = r.Height();
    int left = Left();
    // An unwrapped label keeps its anchor edge: with Left 10, Width 100 and a measured width of
    // 40, right-justified gives Left 70 and centered gives Left 40.
    if (!wordWrap_) {
        if (alignment_ == TAlignment::taRightJustify)
            left = Left() + Width() - w;
        else if (alignment_ == TAlignment::taCenter)
            left = Left() + (Width() - w) / 2;
    }
    SetBounds(left, Top(), w, h);
}

void TLabel::SetFocusControl(TWinControl* Value) {
    if (focusControl_ == Value) return;
    // The free notification goes from the old control to the new one, so Notification can clear
    // focusControl_ when the control is freed.
    if (focusControl_) RemoveFreeNotification(focusControl_);
    focusControl_ = Value;
    if (focusControl_) FreeNotification(focusControl_);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

bool TLabel::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Alignment"))
        SetAlignment(PropAlignment(V));
    else if (SameText(N, "AutoSize"))
        SetAutoSize(PropBool(V));
    else if (SameText(N, "WordWrap"))
        SetWordWrap(PropBool(V));
    else if (SameText(N, "Layout"))
        Layout = PropEnum<TTextLayout>(V, {"tlTop", "tlCenter", "tlBottom"});
    else if (SameText(N, "ShowAccelChar"))
        ShowAccelChar = PropBool(V);
    else if (SameText(N, "Transparent"))
        Transparent = PropBool(V);
    else if (SameText(N, "FocusControl")) {
        // The name is looked up among the components of the label's owner, and it must name a
        // TWinControl; anything else raises EComponentError.
        TComponent* c = Owner() ? Owner()->FindComponent(V) : nullptr;
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w) throw EComponentError("FocusControl of " + Name() + ": no control named " + V);
        SetFocusControl(w);
    } else
        return TGraphicControl::SetProperty(N, V);
    return true;
}

// ---------------------------------------------------------------------------
// TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 105); }

TRect TGroupBox::AlignRect() const {
    // The area left for aligned children: below one line of the caption's font height, inset 2 px
    // on each side. A 185 by 105 client with a 13 px line gives 2, 15, 183, 103.
    TRect r = ClientRect();
    TCanvas c;
    c.SetFont(Font());
    r.Top += c.TextHeight("0");
    r.Left += 2;
    r.Top += 2;
    r.Right -= 2;
    r.Bottom -= 2;
    return r;
}

// ---------------------------------------------------------------------------
// Buttons

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::Click() {
    // The form's ModalResult is set before TWinControl::Click runs OnClick, so a handler sees it
    // and can set another value.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TButton::DefaultChar(char Key) {
    // Space presses the button.
    if (Key == ' ') Click();
}

bool TButton::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Default"))
        Default = PropBool(V);
    else if (SameText(N, "Cancel"))
        Cancel = PropBool(V);
    else if (SameText(N, "ModalResult"))
        ModalResult = PropModalResult(V);
    else
        return TWinControl::SetProperty(N, V);
    return true;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (state_ == Value) return;
    state_ = Value;
    Changed(TControlChange::ccChecked);
    // The state notice always goes out, but OnClick runs only when the component is not loading,
    // so building a form from its layout fires no handlers.
    if (!IsLoading()) Click();
}

void TCheckBox::MouseClick() {
    // The cycle is unchecked, grayed (only with AllowGrayed), checked, unchecked.
    switch (state_) {
    case TCheckBoxState::cbUnchecked:
        SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
    }
}

void TCheckBox::DefaultChar(char Key) {
    if (Key == ' ') MouseClick();
}

bool TCheckBox::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Checked"))
        SetChecked(PropBool(V));
    else if (SameText(N, "State"))
        SetState(PropEnum<TCheckBoxState>(V, {"cbUnchecked", "cbChecked", "cbGrayed"}));
    else if (SameText(N, "AllowGrayed"))
        AllowGrayed = PropBool(V);
    else if (SameText(N, "Alignment"))
        Alignment = PropAlignment(V);
    else
        return TWinControl::SetProperty(N, V);
    return true;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetChecked(bool Value) {
    if (checked_ == Value) return;
    checked_ = Value;
    // Only the checked button of a group keeps its tab stop.
    SetTabStop(Value);
    Changed(TControlChange::ccChecked);
    if (!Value) return;
    // The group is the buttons under the same parent. Unchecking returns at the test above, so
    // clearing the others sets off no further clearing and no clicks.
    if (TWinControl* p = Parent())
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(p->Controls(i)); r && r != this) r->SetChecked(false);
    // OnClick runs for checking only, and never while loading.
    if (!IsLoading()) Click();
}

void TRadioButton::MouseClick() { SetChecked(true); }

void TRadioButton::DefaultChar(char Key) {
    if (Key == ' ') SetChecked(true);
}

bool TRadioButton::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Checked"))
        SetChecked(PropBool(V));
    else if (SameText(N, "Alignment"))
        Alignment = PropAlignment(V);
    else
        return TWinControl::SetProperty(N, V);
    return true;
}

// ---------------------------------------------------------------------------
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    // Edits default to the window color and a 121 by 21 size, and are tab stops.
    color_ = clWindow;
    SetBounds(0, 0, 121, 21);
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (readOnly_ == Value) return;
    readOnly_ = Value;
    Changed(TControlChange::ccReadOnly);
}

void TCustomEdit::SetPasswordChar(char Value) {
    if (passwordChar_ == Value) return;
    passwordChar_ = Value;
    Changed(TControlChange::ccStyle);
}

void TCustomEdit::SetSelStart(int Value) {
    // Setting the start collapses the selection to a caret.
    buf_.SelStart = Value;
    buf_.SelLength = 0;
    buf_.ClampSelection();
    SelectionChanged();
}

void TCustomEdit::SetSelLength(int Value) {
    buf_.SelLength = Value;
    buf_.ClampSelection();
    SelectionChanged();
}

void TCustomEdit::SetSelText(const std::string& Value) {
    // The replacement goes into the undo history, but Modified stays as it was, unlike a user's
    // edit through UserChanged.
    buf_.ReplaceSelection(Value);
    Changed(TControlChange::ccText);
    Change();
}

void TCustomEdit::SelectAll() {
    buf_.SelectAll();
    SelectionChanged();
}

void TCustomEdit::CopyToClipboard() {
    // Nothing is copied from a field with a password character, and an empty selection leaves the
    // clipboard as it was.
    if (passwordChar_ != 0) return;
    const std::string s = buf_.SelText();
    if (!s.empty()) Clipboard()->SetAsText(s);
}

void TCustomEdit::CutToClipboard() {
    // A cut also needs a selection and a field that can be edited.
    if (passwordChar_ != 0 || readOnly_ || buf_.SelLength == 0) return;
    CopyToClipboard();
    buf_.ReplaceSelection("");
    UserChanged();
}

void TCustomEdit::PasteFromClipboard() {
    if (readOnly_) return;
    // A paste goes through TypeText, so MaxLength cuts it short and ReadOnly refuses it.
    TypeText(Clipboard()->AsText());
}

std::string TCustomEdit::DisplayText() const {
    // The text shows as one mask character per byte.
    return passwordChar_ != 0 ? std::string(buf_.Text.size(), passwordChar_) : buf_.Text;
}

void TCustomEdit::SetTextValue(const std::string& Value) {
    // Text is assigned without an undo step; the next Undo finds the history stale and drops it.
    // Modified is cleared because the value comes from the program.
    buf_.Text = Value;
    ++buf_.Revision;
    buf_.SelStart = 0;
    buf_.SelLength = 0;
    modified_ = false;
    Changed(TControlChange::ccText);
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::UserChanged() {
    // Every edit by the user marks the field as modified before OnChange runs.
    modified_ = true;
    Changed(TControlChange::ccText);
    Change();
}

bool TCustomEdit::TypeText(const std::string& S) {
    // ReadOnly and empty input type nothing and return false.
    if (readOnly_ || S.empty()) return false;
    buf_.ClampSelection();
    std::string s = S;
    if (MaxLength > 0) {
        // The selected text will be replaced, so it does not count against the room: with
        // MaxLength 10, 8 bytes and 2 selected, the room is 4 and a pasted "abcdef" becomes
        // "abcd".
        const int room = MaxLength - (Len(buf_.Text) - buf_.SelLength);
        if (room <= 0) return false;
        if (Len(s) > room) s.resize(static_cast<std::size_t>(room));
    }
    buf_.ReplaceSelection(s);
    UserChanged();
    return true;
}

bool TCustomEdit::WantsKey(uint16_t Key, TShiftState /*Shift*/) const {
    // Only the four arrow keys are claimed; the shift state makes no difference.
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TCustomEdit::DefaultKeyDown(uint16_t Key, TShiftState Shift) {
    const bool shift = Shift.Contains(TShiftFlag::ssShift);
    const bool ctrl = Shift.Contains(TShiftFlag::ssCtrl);
    buf_.ClampSelection();
    const int len = Len(buf_.Text);
    const int end = buf_.SelStart + buf_.SelLength;
    // A word to the left or right; with Shift the selection grows at that
    // end, as it does a character at a time.
    if (ctrl && Key == VK_LEFT) {
        // The selection is kept as start and length, not from an anchor, so Shift+Ctrl+Left always
        // keeps the right end fixed and moves the start.
        const int to = buf_.WordLeft(buf_.SelStart);
        buf_.SelLength = shift ? end - to : 0;
        buf_.SelStart = to;
        SelectionChanged();
        return;
    }
    if (ctrl && Key == VK_RIGHT) {
        // Ctrl+Right starts from the selection's end; with Shift the start stays fixed and the
        // length reaches the next word.
        const int to = buf_.WordRight(end);
        if (!shift) buf_.SelStart = to;
        buf_.SelLength = shift ? to - buf_.SelStart : 0;
        SelectionChanged();
        return;
    }
    switch (Key) {
    case VK_LEFT:
        if (shift) {
            if (buf_.SelStart > 0) {
                --buf_.SelStart;
                ++buf_.SelLength;
            }
        } else {
            // Without Shift, Left collapses a selection to its start and moves a bare caret back
            // one byte, stopping at 0.
            buf_.SelStart = buf_.SelLength > 0 ? buf_.SelStart : std::max(0, buf_.SelStart - 1);
            buf_.SelLength = 0;
        }
        SelectionChanged();
        break;
    case VK_RIGHT:
        if (shift)
            buf_.SelLength = std::min(len - buf_.SelStart, buf_.SelLength + 1);
        else {
            // Without Shift, Right collapses a selection to its end.
            buf_.SelStart = buf_.SelLength > 0 ? end : std::min(len, buf_.SelStart + 1);
            buf_.SelLength = 0;
        }
        SelectionChanged();
        break;
    case VK_HOME:
        // Shift+Home selects from 0 to the selection's end; Shift+End selects from its start to
        // the end of the text.
        buf_.SelLength = shift ? end : 0;
        buf_.SelStart = 0;
        SelectionChanged();
        break;
    case VK_END:
        if (shift)
            buf_.SelLength = len - buf_.SelStart;
        else {
            buf_.SelStart = len;
            buf_.SelLength = 0;
        }
        SelectionChanged();
        break;
    case VK_DELETE:
        // Shift+Del cuts; Del alone deletes the selection, or else the byte after the caret.
        if (shift)
            CutToClipboard();
        else if (!readOnly_) {
            if (buf_.SelLength == 0 && buf_.SelStart < len) buf_.SelLength = 1;
            if (buf_.SelLength > 0) {
                buf_.ReplaceSelection("");
                UserChanged();
            }
        }
        break;
    case VK_INSERT:
        // Ctrl+Ins copies and Shift+Ins pastes.
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        break;
    // The letter keys are their upper-case ASCII codes; Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
    // redo.
    case 'C':
        if (ctrl) CopyToClipboard();
        break;
    case 'X':
        if (ctrl) CutToClipboard();
        break;
    case 'V':
        if (ctrl) PasteFromClipboard();
        break;
    case 'A':
        if (ctrl) SelectAll();
        break;
    case 'Z':
        if (ctrl) shift ? Redo() : Undo();
        break;
    case 'Y':
        if (ctrl) Redo();
        break;
    default: break;
    }
}

bool TCustomEdit::Undo() {
    // A read-only field neither undoes nor redoes; a step that is taken counts as a user edit, so
    // Modified is set and OnChange fires.
    if (readOnly_ || !buf_.Undo()) return false;
    UserChanged();
    return true;
}

bool TCustomEdit::Redo() {
    if (readOnly_ || !buf_.Redo()) return false;
    UserChanged();
    return true;
}

void TCustomEdit::SelectWordAt(int Pos) {
    // A hidden text shows no words.
    if (passwordChar_ != 0)
        buf_.SelectAll();
    else
        buf_.SelectWordAt(Pos);
    // Sent even when the selection did not move.
    SelectionChanged();
}

void TCustomEdit::DefaultChar(char Key) {
    // Backspace deletes the selection, or else the byte before the caret; at the start of the text
    // with no selection it does nothing.
    if (Key == '\b') {
        if (readOnly_) return;
        buf_.ClampSelection();
        if (buf_.SelLength == 0) {
            if (buf_.SelStart == 0) return;
            --buf_.SelStart;
            buf_.SelLength = 1;
        }
        buf_.ReplaceSelection("");
        UserChanged();
        return;
    }
    // Other control characters are dropped; bytes of 128 and above count as printable, because
    // they are compared unsigned.
    if (static_cast<unsigned char>(Key) >= 32) TypeText(std::string(1, Key));
}

void TCustomEdit::DoEnter() {
    // AutoSelect selects everything only when the field is entered by keyboard, and never in a
    // memo.
    if (AutoSelect && !enteringByMouse_ && !dynamic_cast<TMemo*>(this)) SelectAll();
    TWinControl::DoEnter();
}

int64_t TCustomEdit::Perform(uint32_t Msg, uint64_t WParam, int64_t LParam) {
    const int w = static_cast<int>(static_cast<int64_t>(WParam));
    switch (Msg) {
    // The start goes in the low bits and the end is shifted by 16: a selection from 2 to 5 gives 2
    // | 5 << 16 = 327682.
    case EM_GETSEL: return buf_.SelStart | (static_cast<int64_t>(buf_.SelStart + buf_.SelLength) << 16);
    case EM_SETSEL:
        // A negative WParam collapses the selection at its start. An LParam of -1 means the end of
        // the text, and a reversed range is allowed: (5, 2) selects from 2 with length 3.
        if (w < 0) {
            buf_.SelLength = 0;
        } else {
            const int to = LParam < 0 ? Len(buf_.Text) : static_cast<int>(LParam);
            buf_.SelStart = std::min(w, to);
            buf_.SelLength = std::abs(to - w);
        }
        buf_.ClampSelection();
        SelectionChanged();
        return 0;
    case EM_GETMODIFY: return modified_ ? 1 : 0;
    case EM_SETMODIFY: modified_ = WParam != 0; return 0;
    case EM_SETREADONLY: SetReadOnly(WParam != 0); return 1;
    case EM_GETLINECOUNT: return 1;
    case EM_LINEINDEX: return w <= 0 ? 0 : -1;
    case EM_LINEFROMCHAR: return 0;
    case EM_LINELENGTH: return Len(buf_.Text);
    case EM_GETFIRSTVISIBLELINE: return 0;
    default: return 0;
    }
}

bool TCustomEdit::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "ReadOnly"))
        SetReadOnly(PropBool(V));
    else if (SameText(N, "MaxLength"))
        MaxLength = PropInt(V);
    else if (SameText(N, "PasswordChar")) {
        // "#42" gives the character with code 42, any other text gives its first character, and
        // empty text turns the mask off; a lone "#" is the character '#'.
        if (V.size() > 1 && V[0] == '#')
            SetPasswordChar(static_cast<char>(PropInt(V.substr(1))));
        else
            SetPasswordChar(V.empty() ? '\0' : V[0]);
    } else if (SameText(N, "AutoSelect"))
        AutoSelect = PropBool(V);
    else
        return TWinControl::SetProperty(N, V);
    return true;
}

bool TCustomEdit::BindEvent(const std::string& E, const std::any& H) {
    if (SameText(E, "OnChange")) return Bind(OnChange, H, E);
    return TWinControl::BindEvent(E, H);
}

bool TMaskEdit::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "EditMask"))
        EditMask = V;
    else
        return TCustomEdit::SetProperty(N, V);
    return true;
}

// ---------------------------------------------------------------------------
// TMemo

// The memo's lines as the platform's memo lists them.
class TMemoStrings : public TStrings {
public:
    // The lines are views of the memo's text and own nothing; every change goes through the memo's
    // ReplaceRange or SetText.
    explicit TMemoStrings(TMemo* Memo) : memo_(Memo) {}

    int Count() const override {
        // The spans always end with one span for the text after the last line break. When that
        // span is empty, because the text is empty or ends with a break, it is not counted as a
        // line: "a\r\nb\r\n" gives 2 lines and "" gives none.
        const std::vector<std::pair<int, int>>& spans = memo_->CachedLineSpans();
        int n = static_cast<int>(spans.size());
        if (spans.back().second == 0) --n;
        return n;
    }

    std::string Get(int Index) const override {
        const std::vector<std::pair<int, int>>& spans = memo_->CachedLineSpans();
        if (Index < 0 || Index >= Count()) IndexError(Index);
        const auto& s = spans[static_cast<std::size_t>(Index)];
        // The line is returned without its line break.
        return memo_->buf_.Text.substr(static_cast<std::size_t>(s.first), static_cast<std::size_t>(s.second));
    }

    void Put(int Index, const std::string& S) override {
        // Fresh spans are taken rather than the cached ones, because they must stay valid for the
        // replacement. The line's text is replaced and its break is kept.
        std::vector<std::pair<int, int>> spans;
        memo_->LineSpans(spans);
        if (Index < 0 || Index >= Count()) IndexError(Index);
        const auto& s = spans[static_cast<std::size_t>(Index)];
        memo_->ReplaceRange(s.first, s.second, S);
    }

    void Insert(int Index, const std::string& S) override {
        if (Index < 0 || Index > Count()) IndexError(Index);
        // When line Index exists, S and a CRLF go before its start: Insert(1, "b") on "a\r\n"
        // gives "a\r\nb\r\n", and Insert(0, "x") on empty text gives "x\r\n".
        const int at = memo_->LineIndex(Index);
        if (at >= 0) {
            memo_->ReplaceRange(at, 0, S + "\r\n");
            return;
        }
        // Past the last line, which has no line break yet.
        const int prev = memo_->LineIndex(Index - 1);
        if (prev < 0) return;
        const int len = memo_->LineLength(prev);
        if (len == 0) return;
        memo_->ReplaceRange(prev + len, 0, "\r\n" + S);
    }

    void Delete(int Index) override {
        std::vector<std::pair<int, int>> spans;
        memo_->LineSpans(spans);
        if (Index < 0 || Index >= Count()) IndexError(Index);
        const int start = spans[static_cast<std::size_t>(Index)].first;
        // A line is deleted up to the next line's start, so its break goes with it; the last line
        // has no span after it, so only its text goes and the break before it stays: Delete(1) on
        // "a\r\nb" gives "a\r\n".
        const int end = static_cast<std::size_t>(Index) + 1 < spans.size()
                            ? spans[static_cast<std::size_t>(Index) + 1].first
                            : start + spans[static_cast<std::size_t>(Index)].second;
        memo_->ReplaceRange(start, end - start, "");
    }

    void Clear() override {
        memo_->SetText("");
        // Clearing the lines also marks the memo as unmodified.
        memo_->SetModified(false);
    }

private:
    TMemo* memo_;
};

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
    // A memo does not select all of its text on entry, and starts at 185 by 89.
    AutoSelect = false;
    SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

TStrings& TMemo::Lines() { return *lines_; }

void TMemo::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Changed(TControlChange::ccStyle);
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    if (scrollBars_ == Value) return;
    scrollBars_ = Value;
    Changed(TControlChange::ccStyle);
}

int TMemo::ClientWidth() const {
    const bool vert = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
    // The client area leaves 2 px of border on each side and 16 px for a vertical scroll bar:
    // Width 185 with ssVertical gives 165.
    return std::max(0, Width() - 4 - (vert ? 16 : 0));
}

int TMemo::ClientHeight() const {
    const bool horz = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
    return std::max(0, Height() - 4 - (horz ? 16 : 0));
}

const std::vector<std::pair<int, int>>& TMemo::CachedLineSpans() const {
    // The spans are recomputed only when Revision has changed, so every change to the text must
    // bump Revision or Lines will read stale spans.
    if (spansRevision_ != buf_.Revision) {
        LineSpans(spans_);
        spansRevision_ = buf_.Revision;
    }
    return spans_;
}

void TMemo::LineSpans(std::vector<std::pair<int, int>>& Spans) const {
    // CR, LF and CRLF each end a line. A span is a start and a length without the break, and one
    // last span, maybe empty, covers the rest: "ab\rc\r\nd" gives (0,2), (3,1), (6,1).
    Spans.clear();
    const std::string& t = buf_.Text;
    const int n = Len(t);
    int start = 0;
    int i = 0;
    while (i < n) {
        if (t[static_cast<std::size_t>(i)] == '\r' || t[static_cast<std::size_t>(i)] == '\n') {
            Spans.emplace_back(start, i - start);
            if (t[static_cast<std::size_t>(i)] == '\r' && i + 1 < n && t[static_cast<std::size_t>(i) + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    Spans.emplace_back(start, n - start);
}

int TMemo::LineCount() const {
    std::vector<std::pair<int, int>> spans;
    LineSpans(spans);
    // Unlike Lines.Count, this counts the empty span after a final break: "a\r\n" has 2 lines here
    // and 1 in Lines.
    return static_cast<int>(spans.size());
}

int TMemo::LineFromChar(int CharIndex) const {
    // A negative index means the caret. The line is the last one starting at or before the index,
    // so an index inside a break belongs to the line before it, and one past the end belongs to
    // the last line.
    if (CharIndex < 0) CharIndex = buf_.SelStart;
    std::vector<std::pair<int, int>> spans;
    LineSpans(spans);
    int line = 0;
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].first <= CharIndex) line = static_cast<int>(i);
    return line;
}

int TMemo::LineIndex(int Line) const {
    if (Line < 0) Line = LineFromChar(-1);
    std::vector<std::pair<int, int>> spans;
    LineSpans(spans);
    // A line past the last one gives -1.
    if (Line >= static_cast<int>(spans.size())) return -1;
    return spans[static_cast<std::size_t>(Line)].first;
}

int TMemo::LineLength(int CharIndex) const {
    std::vector<std::pair<int, int>> spans;
    LineSpans(spans);
    // CharIndex is a character position, not a line number; this is the length of the line that
    // holds it, and a negative value means the caret's line.
    return spans[static_cast<std::size_t>(LineFromChar(CharIndex))].second;
}

int TMemo::LineHeight() const {
    TCanvas c;
    c.SetFont(Font());
    // The line height is the font's height for "Ag".
    return c.TextHeight("Ag");
}

int TMemo::VisibleLineCount() const {
    const int h = LineHeight();
    // Only whole lines count: an 85 px client with 13 px lines shows 6.
    return h > 0 ? ClientHeight() / h : 0;
}

void TMemo::LineScroll(int Lines) {
    // The scroll is relative and stops where the last line is at the bottom: with 20 lines and 6
    // visible, the top line stays within 0..14.
    const int maxTop = std::max(0, LineCount() - VisibleLineCount());
    const int top = Clamp(topLine_ + Lines, 0, maxTop);
    if (top == topLine_) return;
    topLine_ = top;
    Changed(TControlChange::ccScroll);
}

void TMemo::ScrollCaret() {
    const int line = LineFromChar(-1);
    const int visible = std::max(1, VisibleLineCount());
    if (line < topLine_)
        LineScroll(line - topLine_);
    else if (line >= topLine_ + visible)
        LineScroll(line - visible + 1 - topLine_);
}

TPoint TMemo::CaretPos() const {
    const int line = LineFromChar(-1);
    // X is the caret's byte offset in its line and Y is the line index.
    return Point(buf_.SelStart - LineIndex(line), line);
}

// Replaces text without an undo step and without setting Modified, but fires OnChange. The caret
// goes after the new text and the top line is brought back within the lines.
void TMemo::ReplaceRange(int Start, int Length, const std::string& S) {
    Start = Clamp(Start, 0, Len(buf_.Text));
    Length = Clamp(Length, 0, Len(buf_.Text) - Start);
    buf_.Text.replace(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length), S);
    ++buf_.Revision;
    buf_.SelStart = Start + Len(S);
    buf_.SelLength = 0;
    topLine_ = Clamp(topLine_, 0, std::max(0, LineCount() - 1));
    Changed(TControlChange::ccText);
    Change();
}

void TMemo::SetTextValue(const std::string& Value) {
    // New text scrolls back to the first line.
    topLine_ = 0;
    TCustomEdit::SetTextValue(Value);
}

void TMemo::MoveCaretToLine(int Line, int Column, bool Extend) {
    std::vector<std::pair<int, int>> spans;
    LineSpans(spans);
    // The column is clamped to the target line's length, so moving into a shorter line lands at
    // its end and End can pass the whole text's length. The column is not remembered for later
    // moves.
    Line = Clamp(Line, 0, static_cast<int>(spans.size()) - 1);
    const auto& s = spans[static_cast<std::size_t>(Line)];
    const int pos = s.first + Clamp(Column, 0, s.second);
    if (Extend) {
        // With Extend, the selection runs from the current start to the new position in either
        // direction: start 4 to position 10 selects 4..10, and to position 1 selects 1..4.
        const int anchor = buf_.SelStart;
        buf_.SelStart = std::min(anchor, pos);
        buf_.SelLength = std::abs(pos - anchor);
    } else {
        buf_.SelStart = pos;
        buf_.SelLength = 0;
    }
    ScrollCaret();
    SelectionChanged();
}

bool TMemo::WantsKey(uint16_t Key, TShiftState Shift) const {
    // Enter belongs to the memo only with WantReturns, and Tab only with WantTabs and without
    // Ctrl.
    if (Key == VK_RETURN) return WantReturns;
    if (Key == VK_TAB) return WantTabs && !Shift.Contains(TShiftFlag::ssCtrl);
    return TCustomEdit::WantsKey(Key, Shift);
}

void TMemo::DefaultKeyDown(uint16_t Key, TShiftState Shift) {
    const bool shift = Shift.Contains(TShiftFlag::ssShift);
    const bool ctrl = Shift.Contains(TShiftFlag::ssCtrl);
    const TPoint caret = CaretPos();
    switch (Key) {
    case VK_UP: MoveCaretToLine(caret.Y - 1, caret.X, shift); return;
    case VK_DOWN: MoveCaretToLine(caret.Y + 1, caret.X, shift); return;
    // Page Up and Down scroll by a page of visible lines and move the caret by the same number of
    // lines, in the same column.
    case VK_PRIOR:
    case VK_NEXT: {
        const int page = std::max(1, VisibleLineCount());
        const int step = Key == VK_NEXT ? page : -page;
        LineScroll(step);
        MoveCaretToLine(caret.Y + step, caret.X, shift);
        return;
    }
    case VK_HOME:
        // Ctrl+Home and Ctrl+End go to the start and end of the whole text; without Ctrl they go
        // to the start and end of the caret's line.
        if (ctrl)
            MoveCaretToLine(0, 0, shift);
        else
            MoveCaretToLine(caret.Y, 0, shift);
        return;
    case VK_END:
        if (ctrl)
            MoveCaretToLine(LineCount() - 1, Len(buf_.Text), shift);
        else
            MoveCaretToLine(caret.Y, Len(buf_.Text), shift);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        TCustomEdit::DefaultKeyDown(Key, Shift);
        // A caret never stands between CR and LF.
        const std::string& t = buf_.Text;
        // The end that moved is checked: the end of the selection for Shift+Right, otherwise its
        // start.
        const int p = buf_.SelStart + (Key == VK_RIGHT && shift ? buf_.SelLength : 0);
        // A position between CR and LF is pushed past the LF in the direction of the move: in
        // "a\r\nb", Right from 1 stops at 2 and is pushed to 3.
        if (p > 0 && p < Len(t) && t[static_cast<std::size_t>(p) - 1] == '\r' &&
            t[static_cast<std::size_t>(p)] == '\n') {
            if (Key == VK_LEFT && !shift)
                --buf_.SelStart;
            else if (Key == VK_RIGHT && !shift)
                ++buf_.SelStart;
            else if (Key == VK_LEFT) {
                --buf_.SelStart;
                ++buf_.SelLength;
            } else {
                ++buf_.SelLength;
            }
        }
        ScrollCaret();
        return;
    }
    default: TCustomEdit::DefaultKeyDown(Key, Shift); return;
    }
}

void TMemo::DefaultChar(char Key) {
    if (Key == '\r') {
        // Enter types CRLF as one text, so it is its own undo step and MaxLength applies to both
        // bytes.
        if (WantReturns) TypeText("\r\n");
        return;
    }
    if (Key == '\t') {
        if (WantTabs) TypeText("\t");
        return;
    }
    // Backspace right after a CRLF, with nothing selected, deletes both bytes of the break.
    if (Key == '\b' && !readOnly_ && buf_.SelLength == 0 && buf_.SelStart >= 2 &&
        buf_.Text.compare(static_cast<std::size_t>(buf_.SelStart) - 2, 2, "\r\n") == 0) {
        buf_.SelStart -= 2;
        buf_.SelLength = 2;
        buf_.ReplaceSelection("");
        UserChanged();
        return;
    }
    TCustomEdit::DefaultChar(Key);
}

int64_t TMemo::Perform(uint32_t Msg, uint64_t WParam, int64_t LParam) {
    const int w = static_cast<int>(static_cast<int64_t>(WParam));
    switch (Msg) {
    case EM_GETLINECOUNT: return LineCount();
    // WParam -1 takes the caret's line, as the field's own line messages do.
    case EM_LINEINDEX: return LineIndex(w);
    case EM_LINEFROMCHAR: return LineFromChar(w);
    case EM_LINELENGTH: return LineLength(w);
    case EM_GETFIRSTVISIBLELINE: return topLine_;
    case EM_LINESCROLL: LineScroll(static_cast<int>(LParam)); return 1;
    case EM_SCROLLCARET: ScrollCaret(); return 1;
    case EM_SCROLL: {
        const int before = topLine_;
        const int page = std::max(1, VisibleLineCount());
        switch (WParam) {
        case SB_LINEUP: LineScroll(-1); break;
        case SB_LINEDOWN: LineScroll(1); break;
        case SB_PAGEUP: LineScroll(-page); break;
        case SB_PAGEDOWN: LineScroll(page); break;
        default: return 0;
        }
        // The high part is 1 and the low part counts the lines actually scrolled: a scroll of 3
        // lines gives 65539; an unknown scroll code gives 0.
        return (int64_t{1} << 16) | std::abs(topLine_ - before);
    }
    default: return TCustomEdit::Perform(Msg, WParam, LParam);
    }
}

bool TMemo::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Alignment"))
        SetAlignment(PropAlignment(V));
    else if (SameText(N, "ScrollBars"))
        SetScrollBars(PropEnum<TScrollStyle>(V, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}));
    else if (SameText(N, "WordWrap"))
        WordWrap = PropBool(V);
    else if (SameText(N, "WantReturns"))
        WantReturns = PropBool(V);
    else if (SameText(N, "WantTabs"))
        WantTabs = PropBool(V);
    else
        return TCustomEdit::SetProperty(N, V);
    return true;
}

// ---------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TItemStrings>([this](TItemsChange c, int i) { ItemsChanged(c, i); })) {
    // The item list calls ItemsChanged on every change, so the selection follows inserts, deletes
    // and sorts.
    SetTabStop(true);
    color_ = clWindow;
    SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() = default;

void TComboBox::ItemsChanged(TItemsChange Change, int Index) {
    const int before = itemIndex_;
    // After a sort, or at the end of an update, the selection is found again by the first item
    // exactly equal to the shown text; with no selection, none is looked for.
    if (Change == TItemsChange::icUpdated) {
        // The selected text keeps its selection after a sort.
        if (itemIndex_ >= 0) {
            itemIndex_ = -1;
            for (int i = 0; i < items_->Count() && itemIndex_ < 0; ++i)
                if (items_->Get(i) == edit_.Text) itemIndex_ = i;
        }
    } else {
        itemIndex_ = SelectionAfter(itemIndex_, Change, Index);
        // An editable combo box keeps its text; a list shows only its selection.
        if (itemIndex_ < 0 && before >= 0 && !Editable()) edit_ = TEditBuffer{};
        if (Change == TItemsChange::icClear && !Editable()) edit_ = TEditBuffer{};
    }
    Changed(TControlChange::ccItems);
    // The items notice always goes out, and the index notice only when the index moved.
    if (before != itemIndex_) Changed(TControlChange::ccItemIndex);
}

void TComboBox::SetItemIndex(int Value) {
    // An index out of range means no selection. The text becomes the item's and is selected whole;
    // both notices go out even when nothing changed, and OnChange does not fire.
    if (Value < -1 || Value >= items_->Count()) Value = -1;
    itemIndex_ = Value;
    edit_.Text = Value >= 0 ? items_->Get(Value) : std::string();
    edit_.SelectAll();
    Changed(TControlChange::ccItemIndex);
    Changed(TControlChange::ccText);
}

void TComboBox::SetTextValue(const std::string& Value) {
    // An editable box shows the text as given and selects the first item equal to it, if any.
    if (Editable()) {
        edit_.Text = Value;
        edit_.SelStart = 0;
        edit_.SelLength = 0;
        itemIndex_ = -1;
        for (int i = 0; i < items_->Count(); ++i)
            if (items_->Get(i) == Value) {
                itemIndex_ = i;
                break;
            }
    } else {
        // When Editable() is false the box can only show an item, so text that is not in the list
        // leaves it empty with no selection.
        itemIndex_ = items_->IndexOf(Value);
        edit_.Text = itemIndex_ >= 0 ? items_->Get(itemIndex_) : std::string();
        edit_.SelectAll();
    }
    Changed(TControlChange::ccText);
    Changed(TControlChange::ccItemIndex);
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    // Becoming non-editable snaps the text to the selected item.
    if (!Editable()) edit_.Text = itemIndex_ >= 0 ? items_->Get(itemIndex_) : std::string();
    Changed(TControlChange::ccStyle);
}

bool TComboBox::Sorted() const { return items_->Sorted; }

void TComboBox::SetSorted(bool Value) {
    if (items_->Sorted == Value) return;
    items_->Sorted = Value;
    // Turning Sorted on sorts at once, and ItemsChanged finds the selection again; turning it off
    // leaves the order as it is.
    if (Value) items_->Sort();
}

void TComboBox::SetDroppedDown(bool Value) {
    if (droppedDown_ == Value) return;
    droppedDown_ = Value;
    Changed(TControlChange::ccStyle);
    // OnDropDown fires only on opening.
    if (Value) DropDown();
}

void TComboBox::SelectAll() {
    edit_.SelectAll();
    Changed(TControlChange::ccSelection);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TComboBox::UserPick(int Index) {
    if (Index < 0 || Index >= items_->Count()) return;
    const std::string item = items_->Get(Index);
    // Click and OnChange run only when the item or the text differs; the notices always go out.
    const bool changed = Index != itemIndex_ || edit_.Text != item;
    itemIndex_ = Index;
    edit_.Text = item;
    edit_.SelectAll();
    Changed(TControlChange::ccItemIndex);
    Changed(TControlChange::ccText);
    if (changed) {
        Click();
        Change();
    }
}

bool TComboBox::WantsKey(uint16_t Key, TShiftState /*Shift*/) const {
    if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) return true;
    // Enter and Escape are claimed only while the list is dropped down.
    return droppedDown_ && (Key == VK_RETURN || Key == VK_ESCAPE);
}

void TComboBox::DefaultKeyDown(uint16_t Key, TShiftState Shift) {
    const bool alt = Shift.Contains(TShiftFlag::ssAlt);
    // F4, Alt+Down and Alt+Up toggle the list.
    if (Key == VK_F4 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        SetDroppedDown(!droppedDown_);
        return;
    }
    switch (Key) {
    case VK_RETURN:
    case VK_ESCAPE: SetDroppedDown(false); return;
    case VK_DOWN:
        // With no selection, both Down and Up pick the first item.
        if (items_->Count() > 0) UserPick(std::min(items_->Count() - 1, itemIndex_ + 1));
        return;
    case VK_UP:
        if (items_->Count() > 0) UserPick(std::max(0, itemIndex_ - 1));
        return;
    case VK_HOME:
        // In an editable box, Home and End move the caret only, without a selection notice.
        if (!Editable() && items_->Count() > 0)
            UserPick(0);
        else
            edit_.SelStart = edit_.SelLength = 0;
        return;
    case VK_END:
        if (!Editable() && items_->Count() > 0)
            UserPick(items_->Count() - 1);
        else {
            edit_.SelStart = Len(edit_.Text);
            edit_.SelLength = 0;
        }
        return;
    case 'A':
        if (Shift.Contains(TShiftFlag::ssCtrl) && Editable()) SelectAll();
        return;
    case 'Y':
    case 'Z': {
        if (!Shift.Contains(TShiftFlag::ssCtrl) || !Editable()) return;
        const bool redo = Key == 'Y' || Shift.Contains(TShiftFlag::ssShift);
        if (!(redo ? edit_.Redo() : edit_.Undo())) return;
        // An undone or redone text may match an item, but the selection is dropped anyway, as for
        // typing.
        itemIndex_ = -1; // as after typing
        Changed(TControlChange::ccText);
        Change();
        return;
    }
    case VK_DELETE:
        if (Editable()) {
            edit_.ClampSelection();
            if (edit_.SelLength == 0 && edit_.SelStart < Len(edit_.Text)) edit_.SelLength = 1;
            if (edit_.SelLength > 0) {
                edit_.ReplaceSelection("");
                itemIndex_ = -1;
                Changed(TControlChange::ccText);
                Change();
            }
        }
        return;
    default: return;
    }
}

void TComboBox::DefaultChar(char Key) {
    if (!Editable()) {
        if (static_cast<unsigned char>(Key) < 32) return;
        const int n = items_->Count();
        // Type-ahead: the search starts after the selection and wraps around, comparing first
        // letters through UpCase. With 4 items and item 1 selected it tries 2, 3, 0 and 1; with no
        // selection it starts at 0, and an empty list finds nothing.
        for (int k = 1; k <= n; ++k) {
            const int i = (itemIndex_ + k + n) % n;
            const std::string item = items_->Get(i);
            if (!item.empty() && UpCase(item[0]) == UpCase(Key)) {
                UserPick(i);
                return;
            }
        }
        return;
    }
    edit_.ClampSelection();
    if (Key == '\b') {
        if (edit_.SelLength == 0) {
            if (edit_.SelStart == 0) return;
            --edit_.SelStart;
            edit_.SelLength = 1;
        }
        edit_.ReplaceSelection("");
    } else if (static_cast<unsigned char>(Key) >= 32) {
        // One typed character needs room for one more byte besides the selection it replaces.
        if (MaxLength > 0 && Len(edit_.Text) - edit_.SelLength >= MaxLength) return;
        edit_.ReplaceSelection(std::string(1, Key));
    } else {
        return;
    }
    // Any edit of the text drops the selection, even when the new text equals an item.
    itemIndex_ = -1;
    Changed(TControlChange::ccText);
    Change();
}

void TComboBox::DoEnter() {
    // An editable box selects all of its text whenever it is entered, by mouse or keyboard.
    if (Editable()) edit_.SelectAll();
    TWinControl::DoEnter();
}

bool TComboBox::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Style"))
        SetStyle(PropEnum<TComboBoxStyle>(
            V, {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}));
    else if (SameText(N, "ItemIndex"))
        SetItemIndex(PropInt(V));
    else if (SameText(N, "Sorted"))
        SetSorted(PropBool(V));
    else if (SameText(N, "DropDownCount"))
        DropDownCount = PropInt(V);
    else if (SameText(N, "MaxLength"))
        MaxLength = PropInt(V);
    else
        return TWinControl::SetProperty(N, V);
    return true;
}

bool TComboBox::BindEvent(const std::string& E, const std::any& H) {
    if (SameText(E, "OnChange")) return Bind(OnChange, H, E);
    if (SameText(E, "OnDropDown")) return Bind(OnDropDown, H, E);
    return TWinControl::BindEvent(E, H);
}

// ---------------------------------------------------------------------------
// TListBox

TListBox::TListBox(TComponent* AOwner)
    : TCustomControl(AOwner),
      items_(std::make_unique<TItemStrings>([this](TItemsChange c, int i) { ItemsChanged(c, i); })) {
    // As with the combo box, the item list reports each change to ItemsChanged.
    SetTabStop(true);
    color_ = clWindow;
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

void TListBox::ItemsChanged(TItemsChange Change, int Index) {
    const int before = itemIndex_;
    itemIndex_ = SelectionAfter(itemIndex_, Change, Index);
    // The top item goes back to 0 when the list is cleared, and stays within the items after any
    // change.
    if (Change == TItemsChange::icClear) topIndex_ = 0;
    topIndex_ = Clamp(topIndex_, 0, std::max(0, items_->Count() - 1));
    Changed(TControlChange::ccItems);
    if (before != itemIndex_) Changed(TControlChange::ccItemIndex);
    // The box is repainted after every change of its items.
    Invalidate();
}

void TListBox::SetItemIndex(int Value) {
    // An index out of range means no selection; setting it sends no click.
    if (Value < -1 || Value >= items_->Count()) Value = -1;
    if (itemIndex_ == Value) return;
    itemIndex_ = Value;
    Changed(TControlChange::ccItemIndex);
    Invalidate();
}

void TListBox::SetTopIndex(int Value) {
    // The top index is kept within 0..Count()-1, and is 0 for an empty list.
    Value = Clamp(Value, 0, std::max(0, items_->Count() - 1));
    if (topIndex_ == Value) return;
    topIndex_ = Value;
    Changed(TControlChange::ccScroll);
    Invalidate();
}

void TListBox::SetStyle(TListBoxStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    Changed(TControlChange::ccStyle);
    Invalidate();
}

int TListBox::ItemHeight() const {
    // The standard style measures the font's "Ag"; the owner-draw styles use ItemHeight as set, or
    // 16 when it was never set.
    if (style_ == TListBoxStyle::lbStandard) {
        TCanvas c;
        c.SetFont(Font());
        return c.TextHeight("Ag");
    }
    return itemHeight_ > 0 ? itemHeight_ : 16;
}

void TListBox::SetItemHeight(int Value) {
    // Heights of zero or less are ignored.
    if (Value <= 0 || itemHeight_ == Value) return;
    itemHeight_ = Value;
    Changed(TControlChange::ccStyle);
    Invalidate();
}

bool TListBox::Sorted() const { return items_->Sorted; }

void TListBox::SetSorted(bool Value) {
    if (items_->Sorted == Value) return;
    items_->Sorted = Value;
    if (Value) {
        // The selected text is remembered across the sort, which leaves the index alone, and is
        // found again by IndexOf (the first match when items repeat).
        const std::string selected = itemIndex_ >= 0 ? items_->Get(itemIndex_) : std::string();
        items_->Sort();
        if (itemIndex_ >= 0) itemIndex_ = items_->IndexOf(selected);
    }
}

int TListBox::ClientWidth() const { return std::max(0, Width() - 4); }
int TListBox::ClientHeight() const { return std::max(0, Height() - 4); }

TRect TListBox::ItemRect(int Index) const {
    const int h = ItemHeight();
    // Rows are relative to the top item, so items above it get a negative Top: with 16 px rows and
    // top 3, item 5 covers 32..48.
    const int top = (Index - topIndex_) * h;
    return Rect(0, top, ClientWidth(), top + h);
}

void TListBox::Paint() {
    // A standard list with no OnDrawItem draws nothing here.
    if (style_ == TListBoxStyle::lbStandard && !OnDrawItem) return;
    for (int i = topIndex_; i < items_->Count(); ++i) {
        const TRect r = ItemRect(i);
        // Drawing stops at the first row that starts at or below the client's bottom, so a row
        // that only partly shows is still drawn.
        if (r.Top >= ClientHeight()) break;
        TOwnerDrawState state;
        if (i == itemIndex_) {
            state.Include(TOwnerDrawStateFlag::odSelected);
            if (Focused()) state.Include(TOwnerDrawStateFlag::odFocused);
        }
        if (!Enabled()) state.Include(TOwnerDrawStateFlag::odDisabled);
        DrawItem(i, r, state);
    }
}

void TListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    canvas_.SetFont(Font());
    canvas_.Brush().SetColor(Color());
    // The selection colors are set before OnDrawItem runs, so a handler that draws with the canvas
    // gets them.
    if (State.Contains(TOwnerDrawStateFlag::odSelected)) {
        canvas_.Brush().SetColor(clHighlight);
        canvas_.Font().SetColor(clHighlightText);
    }
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
    } else {
        canvas_.FillRect(Rect);
        // The default drawing fills the row and writes the text 2 px in from its left.
        canvas_.TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    }
}

void TListBox::UserSelectItem(int Index) {
    if (Index < 0 || Index >= items_->Count()) return;
    if (itemIndex_ != Index) {
        itemIndex_ = Index;
        Changed(TControlChange::ccItemIndex);
        Invalidate();
    }
    // OnClick fires even when the item was already selected.
    Click();
}

bool TListBox::WantsKey(uint16_t Key, TShiftState /*Shift*/) const {
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TListBox::DefaultKeyDown(uint16_t Key, TShiftState /*Shift*/) {
    const int n = items_->Count();
    if (n == 0) return;
    // A page is the rows that fit the client, at least 1: a 93 px client with 13 px rows gives 7.
    const int page = std::max(1, ClientHeight() / std::max(1, ItemHeight()));
    int to = itemIndex_;
    switch (Key) {
    case VK_UP:
    case VK_LEFT: to = std::max(0, itemIndex_ - 1); break;
    case VK_DOWN:
    case VK_RIGHT: to = std::min(n - 1, itemIndex_ + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = std::max(0, itemIndex_ - page); break;
    // With no selection, Down, Up and Home go to item 0, and Page Down goes to item page.
    case VK_NEXT: to = std::min(n - 1, std::max(0, itemIndex_) + page); break;
    default: return;
    }
    // A key that does not move the selection scrolls nothing and sends no click.
    if (to == itemIndex_) return;
    // The list scrolls only enough to show the target: with top 0, page 7 and item 6 selected,
    // Down goes to 7 and the top becomes 1.
    if (to < topIndex_)
        SetTopIndex(to);
    else if (to >= topIndex_ + page)
        SetTopIndex(to - page + 1);
    UserSelectItem(to);
}

bool TListBox::SetProperty(const std::string& N, const std::string& V) {
    if (SameText(N, "Style"))
        SetStyle(PropEnum<TListBoxStyle>(V, {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"}));
    else if (SameText(N, "ItemHeight"))
        SetItemHeight(PropInt(V));
    else if (SameText(N, "ItemIndex"))
        SetItemIndex(PropInt(V));
    else if (SameText(N, "TopIndex"))
        SetTopIndex(PropInt(V));
    else if (SameText(N, "Sorted"))
        SetSorted(PropBool(V));
    else
        return TCustomControl::SetProperty(N, V);
    return true;
}

bool TListBox::BindEvent(const std::string& E, const std::any& H) {
    if (SameText(E, "OnDrawItem")) return Bind(OnDrawItem, H, E);
    return TCustomControl::BindEvent(E, H);
}

} // namespace trx
