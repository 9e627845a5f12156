// A report and an export of a large SQLite table against the sqlite3
// shell's own output of the same table: the export through PrintReport
// against ".mode csv", and a text-file report whose column widths are
// measured over all rows against ".mode box". Every job runs as a child
// process of its own, so that its wall time and peak memory are its own.
//
//     bench_report_vs_sqlite compare <database> <table> <output dir> [sqlite3]
//         (every job runs BENCH_RUNS times, 3 by default; the median of the
//         rounds' ratios counts)
//     bench_report_vs_sqlite export  <database> <table> <output file>
//     bench_report_vs_sqlite text    <database> <table> <output file>
//     bench_report_vs_sqlite app-export|app-text <database> <table> <output file>
//
// export and text run the report in this program on the virtual printer of
// the folder libraries (the engine alone); app-export and app-text store the
// same report's settings (in <output file>.data) and run bench_report_app,
// an application linked to the shared library, which prints a query of the
// table through the component as an application does. compare runs both
// roads and the shell in turns.
//
// bench/report-vs-sqlite.sh makes the table and runs the comparison.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_report.h"
#include "engine/obj_info.h"
#include "engine/print_settings.h"
#include "engine/report_settings.h"
#include "engine/rpt_styles.h"
#include "engine/run_scope.h"
#include "framework/data/table.h"
#include "support/engine/run_setup.h"
#include "ui/progress_window.h"

namespace {

using namespace trx;

constexpr const char* AppReportId = "Orders (001.001)";

// One report run over the table; its result (1 completed).
int RunReport(bool Export, const std::string& Database, const std::string& TableName, const std::string& Out) {
    // As in the dialog, the run reports to the (hidden) progress window.
    TWindowProgress progressWindow;
    TRunProgressScope showProgress(progressWindow);
    TRunScope globals;
    TtrxReportSettings& rs = bench::SetUpBenchmarkReport(globals);
    rs.OutputFileName = Out;
    rs.ExportMaxStrLng = 255;
    rs.TxtCharsPageWid = 160;
    rs.LinesPerpage = 66;
    if (Export) {
        rs.OutputDest = TOutputDest::odExportFile;
        rs.ExportFieldDelim = "44";
        rs.ExportQuote = "34";
        rs.Snugfit = TSnugfit::osNoRows;
    } else {
        rs.OutputDest = TOutputDest::odTextFile;
        rs.Snugfit = TSnugfit::osAllRows;
    }

    TTable table;
    bench::StartBenchmarkRun(table, Database, TableName);
    return test::PrintRun();
}

struct TJob {
    std::string Name;
    std::vector<std::string> Argv;
    double Seconds = 0;
    std::vector<double> Rounds{}; // the time of each run
    long PeakKb = 0;
    int Status = -1;
};

// Reads the whole file, so that its pages are in the page cache.
void ReadThrough(const std::string& FileName) {
    FILE* f = std::fopen(FileName.c_str(), "rb");
    if (!f) return;
    static char part[1 << 16];
    while (std::fread(part, 1, sizeof part, f) == sizeof part) {}
    std::fclose(f);
}

// Runs the job as a child and waits for it: wall time, peak resident
// memory and exit status of this run; the job keeps the shortest time and
// the greatest peak of its runs.
void RunJob(TJob& Job, const std::string& Database) {
    // The output of the job before is on the disk first, so that no job
    // pays for the writing of another; and every job finds the database
    // in the page cache, where a machine that reclaims idle pages (as the
    // virtual machines here do) may have taken some of it away.
    sync();
    ReadThrough(Database);
    std::vector<char*> argv;
    for (std::string& a : Job.Argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Job.Seconds = Job.Status < 0 ? seconds : std::min(Job.Seconds, seconds);
    Job.Rounds.push_back(seconds);
    Job.PeakKb = std::max(Job.PeakKb, static_cast<long>(usage.ru_maxrss));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (Job.Status <= 0) Job.Status = code;
}

long CountRows(const std::string& Sqlite3, const std::string& Database, const std::string& TableName) {
    const std::string cmd = Sqlite3 + " -readonly '" + Database + "' 'SELECT count(*) FROM \"" + TableName + "\"'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return 0;
    long n = 0;
    if (std::fscanf(p, "%ld", &n) != 1) n = 0;
    pclose(p);
    return n;
}

// The settings of the application's report, as the settings file stores
// them, in DataDir: the same report as RunReport's, printed at once.
void StoreAppSettings(const std::string& DataDir, bool Export, const std::string& Out) {
    std::filesystem::create_directories(DataDir);
    std::vector<std::string> lines = {"[" + std::string(AppReportId) + "]",
                                      "OutputDest=" + std::string(Export ? "2" : "1"),
                                      "OutputFileName=" + Out,
                                      "PreviewFirst=0",
                                      "PauseAfterPrinting=0",
                                      "DisplayProgressWindow=0",
                                      "DisplayReportOptionsWin=0",
                                      "ReportDesc=Benchmark",
                                      "OutputQuality=1",
                                      "ReportAlignment=0",
                                      "MaxStringColWidTxt=80",
                                      "MaxStringLines=1",
                                      "TxtCharsPageWid=160",
                                      "LinesPerpage=66",
                                      "ExportMaxStrLng=255",
                                      "soLineNumbers=0",
                                      "Memo,PgNum,MemoVisible=0"};
    if (Export) {
        lines.insert(lines.end(), {"Snugfit=2", "ExportFieldDelim=44", "ExportQuote=34"});
    } else {
        // The rows are counted, so that the widths are measured over all
        // of them (a query's count is otherwise the stored estimate).
        lines.insert(lines.end(), {"Snugfit=0", "CountNumRcds=1"});
    }
    FILE* f = std::fopen((DataDir + "/RptSet.TXT").c_str(), "wb");
    if (!f) {
        std::perror(DataDir.c_str());
        std::exit(1);
    }
    for (const std::string& line : lines) std::fprintf(f, "%s\r\n", line.c_str());
    std::fclose(f);
}

// The application's command line for a report of the table (of its first
// row only with OneRow).
std::vector<std::string> AppArgv(const std::string& Self, const std::string& DataDir, const std::string& Database,
                                 const std::string& TableName, bool OneRow = false) {
    const std::string app = std::filesystem::path(Self).parent_path() / "bench_report_app";
    return {app, DataDir, AppReportId, Database,
            "SELECT * FROM \"" + TableName + "\"" + (OneRow ? " LIMIT 1" : "") + ";"};
}

// Runs the application once in this process's place.
int RunApp(const std::string& Self, bool Export, const std::string& Database, const std::string& TableName,
           const std::string& Out) {
    const std::string dataDir = Out + ".data";
    StoreAppSettings(dataDir, Export, Out);
    std::vector<std::string> args = AppArgv(Self, dataDir, Database, TableName);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::perror(argv[0]);
    return 127;
}

std::string Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    if (n == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2);
    return text;
}

int Compare(const std::string& Self, const std::string& Database, const std::string& TableName,
            const std::string& OutDir, const std::string& Sqlite3, int Runs) {
    std::filesystem::create_directories(OutDir);
    const long rows = CountRows(Sqlite3, Database, TableName);
    const std::string select = "SELECT * FROM \"" + TableName + "\";";
    auto shell = [&](const char* Mode, const std::string& Out) {
        return std::vector<std::string>{
            Sqlite3, "-readonly", Database, ".headers on", std::string(".mode ") + Mode, ".output " + Out, select};
    };
    const std::string exportData = OutDir + "/app-export", textData = OutDir + "/app-text";
    StoreAppSettings(exportData, true, OutDir + "/app.csv");
    StoreAppSettings(textData, false, OutDir + "/app.txt");
    // Each of ours names the shell's job it is compared with.
    struct TEntry {
        TJob Job;
        int Shell = -1;
    };
    std::vector<TEntry> jobs = {
        {{"application: export", AppArgv(Self, exportData, Database, TableName)}, 1},
        {{"sqlite3 .mode csv", shell("csv", OutDir + "/shell.csv")}},
        {{"application: text report", AppArgv(Self, textData, Database, TableName)}, 3},
        {{"sqlite3 .mode box", shell("box", OutDir + "/shell.txt")}},
        {{"engine: export", {Self, "export", Database, TableName, OutDir + "/report.csv"}}, 1},
        {{"engine: text report", {Self, "text", Database, TableName, OutDir + "/report.txt"}}, 3},
    };
    // The jobs take turns, so that a slow spell of the machine does not
    // fall on one of them only.
    for (int run = 0; run < Runs; ++run)
        for (TEntry& e : jobs) RunJob(e.Job, Database);
    // The same application printing one row: what a million rows add to it.
    TJob oneExport{"", AppArgv(Self, exportData, Database, TableName, true)};
    TJob oneText{"", AppArgv(Self, textData, Database, TableName, true)};
    RunJob(oneExport, Database);
    RunJob(oneText, Database);

    std::printf("%ld rows of table %s in %s; %d rounds\n\n", rows, TableName.c_str(), Database.c_str(), Runs);
    std::printf("%-28s %8s %10s %8s %8s %8s %8s %7s\n", "job", "wall s", "rows/s", "peak MB", "+MB", "ratio", "median",
                "status");
    bool ok = oneExport.Status == 0 && oneText.Status == 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const TJob& job = jobs[i].Job;
        std::string ratio, median, added;
        if (jobs[i].Shell >= 0) {
            const TJob& sh = jobs[static_cast<std::size_t>(jobs[i].Shell)].Job;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", job.Seconds / sh.Seconds);
            ratio = text;
            // Each run of ours against the shell's run of the same round.
            std::vector<double> ratios;
            for (std::size_t r = 0; r < job.Rounds.size() && r < sh.Rounds.size(); ++r)
                ratios.push_back(job.Rounds[r] / sh.Rounds[r]);
            median = Median(ratios);
        }
        if (i == 0 || i == 2) {
            const TJob& one = i == 0 ? oneExport : oneText;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", (job.PeakKb - one.PeakKb) / 1024.0);
            added = text;
        }
        std::printf("%-28s %8.2f %10.0f %8.1f %8s %8s %8s %7d\n", job.Name.c_str(), job.Seconds,
                    job.Seconds > 0 ? rows / job.Seconds : 0.0, job.PeakKb / 1024.0, added.c_str(), ratio.c_str(),
                    median.c_str(), job.Status);
        ok = ok && job.Status == 0;
    }
    std::printf(
        "\nwall s: the best of the rounds; +MB: the peak over the same program printing one row (%.1f MB "
        "export, %.1f MB text report); ratio: best wall time ours / shell's; median: the median of the rounds' "
        "ratios. Targets on the application's road: export median <= 0.5, text report median <= 0.5 (ASCII "
        "table) and <= 0.75 (several scripts), +MB < 16.\n",
        oneExport.PeakKb / 1024.0, oneText.PeakKb / 1024.0);
    return ok ? 0 : 1;
}

std::string SelfPath(const char* Argv0) {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string(Argv0);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "export" || mode == "text") && argc == 5) {
        const int result = RunReport(mode == "export", argv[2], argv[3], argv[4]);
        if (result != 1) std::fprintf(stderr, "the run ended with result %d\n", result);
        return result == 1 ? 0 : 1;
    }
    if ((mode == "app-export" || mode == "app-text") && argc == 5)
        return RunApp(SelfPath(argv[0]), mode == "app-export", argv[2], argv[3], argv[4]);
    if (mode == "compare" && (argc == 5 || argc == 6)) {
        const char* runs = std::getenv("BENCH_RUNS");
        return Compare(SelfPath(argv[0]), argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "sqlite3",
                       runs ? std::max(1, std::atoi(runs)) : 3);
    }
    std::fprintf(stderr,
                 "usage: %s compare <database> <table> <output dir> [sqlite3]\n"
                 "       %s export|text|app-export|app-text <database> <table> <output file>\n",
                 argv[0], argv[0]);
    return 2;
}
