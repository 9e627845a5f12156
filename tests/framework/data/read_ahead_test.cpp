// A query's result read forward for long is read ahead on a thread of its
// own: the rows, their values and the errors are those of reading it row by
// row, wherever the caller goes meanwhile and whatever else it asks of the
// connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/query.h"
#include "framework/data/sqlite_cursor.h"
#include "support/sqlite_file.h"
#include "support/temp_dir.h"

using namespace trx;
using trx::test::SqliteFile;
using trx::test::TempDir;

namespace {

constexpr int Rows = 6000;
constexpr int Ahead = static_cast<int>(ReadAheadAfterRows);
constexpr int Window = static_cast<int>(CursorWindowRows);
constexpr int Batch = 128; // rows read ahead at a time

// Row i: an integer, a real, a text (multi-byte, or empty), a blob with
// zero bytes inside (or empty) and a column of mixed kinds with NULLs.
std::vector<TDataValue> Expected(int64_t i) {
    const std::string n = std::to_string(i);
    std::vector<TDataValue> v;
    v.emplace_back(i);
    v.emplace_back(static_cast<double>(i) / 8);
    v.emplace_back(i % 3 == 0 ? std::string() : i % 3 == 1 ? "Grüße ✓ " + n : "r" + n);
    v.push_back(TDataValue::Blob(i % 2 == 0 ? std::string(1, '\0') + n + std::string("\0\7", 2) : std::string()));
    v.push_back(i % 5 == 0   ? TDataValue()
                : i % 5 == 1 ? TDataValue(static_cast<double>(i) * 1.5)
                             : TDataValue("n" + n));
    return v;
}

// Counts the rows SQLite steps to: a row stepped twice means the statement
// ran again.
void CountRow(sqlite3_context* Ctx, int, sqlite3_value**) {
    static_cast<std::atomic<int64_t>*>(sqlite3_user_data(Ctx))->fetch_add(1);
    sqlite3_result_int(Ctx, 1);
}

class ReadAhead : public ::testing::Test {
protected:
    ReadAhead()
        : file(dir.File("t.db"),
               "PRAGMA journal_mode = WAL;"
               "CREATE TABLE t(id INTEGER PRIMARY KEY, r REAL, s TEXT, b BLOB, n);"
               "INSERT INTO t WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                   std::to_string(Rows) +
                   ") SELECT i, i / 8.0, CASE i % 3 WHEN 0 THEN '' WHEN 1 THEN 'Grüße ✓ ' || i ELSE 'r' || i END,"
                   " CASE i % 2 WHEN 0 THEN CAST(char(0) || i || char(0, 7) AS BLOB) ELSE zeroblob(0) END,"
                   " CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN i * 1.5 ELSE 'n' || i END FROM c;") {}

    // A cursor on the first Count rows.
    TResultCursor& Open(int Count) {
        cursor.reset();
        db = std::make_unique<TSqliteDatabase>(file.FileName());
        stepped = 0;
        sqlite3_create_function(db->Handle(), "counted", 1, SQLITE_UTF8, &stepped, CountRow, nullptr, nullptr);
        cursor = std::make_unique<TResultCursor>(
            *db, "SELECT id, r, s, b, n FROM t WHERE id <= " + std::to_string(Count) + " AND counted(id)");
        return *cursor;
    }

    // Reads the rows From to To one after another (forward or back).
    static ::testing::AssertionResult RowsAre(TResultCursor& C, int64_t From, int64_t To) {
        const int64_t step = From <= To ? 1 : -1;
        for (int64_t p = From;; p += step) {
            TRecord rec;
            if (!C.Row(p, rec)) return ::testing::AssertionFailure() << "no row " << p;
            if (rec.Key != p || rec.Values != Expected(p))
                return ::testing::AssertionFailure() << "row " << p << " differs";
            if (p == To) return ::testing::AssertionSuccess();
        }
    }

    TempDir dir;
    SqliteFile file;
    std::atomic<int64_t> stepped{0};
    std::unique_ptr<TSqliteDatabase> db;
    std::unique_ptr<TResultCursor> cursor;
};

TEST_F(ReadAhead, ForwardGivesEveryValueOfEveryKindAsReadRowByRow) {
    TResultCursor& c = Open(Rows);
    ASSERT_TRUE(RowsAre(c, 1, Ahead - 1));
    EXPECT_FALSE(c.ReadingAhead());
    ASSERT_TRUE(RowsAre(c, Ahead, 3000));
    EXPECT_TRUE(c.ReadingAhead());
    ASSERT_TRUE(RowsAre(c, 3001, Rows));
    TRecord rec;
    EXPECT_FALSE(c.Row(Rows + 1, rec));
    EXPECT_FALSE(c.ReadingAhead());
    EXPECT_EQ(stepped, Rows) << "no row is read twice";
    EXPECT_EQ(c.Count(), Rows);
}

TEST_F(ReadAhead, ResultsEndingAtOrBesideABatchBoundaryEndOnceAndKeepTheirLastRows) {
    for (const int n :
         {0, 1, Ahead - 1, Ahead, Ahead + 1, Ahead + 76, Ahead + Batch - 1, Ahead + Batch, Ahead + Batch + 1,
          Ahead + 8 * Batch, Ahead + 9 * Batch - 1, Ahead + 9 * Batch, Ahead + 9 * Batch + 1, Ahead + 30 * Batch,
          Ahead + 33 * Batch - 1, Ahead + 33 * Batch, Ahead + 33 * Batch + 1}) {
        SCOPED_TRACE(n);
        TResultCursor& c = Open(n);
        if (n > 0) {
            ASSERT_TRUE(RowsAre(c, 1, n));
        }
        TRecord rec;
        EXPECT_FALSE(c.Row(n + 1, rec));
        EXPECT_FALSE(c.Row(n + 2, rec));
        EXPECT_FALSE(c.ReadingAhead());
        // Going back over the last rows reads nothing again.
        if (n > 0) {
            ASSERT_TRUE(RowsAre(c, n, std::max(1, n - Window + 1)));
        }
        EXPECT_EQ(stepped, n);
        EXPECT_EQ(c.Count(), n);
        EXPECT_EQ(c.Last(rec), n > 0);
        if (n > 0) {
            EXPECT_EQ(rec.Key, n);
        }
    }
}

TEST_F(ReadAhead, GoingBackAndJumpingWhileReadingAheadGiveTheRows) {
    TResultCursor& c = Open(Rows);
    ASSERT_TRUE(RowsAre(c, 1, 3000));
    ASSERT_TRUE(c.ReadingAhead());
    // Back over the rows kept, and on again, within one run of the statement.
    ASSERT_TRUE(RowsAre(c, 2999, 3000 - Window));
    ASSERT_TRUE(RowsAre(c, 3000 - Window + 1, Rows));
    EXPECT_EQ(stepped, Rows);

    TResultCursor& again = Open(Rows);
    ASSERT_TRUE(RowsAre(again, 1, 3000));
    ASSERT_TRUE(RowsAre(again, 3000 - Window - 1, 3000 - Window - 5)); // run again
    ASSERT_TRUE(RowsAre(again, 2000, 2000));
    ASSERT_TRUE(again.ReadingAhead());
    ASSERT_TRUE(RowsAre(again, 5500, 5500 - Window)); // far ahead, and back
    ASSERT_TRUE(RowsAre(again, 2500, 2600));
    TRecord rec;
    ASSERT_TRUE(again.Last(rec));
    EXPECT_EQ(rec.Key, Rows);
    ASSERT_TRUE(RowsAre(again, Rows, Rows - Window + 1));
    EXPECT_FALSE(again.Row(Rows + 1, rec));
}

TEST_F(ReadAhead, TheConnectionIsFreeAfterSettleAndReadingGoesOn) {
    TResultCursor& c = Open(Rows);
    // Stopped early enough that the rows it can have read ahead (at most 33
    // batches) end before the result does.
    ASSERT_TRUE(RowsAre(c, 1, Ahead + 76));
    ASSERT_TRUE(c.ReadingAhead());
    EXPECT_EQ(c.Count(), Rows);
    // The rows read ahead before it are given first; then the statement is
    // stepped as asked until it runs again.
    ASSERT_TRUE(RowsAre(c, Ahead + 77, Rows));
    EXPECT_FALSE(c.ReadingAhead());
    ASSERT_TRUE(RowsAre(c, Rows - 1, Rows - Window + 1));
    EXPECT_EQ(stepped, 2 * Rows) << "the count's rows and the result's, each once";

    TResultCursor& again = Open(Rows);
    ASSERT_TRUE(RowsAre(again, 1, 4000));
    again.Settle();
    TSqliteStatement other(*db, "SELECT count(*) FROM t WHERE id > 3000");
    ASSERT_TRUE(other.Step());
    EXPECT_EQ(other.ColumnInt(0), Rows - 3000);
    ASSERT_TRUE(RowsAre(again, 4001, Rows));
    again.Release();
    ASSERT_TRUE(RowsAre(again, 1, 3000));
    EXPECT_TRUE(again.ReadingAhead());
}

// A query whose expression fails on one row: integer overflow at step time.
std::string FailingAt(int Row) {
    return "SELECT id, CASE WHEN id = " + std::to_string(Row) + " THEN abs(-9223372036854775807 + " +
           std::to_string(Row - 1) + " - id) ELSE s END AS s FROM t";
}

TEST_F(ReadAhead, AnErrorIsRaisedAtItsRowAndTheDataSetReadsOnAfterIt) {
    for (const int bad : {Ahead - 10, Ahead + 1, 3000, Ahead + 8 * Batch + 1}) {
        SCOPED_TRACE(bad);
        TQuery q;
        q.SetDatabaseName(file.FileName());
        q.SQL.Add(FailingAt(bad));
        q.Open();
        int64_t last = 0;
        try {
            for (; !q.Eof(); q.Next()) {
                last = q.FieldByName("id")->AsInteger();
                ASSERT_EQ(q.FieldByName("s")->AsString(), Expected(last)[2].Bytes());
            }
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message, "integer overflow");
        }
        EXPECT_EQ(last, bad - 1);
        EXPECT_EQ(q.FieldByName("id")->AsInteger(), bad - 1);
        q.First();
        EXPECT_EQ(q.FieldByName("id")->AsInteger(), 1);
        EXPECT_EQ(q.MoveBy(bad - 2), bad - 2);
        EXPECT_EQ(q.FieldByName("id")->AsInteger(), bad - 1);
        EXPECT_THROW(q.Next(), EDatabaseError);
    }
}

TEST_F(ReadAhead, TheDataSetCountsReadsConsistentlyAndClosesWhileReadingAhead) {
    TQuery q;
    q.SetDatabaseName(file.FileName());
    q.SQL.Add("SELECT id, s FROM t");
    q.Open();
    EXPECT_EQ(q.MoveBy(1999), 1999);
    EXPECT_EQ(q.RecordCount(), Rows);
    EXPECT_EQ(q.DatabaseFiles().size(), 4u);
    {
        TConsistentRead read(&q);
        file.Exec("UPDATE t SET s = 'changed'");
        for (int id = 2000; id <= 2600; ++id, q.Next()) ASSERT_EQ(q.FieldByName("id")->AsInteger(), id);
        EXPECT_EQ(q.FieldByName("s")->AsString(), Expected(2601)[2].Bytes());
    }
    // The reading ended: the result is read again, of the changed rows.
    q.Next();
    EXPECT_EQ(q.FieldByName("id")->AsInteger(), 2602);
    EXPECT_EQ(q.FieldByName("s")->AsString(), "changed");

    EXPECT_EQ(q.MoveBy(2000), 2000);
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("id")->AsInteger(), 1);
    // Freed while the thread reads ahead or waits for room.
    for (const int at : {Ahead + 1, Ahead + 3 * Batch, 4000}) {
        auto more = std::make_unique<TQuery>();
        more->SetDatabaseName(file.FileName());
        more->SQL.Add("SELECT id, s FROM t");
        more->Open();
        EXPECT_EQ(more->MoveBy(at), at);
        more.reset();
    }
}

} // namespace
