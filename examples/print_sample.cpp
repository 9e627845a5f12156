// The example application: an application form holding the products table
// of the bundled sample database and a report component that picks it. The
// component's Print prints the table three times: to a text file with IBM
// line-drawing characters, line numbers and borders, to a delimited export
// file, and to the "PDF File" printer; then the program says where each
// output went.
//
//     tabrix_example <sample database> <output directory> [printer]
//
// The settings file is the one of the output directory, the component's
// data directory. Each output's settings are stored there with the options
// window and the preview switched off, so Print prints at once. The files
// that programs share ("Tabrix.Ini", "TBXDirs.Ini") go to the output
// directory too: the program sets it as its Windows directory.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_scope.h"
#include "framework/core/windows_directory.h"
#include "framework/data/table.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/printing/printer.h"
#include "framework/qt/qt_printer_driver.h"
#include "storage/file_mgr.h"
#include "ui/tabrix.h"

namespace {

using namespace trx;
using U = TUnitsOfMeasure;
using S = TStyleOptNdx;

// The report's identifier, with the suffix that makes it unique in the
// settings file.
const TtrxReportId ReportId("Stock list (001.001)");

// Stores the report's section in the settings file of DataDir: the defaults
// of a new report changed by Change. A section left by an earlier run goes
// first, so every store starts from the defaults. False when the settings
// file's lock was not obtained.
bool StoreSettings(const std::string& DataDir, const std::function<void(TtrxReportSettings&, TRptStyles&)>& Change) {
    TRunScope run;
    TtrxFileMgr files;
    files.DataDir = DataDir;
    files.ReportSettings = &run.RS();
    TtrxUserName user("");
    TtrxReportId id = ReportId;
    if (!files.DeleteReportSettings(user, id) || !files.LoadReportSettings(user, id)) return false;
    Change(run.RS(), run.Styles());
    return files.SaveReportSettings(user, id, true);
}

// The result of TTrxTabrix::Print in words.
const char* Outcome(int Result) {
    switch (Result) {
    case 0: return "not printed";
    case 1: return "completed";
    case 2: return "cancelled";
    default: return "aborted";
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* const usage = "usage: %s <sample database> <output directory> [printer]\n";
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    // An empty argument names no file: said as such, not taken for the
    // current directory.
    const char* const argNames[] = {"", "sample database", "output directory", "printer"};
    for (int i = 1; i < argc; ++i)
        if (!*argv[i]) {
            std::fprintf(stderr, "%s: the %s is empty\n", argv[0], argNames[i]);
            std::fprintf(stderr, usage, argv[0]);
            return 2;
        }
    const std::filesystem::path database = argv[1];
    const std::filesystem::path outDir = std::filesystem::absolute(argv[2]);
    int status = 0;
    try {
        std::filesystem::create_directories(outDir);
        const std::string dataDir = outDir.string();
        SetWindowsDirectory(dataDir);

        // The application's form: the products table and the component,
        // which picks the table by itself.
        auto* form = NewForm<TForm>(Application());
        form->SetName("fmStock");
        auto* table = new TTable(form);
        table->SetName("tblProducts");
        table->SetDatabaseName(database.string());
        table->SetTableName("products");
        table->Open();
        auto* tabrix = new TTrxTabrix(form);
        tabrix->SetName("TrxTabrix1");
        tabrix->FileMgr->DataDir = dataDir;
        tabrix->DialogTitle = "Stock list";

        // As a form's streaming sets it: no settings-file operation.
        tabrix->BeginLoading();
        tabrix->SetReportId(ReportId.str());
        tabrix->Loaded();

        // Stores an output's settings: what every output shares, then Change.
        auto store = [&](const std::function<void(TtrxReportSettings&)>& Change) {
            const bool stored = StoreSettings(dataDir, [&](TtrxReportSettings& Rs, TRptStyles& Styles) {
                // Print prints at once: no options window, no preview, no pause.
                Rs.DisplayReportOptionsWin = false;
                Rs.PreviewFirst = false;
                Rs.PauseAfterPrinting = false;
                Rs.ReportDesc = "Stock list of the sample shop";
                Rs.Memo(TRptMemoNdx::rmRptTi).SetText("Stock list");
                Rs.OutputQuality = static_cast<uint8_t>(TOutputQuality::oqIBMLineDraw);
                Rs.TxtCharsPageWid = 100;
                Rs.MaxStringColWid[U::umTxt] = 26;
                Rs.MaxMemoColWid[U::umTxt] = 30;
                Rs.DisplayProgressWindow = false;
                Rs.IfOutputFileExists = TIfOutputFileExists::oeOverWriteFile;
                Styles.StyleOpts[S::soLineNumbers].Value = true;
                Styles.StyleOpts[S::soBorders].Value = true;
                Change(Rs);
            });
            if (!stored) throw std::runtime_error("The settings file is locked: the report's settings are not stored.");
        };
        std::string printerName; // of the print to a printer
        auto print = [&](const char* What, TOutputDest Dest, const std::string& File,
                         const std::function<void(TtrxReportSettings&)>& Change) {
            store([&](TtrxReportSettings& Rs) {
                Rs.OutputDest = Dest;
                Rs.OutputFileName = File;
                Change(Rs);
            });
            const int result = tabrix->Print();
            std::string where = File;
            if (Dest == TOutputDest::odPrinter) {
                auto* qt = dynamic_cast<TQtPrinterDriver*>(&Printer()->Driver());
                where = qt && printerName == PdfPrinterName ? qt->LastPdfFile() : "the printer \"" + printerName + "\"";
            }
            const std::string pages =
                Dest == TOutputDest::odExportFile ? "" : " (" + std::to_string(tabrix->PagesPrinted) + " pages)";
            std::printf("%-12s %s%s: %s\n", What, Outcome(result), pages.c_str(), where.c_str());
            if (result != 1) status = 1;
        };

        print("Text file", TOutputDest::odTextFile, (outDir / "stock-list.txt").string(), [](TtrxReportSettings&) {});
        print("Export file", TOutputDest::odExportFile, (outDir / "stock-list.csv").string(),
              [](TtrxReportSettings& Rs) {
                  Rs.ExportFieldDelim = "44"; // character codes: a comma and a double quote
                  Rs.ExportQuote = "34";
              });

        // The PDF printer writes the file its driver is given; without a
        // driver of real printers the printer of the process is used as it is.
        auto toPrinter = [&](const std::string& Name) {
            printerName = Name;
            return [Name](TtrxReportSettings& Rs) {
                Rs.DefaultPrinter = false;
                Rs.PrinterName = Name;
            };
        };
        SetPdfFile((outDir / "stock-list.pdf").string());
        print("PDF printer", TOutputDest::odPrinter, "", toPrinter(PdfPrinterName));

        // A printer named on the command line (a CUPS printer) gets the report too.
        if (argc == 4) {
            if (Printer()->Printers().IndexOf(argv[3]) < 0) {
                std::fprintf(stderr, "no printer named \"%s\"\n", argv[3]);
                status = 1;
            } else {
                print("Printer", TOutputDest::odPrinter, "", toPrinter(argv[3]));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    ResetApplication();
    return status;
}
