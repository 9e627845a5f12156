// The data-directory wizard, driven by a scripted user: a first run, a
// renamed program, a shared directory, an outdated redirection entry, and
// every way out that must leave nothing half done.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/data_directory.h"
#include "engine/program_path.h"
#include "engine/report_settings.h"
#include "engine/trx_errors.h"
#include "framework/core/file_utils.h"
#include "framework/core/ini_file.h"
#include "framework/forms/dialogs.h"
#include "framework/forms/extra_controls.h"
#include "framework/forms/standard_controls.h"
#include "framework/forms/user_input.h"
#include "storage/file_mgr.h"
#include "support/dir_snapshot.h"
#include "support/temp_dir.h"
#include "ui/data_dir_wizard.h"
#include "ui_fixture.h"

namespace trx::test {
namespace {

namespace fs = std::filesystem;

// Fixture for the wizard tests: each test gets its own temporary tree with a bin/ directory and an
// existing program file bin/Payroll, and registers AskToCreateTBXDataDirectory as the hook. The
// tests call GetTBXDataDir, and the wizard opens from inside that call; the tests then check the
// directory it returns and the redirection entries it writes.
class WizardTest : public UiTest {
protected:
    // bin/ must exist before SetProgram writes the program file into it. The hook is registered
    // last, so a wizard opened by GetTBXDataDir already sees the program's name.
    WizardTest() {
        fs::create_directories(dir.File("bin"));
        SetProgram(Program());
        SetAskToCreateTBXDataDirectory(AskToCreateTBXDataDirectory);
    }
    // The exe name and the hook are process-wide, so they are cleared here; otherwise a later test
    // would still point at this test's temporary program.
    ~WizardTest() override {
        SetExeFileName("");
        SetAskToCreateTBXDataDirectory(nullptr);
    }

    std::string Program() const { return dir.File("bin/Payroll"); }
    // The default data directory sits beside the program and takes the program's name plus ".TRX",
    // e.g. bin/Payroll gives bin/Payroll.TRX.
    std::string DefaultDir() const { return dir.File("bin/Payroll.TRX"); }
    // The program runs from an existing file.
    static void SetProgram(const std::string& FileName) {
        WriteAll(FileName, "program");
        SetExeFileName(FileName);
    }
    static std::string Entry(const std::string& Key) {
        return TIniFile("TBXDirs.Ini").ReadString("Tabrix! Data Directories", Key, "<none>");
    }
    // Writes a raw redirection entry. The tests use values of the form directory,DRIVER (e.g.
    // ".../Shared.TRX,PARADOX") or a blank value.
    static void Redirect(const std::string& Key, const std::string& Value) {
        TIniFile("TBXDirs.Ini").WriteString("Tabrix! Data Directories", Key, Value);
    }
    // Only registers the script; it runs later, when code under test shows the modal form named
    // fmTBXDir, which is why the cast to TfmTBXDir holds. Answers queued after this call are used
    // by the dialogs that the script's clicks raise.
    void Wizard(std::function<void(TfmTBXDir&)> Script) {
        ui->OnModal("fmTBXDir", [Script](TCustomForm& f) { Script(static_cast<TfmTBXDir&>(f)); });
    }
    // Message boxes recorded so far, in the order they were shown; tests index into this list to
    // check the exact texts, types and buttons.
    std::vector<TDialogCall> Boxes() const { return ui->CallsOf(TDialogKind::dkMessageDlg); }
    // Copies the combo's items into a vector so a whole list can be compared in one expectation,
    // including its order.
    static std::vector<std::string> Items(TComboBox* Combo) {
        std::vector<std::string> items;
        for (int i = 0; i < Combo->Items().Count(); ++i) items.push_back(Combo->Items().Get(i));
        return items;
    }
    void OpenFor(const std::string& Program, bool InEnvironment, std::function<void(TfmTBXDir&)> Check);
    // Leaves the wizard by Cancel, answering the quit question.
    static void Quit(TfmTBXDir& Fm) { UserClick(Fm.buCancel); }
    // Each way out of the wizard without a successful Finish makes GetTBXDataDir throw
    // ETrxSUError. GetTBXDataDir is the call that opens the wizard, so the registered script and
    // the queued answers are used up inside it.
    void ExpectSetupError() { EXPECT_THROW(GetTBXDataDir(), ETrxSUError); }

    TempDir dir;
};

// ---- A first run ------------------------------------------------------------

TEST_F(WizardTest, AFirstRunOpensOnTheFirstPageAndFinishMakesTheDefaultDirectory) {
    // The script runs only when GetTBXDataDir below opens the wizard. With no directory and no
    // entry, the wizard starts on page 0 with New and Single checked, and only Finish is enabled.
    Wizard([&](TfmTBXDir& fm) {
        EXPECT_EQ(fmTBXDir, &fm);
        EXPECT_EQ(fm.Caption(), "Creating or Locating the Tabrix! *.TRX Report Options Subdirectory ");
        EXPECT_EQ(fm.BorderStyle(), TFormBorderStyle::bsDialog);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 0);
        EXPECT_EQ(fm.HelpContext, 220);
        EXPECT_TRUE(fm.rbNewProgram->Checked());
        EXPECT_TRUE(fm.rbSingleProgram->Checked());
        EXPECT_TRUE(fm.buFinish->Enabled());
        EXPECT_FALSE(fm.buBack->Enabled());
        EXPECT_FALSE(fm.buNext->Enabled());
        // On this system the program's suffix is its real extension: none.
        EXPECT_EQ(fm.PgmType, "Program");
        EXPECT_EQ(fm.Sfx, "");
        UserClick(fm.buFinish);
    });
    // The Yes answers the question that Finish raises when the default directory does not exist
    // yet.
    ui->AnswerMessage(mrYes, "Create this subdirectory?");
    // The returned directory always carries a trailing slash.
    EXPECT_EQ(GetTBXDataDir(), DefaultDir() + "/");
    EXPECT_TRUE(DirectoryExists(DefaultDir()));
    EXPECT_EQ(Entry(Program()), "");
    // The global form pointer is cleared once the wizard closes.
    EXPECT_EQ(fmTBXDir, nullptr);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Message parts are separated by bare "\r" characters, and the comparison is exact.
    EXPECT_EQ(boxes[0].Text, "Subdirectory: \"" + DefaultDir() + "\" does not exist.\r\rCreate this subdirectory?");
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxes[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));

    // From now on the directory is there.
    ui->ClearCalls();
    // On the second call the directory already exists, so GetTBXDataDir answers without any dialog
    // at all: the recorded calls stay empty after ClearCalls.
    EXPECT_EQ(GetTBXDataDir(), DefaultDir() + "/");
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(WizardTest, DecliningToCreateTheDirectoryKeepsTheWizardOpen) {
    // Answering No to the create question neither makes the directory nor closes the form:
    // ModalResult stays mrNone, and a second Finish asks again.
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.buFinish);
        EXPECT_FALSE(DirectoryExists(DefaultDir()));
        EXPECT_EQ(fm.ModalResult(), mrNone);
        UserClick(fm.buFinish);
    });
    // The queued answers are used in order: the No for the first Finish, then the Yes for the
    // second.
    ui->AnswerMessage(mrNo, "Create this subdirectory?").AnswerMessage(mrYes, "Create this subdirectory?");
    EXPECT_EQ(GetTBXDataDir(), DefaultDir() + "/");
}

TEST_F(WizardTest, AProgramWithoutAUserIsToldWhichDirectoryIsMissing) {
    // With no input source and no dialog service there is no user to show the wizard to, so
    // GetTBXDataDir must fail with an error instead of opening it.
    TApplication::SetInputSource(nullptr);
    SetDialogService(nullptr);
    std::string error;
    try {
        GetTBXDataDir();
    } catch (const ETrxSUError& e) {
        error = e.Message;
    } catch (const std::exception& e) {
        error = std::string("another error: ") + e.what();
    }
    // Both services are put back straight after the call, before any check runs, so the rest of
    // the test and the fixture work with the scripted user again.
    TApplication::SetInputSource(ui.get());
    SetDialogService(ui.get());
    // rfind with start 0 returning 0 is a starts-with check: the message must begin with the
    // setup-error prefix and the default directory.
    EXPECT_EQ(error.rfind("Tabrix! Setup Error: The data directory \"" + DefaultDir(), 0), 0u) << error;
    EXPECT_NE(error.find("This program has no user"), std::string::npos) << error;
    EXPECT_FALSE(DirectoryExists(DefaultDir()));
    EXPECT_EQ(fmTBXDir, nullptr);
}

TEST_F(WizardTest, WithoutAProgramFileTheDefaultDirectoryIsMadeQuietly) {
    // A project not yet saved inside the development environment.
    TIDEServicesOverride ide([this] { return dir.File("src/Project1.DPR"); });
    fs::create_directories(dir.File("src"));
    EXPECT_EQ(GetTBXDataDir(), dir.File("src/Project1.TRX/"));
    EXPECT_TRUE(ui->Calls().empty());
}

// ---- Hints, help and the application's state ----------------------------------

TEST_F(WizardTest, HintsShowOnTheStatusPanelAndHelpFollowsThePage) {
    std::vector<int> helped;
    // Records each help context the wizard requests, and returns true with CallHelp false so that
    // no real help opens.
    Application()->OnHelp = [&](uint16_t, int64_t Data, bool& CallHelp) {
        helped.push_back(static_cast<int>(Data));
        CallHelp = false;
        return true;
    };
    // A handler and a switch of the application's own; the wizard may replace them while it is
    // open, but must put both back when it closes.
    int appHints = 0;
    Application()->OnHint = [&](TObject*) { ++appHints; };
    Application()->ShowHint = false;

    // Hovering writes the control's hint to the paMsg status panel. Help is asked for on page 0
    // (220) and on the shared page (222), and Back restores the page-0 context.
    Wizard([&](TfmTBXDir& fm) {
        UserHover(fm.rbOldProgram);
        EXPECT_EQ(fm.paMsg->Caption(), " The old .TRX directory will be found && renamed to the new program name.");
        UserHover(fm.rbSingleProgram);
        EXPECT_EQ(fm.paMsg->Caption(), " Typical single program application");
        UserClick(fm.buHelp);
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        UserClick(fm.buHelp);
        UserClick(fm.buBack);
        EXPECT_EQ(fm.HelpContext, 220);
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "Are you sure you want to quit?");
    ExpectSetupError();
    // Exactly two help requests happened, one per Help click; hovering asks for no help.
    EXPECT_EQ(helped, (std::vector<int>{220, 222}));
    // The application's own hint handler and switch are back.
    EXPECT_EQ(appHints, 0);
    // One SetHint after the wizard closes reaches the application's own OnHint, which shows the
    // wizard's hook is gone.
    Application()->SetHint("after");
    EXPECT_EQ(appHints, 1);
    EXPECT_FALSE(Application()->ShowHint);
}

TEST_F(WizardTest, HelpIsOfferedOnlyWhereTheApplicationNamesHelpItCanOpen) {
    std::vector<std::string> opened;
    // The URL opener is replaced so help links are recorded instead of opened; the previous opener
    // is kept and restored at the end.
    const TUrlOpener desktop = SetUrlOpener([&](const std::string& Url) {
        opened.push_back(Url);
        return true;
    });
    // A plain help-file name is not something the opener can show, so the Help button is hidden
    // and nothing is opened.
    Application()->HelpFile = "KV_USER.HLP";
    Wizard([&](TfmTBXDir& fm) {
        EXPECT_FALSE(fm.buHelp->Visible());
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "Are you sure you want to quit?");
    ExpectSetupError();

    // With a URL as the help file, each Help click opens that URL with "#" and the page's help
    // context appended, e.g. "#220" on page 0 and "#222" on the shared page.
    Application()->HelpFile = "https://example.org/tabrix/help.html";
    Wizard([&](TfmTBXDir& fm) {
        ASSERT_TRUE(fm.buHelp->Visible());
        UserClick(fm.buHelp);
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        UserClick(fm.buHelp);
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "Are you sure you want to quit?");
    ExpectSetupError();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/tabrix/help.html#220",
                                                "https://example.org/tabrix/help.html#222"}));
    // Both the opener and HelpFile are application-wide, so they are restored for later tests.
    SetUrlOpener(desktop);
    Application()->HelpFile = "";
}

// ---- A renamed program -------------------------------------------------------

TEST_F(WizardTest, ARenamedProgramTakesTheOldDirectoryWithEverything) {
    // The old directory holds a nested tree, a lock file of 32 zero bytes, a 9000-byte file and a
    // file with mode 0640. The snapshot taken before the move is what the new directory must equal
    // afterwards.
    const std::string old = dir.File("bin/OldPay.TRX");
    fs::create_directories(old + "/archive/2023");
    WriteAll(old + "/RptSet.TXT", "[Sales (001.002)]\r\nTitle=Sales\r\n");
    WriteAll(old + "/TBXLOCK.$$$", std::string(32, '\0'));
    WriteAll(old + "/archive/2023/RptSet.TXT", std::string(9000, 'x'));
    chmod((old + "/RptSet.TXT").c_str(), 0640);
    const TDirSnapshot before = Snapshot(old);

    Wizard([&](TfmTBXDir& fm) {
        // Choosing Old Program disables Finish and enables Next, because a rename needs the old
        // directory picked on page 1 first.
        UserClick(fm.rbOldProgram);
        EXPECT_FALSE(fm.buFinish->Enabled());
        EXPECT_TRUE(fm.buNext->Enabled());
        UserClick(fm.buNext);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 1);
        EXPECT_EQ(fm.HelpContext, 221);
        EXPECT_EQ(fm.ActiveControl(), fm.cmbSOPDataDirectory);
        EXPECT_TRUE(fm.buBack->Enabled());
        EXPECT_FALSE(fm.buNext->Enabled());
        // The list offers the .TRX directories found beside the program; bin/Payroll.TRX does not
        // exist yet, so only OldPay.TRX is listed, and nothing is preselected.
        EXPECT_EQ(Items(fm.cmbSOPDataDirectory), std::vector<std::string>{old});
        EXPECT_EQ(fm.cmbSOPDataDirectory->Text(), "");

        // The first browse is given up after a wrong pick; the second
        // corrects a wrong pick.
        UserClick(fm.buSOPLkup);
        // First browse: the picker returns bin (no .TRX), and the try-again box is answered
        // Cancel, so the field stays empty.
        EXPECT_EQ(fm.cmbSOPDataDirectory->Text(), "");
        // Second browse: bin again, then OK to the try-again box reopens the picker, which returns
        // the old directory. Both labels then show old and new names.
        UserClick(fm.buSOPLkup);
        EXPECT_EQ(fm.cmbSOPDataDirectory->Text(), old);
        EXPECT_EQ(fm.lbSOPOldProjectName->Caption(), old);
        EXPECT_EQ(fm.lbSOPNewProjectName->Caption(), DefaultDir());
        UserClick(fm.buFinish);
    });
    // Queued answers for the first browse.
    ui->AnswerDirectory(dir.File("bin")).AnswerMessage(mrCancel, "Please Try Again");
    // Queued answers for the second browse, in the order its dialogs appear.
    ui->AnswerDirectory(dir.File("bin")).AnswerMessage(mrOk, "Please Try Again").AnswerDirectory(old);

    EXPECT_EQ(GetTBXDataDir(), DefaultDir() + "/");
    // The moved tree equals the snapshot taken before, the old directory is gone, and the entry is
    // written blank.
    EXPECT_EQ(Snapshot(DefaultDir()), before);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(Entry(Program()), "");

    const auto pickers = ui->CallsOf(TDialogKind::dkSelectDirectory);
    // Three pickers: one for the first browse and two for the second. The first starts at the
    // program's directory with a trailing slash; the third starts at the wrong pick, without one.
    ASSERT_EQ(pickers.size(), 3u);
    EXPECT_EQ(pickers[0].Text, dir.File("bin/")); // the program's directory
    EXPECT_EQ(pickers[2].Text, dir.File("bin")); // from the wrong pick
    EXPECT_TRUE(pickers[0].DirOptions.Empty());
    // Two beeps were recorded in this run, each with the value 0.
    EXPECT_EQ(ui->Beeps(), (std::vector<uint32_t>{0, 0}));
    const auto boxes = Boxes();
    // Four boxes: each browse shows the information box, then the try-again box after its wrong
    // pick. So boxes 0 and 2 are the information text, and boxes 1 and 3 are try-again.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].Text,
              "In the directory window that is about to appear,\r"
              "select the .TRX subdirectory that was used by the old Program name");
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(boxes[1].Text,
              "Subdirectory must end in \".TRX\". - Please Try Again -\r\r"
              "Remember to select the .TRX subdirectory that was used by the OLD Program program name");
    EXPECT_EQ(boxes[1].Buttons, mbOKCancel);
}

TEST_F(WizardTest, AMissingOldDirectoryIsNamedAndNothingHappens) {
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbOldProgram);
        UserClick(fm.buNext);
        // A typed directory that does not exist is named in an OK box, and Finish stays on page 1
        // with nothing made and no entry written.
        UserReplaceText(fm.cmbSOPDataDirectory, dir.File("bin/Gone.TRX"));
        UserClick(fm.buFinish);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 1);
        Quit(fm);
    });
    ui->AnswerMessage(mrOk, "does NOT EXIST").AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
    EXPECT_EQ(Boxes()[0].Text, "Subdirectory \"" + dir.File("bin/Gone.TRX") + "\" does NOT EXIST");
    EXPECT_FALSE(DirectoryExists(DefaultDir()));
    EXPECT_EQ(Entry(Program()), "<none>");
}

TEST_F(WizardTest, ADirectoryIsNotMovedOntoItselfByPathOrLink) {
    // The program's own directory is there, with a link to it under an old name.
    fs::create_directories(DefaultDir());
    WriteAll(DefaultDir() + "/RptSet.TXT", "settings");
    fs::create_directory_symlink(DefaultDir(), dir.File("bin/OldPay.TRX"));
    const TDirSnapshot before = Snapshot(DefaultDir());

    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbOldProgram);
        UserClick(fm.buNext);
        for (const std::string& pick : {dir.File("bin/OldPay.TRX"), DefaultDir()}) {
            UserReplaceText(fm.cmbSOPDataDirectory, pick);
            UserClick(fm.buFinish);
        }
        Quit(fm);
    });
    // Each of the two refusals shows an "Unable to move" box; the third answer quits.
    ui->AnswerMessage(mrOk, "Unable to move").AnswerMessage(mrOk, "Unable to move").AnswerMessage(mrYes, "quit?");
    std::string d;
    // The hook is called directly here, so the result can be read; after quitting it leaves the
    // out-parameter empty.
    AskToCreateTBXDataDirectory(d, false);
    EXPECT_EQ(d, "");
    // Neither refused move touched the directory's contents.
    EXPECT_EQ(Snapshot(DefaultDir()), before);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Message texts are compared exactly, including their separators.
    EXPECT_EQ(boxes[0].Text,
              "Unable to move Tabrix! data filesFrom: " + dir.File("bin/OldPay.TRX") + "\r  To: " + DefaultDir());
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Entry(Program()), "<none>");
}

TEST_F(WizardTest, AMoveThatFailsHalfWayLeavesEverySourceFile) {
    const std::string old = dir.File("bin/OldPay.TRX");
    fs::create_directories(old);
    // A.TXT (10000 bytes) is larger than the 4096-byte limit set below, so its copy fails
    // part-way.
    WriteAll(old + "/A.TXT", std::string(10000, 'a'));
    WriteAll(old + "/B.TXT", "b");
    WriteAll(old + "/C.TXT", "c");
    const TDirSnapshot before = Snapshot(old);
    // The new directory is there, empty.
    fs::create_directories(DefaultDir());

    // unlimited keeps the limit as it was, so it can be put back. Ignoring SIGXFSZ makes an
    // oversized write fail with an error instead of ending the test process.
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    const struct rlimit unlimited = limit;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbOldProgram);
        UserClick(fm.buNext);
        UserReplaceText(fm.cmbSOPDataDirectory, old);
        // A file-size limit (a full disk) stops A.TXT half-way.
        limit.rlim_cur = 4096;
        // The limit is active only around the Finish click and is restored before any snapshot, so
        // the checks themselves can read and write freely.
        setrlimit(RLIMIT_FSIZE, &limit);
        UserClick(fm.buFinish);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        // Right after the failure, every source file is still there unchanged.
        EXPECT_EQ(Snapshot(old), before);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 1);
        Quit(fm);
    });
    ui->AnswerMessage(mrOk, "Unable to move").AnswerMessage(mrYes, "quit?");
    std::string d;
    AskToCreateTBXDataDirectory(d, false);
    // The signal handler is restored only after the direct call, which may still touch files.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(d, "");
    EXPECT_EQ(Snapshot(old), before);
    // The copies made before the failure are taken back; the directory that
    // was there stays.
    EXPECT_TRUE(DirectoryExists(DefaultDir()));
    // The new directory existed before the move, so it stays, but every partial copy in it is
    // removed.
    EXPECT_TRUE(Snapshot(DefaultDir()).empty());
    EXPECT_EQ(Boxes()[0].Text, "Unable to move Tabrix! data filesFrom: " + old + "\r  To: " + DefaultDir());
    // The failure is reported as a message box, not as an exception dialog.
    EXPECT_TRUE(ui->CallsOf(TDialogKind::dkException).empty());
    EXPECT_EQ(Entry(Program()), "<none>");
}

TEST_F(WizardTest, TheMoveNeverReplacesTheNewDirectorysFiles) {
    const std::string old = dir.File("bin/OldPay.TRX");
    fs::create_directories(old);
    WriteAll(old + "/RptSet.TXT", "[Old (001.001)]\r\nPanelsAcrossPage=2\r\n");
    WriteAll(old + "/Notes.TXT", "old notes");
    // The renamed program's directory holds settings of its own.
    fs::create_directories(DefaultDir());
    // The target already holds its own RptSet.TXT; the move must not overwrite it, even though the
    // old directory has one of the same name.
    WriteAll(DefaultDir() + "/RptSet.TXT", "[New (002.002)]\r\nPanelsAcrossPage=3\r\n");
    const TDirSnapshot oldBefore = Snapshot(old), newBefore = Snapshot(DefaultDir());

    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbOldProgram);
        UserClick(fm.buNext);
        UserReplaceText(fm.cmbSOPDataDirectory, old);
        UserClick(fm.buFinish);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 1);
        EXPECT_EQ(fm.ModalResult(), mrNone);
        Quit(fm);
    });
    ui->AnswerMessage(mrOk, "Unable to move").AnswerMessage(mrYes, "quit?");
    std::string d;
    // Called with true this time; the out-parameter still stays empty after quitting.
    AskToCreateTBXDataDirectory(d, true);
    EXPECT_EQ(d, "");
    EXPECT_EQ(Snapshot(old), oldBefore);
    EXPECT_EQ(Snapshot(DefaultDir()), newBefore);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The error names the first target file that already exists and says it is not replaced.
    EXPECT_EQ(boxes[0].Text, "Unable to move Tabrix! data filesFrom: " + old + "\r  To: " + DefaultDir() + "\r\r\"" +
                                 DefaultDir() + "/RptSet.TXT\" is there already and is not replaced.");
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Entry(Program()), "<none>");
}

TEST_F(WizardTest, AFailedMoveThenCancelLeavesNoDirectoryAndTheWizardComesBack) {
    const std::string old = dir.File("bin/OldPay.TRX");
    // Two kinds of failed move into a target that did not exist. One has only an empty
    // subdirectory to move; the other has a copy cut off by a 4096-byte limit against a 10000-byte
    // file. A limit of 0 keeps the current limit.
    const struct {
        const char* What;
        std::function<void()> Make; // the old directory
        rlim_t FileSizeLimit; // 0: none
    } moves[] = {
        {"nothing to move", [&] { fs::create_directories(old + "/empty"); }, 0},
        {"a copy that fails half-way",
         [&] {
             fs::create_directories(old);
             WriteAll(old + "/RptSet.TXT", "[Old (001.001)]\r\n");
             WriteAll(old + "/Big.TXT", std::string(10000, 'b'));
         },
         4096},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.What);
        // Each case starts from a fresh old directory and an empty call log, so Boxes()[0] is this
        // case's own box.
        fs::remove_all(old);
        m.Make();
        const TDirSnapshot before = Snapshot(old);
        ui->ClearCalls();
        int shown = 0;
        Wizard([&](TfmTBXDir& fm) {
            ++shown;
            UserClick(fm.rbOldProgram);
            UserClick(fm.buNext);
            UserReplaceText(fm.cmbSOPDataDirectory, old);
            {
                // The limit and the handler are scoped to this block, so they cover only the
                // Finish click.
                auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit {};
                getrlimit(RLIMIT_FSIZE, &limit);
                const struct rlimit unlimited = limit;
                if (m.FileSizeLimit != 0) limit.rlim_cur = m.FileSizeLimit;
                setrlimit(RLIMIT_FSIZE, &limit);
                UserClick(fm.buFinish);
                setrlimit(RLIMIT_FSIZE, &unlimited);
                std::signal(SIGXFSZ, oldHandler);
            }
            // A failed move must not leave a directory it created, not even an empty one.
            EXPECT_FALSE(fs::exists(DefaultDir()));
            Quit(fm);
        });
        ui->AnswerMessage(mrOk, "Unable to move").AnswerMessage(mrYes, "quit?");
        ExpectSetupError();
        // The wizard was shown once for the failed attempt.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Boxes()[0].Text, "Unable to move Tabrix! data filesFrom: " + old + "\r  To: " + DefaultDir());
        EXPECT_FALSE(fs::exists(DefaultDir()));
        EXPECT_EQ(Snapshot(old), before);
        EXPECT_EQ(Entry(Program()), "<none>");
        // The next run has no directory either, and asks again.
        Wizard([&](TfmTBXDir& fm) {
            ++shown;
            Quit(fm);
        });
        ui->AnswerMessage(mrYes, "quit?");
        ExpectSetupError();
        EXPECT_EQ(shown, 2);
    }
}

// ---- A shared directory -------------------------------------------------------

TEST_F(WizardTest, ASharedDirectoryIsRecordedAndUsedByASecondProgram) {
    // The shared directory lies outside bin/, so it cannot be the program's default directory.
    const std::string shared = dir.File("Shared.TRX");
    Wizard([&](TfmTBXDir& fm) {
        // The shared page (2) focuses the directory combo; its driver combo is hidden and holds
        // "Paradox".
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 2);
        EXPECT_EQ(fm.HelpContext, 222);
        EXPECT_EQ(fm.ActiveControl(), fm.cmbMNPDataDirectory);
        EXPECT_FALSE(fm.cmbMNFileDriver->Visible());
        EXPECT_EQ(fm.cmbMNFileDriver->Text(), "Paradox");
        UserClick(fm.buNMDirectoryLkup);
        EXPECT_EQ(fm.cmbMNPDataDirectory->Text(), shared);
        UserClick(fm.buFinish);
    });
    // The first pick lacks .TRX and gets a try-again box; the picker then opens again and returns
    // the shared directory.
    ui->AnswerDirectory(dir.File("Shared")).AnswerMessage(mrOk, "- Try Again -").AnswerDirectory(shared);
    EXPECT_EQ(GetTBXDataDir(), shared + "/");
    // The entry stores the directory, a comma, and the driver in upper case, "Paradox" becoming
    // "PARADOX".
    EXPECT_EQ(Entry(Program()), shared + ",PARADOX");
    EXPECT_FALSE(DirectoryExists(DefaultDir()));
    const auto pickers = ui->CallsOf(TDialogKind::dkSelectDirectory);
    ASSERT_EQ(pickers.size(), 2u);
    // The shared-directory picker starts empty and may create and prompt. By contrast, the
    // old-directory picker in the rename test has no options.
    EXPECT_EQ(pickers[0].Text, "");
    EXPECT_EQ(pickers[0].DirOptions,
              (TSelectDirOpts{TSelectDirOpt::sdAllowCreate, TSelectDirOpt::sdPerformCreate, TSelectDirOpt::sdPrompt}));
    EXPECT_EQ(Boxes()[0].Text, "Remember, the subdirectory you choose (or create) must end in \".TRX\".");

    // The first program keeps a report there.
    TtrxFileMgr payroll;
    payroll.ReportSettings = &globals->RS();
    TtrxUserName user;
    TtrxReportId id = "Sales (001.002)";
    ASSERT_TRUE(payroll.SaveReportSettings(user, id, true));

    // A second program picks the same directory from the list.
    const std::string stock = dir.File("other/Stock");
    fs::create_directories(dir.File("other"));
    // A second program in another directory has no entry, so its wizard starts with New and Single
    // checked again.
    SetProgram(stock);
    Wizard([&](TfmTBXDir& fm) {
        EXPECT_TRUE(fm.rbNewProgram->Checked());
        EXPECT_TRUE(fm.rbSingleProgram->Checked());
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        // The shared page lists directories named by existing entries, here the one the first
        // program recorded.
        EXPECT_EQ(Items(fm.cmbMNPDataDirectory), std::vector<std::string>{shared});
        UserSelect(fm.cmbMNPDataDirectory, shared);
        UserClick(fm.buFinish);
    });
    EXPECT_EQ(GetTBXDataDir(), shared + "/");
    EXPECT_EQ(Entry(stock), shared + ",PARADOX");
    TtrxFileMgr stockFiles;
    // Both programs resolve the report-settings file to the same shared file.
    EXPECT_EQ(stockFiles.GetRSFileName(""), payroll.GetRSFileName(""));
    EXPECT_EQ(stockFiles.GetRSFileName(""), shared + "/RptSet.TXT");
    EXPECT_NE(ReadAll(shared + "/RptSet.TXT").find("[Sales (001.002)]"), std::string::npos);
}

TEST_F(WizardTest, ADirectoryWithACommaIsRefusedOnTheStatusPanel) {
    // Entries join directory and driver with a comma, as the shared-directory test shows, and a
    // directory holding a comma is refused before anything is made.
    const std::string comma = dir.File("Sales,2024.TRX");
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        UserReplaceText(fm.cmbMNPDataDirectory, comma);
        UserClick(fm.buFinish);
        // The refusal is shown on the yellow status panel, not in a box, and names the directory;
        // the wizard stays on page 2.
        EXPECT_NE(fm.paMsg->Caption().find("may not contain a comma"), std::string::npos);
        EXPECT_NE(fm.paMsg->Caption().find(comma), std::string::npos);
        EXPECT_EQ(fm.paMsg->Color(), clYellow);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 2);
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
    EXPECT_FALSE(fs::exists(comma));
    EXPECT_EQ(Entry(Program()), "<none>");
}

TEST_F(WizardTest, ASharedDirectoryMustEndInTRX) {
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        UserReplaceText(fm.cmbMNPDataDirectory, dir.File("Shared"));
        // "Shared" lacks the suffix and gets an OK box. "Shared.trx" passes, because the suffix
        // check ignores case, and the returned path keeps the lower case.
        UserClick(fm.buFinish);
        UserReplaceText(fm.cmbMNPDataDirectory, dir.File("Shared.trx"));
        UserClick(fm.buFinish);
    });
    ui->AnswerMessage(mrOk, "Subdirectory must end with \".TRX\"").AnswerMessage(mrYes, "Create this subdirectory?");
    EXPECT_EQ(GetTBXDataDir(), dir.File("Shared.trx/"));
    EXPECT_FALSE(fs::exists(dir.File("Shared")));
}

// ---- An outdated redirection entry --------------------------------------------

TEST_F(WizardTest, AnOutdatedEntryIsBlankedAndTheProgramsEntryWritten) {
    const std::string shared = dir.File("Shared.TRX");
    // Setup: an old entry pointing to an existing shared directory; an entry of another kind of
    // program (.exe); and the program's own entry pointing to a directory that does not exist.
    fs::create_directories(shared);
    const std::string oldName = dir.File("old/Payroll");
    Redirect(oldName, shared + ",PARADOX");
    Redirect(dir.File("x/Tool.exe"), shared + ",PARADOX"); // a program of another kind
    Redirect(Program(), dir.File("Gone.TRX") + ",PARADOX");

    Wizard([&](TfmTBXDir& fm) {
        // The program has an entry, so it is an old program with a redirection.
        EXPECT_TRUE(fm.rbOldProgram->Checked());
        EXPECT_TRUE(fm.rbMultiProgram->Checked());
        EXPECT_FALSE(fm.buFinish->Enabled());
        // With an entry present, Next leads to page 3 (help 223), where outdated entries are
        // listed.
        UserClick(fm.buNext);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 3);
        EXPECT_EQ(fm.HelpContext, 223);
        EXPECT_EQ(fm.ActiveControl(), fm.cmbOMPFileName);
        EXPECT_EQ(RequireComponent<TLabel>(fm, "lbOMPSelect")->Caption(),
                  "Select the old outdated entry used by this program");
        // Only entries of programs of the same kind are listed, each as "name --> directory"; the
        // .exe entry is left out.
        EXPECT_EQ(Items(fm.cmbOMPFileName),
                  (std::vector<std::string>{oldName + " --> " + shared, Program() + " --> " + dir.File("Gone.TRX")}));
        EXPECT_FALSE(fm.buFinish->Enabled());

        // Picking the entry whose directory is gone only warns and keeps Finish disabled.
        UserSelect(fm.cmbOMPFileName, 1);
        EXPECT_EQ(fm.lbOMPWarning->Caption(), "WARNING: The directory " + dir.File("Gone.TRX") + " does not exist");
        EXPECT_FALSE(fm.buFinish->Enabled());
        // Picking the entry whose directory exists enables Finish.
        UserSelect(fm.cmbOMPFileName, 0);
        EXPECT_EQ(fm.lbOMPWarning->Caption(), "Press FINISH to correct this entry in the Redirection file.");
        EXPECT_TRUE(fm.buFinish->Enabled());
        UserClick(fm.buFinish);
    });
    EXPECT_EQ(GetTBXDataDir(), shared + "/");
    EXPECT_EQ(Entry(oldName), "");
    // The program's entry now points to the shared directory with an empty driver after the comma;
    // the other program's entry is untouched.
    EXPECT_EQ(Entry(Program()), shared + ",");
    EXPECT_EQ(Entry(dir.File("x/Tool.exe")), shared + ",PARADOX");
    // Only the warning of GetTBXDataDir about the missing directory.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(WizardTest, AProgramWhoseBlankEntryOutlivedItsDirectoryIsOfferedToMakeItAgain) {
    // The wizard's own first run leaves the program's blank entry behind.
    Wizard([&](TfmTBXDir& fm) { UserClick(fm.buFinish); });
    ui->AnswerMessage(mrYes, "Create this subdirectory?");
    ASSERT_EQ(GetTBXDataDir(), DefaultDir() + "/");
    ASSERT_EQ(Entry(Program()), "");
    Redirect(dir.File("old/Stock"), ""); // an entry blanked when it was corrected
    // With the directory removed, only blank entries remain: the program's own and one more.
    fs::remove_all(DefaultDir());

    Wizard([&](TfmTBXDir& fm) {
        // Blank entries name no directory to share or to point to.
        EXPECT_TRUE(Items(fm.cmbMNPDataDirectory).empty());
        EXPECT_TRUE(Items(fm.cmbOMPFileName).empty());
        EXPECT_TRUE(fm.rbNewProgram->Checked());
        EXPECT_TRUE(fm.rbSingleProgram->Checked());
        EXPECT_TRUE(fm.buFinish->Enabled());
        UserClick(fm.buFinish);
    });
    ui->AnswerMessage(mrYes, "Create this subdirectory?");
    EXPECT_EQ(GetTBXDataDir(), DefaultDir() + "/");
    EXPECT_EQ(Entry(Program()), "");
}

TEST_F(WizardTest, AProgramRedirectedToAGoneDirectoryWithNothingToCorrectItByRecordsItAgain) {
    const std::string gone = dir.File("Gone.TRX");
    // Both the program's entry and the only other entry point to directories that do not exist, so
    // there is nothing to correct the entry by.
    Redirect(Program(), gone + ",PARADOX");
    Redirect(dir.File("old/Payroll"), dir.File("AlsoGone.TRX") + ",PARADOX");

    Wizard([&](TfmTBXDir& fm) {
        // The wizard checks New and Multi, and Next opens the shared page with the recorded
        // directory filled in.
        EXPECT_TRUE(fm.rbNewProgram->Checked());
        EXPECT_TRUE(fm.rbMultiProgram->Checked());
        ASSERT_TRUE(fm.buNext->Enabled());
        UserClick(fm.buNext);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 2);
        EXPECT_EQ(fm.cmbMNPDataDirectory->Text(), gone);
        EXPECT_TRUE(fm.buFinish->Enabled());
        UserClick(fm.buFinish);
    });
    // The directory is made after Yes to the create question, and the entry is written again with
    // the same value.
    ui->AnswerMessage(mrYes, "Create this subdirectory?");
    EXPECT_EQ(GetTBXDataDir(), gone + "/");
    EXPECT_EQ(Entry(Program()), gone + ",PARADOX");
}

TEST_F(WizardTest, InsideTheEnvironmentTheProjectStandsForTheProgram) {
    // PROJECT1.TRX and Other.TRX sit beside the project, and Sales.TRX does not exist.
    fs::create_directories(dir.File("src/PROJECT1.TRX"));
    fs::create_directories(dir.File("src/Other.TRX"));
    WriteAll(dir.File("src/Sales.DPR"), "project");
    TIDEServicesOverride ide([this] { return dir.File("src/Sales.DPR"); });
    // Two entries of different kinds: a .dpr project and an .EXE program.
    Redirect(dir.File("a/Old.dpr"), dir.File("A.TRX") + ",PARADOX");
    Redirect(dir.File("a/Old.EXE"), dir.File("B.TRX") + ",PARADOX");

    Wizard([&](TfmTBXDir& fm) {
        // In the environment the program is a project, and its suffix is taken in upper case
        // (.DPR).
        EXPECT_EQ(fm.PgmType, "Project");
        EXPECT_EQ(fm.Sfx, ".DPR");
        EXPECT_EQ(fm.lbProjectNameTitle->Caption(), "Currently Running Project: " + dir.File("src/Sales.DPR"));
        EXPECT_EQ(fm.lbSOPRenameTitle->Caption(), "Single-Program .DPR File Was Renamed");
        EXPECT_EQ(RequireComponent<TLabel>(fm, "lbOMPSelect")->Caption(),
                  "Select the old outdated entry used by this project");
        // The list keeps "Old.dpr" although its case differs from ".DPR", and drops the .EXE
        // entry.
        EXPECT_EQ(Items(fm.cmbOMPFileName),
                  std::vector<std::string>{dir.File("a/Old.dpr") + " --> " + dir.File("A.TRX")});
        // The rename page lists the .TRX directories beside the project, in this order, with
        // PROJECT1.TRX preselected.
        EXPECT_EQ(Items(fm.cmbSOPDataDirectory),
                  (std::vector<std::string>{dir.File("src/Other.TRX"), dir.File("src/PROJECT1.TRX")}));
        EXPECT_EQ(fm.cmbSOPDataDirectory->Text(), dir.File("src/PROJECT1.TRX"));
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
}

// ---- Leaving without Finish --------------------------------------------------

TEST_F(WizardTest, CancelAsksWhetherToQuitAndLeavesNothingBehind) {
    Wizard([&](TfmTBXDir& fm) {
        UserClick(fm.rbMultiProgram);
        UserClick(fm.buNext);
        // The first Cancel is answered No: the wizard stays on page 2 with ModalResult mrNone. The
        // second is answered Yes and the wizard quits.
        UserClick(fm.buCancel);
        EXPECT_EQ(fm.nbWizard->PageIndex(), 2);
        EXPECT_EQ(fm.ModalResult(), mrNone);
        UserClick(fm.buCancel);
    });
    ui->AnswerMessage(mrNo, "Are you sure you want to quit?").AnswerMessage(mrYes, "Are you sure you want to quit?");
    ExpectSetupError();
    EXPECT_EQ(Boxes()[0].Text,
              "If you Quit, the Tabrix! component will not function and the report cannot be "
              "printed.\rAre you sure you want to quit?");
    EXPECT_EQ(Boxes()[0].Type, TMsgDlgType::mtWarning);
    EXPECT_FALSE(DirectoryExists(DefaultDir()));
    EXPECT_EQ(Entry(Program()), "<none>");
    // Quitting writes nothing: the redirection file is not even created.
    EXPECT_FALSE(FileExists(windowsDir.File("TBXDirs.Ini")));

    // Outside a print run nobody is asked.
    TtrxReportSettings* run = ReportSettings;
    // The global ReportSettings is cleared for this part and restored after it; without it, Cancel
    // closes the wizard without asking.
    ReportSettings = nullptr;
    ui->ClearCalls();
    Wizard([&](TfmTBXDir& fm) { UserClick(fm.buCancel); });
    ExpectSetupError();
    ReportSettings = run;
    EXPECT_TRUE(Boxes().empty());
    // Closing the window is giving up as well.
    Wizard([&](TfmTBXDir& fm) { UserClose(&fm); });
    ExpectSetupError();
    EXPECT_FALSE(DirectoryExists(DefaultDir()));
}

// ---- Captions and letter case ----------------------------------------------------

TEST_F(WizardTest, PlaceholdersAreFilledOnceInTheCaseTheyAreWritten) {
    // The value takes the case pattern of how the placeholder is written. First letter upper and
    // the rest lower gives "Program"; all upper gives "/A/PAY"; "<<pGMTYPE>>" gives "pROJECT". An
    // empty value stays empty.
    const struct {
        const char* Value;
        const char* Pattern;
        const char* Expected;
    } cases[] = {
        {"program", "<<Pgmtype>>", "Program"},
        {"PROGRAM", "<<pgmtype>>", "program"},
        {"/a/Pay", "<<PGMPATH>>", "/A/PAY"},
        {"Project", "<<pGMTYPE>>", "pROJECT"},
        {"x", "<<PGMPATH>>", "X"},
        {"", "<<Pgmtype>>", ""},
        {"\xC4nd", "<<Pgmtype>>", "\xC4nd"},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchCase(c.Value, c.Pattern), c.Expected) << c.Pattern;
    // Only the letters A to Z are lowered; bytes outside them are kept as they are.
    EXPECT_EQ(LoCase("A-Z \xC4\xD6 az"), "a-z \xC4\xD6 az");

    // A program whose own path holds a placeholder: its text stays as it is.
    const std::string odd = dir.File("bin/<<pgmpath>> and <<PgmType>>");
    SetProgram(odd);
    Wizard([&](TfmTBXDir& fm) {
        EXPECT_EQ(fm.lbProjectNameTitle->Caption(), "Currently Running Program: " + odd);
        EXPECT_EQ(RequireComponent<TLabel>(fm, "lbMNPPressFinish")->Caption(),
                  "Press FINISH to have " + odd + " point to this subdirectory for its .TRX files");
        // A value that brings the placeholder back is not filled again.
        std::string expected = fm.lbProjectNameTitle->Caption();
        expected.replace(expected.find("<<pgmpath>>"), 11, "<<pgmpath>>!");
        fm.FixCaptions("<<PGMPATH>>", "<<pgmpath>>!");
        EXPECT_EQ(fm.lbProjectNameTitle->Caption(), expected);
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
}

// Opens the wizard for Program (inside the development environment when
// InEnvironment) and runs Check on it.
void WizardTest::OpenFor(const std::string& Program, bool InEnvironment, std::function<void(TfmTBXDir&)> Check) {
    // The parent directory is made first so SetProgram can write the file. The optional override
    // lives until this method returns, so it still covers GetTBXDataDir inside ExpectSetupError.
    fs::create_directories(ExtractFileDir(Program));
    SetProgram(Program);
    std::optional<TIDEServicesOverride> ide;
    if (InEnvironment) ide.emplace([Program] { return Program; });
    Wizard([&](TfmTBXDir& fm) {
        Check(fm);
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
}

TEST_F(WizardTest, TheProgramsPathIsShownAsItIs) {
    // The path is shown exactly as given ("PayRoll", with its case), after a heading that depends
    // on whether it runs as a program or a project.
    const struct {
        const char* Program;
        bool InEnvironment;
        const char* Heading; // after "Currently Running "
    } programs[] = {
        {"bin/PayRoll", false, "Program: "},
        {"bin/PayRoll.bin", false, "Program: "},
        {"src/PayRoll.dpr", true, "Project: "},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.Program);
        const std::string program = dir.File(p.Program);
        OpenFor(program, p.InEnvironment, [&](TfmTBXDir& fm) {
            EXPECT_EQ(fm.lbProjectNameTitle->Caption(), std::string("Currently Running ") + p.Heading + program);
            EXPECT_EQ(RequireComponent<TLabel>(fm, "lbMNPPressFinish")->Caption(),
                      "Press FINISH to have " + program + " point to this subdirectory for its .TRX files");
        });
    }
}

TEST_F(WizardTest, TheTextsOfAProgramWithoutAnExtensionReadWithoutAGap) {
    // With an extension, the explanation keeps two spaces before each ".TRX".
    const std::string explain =
        "This window will rename the Old program's  .TRX subdirectory to the New program's  "
        ".TRX subdirectory.";
    const struct {
        const char* Program;
        bool InEnvironment;
        const char* Title;
        std::string Explain;
    } programs[] = {
        {"bin/PayRoll", false, "Single-Program File Was Renamed",
         "This window will rename the Old program's .TRX subdirectory to the New program's .TRX subdirectory."},
        {"bin/PayRoll.bin", false, "Single-Program .BIN File Was Renamed", explain},
        {"src/PayRoll.dpr", true, "Single-Program .DPR File Was Renamed", explain},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.Program);
        OpenFor(dir.File(p.Program), p.InEnvironment, [&](TfmTBXDir& fm) {
            EXPECT_EQ(fm.lbSOPRenameTitle->Caption(), p.Title);
            EXPECT_EQ(RequireComponent<TLabel>(fm, "lbSOPExplain")->Caption(), p.Explain);
        });
    }
}

TEST_F(WizardTest, TheSharedBrowseButtonServesOnlyItself) {
    Wizard([&](TfmTBXDir& fm) {
        try {
            // The shared browse handler is called directly with the rename page's browse button as
            // the sender. It throws an Exception naming the handler and the sender's class.
            fm.buNMDirectoryLkupClick(fm.buSOPLkup);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "[fmTBXDir] buNMDirectoryLkup.OnClick called by unknown object:TButton");
        }
        Quit(fm);
    });
    ui->AnswerMessage(mrYes, "quit?");
    ExpectSetupError();
}

} // namespace
} // namespace trx::test
