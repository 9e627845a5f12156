// The shared library as an application links it, through its installed
// headers alone: loading it installs the component's own set-up, so a
// program whose data directory is missing meets the wizard at its first
// report. Linked to nothing but the library (a static helper library would
// bring a second copy of the framework's globals); the scripted user answers
// through the framework's dialog service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/trx_errors.h"
#include "framework/core/windows_directory.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/string_grid.h"
#include "support/forms/scripted_ui.h"
#include "ui/tabrix.h"

namespace trx::test {
namespace {

TEST(LibrarySetup, AProgramWhoseDataDirectoryIsMissingMeetsTheWizard) {
    const char* base = std::getenv("TMPDIR");
    std::string root = std::string(base && *base ? base : "/tmp") + "/trx-library-XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    // The redirection file the lookup reads lies in the program's own
    // Windows directory, not in the user's.
    unsetenv("TRX_WINDOWS_DIR");
    SetWindowsDirectory(root);
    ASSERT_EQ(WindowsDirectory(), root);
    // This program's data directory beside it does not exist.
    const std::filesystem::path dataDir = std::filesystem::read_symlink("/proc/self/exe").string() + ".TRX";
    std::filesystem::remove_all(dataDir);

    TScriptedUi ui;
    ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "scripted user: " << m; };
    bool shown = false;
    ui.OnModal("fmTBXDir", [&](TCustomForm& f) {
        shown = true;
        RequireComponent<TButton>(f, "buCancel")->Click();
    });
    // Cancel inside a report asks first.
    ui.AnswerMessage(mrYes, "Are you sure you want to quit?");

    auto* form = NewForm<TForm>(Application());
    form->SetName("fmStock");
    auto* grid = new TStringGrid(form);
    grid->SetName("sgStock");
    auto* tabrix = new TTrxTabrix(form);
    tabrix->SetName("TrxTabrix1");
    tabrix->BeginLoading();
    tabrix->SetReportId("Stock (001.001)");
    tabrix->Loaded();
    int result = -1;
    try {
        result = tabrix->Print();
    } catch (const ETrxSUError&) {
        result = -2;
    }
    EXPECT_TRUE(shown);
    EXPECT_NE(result, 1);
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    ResetApplication();

    SetWindowsDirectory("");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace trx::test
