// The floor under the report benchmark (bench/report-vs-sqlite.sh): the
// time of stepping a table's rows through SQLite and reading every column
// as it is stored, and of writing as many bytes as a report of it takes,
// each alone, in a process of its own. A report that reads its rows on one
// thread and writes on another cannot take less than the longer of the two;
// one that does both on one thread, less than their sum.
//
//     bench_report_floor <database> <table> <bytes to write> <output file>
//
// Prints the best of three runs of each, in seconds.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// Steps every row and reads every column as it is stored; the rows.
long StepRows(const std::string& Database, const std::string& Table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Database.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT * FROM \"" + Table + "\"";
    long rows = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        rows = 0;
        std::size_t bytes = 0;
        const int cols = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: bytes += static_cast<std::size_t>(sqlite3_column_int64(stmt, c) & 1); break;
                case SQLITE_FLOAT: bytes += sqlite3_column_double(stmt, c) > 0; break;
                case SQLITE_TEXT:
                    (void)sqlite3_column_text(stmt, c);
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                    break;
                default: break;
                }
            ++rows;
        }
        if (bytes == 0) std::fprintf(stderr, "no bytes read\n");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

bool WriteBytes(const std::string& FileName, long Bytes) {
    FILE* f = std::fopen(FileName.c_str(), "wb");
    if (!f) return false;
    std::vector<char> part(1 << 16, 'x');
    for (long left = Bytes; left > 0; left -= static_cast<long>(part.size()))
        std::fwrite(part.data(), 1, static_cast<std::size_t>(std::min<long>(left, static_cast<long>(part.size()))), f);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <database> <table> <bytes to write> <output file>\n", argv[0]);
        return 2;
    }
    const long bytes = std::atol(argv[3]);
    double step = 1e9, write = 1e9, both = 1e9;
    long rows = 0;
    for (int run = 0; run < 3; ++run) {
        auto t = std::chrono::steady_clock::now();
        rows = StepRows(argv[1], argv[2]);
        step = std::min(step, Seconds(t));
        t = std::chrono::steady_clock::now();
        if (!WriteBytes(argv[4], bytes)) return 1;
        write = std::min(write, Seconds(t));
        t = std::chrono::steady_clock::now();
        rows = StepRows(argv[1], argv[2]);
        if (!WriteBytes(argv[4], bytes)) return 1;
        both = std::min(both, Seconds(t));
    }
    if (rows < 0) return 1;
    std::printf("%ld rows; stepping %.3f s, writing %ld bytes %.3f s, both one after the other %.3f s\n", rows, step,
                bytes, write, both);
    std::remove(argv[4]);
    return 0;
}
