#include "framework/data/sqlite_cursor.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "framework/core/exceptions.h"
#include "framework/core/strings.h"

namespace trx {

namespace {

constexpr int64_t MinKey = std::numeric_limits<int64_t>::min();
constexpr int64_t MaxKey = std::numeric_limits<int64_t>::max();

std::vector<TColumnInfo> DescribeColumns(const TSqliteStatement& Stmt, int First, const std::vector<TDataValue>* Row) {
    std::vector<TColumnInfo> cols;
    for (int c = First; c < Stmt.ColumnCount(); ++c) {
        TColumnInfo info;
        info.Name = Stmt.ColumnName(c);
        const std::size_t i = static_cast<std::size_t>(c - First);
        const TValueKind kind = Row && i < Row->size() ? (*Row)[i].Kind() : TValueKind::vkNull;
        info.Type = FieldTypeFromDeclaration(Stmt.ColumnDeclType(c), kind, info.Size);
        cols.push_back(std::move(info));
    }
    return cols;
}

} // namespace

// ---- TRowidCursor ------------------------------------------------------------

bool TRowidCursor::HasRowid(TSqliteDatabase& Db, const std::string& TableName, std::string& RowidName) {
    // Raises for a missing table.
    TSqliteStatement all(Db, "SELECT * FROM " + QuoteIdentifier(TableName) + " LIMIT 0");
    {
        TSqliteStatement kind(
            Db, "SELECT type FROM sqlite_master WHERE name = " + QuotedStr(TableName) + " COLLATE NOCASE");
        if (kind.Step() && SameText(kind.Column(0).Bytes(), "view")) return false;
    }
    // The row id is read as a column before the table's own: a table of as
    // many columns as a result may have leaves no room for it.
    if (all.ColumnCount() >= Db.ColumnLimit()) return false;
    RowidName.clear();
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        bool taken = false;
        for (int c = 0; c < all.ColumnCount(); ++c)
            if (SameText(all.ColumnName(c), name)) taken = true;
        if (!taken) {
            RowidName = name;
            break;
        }
    }
    if (RowidName.empty()) return false;
    try {
        TSqliteStatement probe(Db, "SELECT " + RowidName + " FROM " + QuoteIdentifier(TableName) + " LIMIT 0");
    } catch (const EDatabaseError&) {
        return false; // WITHOUT ROWID
    }
    return true;
}

TRowidCursor::TRowidCursor(TSqliteDatabase& Db, const std::string& TableName) {
    std::string rid;
    if (!HasRowid(Db, TableName, rid)) throw EDatabaseError("Table " + TableName + " has no row id");
    const std::string from = " FROM " + QuoteIdentifier(TableName);
    const std::string limit = " LIMIT " + IntToStr(static_cast<int64_t>(CursorWindowRows));
    up_ = TSqliteStatement(Db, "SELECT " + rid + ", *" + from + " WHERE " + rid + " >= ?1 ORDER BY " + rid + limit);
    down_ = TSqliteStatement(
        Db, "SELECT " + rid + ", *" + from + " WHERE " + rid + " <= ?1 ORDER BY " + rid + " DESC" + limit);
    one_ = TSqliteStatement(Db, "SELECT 1" + from + " WHERE " + rid + " = ?1");
    count_ = TSqliteStatement(Db, "SELECT count(*)" + from);
    before_ = TSqliteStatement(Db, "SELECT count(*)" + from + " WHERE " + rid + " <= ?1");

    // The first row gives the types of columns declared without one.
    const bool any = Fill(MinKey, true);
    columns_ = DescribeColumns(up_, 1, any ? &window_.front().Values : nullptr);
}

bool TRowidCursor::Fill(int64_t Key, bool Forward) {
    TSqliteStatement& stmt = Forward ? up_ : down_;
    // The records of the last window take the new rows in place.
    std::size_t rows = 0;
    stmt.Bind(1, Key);
    try {
        while (stmt.Step()) {
            if (rows == window_.size()) window_.emplace_back();
            TRecord& rec = window_[rows++];
            rec.Key = stmt.ColumnInt(0);
            stmt.ReadRow(1, rec.Values);
        }
    } catch (...) {
        window_.clear();
        taken_.clear();
        throw;
    }
    window_.resize(rows);
    taken_.assign(rows, false);
    stmt.Reset();
    if (!Forward) std::reverse(window_.begin(), window_.end());
    return !window_.empty();
}

void TRowidCursor::Give(std::size_t Ndx, TRecord& Rec) {
    // The values change places with Rec's, whose room the window keeps for
    // the rows it reads next; the row's own values are gone from the window.
    Rec.Key = window_[Ndx].Key;
    Rec.Values.swap(window_[Ndx].Values);
    taken_[Ndx] = true;
    hint_ = Ndx;
}

int TRowidCursor::Find(int64_t Key) const {
    // Stepping asks for the row found last or its neighbour.
    if (hint_ < window_.size() && window_[hint_].Key == Key) return static_cast<int>(hint_);
    if (hint_ + 1 < window_.size() && window_[hint_ + 1].Key == Key) return static_cast<int>(hint_ + 1);
    const auto it =
        std::lower_bound(window_.begin(), window_.end(), Key, [](const TRecord& r, int64_t k) { return r.Key < k; });
    if (it == window_.end() || it->Key != Key) return -1;
    hint_ = static_cast<std::size_t>(it - window_.begin());
    return static_cast<int>(hint_);
}

bool TRowidCursor::First(TRecord& Rec) {
    if (!Fill(MinKey, true)) return false;
    Give(0, Rec);
    return true;
}

bool TRowidCursor::Last(TRecord& Rec) {
    if (!Fill(MaxKey, false)) return false;
    Give(window_.size() - 1, Rec);
    return true;
}

bool TRowidCursor::Next(int64_t Key, TRecord& Rec) {
    const int i = Find(Key);
    const std::size_t next = static_cast<std::size_t>(i) + 1;
    if (i >= 0 && next < window_.size() && !taken_[next]) {
        Give(next, Rec);
        return true;
    }
    if (Key == MaxKey || !Fill(Key + 1, true)) return false;
    Give(0, Rec);
    return true;
}

bool TRowidCursor::Prior(int64_t Key, TRecord& Rec) {
    const int i = Find(Key);
    if (i > 0 && !taken_[static_cast<std::size_t>(i) - 1]) {
        Give(static_cast<std::size_t>(i) - 1, Rec);
        return true;
    }
    if (Key == MinKey || !Fill(Key - 1, false)) return false;
    Give(window_.size() - 1, Rec);
    return true;
}

bool TRowidCursor::Locate(int64_t Key, TRecord& Rec) {
    if (!Fill(Key, true) || window_.front().Key != Key) return false;
    Give(0, Rec);
    return true;
}

bool TRowidCursor::Exists(int64_t Key) {
    one_.Bind(1, Key);
    const bool found = one_.Step();
    one_.Reset();
    return found;
}

int64_t TRowidCursor::Count() {
    const bool row = count_.Step();
    const int64_t n = row ? count_.ColumnInt(0) : 0;
    count_.Reset();
    return n;
}

int64_t TRowidCursor::RecNo(int64_t Key) {
    before_.Bind(1, Key);
    const bool row = before_.Step();
    const int64_t n = row ? before_.ColumnInt(0) : 0;
    before_.Reset();
    return n;
}

// ---- TResultCursor::TReadAhead -------------------------------------------------

// Steps a statement on a thread of its own into batches of rows, a few
// batches ahead of the caller. A batch is its rows packed in one run of
// bytes, so that what passes from one thread to the other is read in order
// and the caller's values keep their own room; whole batches change hands,
// so that the two threads meet once every BatchRows rows. The batches last
// given stay for going back, as the cursor's window; an older one goes back
// to be filled again.
class TResultCursor::TReadAhead {
public:
    enum class TNext : uint8_t { nxRow, nxEnd, nxStopped };

    // Given: the rows of the statement given before.
    TReadAhead(TSqliteStatement& Stmt, int64_t Given) : stmt_(Stmt), last_(Given) {
        thread_ = std::thread([this] { Produce(); });
    }
    ~TReadAhead() { Stop(); }
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // The next row, packed (TSqliteStatement::PackRow), in Row. nxEnd: the
    // statement reached its end; nxStopped: the rows read before Stop are
    // all given. Raises the statement's error at its row.
    TNext Next(std::string_view& Row) {
        while (next_ >= current_.Count) {
            if (current_.End) {
                if (current_.Error) std::rethrow_exception(std::exchange(current_.Error, nullptr));
                return TNext::nxEnd;
            }
            std::unique_lock lock(mutex_);
            if (current_.Count > 0) {
                kept_ += current_.Count;
                given_.push_back(std::move(current_));
            }
            // The window needs the batches of its last rows only.
            while (!given_.empty() && kept_ - given_.front().Count >= CursorWindowRows) {
                kept_ -= given_.front().Count;
                free_.push_back(std::move(given_.front()));
                given_.pop_front();
            }
            if (full_.empty() && !finished_) {
                callerWaits_ = true;
                changed_.wait(lock, [this] { return !full_.empty() || finished_; });
                callerWaits_ = false;
            }
            if (full_.empty()) {
                current_ = TBatch();
                next_ = 0;
                return TNext::nxStopped;
            }
            current_ = std::move(full_.front());
            full_.pop_front();
            current_.First = last_ + 1;
            next_ = 0;
            // The thread, waiting for room, is woken once half the batches
            // ahead are taken, not for every one.
            if (threadWaits_ && full_.size() <= BatchesAhead / 2) changed_.notify_all();
        }
        Row = current_.Row(next_++);
        ++last_;
        return TNext::nxRow;
    }

    // The row at a position (from 1) among the rows last given, packed;
    // false when it is not kept.
    bool Given(int64_t Position, std::string_view& Row) const {
        if (Position > last_) return false;
        if (Position >= current_.First && current_.Count > 0) {
            Row = current_.Row(static_cast<std::size_t>(Position - current_.First));
            return true;
        }
        for (const TBatch& b : given_)
            if (Position >= b.First && Position < b.First + static_cast<int64_t>(b.Count)) {
                Row = b.Row(static_cast<std::size_t>(Position - b.First));
                return true;
            }
        return false;
    }
    // The position of the last row given.
    int64_t Last() const { return last_; }

    // Stops stepping after the batch being read and waits for the thread.
    void Stop() noexcept {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

private:
    static constexpr std::size_t BatchRows = 128;
    static constexpr std::size_t BatchesAhead = 32;

    struct TBatch {
        std::string Bytes; // Count rows, packed
        std::vector<std::size_t> Ends; // where each row ends in Bytes
        std::size_t Count = 0;
        bool End = false; // the statement ended (or failed) after these rows
        std::exception_ptr Error;
        int64_t First = 0; // the position of its first row, once given

        std::string_view Row(std::size_t Ndx) const {
            const std::size_t begin = Ndx == 0 ? 0 : Ends[Ndx - 1];
            return std::string_view(Bytes).substr(begin, Ends[Ndx] - begin);
        }
    };

    void Produce() noexcept {
        for (;;) {
            TBatch batch;
            {
                std::unique_lock lock(mutex_);
                if (!stop_ && full_.size() >= BatchesAhead) {
                    threadWaits_ = true;
                    changed_.wait(lock, [this] { return stop_ || full_.size() <= BatchesAhead / 2; });
                    threadWaits_ = false;
                }
                if (stop_) break;
                if (!free_.empty()) {
                    batch = std::move(free_.back());
                    free_.pop_back();
                }
            }
            batch.Bytes.clear();
            batch.Ends.clear();
            batch.Count = 0;
            try {
                while (batch.Count < BatchRows) {
                    if (!stmt_.Step()) {
                        batch.End = true;
                        break;
                    }
                    stmt_.PackRow(batch.Bytes);
                    batch.Ends.push_back(batch.Bytes.size());
                    ++batch.Count;
                }
            } catch (...) {
                batch.End = true;
                batch.Error = std::current_exception();
            }
            const bool end = batch.End;
            bool wake = false;
            {
                std::lock_guard lock(mutex_);
                full_.push_back(std::move(batch));
                wake = callerWaits_;
            }
            if (wake) changed_.notify_all();
            if (end) break;
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    }

    TSqliteStatement& stmt_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TBatch> full_; // read, in order, for the caller
    std::vector<TBatch> free_; // for the thread to fill again
    bool stop_ = false;
    bool finished_ = false; // the thread steps no more
    bool threadWaits_ = false; // for room
    bool callerWaits_ = false; // for a batch
    // The caller's side.
    TBatch current_; // being given
    std::size_t next_ = 0; // its next row
    std::deque<TBatch> given_; // given before it, the window's
    std::size_t kept_ = 0; // their rows
    int64_t last_ = 0; // the position of the last row given
    std::thread thread_;
};

// ---- TResultCursor -----------------------------------------------------------

TResultCursor::TResultCursor(TSqliteDatabase& Db, const std::string& Sql) : db_(Db), sql_(Sql) {
    if (Trim(Sql).empty()) throw EDatabaseError("No SQL statement available");
    stmt_ = TSqliteStatement(Db, Sql);
    if (stmt_.ColumnCount() == 0) throw EDatabaseError("The SQL statement gives no result set: " + Trim(Sql));
    TRecord first;
    const bool any = Row(1, first);
    columns_ = DescribeColumns(stmt_, 0, any ? &first.Values : nullptr);
}

TResultCursor::~TResultCursor() = default;

void TResultCursor::Settle() noexcept {
    if (ahead_) ahead_->Stop();
}

void TResultCursor::Restart() noexcept {
    ahead_.reset();
    settled_ = false;
    // The data may have changed since the last run: forget what it gave.
    stmt_.Reset();
    stepped_ = 0;
    done_ = false;
    total_ = -1;
    window_.clear();
}

bool TResultCursor::StepOne(bool Keep) {
    if (!stmt_.Step()) {
        done_ = true;
        total_ = stepped_;
        stmt_.Reset(); // ends the read
        return false;
    }
    ++stepped_;
    if (Keep) {
        if (!window_.empty() && window_.back().Key != stepped_ - 1) window_.clear();
        // A full window gives its oldest record's room to the new row.
        TRecord rec;
        if (window_.size() >= CursorWindowRows) {
            rec = std::move(window_.front());
            window_.pop_front();
        }
        rec.Key = stepped_;
        stmt_.ReadRow(0, rec.Values);
        window_.push_back(std::move(rec));
    }
    // The row is read: the statement is free to go on without the caller.
    if (!settled_ && stepped_ >= ReadAheadAfterRows) {
        try {
            ahead_ = std::make_unique<TReadAhead>(stmt_, stepped_);
        } catch (const std::system_error&) {
            settled_ = true; // no thread to be had: read on without
        }
    }
    return true;
}

int TResultCursor::AheadTo(int64_t Position, std::string_view& Packed) {
    for (;;) {
        switch (ahead_->Next(Packed)) {
        case TReadAhead::TNext::nxRow:
            if (++stepped_ == Position) return 1;
            break;
        case TReadAhead::TNext::nxEnd:
            LeaveAhead();
            done_ = true;
            total_ = stepped_;
            stmt_.Reset(); // ends the read
            return 0;
        case TReadAhead::TNext::nxStopped:
            LeaveAhead();
            settled_ = true;
            return -1;
        }
    }
}

void TResultCursor::LeaveAhead() {
    // The rows kept for going back become the window. Fewer than a window's
    // rows read ahead leave the rows read before them in it, so that the
    // window still reaches as far back as it would have without.
    std::deque<TRecord> kept;
    const int64_t last = ahead_->Last();
    std::string_view packed;
    for (int64_t p = std::max<int64_t>(1, last - static_cast<int64_t>(CursorWindowRows) + 1); p <= last; ++p) {
        TRecord rec;
        if (ahead_->Given(p, packed))
            Give(packed, p, rec);
        else if (!window_.empty() && p >= window_.front().Key && p <= window_.back().Key)
            rec = std::move(window_[static_cast<std::size_t>(p - window_.front().Key)]);
        else {
            kept.clear(); // the window's positions are consecutive
            continue;
        }
        kept.push_back(std::move(rec));
    }
    window_ = std::move(kept);
    ahead_.reset();
}

void TResultCursor::Give(std::string_view Packed, int64_t Position, TRecord& Rec) const {
    Rec.Key = Position;
    Rec.Values.resize(columns_.size());
    TSqliteStatement::UnpackRow(Packed, Rec.Values);
}

bool TResultCursor::Row(int64_t Position, TRecord& Rec) {
    if (Position < 1 || (total_ >= 0 && Position > total_)) return false;
    std::string_view packed;
    // Read ahead, the next row and those kept for going back are unpacked
    // straight into Rec.
    if (ahead_ && ahead_->Given(Position, packed)) {
        Give(packed, Position, Rec);
        return true;
    }
    if (!window_.empty() && Position >= window_.front().Key && Position <= window_.back().Key) {
        Rec = window_[static_cast<std::size_t>(Position - window_.front().Key)];
        return true;
    }
    if (done_ || Position <= stepped_) Restart();
    const int64_t keepFrom = Position - static_cast<int64_t>(CursorWindowRows) + 1;
    try {
        while (stepped_ < Position) {
            if (ahead_) {
                const int found = AheadTo(Position, packed);
                if (found == 1) {
                    Give(packed, Position, Rec);
                    return true;
                }
                if (found == 0) return false;
                continue; // stopped: on without
            }
            if (!StepOne(stepped_ + 1 >= keepFrom)) return false;
        }
    } catch (...) {
        Restart();
        throw;
    }
    Rec = window_.back();
    return true;
}

bool TResultCursor::Last(TRecord& Rec) {
    if (total_ >= 0) {
        if (Row(total_, Rec)) return true;
        Restart(); // the result became shorter
    }
    try {
        std::string_view packed;
        while (!done_) {
            if (ahead_)
                (void)AheadTo(MaxKey, packed);
            else
                (void)StepOne(true);
        }
    } catch (...) {
        Restart();
        throw;
    }
    return total_ > 0 && Row(total_, Rec);
}

int64_t TResultCursor::Count() {
    if (total_ >= 0) return total_;
    Settle(); // the count runs on the same connection
    std::string body = TrimRight(sql_);
    while (!body.empty() && body.back() == ';') body = TrimRight(body.substr(0, body.size() - 1));
    try {
        TSqliteStatement count(db_, "SELECT count(*) FROM (" + body + "\n)");
        return count.Step() ? count.ColumnInt(0) : 0;
    } catch (const EDatabaseError&) {
        // Not a SELECT that can be nested (PRAGMA, VALUES, ...): count by stepping.
        TSqliteStatement again(db_, sql_);
        int64_t n = 0;
        while (again.Step()) ++n;
        return n;
    }
}

} // namespace trx
