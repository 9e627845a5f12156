// The example as a desktop program: a window with the bundled sample's
// stock list in a database grid, a summary by kind of product in a string
// grid on a second tab, and a Print button that hands the grid on the
// shown tab to the report component: its "Report Options" dialog opens, as
// for every user.
//
//     tabrix_stock_window <sample database> [data directory]
//
// The reports keep their settings in the data directory, which the program
// makes when it is missing. Without one the program uses its own: its path with the extension ".TRX", or the
// directory its entry in the redirection file "TBXDirs.Ini" names. When
// that directory is missing, the first Print opens the data-directory
// wizard, which makes it (or moves or shares another program's).
//
// The program needs a display (DISPLAY or WAYLAND_DISPLAY, or Qt's
// offscreen platform through QT_QPA_PLATFORM).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "framework/forms/application.h"
#include "framework/qt/qt_windows.h"
#include "stock_form.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    using namespace trx;
    const char* const usage = "usage: %s <sample database> [data directory]\n";
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    // An empty argument names no file: said as such, not taken for the
    // current directory.
    const char* const argNames[] = {"", "sample database", "data directory"};
    for (int i = 1; i < argc; ++i)
        if (!*argv[i]) {
            std::fprintf(stderr, "%s: the %s is empty\n", argv[0], argNames[i]);
            std::fprintf(stderr, usage, argv[0]);
            return 2;
        }
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     argv[0]);
        return 1;
    }
    int status = 0;
    try {
        std::string dataDir;
        if (argc == 3) {
            dataDir = std::filesystem::absolute(argv[2]).string();
            std::filesystem::create_directories(dataDir);
        }
        UseQtWindows();
        auto* form = NewForm<stock_example::TfmStock>(Application(), argv[1], dataDir);
        Application()->Run(form);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    ResetApplication();
    StopQtWindows();
    return status;
}
