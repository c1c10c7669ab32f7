#include "platform/engine/SqliteDatabase.h"

#include "platform/engine/DebugLog.h"

#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <system_error>

namespace plat {

namespace {

// Long enough to ride out another connection's commit, short enough not to stall a frame for long.
constexpr int busyTimeoutMs = 2000;

SqliteError errorOf(sqlite3* db, int code) {
    return SqliteError(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// Busy or locked means another connection holds a healthy file: setting it aside would lose real data.
bool isInUseElsewhere(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// quick_check lists one problem per line; the report of a broken file has to stay one log line.
std::string oneLine(std::string text) {
    constexpr std::size_t longest = 300;
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "; ");
    }
    return text;
}

std::string utcStamp() {
    return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr)));
}

} // namespace

SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteDatabase::Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDatabase::Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::checkBind(int result) {
    if (result != SQLITE_OK) {
        throw errorOf(db_, result);
    }
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bindInt(int index, std::int64_t value) {
    return checkBind(sqlite3_bind_int64(statement_.get(), index, value));
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bindDouble(int index, double value) {
    return checkBind(sqlite3_bind_double(statement_.get(), index, value));
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bindText(int index, std::string_view value) {
    return checkBind(sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteDatabase::Statement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    throw errorOf(db_, result);
}

void SqliteDatabase::Statement::reset() {
    sqlite3_reset(statement_.get());
}

SqliteDatabase::ColumnType SqliteDatabase::Statement::columnType(int column) const {
    switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

std::int64_t SqliteDatabase::Statement::columnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double SqliteDatabase::Statement::columnDouble(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string SqliteDatabase::Statement::columnText(int column) const {
    const auto* text = sqlite3_column_text(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column));
    return std::string(reinterpret_cast<const char*>(text), size);
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : database_(database) {
    database_.execute("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction() {
    if (!finished_ && sqlite3_get_autocommit(database_.db_.get()) == 0) {
        sqlite3_exec(database_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteDatabase::Transaction::commit() {
    database_.execute("COMMIT");
    finished_ = true;
}

SqliteDatabase::SqliteDatabase(std::filesystem::path file, std::string schema)
    : file_(std::move(file)), schema_(std::move(schema)) {
    std::error_code ignored; // a directory that cannot be made shows up as the open failing
    std::filesystem::create_directories(file_.parent_path(), ignored);
    try {
        openChecked();
    } catch (const SqliteError& error) {
        db_.reset();
        recoverFromBrokenFile(error);
    }
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::openChecked() {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        throw errorOf(raw, opened);
    }
    // Until the file has passed its check, closing must not fold the write-ahead log into it: a broken
    // file is to be moved aside together with its log exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (const auto check = singleText("PRAGMA quick_check"); check != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "quick_check: " + oneLine(check));
    }
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=FULL");
    execute(schema_);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqliteDatabase::recoverFromBrokenFile(const SqliteError& error) {
    const std::string name = file_.string();
    if (std::error_code missing; isInUseElsewhere(error.code()) || !std::filesystem::exists(file_, missing)) {
        logLine(fmt::format("Store file {} cannot be opened ({}); running without it", name, error.what()));
        return;
    }
    std::filesystem::path aside;
    try {
        aside = moveAside();
    } catch (const std::filesystem::filesystem_error& moveError) {
        logLine(
            fmt::format("Store file {} is unreadable ({}) and cannot be moved aside ({}); running without it",
                        name, error.what(), moveError.code().message()));
        return;
    }
    try {
        openChecked();
    } catch (const SqliteError& again) {
        db_.reset();
        logLine(fmt::format(
            "Store file {} was unreadable ({}) and was moved aside to {}, but a new one cannot be "
            "created ({}); running without it",
            name, error.what(), aside.string(), again.what()));
        return;
    }
    logLine(fmt::format("Store file {} was unreadable ({}): moved aside to {}, starting empty", name,
                        error.what(), aside.string()));
}

// The log and shared-memory companions move with the file under the matching names, so the set stays
// openable for a later look at what went wrong.
std::filesystem::path SqliteDatabase::moveAside() const {
    const auto stem = withSuffix(file_, ".corrupt-" + utcStamp());
    auto aside = stem;
    for (int attempt = 2; std::filesystem::exists(aside); ++attempt) {
        aside = withSuffix(stem, "-" + std::to_string(attempt));
    }
    std::filesystem::rename(file_, aside);
    for (const std::string_view companion : {"-wal", "-shm"}) {
        if (const auto from = withSuffix(file_, companion); std::filesystem::exists(from)) {
            std::filesystem::rename(from, withSuffix(aside, companion));
        }
    }
    return aside;
}

std::string SqliteDatabase::singleText(const std::string& sql) {
    auto statement = prepare(sql);
    return statement.step() ? statement.columnText(0) : std::string();
}

sqlite3* SqliteDatabase::handle() const {
    if (!db_) {
        throw SqliteError(SQLITE_CANTOPEN, "store file " + file_.string() + " is not open");
    }
    return db_.get();
}

SqliteDatabase::Statement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(handle(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw errorOf(db_.get(), result);
    }
    return Statement(db_.get(), raw);
}

void SqliteDatabase::execute(const std::string& sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errstr(result);
        sqlite3_free(message);
        throw SqliteError(result, text);
    }
}

} // namespace plat
