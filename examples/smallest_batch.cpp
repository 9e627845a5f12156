// The smallest batch program: a form holding a string grid and the report
// component, which picks the grid by itself, and one Print. The handler
// AfterOptionsLoaded settles the report's settings once they are loaded:
// to the text file "stock.txt" at once, with no "Report Options" window, no
// preview and no progress window. The settings file "RptSet.TXT" is kept
// in the current directory, the program's data directory.
#include <cstdio>
#include <filesystem>

#include "engine/report_settings.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/grids/string_grid.h"
#include "ui/tabrix.h"

int main() {
    using namespace trx;
    auto* form = NewForm<TForm>(Application());
    form->SetName("fmStock");
    auto* grid = new TStringGrid(form);
    grid->SetName("sgStock");
    const char* const cells[][3] = {{"Item", "Kind", "Count"},
                                    {"Claw hammer", "Tools", "12"},
                                    {"Work gloves", "Clothing", "40"},
                                    {"Tape measure", "Tools", "7"}};
    grid->SetColCount(3);
    grid->SetRowCount(4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) grid->SetCells(col, row, cells[row][col]);

    auto* report = new TTrxTabrix(form);
    report->SetName("TrxStock");
    report->FileMgr->DataDir = std::filesystem::current_path().string();
    // As a form's streaming sets it: no settings-file operation yet.
    report->BeginLoading();
    report->SetReportId("Stock (001.001)");
    report->Loaded();
    report->AfterOptionsLoaded = [](TObject*, TtrxReportSettings& Settings) {
        Settings.DisplayReportOptionsWin = false;
        Settings.PreviewFirst = false;
        Settings.DisplayProgressWindow = false;
        Settings.PauseAfterPrinting = false;
        Settings.OutputDest = TOutputDest::odTextFile;
        Settings.OutputFileName = (std::filesystem::current_path() / "stock.txt").string();
        Settings.IfOutputFileExists = TIfOutputFileExists::oeOverWriteFile;
    };

    const int result = report->Print(); // 1: completed
    std::printf("%s, %d page(s)\n", result == 1 ? "printed" : "not printed", report->PagesPrinted);
    ResetApplication();
    return result == 1 ? 0 : 1;
}
