// The smallest desktop program: a window with a string grid and a Print
// button that hands the grid to the report component, whose "Report
// Options" dialog takes it from there. The report keeps its settings in
// the program's data directory: the program's path with the extension
// ".TRX" (or where the redirection file "TBXDirs.Ini" sends it). When that
// directory is missing, the first Print opens the data-directory wizard.
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/string_grid.h"
#include "framework/qt/qt_windows.h"
#include "ui/tabrix.h"

int main() {
    using namespace trx;
    UseQtWindows();
    auto* form = NewForm<TForm>(Application());
    form->SetName("fmStock");
    form->SetCaption("Stock");
    form->SetPosition(TPosition::poScreenCenter);
    form->SetClientWidth(400);
    form->SetClientHeight(220);
    auto* grid = new TStringGrid(form);
    grid->SetName("sgStock");
    grid->SetParent(form);
    grid->SetBounds(8, 8, 384, 164);
    const char* const cells[][3] = {{"Item", "Kind", "Count"},
                                    {"Claw hammer", "Tools", "12"},
                                    {"Work gloves", "Clothing", "40"},
                                    {"Tape measure", "Tools", "7"}};
    grid->SetColCount(3);
    grid->SetRowCount(4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) grid->SetCells(col, row, cells[row][col]);

    auto* report = new TTrxTabrix(form); // picks the grid
    report->SetName("TrxStock");
    report->BeginLoading();
    report->SetReportId("Stock (001.001)");
    report->Loaded();

    auto* print = new TButton(form);
    print->SetName("buPrint");
    print->SetParent(form);
    print->SetBounds(8, 184, 75, 25);
    print->SetCaption("&Print...");
    print->OnClick = [report](TObject*) { report->Print(); };

    Application()->Run(form);
    ResetApplication();
    StopQtWindows();
    return 0;
}
