/*
 * A modal password prompt. AskPassword returns true at once when not in change mode and the stored
 * password is empty or already matches Entered. Otherwise it needs a user present, creates the
 * global fmPassword, sets its prompt, caption and status line, shows it modally, and copies the
 * typed text into Entered only on acceptance. The form's handlers count OK clicks in NumAttempts
 * and set PWAccepted. A scope guard frees the form however ShowModal ends, and the destructor
 * clears the global.
 */
#include "ui/password_prompt.h"

#include "engine/trx_errors.h"
#include "framework/core/display_width.h"
#include "framework/core/strings.h"
#include "framework/forms/application.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form_layout.h"
#include "framework/forms/standard_controls.h"

namespace trx {

TPWInfo PWInfo;
TfmPassword* fmPassword = nullptr;
// Reset by each FormShow and raised by each OK click, so it counts the attempts of one showing of
// the prompt.
int NumAttempts = 0;

namespace {

// Wrong entries that only warn: the third wrong one gives NumAttempts 3, which is above 2 and ends
// the prompt.
constexpr int MaxWrongEntries = 2;

} // namespace

// The layout's event names (FormShow, edOkClick, edCancelClick) must match the keys of the handler
// table that the constructor builds.
const TFormDesc& PasswordLayout() {
    static const TFormDesc d{
        .Name = "fmPassword",
        .Caption = "Report:",
        .ClientWidth = 241,
        .ClientHeight = 150,
        .Props = {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ActiveControl", "edPassword"}},
        .Events = {{"OnShow", "FormShow"}},
        .Controls = {
            {.Kind = "TLabel",
             .Name = "lbPWPrompt",
             .Height = 40,
             .Caption = "Enter Report Password:",
             .Props = {{"Align", "alTop"},
                       {"Alignment", "taCenter"},
                       {"AutoSize", "False"},
                       {"WordWrap", "True"},
                       {"Font.Style", "[fsBold]"}}},
            {.Kind = "TEdit",
             .Name = "edPassword",
             .Left = 8,
             .Top = 48,
             .Width = 225,
             .Props = {{"PasswordChar", "X"}}},
            {.Kind = "TButton",
             .Name = "edOk",
             .Left = 32,
             .Top = 84,
             .Width = 80,
             .Height = 25,
             .Caption = "&Ok",
             .Props = {{"Default", "True"}},
             .Events = {{"OnClick", "edOkClick"}}},
            {.Kind = "TButton",
             .Name = "edCancel",
             .Left = 128,
             .Top = 84,
             .Width = 80,
             .Height = 25,
             .Caption = "&Cancel",
             .Props = {{"ModalResult", "mrCancel"}},
             .Events = {{"OnClick", "edCancelClick"}}},
            {.Kind = "TPanel",
             .Name = "paStatus",
             .Height = 25,
             .Props = {{"Align", "alBottom"}, {"BevelOuter", "bvLowered"}, {"Font.Style", "[fsBold]"}}},
        }};
    return d;
}

TfmPassword::TfmPassword(TComponent* AOwner) : TForm(AOwner) {
    BuildForm(*this, PasswordLayout(),
              THandlerTable()
                  .Add("FormShow", this, &TfmPassword::FormShow)
                  .Add("edOkClick", this, &TfmPassword::edOkClick)
                  .Add("edCancelClick", this, &TfmPassword::edCancelClick));
}

TfmPassword::~TfmPassword() {
    // Clears the global only when it points at this form, so freeing some other instance leaves
    // the global alone.
    if (fmPassword == this) fmPassword = nullptr;
}

void TfmPassword::FormShow(TObject*) {
    // Each showing starts with no attempts, no acceptance, an empty edit and the plain status
    // colour, whatever an earlier showing left.
    NumAttempts = 0;
    PWAccepted = false;
    edPassword->SetText("");
    paStatus->SetColor(clBtnFace);
}

void TfmPassword::edOkClick(TObject*) {
    ++NumAttempts;
    // In change mode ExpectedPW is empty, so any entry, a blank one included, is accepted as the
    // new password.
    if (ExpectedPW.empty() || SameTextFolded(edPassword->Text(), ExpectedPW)) {
        PWAccepted = true;
        Close();
        return;
    }
    paStatus->SetColor(clRed);
    paStatus->Font().SetColor(clWhite);
    paStatus->SetCaption("Password is Incorrect");
    MessageBeep(0);
    edPassword->SetFocus();
    // Trace: the first and second wrong entries only turn the status line red and beep; the third
    // closes the form with PWAccepted false.
    if (NumAttempts > MaxWrongEntries) {
        MessageDlg("Too many password violations", TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbCancel}, 0);
        PWAccepted = false;
        Close();
    }
}

void TfmPassword::edCancelClick(TObject*) {
    PWAccepted = false;
    Close();
}

bool AskPassword(const std::string& Title, const std::string& Prompt, const std::string& Password, bool ChangeMode,
                 std::string& Entered) {
    // Nothing to ask when there is no password or when Entered, remembered from an earlier prompt,
    // already matches it ignoring case.
    if (!ChangeMode && (Password.empty() || SameTextFolded(Password, Entered))) return true;
    // A run without a user cannot answer the prompt, so the report stops with a setup error naming
    // the prompt.
    if (!UserPresent())
        throw ETrxSUError(std::string(SetupErrorPrefix) + "The report asks for a password (\"" + Prompt +
                          "\"). This program has no user to enter it. Report cannot continue");

    Application()->CreateForm(fmPassword);
    // Its destructor frees fmPassword and sets it to nullptr even when ShowModal or the set-up
    // lines throw.
    struct TFreePrompt {
        ~TFreePrompt() { FreeAndNil(fmPassword); }
    } freePrompt;

    TfmPassword& fm = *fmPassword;
    fm.lbPWPrompt->SetCaption(Prompt);
    fm.SetCaption("Report: " + Title);
    if (ChangeMode) {
        fm.ExpectedPW.clear();
        fm.paStatus->SetCaption("Leave blank to remove password");
    } else {
        fm.ExpectedPW = Password;
        fm.paStatus->SetCaption("");
    }
    fm.ShowModal();
    const bool accepted = fm.PWAccepted;
    // Entered changes only on acceptance; a cancel or too many wrong entries leaves it as it was.
    if (accepted) Entered = fm.edPassword->Text();
    return accepted;
}

} // namespace trx
