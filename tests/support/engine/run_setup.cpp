/*
 * Drives the engine's globals through the steps the options dialog takes before printing.
 * SetReportDefaults resets one settings record, StartRun repeats the dialog's first show,
 * PrepareToPrint repeats its Print button, and PrintRun adds the print itself. PS and RS
 * dereference the PrintSettings and ReportSettings globals, so the run's globals must exist before
 * any of these is called.
 */
#include "support/engine/run_setup.h"

#include <string>

#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_setting_table.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_printer_setup.h"

namespace trx::test {

namespace {


TPrintSettings& PS() { return *PrintSettings; }
TtrxReportSettings& RS() { return *ReportSettings; }

} // namespace

void SetReportDefaults(TtrxReportSettings& RS) {
    AssignFieldDefaults(RS);
    RS.GridLineDrawChrs = TtrxReportSettings::DefaultGridLineDrawChrs();
    RS.TreeLineDrawChrs = TtrxReportSettings::DefaultTreeLineDrawChrs();
}

void StartRun(TComponent* ObjectToPrint) {
    TObjInfo& oi = *ObjInfo;
    oi.ObjectToPrint = ObjectToPrint;
    oi.DefineObj();
    oi.CalcRows();
    std::string style = RS().StyleName;
    // The name is written back only when LoadStyle reports success, so a failed load leaves the
    // setting as it was.
    if (RptStyles->LoadStyle(style)) RS().StyleName = style;
    DeriveRunOptions();
    SetupRunPrinter();
    oi.CalcColWids(nullptr);
    // The printer is set up a second time once the columns are measured, because its set-up
    // includes the table width.
    SetupRunPrinter();
}

void PrepareToPrint() {
    TPrintSettings& ps = PS();
    TtrxReportSettings& rs = RS();
    ps.Oper = TOper::opPrinting;
    DeriveRunOptions();
    SetupRunPrinter();
    // An export or a window snapshot keeps the column widths it has and sets no page range.
    if (!ps.IsSnapShot() && !ps.ToExportFile()) {
        ObjInfo->ResizeColWids(nullptr);
        SetupRunPrinter();
        ps.SetPageRange(rs.PrintWhat, false, rs.PageRangeFrom, rs.PageRangeTo);
    }
}

int PrintRun(bool PauseAfterPrinting, TForm* Form) {
    PrepareToPrint();
    PS().LastModalResult = PS().PrintReport(PauseAfterPrinting, Form);
    return PS().LastModalResult;
}

} // namespace trx::test
