/*
 * Opens a read-only SQLite connection with no mutex of its own, prepares single statements on it,
 * and reads each column either into a TDataValue directly or, through PackRow, into one byte
 * string that UnpackRow reads back. Each statement keeps a pointer to its connection so that a
 * failure can raise the connection's current message; Step resets the statement before raising, so
 * it holds no read after an error. PackRow and UnpackRow share one layout: a kind byte, then 8
 * bytes for a number or a 4-byte length and the bytes for text or a blob. FieldTypeFromDeclaration
 * maps a declared column type, or the kind of an expression's first value, to a field type and
 * size.
 */
#include "framework/data/sqlite_database.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

#include "framework/core/exceptions.h"
#include "framework/core/strings.h"

namespace trx {

namespace {

// How long a read waits for a writer of another connection to finish.
constexpr int BusyTimeoutMs = 2000;

// The blanks allowed after the first statement of an SQL text; they are the characters the
// standard C isspace accepts.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

// ---- TSqliteDatabase ---------------------------------------------------------

TSqliteDatabase::TSqliteDatabase(const std::string& FileName) : fileName_(FileName) {
    // An empty name would give SQLite a private temporary database rather than a file, so it is
    // refused first.
    if (FileName.empty()) throw EDatabaseError("No database file name given");
    // A connection is used by one thread at a time: it needs no mutex of its own.
    const int rc = sqlite3_open_v2(FileName.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open can still leave a handle holding the error, so the message comes from it when
    // present, else from the result code, and the handle is closed before raising.
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError("Cannot open database \"" + FileName + "\": " + msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A read that meets another connection's write lock retries for up to BusyTimeoutMs before
    // SQLITE_BUSY reaches Step as an error.
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
}

// sqlite3_close_v2 keeps the connection alive until its last prepared statement is finalized; a
// null handle is a no-op.
TSqliteDatabase::~TSqliteDatabase() { sqlite3_close_v2(db_); }

// SQLite gives an empty name for a temporary or in-memory database, and then the name given to the
// constructor is returned.
std::string TSqliteDatabase::FullFileName() const {
    const char* name = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    return name && *name ? std::string(name) : fileName_;
}

void TSqliteDatabase::Exec(const std::string& Sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, Sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return;
    // sqlite3_exec's own message is preferred; it is copied into msg before being freed, so the
    // raised text outlives it.
    std::string msg = err ? err : LastError();
    sqlite3_free(err);
    throw EDatabaseError(msg);
}

bool TSqliteDatabase::TryExec(const std::string& Sql) noexcept {
    return db_ && sqlite3_exec(db_, Sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool TSqliteDatabase::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

// A new value of -1 reads the limit without changing it.
int TSqliteDatabase::ColumnLimit() const { return sqlite3_limit(db_, SQLITE_LIMIT_COLUMN, -1); }

std::string TSqliteDatabase::LastError() const { return db_ ? sqlite3_errmsg(db_) : std::string(); }

void TSqliteDatabase::Fail() const { throw EDatabaseError(LastError()); }

// ---- TSqliteStatement --------------------------------------------------------

TSqliteStatement::TSqliteStatement(TSqliteDatabase& Db, std::string_view Sql) : db_(&Db) {
    const char* tail = nullptr;
    // Sql need not end in a zero byte, since its length is passed. On success tail points just
    // past the first statement.
    if (sqlite3_prepare_v2(Db.Handle(), Sql.data(), static_cast<int>(Sql.size()), &stmt_, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Db.Fail();
    }
    // Text that is empty or holds only comments prepares without error but yields no statement.
    if (!stmt_) throw EDatabaseError("No SQL statement available");
    if (tail) {
        const char* end = Sql.data() + Sql.size();
        // "SELECT 1; ;  " passes this check; "SELECT 1; SELECT 2" raises, naming "SELECT 2".
        for (const char* p = tail; p < end; ++p) {
            if (!IsBlank(*p) && *p != ';') {
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                throw EDatabaseError("Only one SQL statement can be run at a time: " + std::string(p, end));
            }
        }
    }
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(stmt_); }

// The moved-from statement is left empty, so its destructor finalizes nothing.
TSqliteStatement::TSqliteStatement(TSqliteStatement&& Other) noexcept
    : db_(std::exchange(Other.db_, nullptr)), stmt_(std::exchange(Other.stmt_, nullptr)) {}

TSqliteStatement& TSqliteStatement::operator=(TSqliteStatement&& Other) noexcept {
    if (this != &Other) {
        // The statement held before is finalized first, so it is not leaked when another is taken
        // over.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(Other.db_, nullptr);
        stmt_ = std::exchange(Other.stmt_, nullptr);
    }
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is taken before the reset, so the raised text is the one for the failed step.
    std::string msg = db_->LastError();
    sqlite3_reset(stmt_);
    throw EDatabaseError(msg);
}

void TSqliteStatement::Reset() noexcept {
    // sqlite3_reset leaves the bound values in place, so Fill-style reuse only rebinds what
    // changes.
    if (stmt_) sqlite3_reset(stmt_);
}

void TSqliteStatement::Bind(int Index, int64_t Value) {
    if (sqlite3_bind_int64(stmt_, Index, Value) != SQLITE_OK) db_->Fail();
}

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string TSqliteStatement::ColumnName(int Col) const {
    const char* name = sqlite3_column_name(stmt_, Col);
    return name ? name : "";
}

std::string TSqliteStatement::ColumnDeclType(int Col) const {
    const char* decl = sqlite3_column_decltype(stmt_, Col);
    return decl ? decl : "";
}

TDataValue TSqliteStatement::Column(int Col) const {
    TDataValue v;
    ReadColumn(Col, v);
    return v;
}

namespace {

// A column's value as the statement holds it: its kind, and its number or
// its bytes (which stand until the statement moves).
struct TStoredValue {
    TValueKind Kind = TValueKind::vkNull;
    int64_t Integer = 0;
    double Float = 0;
    // Views memory owned by the statement; it stays empty when SQLite gives a null pointer, as for
    // a zero-length blob.
    std::string_view Bytes;
};

TStoredValue StoredValue(sqlite3_stmt* Stmt, int Col) {
    // The connection has no mutex (see TSqliteDatabase), so the column's
    // value can be read directly, with one call into the statement.
    sqlite3_value* v = sqlite3_column_value(Stmt, Col);
    TStoredValue r;
    // The storage class is read once; NULL, and any type not listed, leave the kind vkNull.
    switch (const int type = sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        r.Kind = TValueKind::vkInteger;
        r.Integer = static_cast<int64_t>(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        r.Kind = TValueKind::vkFloat;
        r.Float = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        r.Kind = type == SQLITE_TEXT ? TValueKind::vkText : TValueKind::vkBlob;
        // The bytes are counted after they are asked for, as a text may be
        // converted to be given.
        const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        if (p) r.Bytes = std::string_view(static_cast<const char*>(p), static_cast<std::size_t>(n));
        break;
    }
    default: break;
    }
    return r;
}

} // namespace

void TSqliteStatement::ReadColumn(int Col, TDataValue& Value) const {
    const TStoredValue v = StoredValue(stmt_, Col);
    // Bytes is valid only until the statement moves, so it is handed to SetText at once.
    switch (v.Kind) {
    case TValueKind::vkInteger: Value.SetInteger(v.Integer); break;
    case TValueKind::vkFloat: Value.SetFloat(v.Float); break;
    case TValueKind::vkText:
    case TValueKind::vkBlob: Value.SetText(v.Bytes, v.Kind == TValueKind::vkBlob); break;
    case TValueKind::vkNull: Value.SetNull(); break;
    }
}

// SQLite's own conversion applies: a null gives 0, and text is read as a number.
int64_t TSqliteStatement::ColumnInt(int Col) const { return sqlite3_column_int64(stmt_, Col); }

void TSqliteStatement::ReadRow(int First, std::vector<TDataValue>& Values) const {
    const int n = ColumnCount();
    // With 5 columns and First 1, Values gets 4 entries and Values[0] holds column 1; a First at
    // or past the count gives no values.
    Values.resize(static_cast<std::size_t>(n > First ? n - First : 0));
    for (int c = First; c < n; ++c) ReadColumn(c, Values[static_cast<std::size_t>(c - First)]);
}

// Appends without clearing, so several rows can follow one another in one string. Numbers are
// stored as their raw bytes in host order: an integer 7 takes 9 bytes, the text "abc" 8.
void TSqliteStatement::PackRow(std::string& Packed) const {
    const auto put = [&Packed](const auto& Number) {
        Packed.append(reinterpret_cast<const char*>(&Number), sizeof Number);
    };
    const int n = ColumnCount();
    for (int c = 0; c < n; ++c) {
        const TStoredValue v = StoredValue(stmt_, c);
        Packed += static_cast<char>(v.Kind);
        switch (v.Kind) {
        case TValueKind::vkInteger: put(v.Integer); break;
        case TValueKind::vkFloat: put(v.Float); break;
        case TValueKind::vkText:
        case TValueKind::vkBlob:
            put(static_cast<uint32_t>(v.Bytes.size()));
            Packed.append(v.Bytes);
            break;
        case TValueKind::vkNull: break;
        }
    }
}

// Values must already hold one entry per packed column; each kind byte tells how many bytes follow
// it.
void TSqliteStatement::UnpackRow(std::string_view Packed, std::vector<TDataValue>& Values) {
    std::size_t at = 0;
    // The next value of type T, as PackRow put its bytes.
    auto take = [&Packed, &at]<class T>(T Value) {
        // Copying into a local T reads the number even where its bytes are unaligned within the
        // string.
        std::memcpy(&Value, Packed.data() + at, sizeof Value);
        at += sizeof Value;
        return Value;
    };
    for (TDataValue& value : Values) {
        const auto kind = static_cast<TValueKind>(Packed[at++]);
        switch (kind) {
        case TValueKind::vkInteger: value.SetInteger(take(int64_t{0})); break;
        case TValueKind::vkFloat: value.SetFloat(take(0.0)); break;
        case TValueKind::vkText:
        case TValueKind::vkBlob: {
            const uint32_t size = take(uint32_t{0});
            value.SetText(Packed.substr(at, size), kind == TValueKind::vkBlob);
            at += size;
            break;
        }
        case TValueKind::vkNull: value.SetNull(); break;
        }
    }
}

// ---- helpers -----------------------------------------------------------------

std::string QuoteIdentifier(std::string_view Name) {
    // Example: a"b becomes "a""b".
    std::string out = "\"";
    for (char c : Name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

// The number in the first pair of parentheses ("varchar(30)" gives 30,
// "decimal(10,2)" gives 10, and its second number goes to Second).
bool ParenNumbers(std::string_view Decl, int& First, int& Second) {
    // A missing closing parenthesis takes the rest of the text. The result is false when there is
    // no parenthesis or the first number does not parse; Second is -1 when there is no second
    // number or it does not parse.
    const auto open = Decl.find('(');
    if (open == std::string_view::npos) return false;
    const auto close = Decl.find(')', open);
    std::string_view inner =
        Decl.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    const auto comma = inner.find(',');
    int code = 0;
    Val(Trim(inner.substr(0, comma)), First, code);
    if (code != 0) return false;
    Second = -1;
    if (comma != std::string_view::npos) {
        int s = 0;
        Val(Trim(inner.substr(comma + 1)), s, code);
        if (code == 0) Second = s;
    }
    return true;
}

} // namespace

TFieldType FieldTypeFromDeclaration(std::string_view Declared, TValueKind FirstValue, int& Size) {
    Size = 0;
    // The comparisons below are on the trimmed, upper-cased text. Example: "varchar(30)" gives the
    // name VARCHAR and first 30, so ftString with Size 30.
    const std::string decl = UpperCase(Trim(Declared));
    if (decl.empty()) {
        switch (FirstValue) {
        case TValueKind::vkInteger: return TFieldType::ftInteger;
        case TValueKind::vkFloat: return TFieldType::ftFloat;
        case TValueKind::vkBlob: return TFieldType::ftBlob;
        default: Size = DefaultStringSize; return TFieldType::ftString;
        }
    }
    // The type's name: the words before any parenthesis.
    std::string name = Trim(decl.substr(0, decl.find('(')));
    int first = 0, second = -1;
    const bool sized = ParenNumbers(decl, first, second);

    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == n) return true;
        return false;
    };
    if (is({"INTEGER", "INT", "BIGINT", "LARGEINT"})) return TFieldType::ftInteger;
    if (is({"SMALLINT", "TINYINT"})) return TFieldType::ftSmallint;
    if (is({"WORD"})) return TFieldType::ftWord;
    if (is({"AUTOINC", "AUTOINCREMENT"})) return TFieldType::ftAutoInc;
    if (is({"FLOAT", "REAL", "DOUBLE", "DOUBLE PRECISION"})) return TFieldType::ftFloat;
    if (is({"CURRENCY", "MONEY"})) return TFieldType::ftCurrency;
    if (is({"DECIMAL", "NUMERIC", "BCD"})) {
        // "DECIMAL(10,2)" gives Size 2; "DECIMAL(10)" leaves second at -1 and so gives 4.
        Size = sized && second >= 0 ? second : 4;
        return TFieldType::ftBCD;
    }
    if (is({"BOOLEAN", "BOOL"})) return TFieldType::ftBoolean;
    if (is({"DATE"})) return TFieldType::ftDate;
    if (is({"TIME"})) return TFieldType::ftTime;
    if (is({"DATETIME", "TIMESTAMP"})) return TFieldType::ftDateTime;
    if (is({"CHAR", "VARCHAR", "STRING", "CHARACTER", "NCHAR", "NVARCHAR", "CHARACTER VARYING", "VARCHAR2"})) {
        Size = sized && first > 0 ? first : DefaultStringSize;
        return TFieldType::ftString;
    }
    if (is({"MEMO", "TEXT", "CLOB", "LONGTEXT"})) return TFieldType::ftMemo;
    if (is({"BLOB", "BINARY", "VARBINARY"})) return TFieldType::ftBlob;

    // SQLite's own affinity rules for any other name.
    if (Pos("INT", decl) > 0) return TFieldType::ftInteger;
    if (Pos("CHAR", decl) > 0) {
        Size = sized && first > 0 ? first : DefaultStringSize;
        return TFieldType::ftString;
    }
    if (Pos("CLOB", decl) > 0 || Pos("TEXT", decl) > 0) return TFieldType::ftMemo;
    if (Pos("BLOB", decl) > 0) return TFieldType::ftBlob;
    if (Pos("REAL", decl) > 0 || Pos("FLOA", decl) > 0 || Pos("DOUB", decl) > 0) return TFieldType::ftFloat;
    // A declaration matching no rule becomes a string of DefaultStringSize.
    Size = DefaultStringSize;
    return TFieldType::ftString;
}

} // namespace trx
