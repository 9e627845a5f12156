/*
 * Finds, moves or creates the .TRX directory that holds the report options, either silently or
 * through a four-page wizard. AskToCreateTBXDataDirectory makes the default directory when there
 * is no saved program to ask about; otherwise it shows TfmTBXDir modally and reads ResultDir back.
 * FormShow reads the redirection file, fills the combo boxes and proposes a choice. Every radio or
 * combo change goes through SetOptions, which derives the application type from the two radio
 * groups, sets the buttons and refreshes the global Cur through SaveCur. Finish may move the old
 * directory, checks or creates the new one, writes the redirection entry and closes with the
 * directory in ResultDir.
 */
#include "ui/data_dir_wizard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/data_directory.h"
#include "engine/report_settings.h"
#include "engine/shared_routines.h"
#include "engine/status_messages.h"
#include "engine/trx_errors.h"
#include "framework/core/file_search.h"
#include "framework/core/file_utils.h"
#include "framework/core/ini_file.h"
#include "framework/core/strings.h"
#include "framework/forms/application.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/form_layout.h"
#include "framework/forms/standard_controls.h"
#include "storage/file_operations.h"

namespace trx {

// Holds the current choice: program path, application type, directories and file driver.
// SetOptions and SaveCur rewrite it on every change, and Finish and WriteRedirection read it.
TCur Cur;
// The one wizard instance. AskToCreateTBXDataDirectory makes it and frees it, and the destructor
// clears it.
TfmTBXDir* fmTBXDir = nullptr;

namespace {

// Page indexes follow the order of the notebook's Items in the layout.
constexpr int PageStart = 0;
constexpr int PageSingleRename = 1;
constexpr int PageMultiNew = 2;
constexpr int PageMultiRename = 3;
// Directory extensions are upper-cased before they are compared with this, so ".trx" in any letter
// case counts.
constexpr const char* DataDirExt = ".TRX";
// Between an outdated entry's key and its directory in the list of entries.
constexpr const char* EntryArrow = " --> ";
// A single OK button, for messages that only inform.
const TMsgDlgButtons OkOnly{TMsgDlgBtn::mbOK};

} // namespace

// The layout is built once on the first call and then shared. BuildForm turns it into controls and
// wires each event name to the handler registered under that name in the constructor.
const TFormDesc& WizardLayout() {
    // Captions carry placeholders such as <<PGMPATH>>, <<SFX>> and <<pgmtype>>, which FormShow
    // fills in once the program is known.
    static const TFormDesc d{
        .Name = "fmTBXDir",
        .Caption = "Creating or Locating the Tabrix! *.TRX Report Options Subdirectory ",
        .ClientWidth = 540,
        .ClientHeight = 372,
        .Props = {{"BorderStyle", "bsDialog"},
                  {"Position", "poScreenCenter"},
                  {"HelpContext", "220"},
                  {"ShowHint", "True"}},
        .Events = {{"OnCreate", "FormCreate"}, {"OnShow", "FormShow"}, {"OnDestroy", "FormDestroy"}},
        .Controls = {
            {.Kind = "TLabel",
             .Name = "lbProjectNameTitle",
             .Left = 8,
             .Top = 8,
             .Caption = "Currently Running <<Pgmtype>>: <<PGMPATH>>",
             .Props = {{"Font.Style", "[fsBold]"}}},
            {.Kind = "TNotebook",
             .Name = "nbWizard",
             .Left = 8,
             .Top = 28,
             .Width = 524,
             .Height = 272,
             .Items = {"StartingPage", "SingleRenameProject", "MultiNewProject", "MultiRenameProject"}},

            // Page 0: what kind of set-up.
            {.Kind = "TGroupBox",
             .Name = "gbFirstTime",
             .Parent = "nbWizard.StartingPage",
             .Left = 8,
             .Top = 4,
             .Width = 508,
             .Height = 112,
             .Caption = "Is this the first time you're using Tabrix! on this program?"},
            {.Kind = "TLabel",
             .Name = "lbRenamedNote",
             .Parent = "gbFirstTime",
             .Left = 16,
             .Top = 20,
             .Caption = "(The program may have been recently renamed or moved.)"},
            {.Kind = "TRadioButton",
             .Name = "rbNewProgram",
             .Parent = "gbFirstTime",
             .Left = 16,
             .Top = 44,
             .Width = 480,
             .Caption = "Yes",
             .Hint = "Creates .TRX directory|Creates a new Tabrix! .TRX directory for this program",
             .Props = {{"Checked", "True"}},
             .Events = {{"OnClick", "rbNewProgramClick"}}},
            {.Kind = "TRadioButton",
             .Name = "rbOldProgram",
             .Parent = "gbFirstTime",
             .Left = 16,
             .Top = 72,
             .Width = 480,
             .Caption = "No. Tabrix! was previously installed in this program,",
             .Hint = "Look for old .TRX directory|The old .TRX directory will be found && renamed to the new "
                     "program name.",
             .Events = {{"OnClick", "rbNewProgramClick"}}},
            {.Kind = "TGroupBox",
             .Name = "gbProgramKind",
             .Parent = "nbWizard.StartingPage",
             .Left = 8,
             .Top = 124,
             .Width = 508,
             .Height = 140,
             .Caption = "This program ...?"},
            {.Kind = "TRadioButton",
             .Name = "rbSingleProgram",
             .Parent = "gbProgramKind",
             .Left = 16,
             .Top = 20,
             .Width = 480,
             .Caption = "... is a &Single Program Application   (DEFAULT)",
             .Hint = "Typical single program application",
             .Props = {{"Checked", "True"}},
             .Events = {{"OnClick", "rbSingleProgramClick"}}},
            {.Kind = "TLabel",
             .Name = "lbSingleNote",
             .Parent = "gbProgramKind",
             .Left = 36,
             .Top = 42,
             .Caption = "(Project file and .exe file are in the same directory)"},
            {.Kind = "TRadioButton",
             .Name = "rbMultiProgram",
             .Parent = "gbProgramKind",
             .Left = 16,
             .Top = 68,
             .Width = 480,
             .Caption = "... needs a Redirection File",
             .Hint = "Shares .TRX directory|1)  Several programs will share same .TRX directory, or 2)  The .EXE "
                     "&& .PRJ files are in different directories.",
             .Events = {{"OnClick", "rbMultiProgramClick"}}},
            {.Kind = "TLabel",
             .Name = "lbMultiNote1",
             .Parent = "gbProgramKind",
             .Left = 36,
             .Top = 90,
             .Caption = "(It is one of several programs sharing the same report options file,"},
            {.Kind = "TLabel",
             .Name = "lbMultiNote2",
             .Parent = "gbProgramKind",
             .Left = 36,
             .Top = 108,
             .Caption = "or the program's project file and .exe files are in different directories)"},

            // Page 1: the old program's directory, moved to the new name.
            {.Kind = "TLabel",
             .Name = "lbSOPRenameTitle",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 8,
             .Caption = "Single-Program <<SFX>> File Was Renamed",
             .Props = {{"Font.Style", "[fsBold]"}}},
            {.Kind = "TLabel",
             .Name = "lbSOPExplain",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 32,
             .Width = 508,
             .Height = 32,
             .Caption = "This window will rename the Old program's  .TRX subdirectory to the New program's  .TRX "
                        "subdirectory.",
             .Props = {{"AutoSize", "False"}, {"WordWrap", "True"}}},
            {.Kind = "TLabel",
             .Name = "lbSOPAsk",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 72,
             .Caption = "What was the name of the OLD program's .TRX subdirectory?",
             .Props = {{"FocusControl", "cmbSOPDataDirectory"}}},
            {.Kind = "TComboBox",
             .Name = "cmbSOPDataDirectory",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 92,
             .Width = 472,
             .Events = {{"OnChange", "cmbSOPDataDirectoryChange"}}},
            {.Kind = "TButton",
             .Name = "buSOPLkup",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 488,
             .Top = 92,
             .Width = 28,
             .Height = 23,
             .Caption = "...",
             .Events = {{"OnClick", "buSOPLkupClick"}}},
            {.Kind = "TLabel",
             .Name = "lbSOPPressFinish",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 140,
             .Caption = "Press FINISH to rename:"},
            {.Kind = "TLabel",
             .Name = "lbSOPOldProjectName",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 40,
             .Top = 160,
             .Props = {{"Font.Style", "[fsBold]"}}},
            {.Kind = "TLabel",
             .Name = "lbSOPTo",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 8,
             .Top = 184,
             .Caption = "To:"},
            {.Kind = "TLabel",
             .Name = "lbSOPNewProjectName",
             .Parent = "nbWizard.SingleRenameProject",
             .Left = 40,
             .Top = 184,
             .Props = {{"Font.Style", "[fsBold]"}}},

            // Page 2: a directory shared with other programs.
            {.Kind = "TLabel",
             .Name = "lbMNPTitle",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 8,
             .Caption = "First Time Using This Program with the Tabrix! Redirection File",
             .Props = {{"Font.Style", "[fsBold]"}}},
            {.Kind = "TLabel",
             .Name = "lbMNPNote",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 28,
             .Caption = "(A Multi-Program application shares the *.TRX directory with other programs.)"},
            {.Kind = "TLabel",
             .Name = "lbMNPWhere",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 52,
             .Caption = "Where do you want to create the new report options .TRX subdirectory for this program?"},
            {.Kind = "TLabel",
             .Name = "lbMNPEnter",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 76,
             .Width = 508,
             .Height = 32,
             .Caption = "Enter the name of a new .TRX sub&directory for this program, or share a subdirectory with "
                        "another program or project by selecting from the pulldown list:",
             .Props = {{"AutoSize", "False"}, {"WordWrap", "True"}, {"FocusControl", "cmbMNPDataDirectory"}}},
            {.Kind = "TComboBox",
             .Name = "cmbMNPDataDirectory",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 112,
             .Width = 472},
            {.Kind = "TButton",
             .Name = "buNMDirectoryLkup",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 488,
             .Top = 112,
             .Width = 28,
             .Height = 23,
             .Caption = "...",
             .Events = {{"OnClick", "buNMDirectoryLkupClick"}}},
            {.Kind = "TLabel",
             .Name = "lbMNPMustEnd",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 140,
             .Caption = "(NOTE: The directory must end in \".TRX\")"},
            {.Kind = "TLabel",
             .Name = "lbMNPPressFinish",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 168,
             .Width = 508,
             .Height = 32,
             .Caption = "Press FINISH to have <<PGMPATH>> point to this subdirectory for its .TRX files",
             .Props = {{"AutoSize", "False"}, {"WordWrap", "True"}}},
            {.Kind = "TLabel",
             .Name = "lbMNFileDriver",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 8,
             .Top = 212,
             .Caption = "&File Driver:",
             .Props = {{"Visible", "False"}, {"FocusControl", "cmbMNFileDriver"}}},
            {.Kind = "TComboBox",
             .Name = "cmbMNFileDriver",
             .Parent = "nbWizard.MultiNewProject",
             .Left = 80,
             .Top = 208,
             .Width = 160,
             .Caption = "Paradox",
             .Items = {"STANDARD: Paradox"},
             .Props = {{"Visible", "False"}}},

            // Page 3: an outdated entry of the redirection file.
            {.Kind = "TLabel",
             .Name = "lbOMPTitle",
             .Parent = "nbWizard.MultiRenameProject",
             .Left = 8,
             .Top = 8,
             .Width = 508,
             .Height = 32,
             .Caption = "An old outdated entry in the Tabrix! Redirection File needs to be updated with the new "
                        "<<pgmtype>> path.",
             .Props = {{"AutoSize", "False"}, {"WordWrap", "True"}, {"Font.Style", "[fsBold]"}}},
            {.Kind = "TLabel",
             .Name = "lbOMPSelect",
             .Parent = "nbWizard.MultiRenameProject",
             .Left = 8,
             .Top = 52,
             .Caption = "Select the old outdated entry used by this <<pgmtype>>",
             .Props = {{"FocusControl", "cmbOMPFileName"}}},
            {.Kind = "TComboBox",
             .Name = "cmbOMPFileName",
             .Parent = "nbWizard.MultiRenameProject",
             .Left = 8,
             .Top = 72,
             .Width = 508,
             .Props = {{"Style", "csDropDownList"}},
             // A pick shows its consequence at once, not only when the
             // focus leaves the list.
             .Events = {{"OnExit", "cmbOMPFileNameExit"}, {"OnChange", "cmbOMPFileNameExit"}}},
            {.Kind = "TLabel",
             .Name = "lbOMPWarning",
             .Parent = "nbWizard.MultiRenameProject",
             .Left = 8,
             .Top = 108,
             .Width = 508,
             .Height = 32,
             .Props = {{"AutoSize", "False"}, {"WordWrap", "True"}, {"Font.Style", "[fsBold]"}}},

            // The button row and the status panel.
            {.Kind = "TButton",
             .Name = "buHelp",
             .Left = 8,
             .Top = 308,
             .Width = 75,
             .Height = 25,
             .Caption = "&Help",
             .Events = {{"OnClick", "buHelpClick"}}},
            {.Kind = "TButton",
             .Name = "buBack",
             .Left = 196,
             .Top = 308,
             .Width = 75,
             .Height = 25,
             .Caption = "<  &Back",
             .Events = {{"OnClick", "buBackClick"}}},
            {.Kind = "TButton",
             .Name = "buNext",
             .Left = 276,
             .Top = 308,
             .Width = 75,
             .Height = 25,
             .Caption = "&Next  >",
             .Events = {{"OnClick", "buNextClick"}}},
            {.Kind = "TButton",
             .Name = "buCancel",
             .Left = 372,
             .Top = 308,
             .Width = 75,
             .Height = 25,
             .Caption = "&Cancel",
             .Events = {{"OnClick", "buCancelClick"}}},
            {.Kind = "TButton",
             .Name = "buFinish",
             .Left = 456,
             .Top = 308,
             .Width = 75,
             .Height = 25,
             .Caption = "&Finish",
             .Events = {{"OnClick", "buFinishClick"}}},
            {.Kind = "TPanel",
             .Name = "paMsg",
             .Height = 24,
             .Props = {{"Align", "alBottom"}, {"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}}},
        }};
    return d;
}

namespace {

// The class of an event's sender, for the message of a handler called
// by a control it does not serve.
std::string ClassNameOf(const TObject* Sender) {
    // A null sender is reported as "nil".
    if (!Sender) return "nil";
    const char* mangled = typeid(*Sender).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with std::free. On failure the
    // status is nonzero and the mangled name is shown instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string result = status == 0 && name ? name.get() : mangled;
    // The namespace prefix is dropped, so "trx::TButton" reads "TButton".
    if (result.rfind("trx::", 0) == 0) result.erase(0, 5);
    return result;
}

bool HasDataDirExt(const std::string& Dir) {
    // The trailing delimiter is removed first, so "/data/Old.TRX/" still yields the extension
    // ".TRX".
    return UpperCase(ExtractFileExt(ExcludeTrailingPathDelimiter(Dir))) == DataDirExt;
}

// A directory as typed or chosen: trimmed, absolute, without the trailing delimiter.
std::string DirFromText(const std::string& Text) {
    // An empty text stays empty instead of being expanded.
    const std::string dir = FixFilePath(Text, false);
    return dir.empty() ? dir : ExcludeTrailingPathDelimiter(ExpandFileName(dir));
}

// Each occurrence of Placeholder (any letter case) in Caption replaced by
// Value, in the case the occurrence is written in when Recase. One pass from
// left to right: a value that contains the placeholder itself is not filled
// again.
std::string FillPlaceholder(const std::string& Caption, const std::string& Placeholder, const std::string& Value,
                            bool Recase) {
    // An empty key would be found at the same position forever, so the caption is returned
    // unchanged.
    if (Placeholder.empty()) return Caption;
    // Matches are searched in an upper-cased copy so that any letter case matches, while the text
    // between matches is copied from the original caption.
    const std::string upperCaption = UpperCase(Caption);
    const std::string key = UpperCase(Placeholder);
    std::string filled;
    std::size_t from = 0;
    for (std::size_t at; (at = upperCaption.find(key, from)) != std::string::npos; from = at + key.size())
        filled += Caption.substr(from, at - from) + (Recase ? MatchCase(Value, Caption.substr(at, key.size())) : Value);
    return filled + Caption.substr(from);
}

// Asks the directory picker until the choice ends in ".TRX" or the user gives
// up; Retry is the question after a wrong choice.
bool PickDataDir(std::string& Dir, TSelectDirOpts Options, const std::string& Retry) {
    // Repeats until the picker is cancelled, a .TRX directory is chosen, or the retry question is
    // not answered OK.
    for (;;) {
        if (!SelectDirectory(Dir, Options, 0)) return false;
        if (HasDataDirExt(Dir)) {
            // The trailing delimiter is removed, so the text matches the form DirFromText gives.
            Dir = ExcludeTrailingPathDelimiter(Dir);
            return true;
        }
        MessageBeep(0);
        // Any answer but OK gives up and returns false.
        if (MessageDlg(Retry, TMsgDlgType::mtWarning, mbOKCancel, 0) != mrOk) return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Letter case

std::string LoCase(const std::string& S) { return LowerCase(S); }

// Only the first two letters of Pattern matter: the first sets the case of Value's first character
// and the second the case of the rest, and a missing letter leaves that part as it stands. With
// the pattern "<<Pgmtype>>", "project" becomes "Project"; with "<<PGMTYPE>>" it becomes "PROJECT".
std::string MatchCase(const std::string& Value, const std::string& Pattern) {
    int letters[2] = {0, 0}; // 0: none, 1: lower case, 2: upper case
    int found = 0;
    for (const char c : Pattern) {
        // Stops once two letters have been found; characters that are not letters are skipped.
        if (found == 2) break;
        if (c >= 'A' && c <= 'Z')
            letters[found++] = 2;
        else if (c >= 'a' && c <= 'z')
            letters[found++] = 1;
    }
    auto recase = [](const std::string& S, int Letter) {
        return Letter == 2 ? UpperCase(S) : Letter == 1 ? LoCase(S) : S;
    };
    // An empty value is returned before substr(1), which would throw on an empty string.
    if (Value.empty()) return Value;
    return recase(Value.substr(0, 1), letters[0]) + recase(Value.substr(1), letters[1]);
}

// ---------------------------------------------------------------------------
// The form

TfmTBXDir::TfmTBXDir(TComponent* AOwner) : TForm(AOwner) {
    // Each name registered here must equal an event name in WizardLayout for the control to reach
    // its handler.
    BuildForm(*this, WizardLayout(),
              THandlerTable()
                  .Add("FormCreate", this, &TfmTBXDir::FormCreate)
                  .Add("FormShow", this, &TfmTBXDir::FormShow)
                  .Add("FormDestroy", this, &TfmTBXDir::FormDestroy)
                  .Add("rbNewProgramClick", this, &TfmTBXDir::rbNewProgramClick)
                  .Add("rbSingleProgramClick", this, &TfmTBXDir::rbSingleProgramClick)
                  .Add("rbMultiProgramClick", this, &TfmTBXDir::rbMultiProgramClick)
                  .Add("cmbSOPDataDirectoryChange", this, &TfmTBXDir::cmbSOPDataDirectoryChange)
                  .Add("cmbOMPFileNameExit", this, &TfmTBXDir::cmbOMPFileNameExit)
                  .Add("buBackClick", this, &TfmTBXDir::buBackClick)
                  .Add("buNextClick", this, &TfmTBXDir::buNextClick)
                  .Add("buSOPLkupClick", this, &TfmTBXDir::buSOPLkupClick)
                  .Add("buNMDirectoryLkupClick", this, &TfmTBXDir::buNMDirectoryLkupClick)
                  .Add("buFinishClick", this, &TfmTBXDir::buFinishClick)
                  .Add("buCancelClick", this, &TfmTBXDir::buCancelClick)
                  .Add("buHelpClick", this, &TfmTBXDir::buHelpClick));
}

TfmTBXDir::~TfmTBXDir() {
    // The global is cleared only when it points to this form, so destroying another instance
    // leaves it alone.
    if (fmTBXDir == this) fmTBXDir = nullptr;
}

void TfmTBXDir::FormCreate(TObject*) {
    // The application's hint settings are saved here, replaced in FormShow and restored in
    // FormDestroy.
    OldShowHint = Application()->ShowHint;
    OldOnHint = Application()->OnHint;
    // SetOptions adds the page index to this base, so each page has its own help context.
    BaseHelpContext = HelpContext;
}

void TfmTBXDir::FormShow(TObject*) {
    // Run from the IDE, the program is a project with the suffix ".DPR"; otherwise the suffix is
    // the program file's own extension, which may be empty.
    Cur.ProgramPath = GetProgramPath(false, "");
    if (RunningFromIDE()) {
        Sfx = ".DPR";
        PgmType = "Project";
    } else {
        Sfx = ExtractFileExt(Cur.ProgramPath);
        PgmType = "Program";
    }
    // Hints go to the status panel until FormDestroy puts back the saved handler.
    Application()->OnHint = [this](TObject* Sender) { ShowStatusHint(Sender); };
    nbWizard->SetPageIndex(PageStart);
    // Help is offered only where there is help to show.
    buHelp->SetVisible(Application()->HelpAvailable());

    // Each call fills the placeholder in every label, group box and radio button caption.
    FixCaptions("<<PGMTYPE>>", PgmType);
    // With no extension, "<<SFX>> " is removed together with its space, and the doubled space of
    // "program's  .TRX" is closed, so "Single-Program <<SFX>> File Was Renamed" reads
    // "Single-Program File Was Renamed".
    if (Sfx.empty()) {
        // A program without an extension (as programs here mostly are):
        // the texts read without the gap where the extension would stand.
        FixCaptions("<<SFX>> ", "", false);
        FixCaptions("program's  .TRX", "program's .TRX", false);
    }
    FixCaptions("<<SFX>>", Sfx);
    // A path is shown as it is: on a file system that tells letter cases
    // apart, the path in capitals (or a project's ".dpr" as ".DPR") would
    // name a file that is not there.
    FixCaptions("<<PGMPATH>>", Cur.ProgramPath, false);
    FixCaptions("<<TBXDIRSINI>>", TBXDirsIniName);

    // Every directory of the redirection file can be shared; the entries of
    // programs of this program's kind may be this program's outdated one. A
    // blank entry (a single program's, or one blanked when it was corrected)
    // names no directory: there is nothing in it to share or to point to.
    TStringList lines;
    // Each line comes back as "key=value", where the key is a program path and the value is a
    // directory, optionally followed by a comma and a file driver.
    TIniFile(TBXDirsIniName).ReadSectionValues(TBXDirsSection, lines);
    std::string redirectedTo; // the directory this program's own entry names
    bool correctable = false; // an entry offered for correction names a directory that is there
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        const std::size_t eq = line.find('=');
        const std::string key = line.substr(0, eq);
        // A line without '=' gets an empty value, which the blank check below skips.
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        // The directory runs up to the first comma: "/data/Shared.TRX,PARADOX" gives
        // "/data/Shared.TRX".
        const std::string directory = Trim(value.substr(0, value.find(',')));
        if (directory.empty()) continue;
        cmbMNPDataDirectory->Items().Add(directory);
        // The program's own entry is found by comparing paths without regard to letter case.
        if (SameText(key, Cur.ProgramPath)) redirectedTo = directory;
        // Only keys with this program's extension are offered as its outdated entry. With an empty
        // suffix, keys without an extension are the ones that match. Each item is shown as "key
        // --> directory", which SaveCur splits back apart.
        if (UpperCase(ExtractFileExt(key)) == UpperCase(Sfx)) {
            cmbOMPFileName->Items().Add(key + EntryArrow + directory);
            correctable = correctable || DirectoryExists(directory);
        }
    }
    // The choice proposed is one that can be finished. A program redirected
    // to a directory that is gone corrects its entry when another entry
    // names a directory that is there; otherwise it records its directory
    // anew (Finish offers to make it). A program without a redirection,
    // including one whose blank entry says it uses the directory beside
    // it, makes that directory.
    if (!redirectedTo.empty()) {
        (correctable ? rbOldProgram : rbNewProgram)->SetChecked(true);
        // Any redirection means a multi-program set-up, whichever of new or old was proposed.
        rbMultiProgram->SetChecked(true);
        // With no correctable entry, the directory that has gone missing is proposed again as the
        // one to record.
        if (!correctable) cmbMNPDataDirectory->SetText(redirectedTo);
    } else {
        rbNewProgram->SetChecked(true);
        rbSingleProgram->SetChecked(true);
    }

    // The data directories beside the program may be its old one.
    cmbSOPDataDirectory->Items().Clear();
    // The old directory's field starts empty on every showing, and is filled only when a matching
    // directory is found beside the program.
    cmbSOPDataDirectory->SetText("");
    lbSOPNewProjectName->SetCaption("");
    const std::string programDir = ExtractFilePath(Cur.ProgramPath);
    TSearchRec f;
    // Lists every .TRX directory beside the program; one named PROJECT1.TRX, in any case, is
    // preselected.
    for (int rc = FindFirst(programDir + "*" + DataDirExt, faDirectory, f); rc == 0; rc = FindNext(f)) {
        // Entries that are not directories, and the "." and ".." entries, are skipped.
        if ((f.Attr & faDirectory) == 0 || f.Name == "." || f.Name == "..") continue;
        cmbSOPDataDirectory->Items().Add(programDir + f.Name);
        if (UpperCase(f.Name) == "PROJECT1.TRX") cmbSOPDataDirectory->SetText(programDir + f.Name);
    }
    // Closes the search whether the loop found entries or not.
    FindClose(f);
    // Brings Cur and the buttons in line with the proposed choice before the user acts.
    SetOptions();
}

void TfmTBXDir::FormDestroy(TObject*) {
    Application()->ShowHint = OldShowHint;
    Application()->OnHint = OldOnHint;
}

void TfmTBXDir::FixCaptions(const std::string& Placeholder, const std::string& Value, bool Recase) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        // Only labels, group boxes and radio buttons have their captions filled; buttons and
        // panels keep theirs.
        if (dynamic_cast<TLabel*>(c) || dynamic_cast<TGroupBox*>(c) || dynamic_cast<TRadioButton*>(c)) {
            auto* control = static_cast<TControl*>(c);
            control->SetCaption(FillPlaceholder(control->Caption(), Placeholder, Value, Recase));
        }
    }
}

// All four derived fields are cleared first, so a field the current type does not set never keeps
// a value from an earlier choice.
void TfmTBXDir::SaveCur() {
    Cur.NewDataDir.clear();
    Cur.OldDataDir.clear();
    Cur.OldProgramPath.clear();
    Cur.FileDriver.clear();
    // The program path with its extension changed: "/apps/report.exe" gives "/apps/report.TRX".
    const std::string programDataDir = Trim(ChangeFileExt(Cur.ProgramPath, DataDirExt));
    switch (Cur.AppType) {
    case TAppType::atSingleNew: Cur.NewDataDir = programDataDir; break;
    case TAppType::atSingleOld:
        Cur.OldDataDir = DirFromText(cmbSOPDataDirectory->Text());
        Cur.NewDataDir = programDataDir;
        break;
    case TAppType::atMultiNew:
        Cur.NewDataDir = DirFromText(cmbMNPDataDirectory->Text());
        // The driver is stored upper-cased and trimmed; it stays empty for every other type.
        Cur.FileDriver = UpperCase(Trim(cmbMNFileDriver->Text()));
        break;
    case TAppType::atMultiOld: {
        const std::string entry = cmbOMPFileName->Text();
        const std::size_t arrow = entry.find(EntryArrow);
        // An item without the arrow is taken whole as the key and leaves NewDataDir empty.
        Cur.OldProgramPath = entry.substr(0, arrow);
        if (arrow != std::string::npos) Cur.NewDataDir = entry.substr(arrow + std::string(EntryArrow).size());
        break;
    }
    case TAppType::atUnknown: break;
    }
}

void TfmTBXDir::SetOptions() {
    const bool isNew = rbNewProgram->Checked(), isOld = rbOldProgram->Checked();
    const bool isSingle = rbSingleProgram->Checked(), isMulti = rbMultiProgram->Checked();
    // The two radio groups combine into four types. atUnknown arises only when a group has nothing
    // checked, and then the wizard returns to the start page.
    Cur.AppType = isNew && isSingle   ? TAppType::atSingleNew
                  : isNew && isMulti  ? TAppType::atMultiNew
                  : isOld && isSingle ? TAppType::atSingleOld
                  : isOld && isMulti  ? TAppType::atMultiOld
                                      : TAppType::atUnknown;
    if (Cur.AppType == TAppType::atUnknown) nbWizard->SetPageIndex(PageStart);
    const int page = nbWizard->PageIndex();
    // Help follows the page, counted from the form's own context saved in FormCreate.
    HelpContext = BaseHelpContext + page;

    // Finish is possible at once for a new single program and on any later page. Next is offered
    // only on the start page, and only for the other three known types.
    bool finish = Cur.AppType == TAppType::atSingleNew || page != PageStart;
    buBack->SetEnabled(page != PageStart);
    buNext->SetEnabled(!finish && Cur.AppType != TAppType::atUnknown);

    // Cur is refreshed before the rename page's labels show its directories.
    SaveCur();
    lbSOPNewProjectName->SetCaption(Cur.NewDataDir);
    lbSOPOldProjectName->SetCaption(Cur.OldDataDir);

    // For an outdated entry, Finish also needs a picked entry whose directory exists, and the
    // warning label says which of these is missing.
    if (Cur.AppType == TAppType::atMultiOld) {
        if (cmbOMPFileName->Text().empty()) {
            finish = false;
            lbOMPWarning->SetCaption("");
        } else if (DirectoryExists(Cur.NewDataDir)) {
            lbOMPWarning->SetCaption("Press FINISH to correct this entry in the Redirection file.");
        } else {
            finish = false;
            lbOMPWarning->SetCaption("WARNING: The directory " + Cur.NewDataDir + " does not exist");
        }
    }
    buFinish->SetEnabled(finish);
}

void TfmTBXDir::rbNewProgramClick(TObject*) { SetOptions(); }
void TfmTBXDir::rbSingleProgramClick(TObject*) { SetOptions(); }
void TfmTBXDir::rbMultiProgramClick(TObject*) { SetOptions(); }
void TfmTBXDir::cmbSOPDataDirectoryChange(TObject*) { SetOptions(); }
void TfmTBXDir::cmbOMPFileNameExit(TObject*) { SetOptions(); }

// Back always returns to the start page, since every other page is only one step from it.
void TfmTBXDir::buBackClick(TObject*) {
    nbWizard->SetPageIndex(PageStart);
    SetOptions();
}

void TfmTBXDir::buNextClick(TObject*) {
    // Next acts only on the start page: each type that needs more input opens its page, and the
    // field is focused only if it can take focus.
    if (nbWizard->PageIndex() == PageStart) {
        TWinControl* field = nullptr;
        switch (Cur.AppType) {
        case TAppType::atSingleOld:
            nbWizard->SetPageIndex(PageSingleRename);
            field = cmbSOPDataDirectory;
            break;
        case TAppType::atMultiNew:
            nbWizard->SetPageIndex(PageMultiNew);
            field = cmbMNPDataDirectory;
            break;
        case TAppType::atMultiOld:
            nbWizard->SetPageIndex(PageMultiRename);
            field = cmbOMPFileName;
            break;
        default: break;
        }
        if (field && field->CanFocus()) field->SetFocus();
    }
    // Runs even when the page did not change, so the buttons follow the new page.
    SetOptions();
}

void TfmTBXDir::buSOPLkupClick(TObject*) {
    std::string dir = cmbSOPDataDirectory->Text();
    // Without a typed directory, the picker starts in the program's own directory.
    if (dir.empty()) dir = ExtractFilePath(Cur.ProgramPath);
    MessageDlg(
        "In the directory window that is about to appear,\rselect the .TRX subdirectory that was used by the "
        "old " +
            PgmType + " name",
        TMsgDlgType::mtInformation, OkOnly, 0);
    // Giving up leaves the combo box as it was.
    if (!PickDataDir(dir, {},
                     "Subdirectory must end in \".TRX\". - Please Try Again -\r\rRemember to select the .TRX "
                     "subdirectory that was used by the OLD " +
                         PgmType + " program name"))
        return;
    cmbSOPDataDirectory->SetText(dir);
    lbSOPNewProjectName->SetCaption(Trim(ChangeFileExt(Cur.ProgramPath, DataDirExt)));
    SetOptions();
}

void TfmTBXDir::buNMDirectoryLkupClick(TObject* Sender) {
    // Any sender but its own button is refused with an exception that names the sender's class.
    if (Sender != buNMDirectoryLkup)
        throw Exception("[fmTBXDir] buNMDirectoryLkup.OnClick called by unknown object:" + ClassNameOf(Sender));
    std::string dir = cmbMNPDataDirectory->Text();
    // A typed text that is not an existing directory is not used as the picker's starting point.
    if (!DirectoryExists(dir)) dir.clear();
    MessageDlg("Remember, the subdirectory you choose (or create) must end in \".TRX\".", TMsgDlgType::mtInformation,
               OkOnly, 0);
    // The create options let the picker make the chosen directory; the combo box changes only on a
    // .TRX choice.
    if (PickDataDir(dir, {TSelectDirOpt::sdAllowCreate, TSelectDirOpt::sdPerformCreate, TSelectDirOpt::sdPrompt},
                    "Subdirectory must end in \".TRX\". - Try Again -"))
        cmbMNPDataDirectory->SetText(dir);
    // Runs even when the pick was abandoned, so the buttons always match the fields.
    SetOptions();
}

bool TfmTBXDir::MoveOldDataDir() {
    const std::string& from = Cur.OldDataDir;
    const std::string& to = Cur.NewDataDir;
    // A missing old directory stops Finish with a warning, and nothing is written.
    if (!DirectoryExists(from)) {
        MessageDlg("Subdirectory \"" + from + "\" does NOT EXIST", TMsgDlgType::mtWarning, OkOnly, 0);
        return false;
    }
    // Subdirectories go along: the old directory is to be gone afterwards,
    // and nothing of it may stay behind unseen. A move that fails leaves
    // both directories as they were (the new one not made), so that the
    // next run asks again.
    TFileMgr files;
    if (files.MoveFiles(IncludeTrailingPathDelimiter(from) + "*.*", ExcludeTrailingPathDelimiter(to), true, true)) {
        // The old directory is removed only after a complete move.
        RemoveDir(from);
        return true;
    }
    // The new directory's own files are never replaced by the old ones.
    const std::string why =
        files.Existing.empty() ? std::string() : "\r\r\"" + files.Existing + "\" is there already and is not replaced.";
    MessageDlg("Unable to move Tabrix! data filesFrom: " + from + "\r  To: " + to + why, TMsgDlgType::mtError, OkOnly,
               0);
    return false;
}

// Returns true only for a .TRX directory that exists, or one made after the user said yes; every
// refusal shows its own message.
bool TfmTBXDir::ChkDataDir(const std::string& Dir) {
    if (!HasDataDirExt(Dir)) {
        MessageDlg("Subdirectory must end with \".TRX\"", TMsgDlgType::mtWarning, OkOnly, 0);
        return false;
    }
    if (DirectoryExists(Dir)) return true;
    if (MessageDlg("Subdirectory: \"" + Dir + "\" does not exist.\r\rCreate this subdirectory?", TMsgDlgType::mtWarning,
                   TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return false;
    bool made = false;
    try {
        // An EInOutError from ForceDirectories counts as not made.
        made = ForceDirectories(Dir);
    } catch (const EInOutError&) {}
    // The directory counts as made only when the call reports success and it is then there.
    if (made && DirectoryExists(Dir)) return true;
    MessageDlg("Unable to create subdirectory", TMsgDlgType::mtError, OkOnly, 0);
    MessageDlg("Could not create subdirectory \"" + Dir + "\"", TMsgDlgType::mtError, OkOnly, 0);
    return false;
}

// For the single types the program's key gets an empty value, meaning the directory beside the
// program. atMultiOld blanks the outdated key and then writes this program's key. Multi values are
// written as "directory,driver"; only atMultiNew sets a driver, so a corrected entry for
// "/data/Shared.TRX" is written as "/data/Shared.TRX,".
void TfmTBXDir::WriteRedirection() {
    TIniFile ini(TBXDirsIniName);
    switch (Cur.AppType) {
    case TAppType::atSingleNew:
    case TAppType::atSingleOld: ini.WriteString(TBXDirsSection, Cur.ProgramPath, ""); break;
    case TAppType::atMultiOld:
        ini.WriteString(TBXDirsSection, Cur.OldProgramPath, "");
        ini.WriteString(TBXDirsSection, Cur.ProgramPath, Cur.NewDataDir + "," + Cur.FileDriver);
        break;
    case TAppType::atMultiNew:
        ini.WriteString(TBXDirsSection, Cur.ProgramPath, Cur.NewDataDir + "," + Cur.FileDriver);
        break;
    case TAppType::atUnknown: break;
    }
}

void TfmTBXDir::buFinishClick(TObject*) {
    // Cur is rebuilt from the controls as they are at the click.
    SaveCur();
    bool ok = true;
    // The move comes first: a failed move stops Finish before anything is checked or written.
    if (Cur.AppType == TAppType::atSingleOld) ok = MoveOldDataDir();
    // Readers take the directory from the entry up to its first comma.
    if (ok && Cur.AppType == TAppType::atMultiNew && Cur.NewDataDir.find(',') != std::string::npos) {
        // A comma would end the directory early when read back: "/data/a,b.TRX" would read as
        // "/data/a", so it is refused on the status panel.
        StatusMsg(paMsg,
                  "A shared subdirectory may not contain a comma (the Redirection file ends the directory at "
                  "the first comma): " +
                      Cur.NewDataDir,
                  TMsgDlgType::mtWarning);
        ok = false;
    }
    // Every type ends by checking NewDataDir, which may offer to create it.
    ok = ok && ChkDataDir(Cur.NewDataDir);
    // Any failure leaves the wizard open, with nothing written to the redirection file.
    if (!ok) return;
    WriteRedirection();
    // AskToCreateTBXDataDirectory reads ResultDir once the modal loop ends.
    ResultDir = Cur.NewDataDir;
    SetModalResult(mrOk);
}

// The quit question is asked only while ReportSettings is set; answering no keeps the wizard open.
void TfmTBXDir::buCancelClick(TObject*) {
    // Outside a print run nobody waits for the directory.
    if (ReportSettings &&
        MessageDlg("If you Quit, the Tabrix! component will not function and the report cannot be printed.\rAre you "
                   "sure you want to quit?",
                   TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return;
    // An empty ResultDir tells the caller that no directory was chosen.
    ResultDir.clear();
    SetModalResult(mrCancel);
}

// Opens help for the current page's context, which SetOptions set.
void TfmTBXDir::buHelpClick(TObject*) { Application()->HelpContext(HelpContext); }

// The status panel shows the hint through StatusHintText.
void TfmTBXDir::ShowStatusHint(TObject*) { paMsg->SetCaption(StatusHintText(Application()->Hint())); }

// ---------------------------------------------------------------------------
// The entry

void AskToCreateTBXDataDirectory(std::string& Dir, bool HasRedirection) {
    // A project not yet saved has no place to ask about: its directory is
    // the default one, made without a word.
    if (!HasRedirection && !FileExists(GetProgramPath(false, ""))) {
        // With no redirection and no program file, the default directory is made without a
        // question; only an empty result falls through to the wizard.
        CreateDefaultTBXDataDirectory(Dir, false);
        if (!Dir.empty()) return;
    }
    // The wizard asks the user; a program that has none is told what is missing.
    if (!UserPresent())
        throw ETrxSUError(std::string(SetupErrorPrefix) + "The data directory \"" + Dir +
                          "\" does not exist, and the data directory wizard would ask what to do. This program has "
                          "no user to answer it: create the directory, or name one in the redirection file. Report "
                          "cannot continue");
    // An existing wizard is reused. The guard below frees it and clears the global whichever way
    // this function leaves, an exception from ShowModal included.
    if (!fmTBXDir) Application()->CreateForm(fmTBXDir);
    struct TFreeWizard {
        ~TFreeWizard() { FreeAndNil(fmTBXDir); }
    } freeWizard;
    fmTBXDir->ShowModal();
    const std::string result = fmTBXDir->ResultDir;
    // A result is accepted only if it names an existing directory, and it comes back with a
    // trailing delimiter; a cancel, or a directory that has gone, gives an empty Dir.
    Dir = !result.empty() && DirectoryExists(result) ? IncludeTrailingPathDelimiter(result) : std::string();
}

} // namespace trx
