// A console program as an application writes one: no windows, a query of
// an SQLite database, a component with or without a form as its owner, and
// settings stored beforehand so that Print prints at once.
//
//     tabrix_batch <application> <owner> <output> <work directory> [printer]
//
// application: "none" (the program makes no Qt application object) or
// "core" (it makes a QCoreApplication first) or "gui" (a QGuiApplication);
// the last two only in builds with Qt.
// owner: "form" or "none". output: "text" (a text file), "export" (an
// export file), "raw" (raw printer text to the printer named last),
// "missing-folder" (a text file in a folder that does not exist),
// "preview" (a text file, with the preview asked for first), "pdf" (the
// PDF printer, which draws on the printer canvas).
//
// Says "result <Print's result> pages <PagesPrinted>", or "raised <message>"
// when Print raised one of the library's exceptions (exit status 3), or
// "foreign <message>" for any other exception (exit status 4).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#ifdef TRX_BATCH_WITH_QT
#include <QCoreApplication>
#include <QGuiApplication>
#endif

#include "framework/core/exceptions.h"
#include "framework/data/query.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "stored_report.h"
#include "ui/tabrix.h"

namespace {

using namespace trx;

const TtrxReportId ReportId("Numbers (001.001)");

// The report's settings for Output: printed at once, without a window.
void ChooseOutput(TtrxReportSettings& rs, TRptStyles& Styles, const std::string& Output, const std::string& Work,
                  const std::string& Printer) {
    rs.DisplayReportOptionsWin = false;
    rs.PreviewFirst = Output == "preview";
    rs.PauseAfterPrinting = false;
    rs.DisplayProgressWindow = false;
    rs.IfOutputFileExists = TIfOutputFileExists::oeOverWriteFile;
    rs.OutputDest = TOutputDest::odTextFile;
    rs.OutputFileName = Work + "/numbers.txt";
    if (Output == "export") {
        rs.OutputDest = TOutputDest::odExportFile;
        rs.OutputFileName = Work + "/numbers.csv";
    } else if (Output == "missing-folder") {
        rs.OutputFileName = Work + "/missing/numbers.txt";
    } else if (Output == "pdf") {
        rs.OutputDest = TOutputDest::odPrinter;
        rs.DefaultPrinter = false;
        rs.PrinterName = "PDF File";
    } else if (Output == "raw") {
        rs.OutputDest = TOutputDest::odPrinter;
        rs.DefaultPrinter = false;
        rs.PrinterName = Printer;
        rs.AllowFastPrinterText = true;
        rs.FastPrinterText = true;
    }
    Styles.StyleOpts[TStyleOptNdx::soFormFeeds].Value = true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: %s none|core|gui form|none text|export|raw|pdf|missing-folder|preview <work> [printer]\n",
                     argv[0]);
        return 2;
    }
    const std::string application = argv[1];
    const std::string owner = argv[2];
    const std::string output = argv[3];
    const std::string work = std::filesystem::absolute(argv[4]).string();
    const std::string printer = argc == 6 ? argv[5] : "";
#ifdef TRX_BATCH_WITH_QT
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> core;
    if (application == "core") core = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    if (application == "gui") core = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
#else
    if (application != "none") {
        std::fprintf(stderr, "built without Qt\n");
        return 2;
    }
#endif
    int status = 0;
    try {
        std::filesystem::create_directories(work);
        const std::string database = work + "/numbers.db";
        std::ofstream(database, std::ios::app).close(); // an empty file is an empty database
        const auto choose = [&](TtrxReportSettings& rs, TRptStyles& styles) {
            ChooseOutput(rs, styles, output, work, printer);
        };
        if (!example::StoreSettings(work, ReportId, choose)) {
            std::fprintf(stderr, "the settings file is locked\n");
            return 1;
        }

        TForm* form = owner == "form" ? NewForm<TForm>(Application()) : nullptr;
        if (form) form->SetName("fmNumbers");
        auto* query = new TQuery(form);
        query->SetName("qryNumbers");
        query->SetDatabaseName(database);
        query->SQL.SetText(
            "WITH RECURSIVE n(num) AS (SELECT 1 UNION ALL SELECT num + 1 FROM n WHERE num < 600)\n"
            "SELECT num, 'Number ' || num AS name FROM n");
        query->Open();
        // Without an owner the program frees what it made.
        std::unique_ptr<TQuery> ownQuery(form ? nullptr : query);
        auto* tabrix = new TTrxTabrix(form);
        std::unique_ptr<TTrxTabrix> ownTabrix(form ? nullptr : tabrix);
        tabrix->SetName("TrxTabrix1");
        tabrix->FileMgr->DataDir = work;
        tabrix->DialogTitle = "Numbers";
        tabrix->BeginLoading();
        tabrix->SetReportId(ReportId.str());
        tabrix->Loaded();
        tabrix->SetObjectToPrint(query);

        try {
            const int result = tabrix->Print();
            std::printf("result %d pages %d\n", result, tabrix->PagesPrinted);
        } catch (const Exception& e) {
            std::printf("raised %s\n", e.what());
            status = 3;
        }
    } catch (const Exception& e) {
        std::printf("raised outside Print: %s\n", e.what());
        status = 1;
    } catch (const std::exception& e) {
        std::printf("foreign %s\n", e.what());
        status = 4;
    }
    ResetApplication();
    return status;
}
