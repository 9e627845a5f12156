// Programs as applications write them, linked to the shared library and run
// as processes of their own (tests/library): a console program that prints
// a stored report without windows and without a user, and a Qt program with
// a main window of its own. The time limit of each run only guards against
// a program that hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/file_utils.h"
#include "loopback_listener.h"
#include "private_cups.h"
#include "support/temp_dir.h"

namespace trx::test {
namespace {

#if defined(TRX_BATCH_PROGRAM) && defined(TRX_QT_PROGRAM)

struct TProgramRun {
    int Status = -1; // 124: ended by the guard
    std::string Out;
    std::string Err;
};

std::string Quoted(const std::string& Text) {
    std::string q = "'";
    for (char c : Text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs Program with Args in Work, in the environment of a console session:
// no display, no Qt platform chosen, no XDG_RUNTIME_DIR; Env adds to it.
TProgramRun RunProgram(const std::string& Work, const std::string& Program, const std::vector<std::string>& Args,
                       const std::string& Env = "") {
    std::string cmd =
        "cd " + Quoted(Work) +
        " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TRX_WINDOWS_DIR=" + Quoted(Work) +
        " " + Env + " timeout 120 " + Quoted(Program);
    for (const std::string& a : Args) cmd += " " + Quoted(a);
    cmd += " > " + Quoted(Work + "/said.txt") + " 2> " + Quoted(Work + "/stderr.txt");
    const int raw = std::system(cmd.c_str());
    TProgramRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadAll(Work + "/said.txt");
    run.Err = ReadAll(Work + "/stderr.txt");
    return run;
}

TProgramRun RunBatch(const TempDir& Dir, const std::vector<std::string>& Args) {
    std::vector<std::string> args = Args;
    args.insert(args.begin() + 3, Dir.File("work"));
    return RunProgram(Dir.Path(), TRX_BATCH_PROGRAM, args);
}

int FormFeeds(const std::string& Text) { return static_cast<int>(std::count(Text.begin(), Text.end(), '\f')); }

TEST(ConsoleProgram, PagesPrintedCountsTheTextFilesPagesWithAndWithoutAnOwner) {
    for (const char* owner : {"form", "none"}) {
        SCOPED_TRACE(owner);
        TempDir dir;
        const TProgramRun run = RunBatch(dir, {"none", owner, "text"});
        ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
        const int pages = FormFeeds(ReadAll(dir.File("work/numbers.txt")));
        ASSERT_GT(pages, 10);
        EXPECT_EQ(run.Out, "result 1 pages " + std::to_string(pages) + "\n");
    }
}

// The windows the stored settings would bring up wait for nobody: Print
// ends at once with a setup error that names the setting.
TEST(ConsoleProgram, AWindowThatWouldWaitForAUserEndsPrintNamingItsSetting) {
    struct TCase {
        const char* Output;
        const char* Named;
    } cases[] = {
        {"missing-folder", "Directory does not exist for output file"},
        {"preview", "\"Preview First\" is on"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Output);
        TempDir dir;
        const TProgramRun run = RunBatch(dir, {"none", "none", c.Output});
        EXPECT_EQ(run.Status, 3) << run.Out << run.Err; // 124: it waited
        EXPECT_EQ(run.Out.rfind("raised Tabrix! Setup Error: ", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find(c.Named), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("no user"), std::string::npos) << run.Out;
        EXPECT_FALSE(DirectoryExists(dir.File("work/missing")));
        EXPECT_FALSE(FileExists(dir.File("work/numbers.txt")));
    }
}

// A console program needs no graphical Qt application for the outputs that
// draw nothing, and Qt says nothing on its standard error.
TEST(ConsoleProgram, PrintsTextFilesExportsAndRawTextWithAQCoreApplicationOrNone) {
    PrivateCups& cups = PrivateCups::Get();
    for (const char* application : {"none", "core"}) {
        SCOPED_TRACE(application);
        {
            TempDir dir;
            const TProgramRun run = RunBatch(dir, {application, "none", "text"});
            EXPECT_EQ(run.Status, 0) << run.Out;
            EXPECT_EQ(run.Out.rfind("result 1 pages ", 0), 0u) << run.Out;
            EXPECT_EQ(run.Err, "");
            EXPECT_NE(ReadAll(dir.File("work/numbers.txt")).find("Number 600"), std::string::npos);
        }
        {
            TempDir dir;
            const TProgramRun run = RunBatch(dir, {application, "none", "export"});
            EXPECT_EQ(run.Status, 0) << run.Out;
            EXPECT_EQ(run.Out, "result 1 pages 0\n");
            EXPECT_EQ(run.Err, "");
            EXPECT_NE(ReadAll(dir.File("work/numbers.csv")).find("600\t600\t\"Number 600\"\r\n"), std::string::npos);
        }
        {
            TempDir dir;
            LoopbackListener printer;
            cups.AddRawQueue("console_raw", printer.Port());
            const TProgramRun run = RunBatch(dir, {application, "none", "raw", "console_raw"});
            EXPECT_EQ(run.Status, 0) << run.Out;
            EXPECT_EQ(run.Out.rfind("result 1 pages ", 0), 0u) << run.Out;
            EXPECT_EQ(run.Err, "");
            if (run.Status == 0) {
                EXPECT_NE(printer.Receive().find("Number 600"), std::string::npos);
            }
            cups.RemoveQueue("console_raw");
        }
    }
}

// The printer canvas draws through Qt's fonts: a program that made only a
// QCoreApplication is told so, before anything is printed.
TEST(ConsoleProgram, TheCanvasOfAProgramWithAQCoreApplicationSaysItNeedsAGraphicalOne) {
    TempDir dir;
    const TProgramRun run = RunBatch(dir, {"core", "none", "pdf"});
    EXPECT_EQ(run.Status, 3) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("needs a graphical Qt application object"), std::string::npos) << run.Out;
}

TEST(QtProgram, ExecReturnsWhenTheProgramsWindowCloses) {
    TempDir dir;
    mkdir(dir.File("runtime").c_str(), 0700);
    const TProgramRun run = RunProgram(dir.Path(), TRX_QT_PROGRAM, {},
                                       "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + Quoted(dir.File("runtime")));
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err; // 124: exec() did not return
    EXPECT_EQ(run.Out, "exec returned 0, form shown 1, window closed by the program 1\n");
}

#endif

} // namespace
} // namespace trx::test
