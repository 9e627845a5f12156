// An application's report, as an application builds it: linked to the
// shared library, using only the installed headers, it points the report
// component at a query and prints it with the settings stored in its data
// directory (bench_report_vs_sqlite stores them: a text-file report or an
// export, printed at once with no window).
//
//     bench_report_app <data directory> <report identifier> <database> <SQL>
//
// Exits 0 when the report completed.
#include <cstdio>
#include <exception>

#include "framework/data/query.h"
#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "ui/tabrix.h"

int main(int argc, char** argv) {
    using namespace trx;
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <data directory> <report identifier> <database> <SQL>\n", argv[0]);
        return 2;
    }
    int status = 1;
    try {
        auto* form = NewForm<TForm>(Application());
        form->SetName("fmOrders");
        auto* query = new TQuery(form);
        query->SetName("qyOrders");
        query->SetDatabaseName(argv[3]);
        query->SQL.SetText(argv[4]);
        query->Open();

        auto* tabrix = new TTrxTabrix(form);
        tabrix->SetName("TrxTabrix1");
        tabrix->FileMgr->DataDir = argv[1];
        tabrix->BeginLoading();
        tabrix->SetReportId(argv[2]);
        tabrix->Loaded();
        tabrix->SetObjectToPrint(query);
        const int result = tabrix->Print();
        if (result == 1)
            status = 0;
        else
            std::fprintf(stderr, "the report ended with result %d\n", result);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    ResetApplication();
    return status;
}
