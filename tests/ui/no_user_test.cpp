// Print in a program without a user (no input source, no dialog service: a
// console program): every window the settings would bring up ends the run
// before anything is printed, with the setup error that names the setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/trx_errors.h"
#include "framework/core/file_utils.h"
#include "framework/forms/application.h"
#include "framework/forms/dialogs.h"
#include "tabrix_fixture.h"

namespace trx::test {
namespace {

// The destructor puts the user back, so the next test has its input source and dialog service even
// when an assertion ended this one early.
class NoUserTest : public TabrixTest {
protected:
    NoUserTest() { Store({}); }
    ~NoUserTest() override { WithUser(); }

    // Clearing both the input source and the dialog service is what makes the program one without
    // a user.
    void WithoutUser() {
        TApplication::SetInputSource(nullptr);
        SetDialogService(nullptr);
    }
    // Both come back as the fixture's ui, whose Calls() the tests read afterwards.
    void WithUser() {
        TApplication::SetInputSource(ui.get());
        SetDialogService(ui.get());
    }
    void Change(std::function<void(TtrxReportSettings&)> Handler) {
        // The handler runs on the settings tbx has loaded for Print, so a case changes only what
        // Print uses; the sender is dropped.
        tbx->AfterOptionsLoaded = [Handler = std::move(Handler)](TObject*, TtrxReportSettings& Rs) { Handler(Rs); };
    }
    // The message of the setup error Print raises, or what went otherwise.
    std::string PrintError() {
        // The setup error is caught before std::exception so its bare Message comes back; a Print
        // that returns instead gives text such as "no error, result 3".
        try {
            const int result = tbx->Print();
            return "no error, result " + std::to_string(result);
        } catch (const ETrxSUError& e) {
            return e.Message;
        } catch (const std::exception& e) {
            return std::string("another error: ") + e.what();
        }
    }
};

TEST_F(NoUserTest, EachWindowTheSettingsBringUpEndsPrintNamingItsSetting) {
    // What names the case in the trace, Set changes the loaded settings given the output file's
    // name, and Named is a part the error message must hold.
    struct TCase {
        const char* What;
        std::function<void(TtrxReportSettings&, const std::string& Out)> Set;
        const char* Named;
    };
    const TCase cases[] = {
        {"options window", [](TtrxReportSettings& Rs, const std::string&) { Rs.DisplayReportOptionsWin = true; },
         "\"Display Report Options Window at runtime\" is on"},
        {"failed check",
         [](TtrxReportSettings& Rs, const std::string& Out) { Rs.OutputFileName = Out + ".d/missing/report.txt"; },
         "fails its check (Directory does not exist for output file."},
        {"preview", [](TtrxReportSettings& Rs, const std::string&) { Rs.PreviewFirst = true; },
         "\"Preview First\" is on"},
        {"result window", [](TtrxReportSettings& Rs, const std::string&) { Rs.PauseAfterPrinting = true; },
         "\"Pause after printing\" is on"},
        {"overwrite question",
         [](TtrxReportSettings& Rs, const std::string& Out) {
             // The file must exist for the question to arise; after the run it must still read
             // "kept".
             WriteAll(Out, "kept");
             Rs.IfOutputFileExists = TIfOutputFileExists::oeAskUser;
         },
         "would wait for an answer because \"If output file exists\" is \"Ask User\""},
        {"report password", [](TtrxReportSettings& Rs, const std::string&) { Rs.RptPW = "secret"; },
         "asks for a password (\"Enter Report Password:\")"},
        {"file of a printer that writes files",
         [this](TtrxReportSettings& Rs, const std::string&) {
             // A printer chosen by name, the first of the virtual driver's, which is told below to
             // ask for a file.
             Rs.OutputDest = TOutputDest::odPrinter;
             Rs.DefaultPrinter = false;
             Rs.PrinterName = printer.Driver().Specs()[0].Name;
         },
         "would wait for an answer because the program chose no file for it"},
    };
    // Set once before the loop: only the last case prints to this printer.
    printer.Driver().Specs()[0].AsksForFile = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Deleted first so the overwrite case's file does not carry into the next case, and the
        // output file check judges this case alone.
        DeleteFile(OutName());
        const std::string out = OutName();
        // c is taken by reference, the cases array living through the whole loop; out is copied
        // into the handler.
        Change([&c, out](TtrxReportSettings& Rs) { c.Set(Rs, out); });
        WithoutUser();
        const std::string error = PrintError();
        WithUser();
        // rfind from position 0 tests that the message starts with the prefix.
        EXPECT_EQ(error.rfind("Tabrix! Setup Error: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.Named), std::string::npos) << error;
        EXPECT_NE(error.find("This program has no user"), std::string::npos) << error;
        // Nothing was printed, and the run is over.
        EXPECT_TRUE(!FileExists(OutName()) || ReadAll(OutName()) == "kept");
        EXPECT_EQ(fmTBXMain, nullptr);
        EXPECT_EQ(tbx->PagesPrinted, 0);
        EXPECT_TRUE(ui->Calls().empty());
    }
    // The failed-check case's directory was never created by any of the prints.
    EXPECT_FALSE(DirectoryExists(OutName() + ".d"));
}

TEST_F(NoUserTest, ASetupErrorReachesTheProgramInsteadOfAMessageBox) {
    Change([](TtrxReportSettings& Rs) { Rs.OutputQuality = 2; }); // a graphic quality: no style to load
    WithoutUser();
    // With no user the setup error comes back to the caller as an exception rather than a message
    // box.
    EXPECT_EQ(PrintError(), "Tabrix! Setup Error: Cannot Load Tabrix! Styles");
    WithUser();
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(NoUserTest, APrintThatFailsReturnsAbortedWithoutAMessageBox) {
    // The output file's name is taken by a directory: the file cannot be made.
    const std::string taken = dir.File("taken.txt");
    ForceDirectories(taken);
    Change([taken](TtrxReportSettings& Rs) { Rs.OutputFileName = taken; });
    WithoutUser();
    // Print returns 3 here rather than raising an error.
    EXPECT_EQ(PrintError(), "no error, result 3");
    WithUser();
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(NoUserTest, APrintThatEndsByAnErrorCountsNoPagesOfThePrintBefore) {
    WithoutUser();
    // The first print, with the settings as loaded, succeeds and counts its pages.
    ASSERT_EQ(tbx->Print(), 1);
    EXPECT_GT(tbx->PagesPrinted, 0);
    Change([](TtrxReportSettings& Rs) { Rs.PreviewFirst = true; });
    EXPECT_NE(PrintError().find("\"Preview First\" is on"), std::string::npos);
    // The count is zeroed by the failed print, though it never got to printing.
    EXPECT_EQ(tbx->PagesPrinted, 0);
}

} // namespace
} // namespace trx::test
