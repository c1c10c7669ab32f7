#include "platform/engine/SqliteDatabase.h"

#include "platform/engine/DataFile.h"
#include "platform/engine/DebugLog.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace plat {

namespace {

// SQLite's message describes the most recent call on the connection, so this has to run before
// another call there replaces it. Without a connection only the generic text for the code exists.
SqliteError errorOf(sqlite3* db, int code) {
    return SqliteError(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// Only these say something about the file's bytes. A full disk, a missing permission or a lock
// says nothing about them, and setting such a file aside would lose the player's progress.
bool isBrokenFile(int code) {
    // Connections here report extended codes, which keep the primary code in the low byte:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Busy or locked means another connection holds a healthy file that may be changing under us.
bool isInUseElsewhere(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A URI names the file whatever characters its path holds.
std::string uriOf(const std::filesystem::path& file, std::string_view parameter) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(parameter);
}

// SQLite would open a pipe or a device in the file's place and then wait on it for ever. What could
// not be set aside is refused here.
void refuseIfNoFile(const std::filesystem::path& path) {
    if (const auto kind = DataFile::unusableKind(path)) {
        throw SqliteError(SQLITE_CANTOPEN, path.string() + " is " + *kind + ", not a file");
    }
}

// The log is read back whole by the first open of a run: kept short, that costs a start next to nothing,
// and a save folds it into the file about once in this many commits (a page or two each).
constexpr int kLogPagesBeforeFolding = 100;

// The companions SQLite opens beside the file.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// The columns of `table` as the connection sees them, one text for a comparison.
std::string columnsOf(sqlite3* db, std::string_view table) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(
        db,
        "SELECT group_concat(name || CASE type WHEN '' THEN '' ELSE ' ' || type END, ', ') "
        "FROM pragma_table_info(?1)",
        -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, SqliteDatabase::Statement::Finalizer> statement(raw);
    if (prepared != SQLITE_OK) {
        throw errorOf(db, prepared);
    }
    sqlite3_bind_text64(raw, 1, table.data(), table.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    const int stepped = sqlite3_step(raw);
    if (stepped != SQLITE_ROW) {
        throw errorOf(db, stepped);
    }
    const auto* text = sqlite3_column_text(raw, 0);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// quick_check lists one problem per line; the report of a broken file has to stay one log line.
std::string oneLine(std::string text) {
    constexpr std::size_t longest = 300;
    // The cut comes before the newlines are replaced, so the result can exceed 303 characters by
    // one for each newline kept.
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "; ");
    }
    return text;
}

} // namespace

SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

ForeignFileError::ForeignFileError(const std::string& message) : SqliteError(SQLITE_NOTADB, message) {}

NewerFileError::NewerFileError(const std::string& message) : SqliteError(SQLITE_READONLY, message) {}

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
    // Unlike sqlite3_close, this accepts a connection that still has statements and frees it when
    // the last one is finalized. That matters when reopenForWriting replaces db_ while a Statement
    // is alive.
    sqlite3_close_v2(db);
}

void SqliteDatabase::Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDatabase::Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

// Turns a failed bind, such as an index outside the statement's parameters, into an exception;
// otherwise returns the statement so that binds can be chained. Parameters count from 1, columns
// from 0.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after the call. The
    // explicit length means no terminator is needed; a view whose data pointer is null binds SQL
    // NULL.
    return checkBind(sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8));
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bindValue(int index, const Value& value) {
    return std::visit(
        [this, index](const auto& held) -> Statement& {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::int64_t>) {
                return bindInt(index, held);
            } else if constexpr (std::is_same_v<Held, double>) {
                return bindDouble(index, held);
            } else {
                // Only the string alternative of Value reaches this branch. A new alternative
                // needs a branch of its own.
                return bindText(index, held);
            }
        },
        value);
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
    // The result repeats the error of the last run, which step() has already thrown, so it is
    // dropped.
    sqlite3_reset(statement_.get());
}

// Ask for the type before reading the column: once a column function has converted the value,
// SQLite leaves its reported type undefined.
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
    // SQL NULL and empty text both come back as an empty string; columnType tells them apart.
    if (text == nullptr) {
        return {};
    }
    // Asked after the text call, the size is that of the UTF-8 form just returned. Using it keeps
    // zero bytes inside the text.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column));
    return std::string(reinterpret_cast<const char*>(text), size);
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : database_(database) {
    // IMMEDIATE takes the write lock now, so a file held by another writer fails here, before the
    // body has run. If this throws, the destructor does not run and nothing needs rolling back.
    database_.execute("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction() {
    // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is then
    // on again and a second ROLLBACK would only fail.
    if (!finished_ && sqlite3_get_autocommit(database_.db_.get()) == 0) {
        sqlite3_exec(database_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteDatabase::Transaction::commit() {
    database_.execute("COMMIT");
    // Reached only when COMMIT succeeded. After a failed one the flag stays false and the
    // destructor ends a transaction that is still open.
    finished_ = true;
}

SqliteDatabase::SqliteDatabase(std::filesystem::path file, std::string schema)
    : file_(std::move(file)), schema_(std::move(schema)) {
    std::error_code ignored; // a directory that cannot be made shows up as the open failing
    std::filesystem::create_directories(file_.parent_path(), ignored);
    clearUnusableFiles();
    std::error_code unknown;
    const bool existed = std::filesystem::exists(file_, unknown);
    for (int verdict = 1;; ++verdict) {
        try {
            db_ = openChecked(Access::ReadWrite);
            writable_ = true;
            return;
        } catch (const ForeignFileError& error) {
            replaceFile(error, "foreign", "is not this game's store");
            return;
        } catch (const NewerFileError& error) {
            keepNewerFile(error);
            return;
        } catch (const SqliteError& error) {
            std::error_code missing;
            if (!isBrokenFile(error.code()) || !std::filesystem::exists(file_, missing)) {
                keepInPlace(error, existed);
                return;
            }
            // A read that failed or came back short on the way looks just like damage; only damage
            // is found again on every look.
            if (verdict == kBrokenVerdicts) {
                replaceFile(error, "corrupt", "was unreadable");
                return;
            }
        }
    }
}

SqliteDatabase::~SqliteDatabase() = default;

SqliteDatabase::Handle SqliteDatabase::openChecked(Access access) const {
    const bool readOnly = access != Access::ReadWrite;
    refuseIfNoFile(file_);
    if (access != Access::Immutable) {
        refuseIfNoFile(DataFile::withSuffix(file_, "-wal"));
        refuseIfNoFile(DataFile::withSuffix(file_, "-shm"));
    }
    const std::string name = access == Access::Immutable       ? uriOf(file_, "immutable=1")
                             : access == Access::ReadOnlyIndex ? uriOf(file_, "readonly_shm=1")
                                                               : file_.string();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Handle db(raw);
    if (opened != SQLITE_OK) {
        throw errorOf(raw, opened);
    }
    // Closing never folds the write-ahead log into the file. Every commit is on disk in the log already
    // (synchronous=FULL) and the next open reads the log back, so folding it in at exit would only make
    // the exit wait for its syncs; SQLite folds it in as it grows instead (kLogPagesBeforeFolding). It
    // also leaves a broken file, found by the check below, to be moved aside with its log as it was.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // No busy time-out: a store runs on the main thread, and a frame must not wait for another
    // process. A busy file counts as one that cannot be written for now.
    if (const auto check = singleText(raw, "PRAGMA quick_check"); check != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "quick_check: " + oneLine(check));
    }
    checkLayout(raw, access);
    if (!readOnly) {
        execute(raw, "PRAGMA journal_mode=WAL");
        execute(raw, "PRAGMA synchronous=FULL");
        execute(raw, fmt::format("PRAGMA wal_autocheckpoint={}", kLogPagesBeforeFolding));
        execute(raw, schema_);
    }
    return db;
}

// The file is kept under NAME.<tag>-<time> for a look at what went wrong, and a fresh one is started.
void SqliteDatabase::replaceFile(const SqliteError& error, std::string_view tag, std::string_view what) {
    const std::string name = file_.string();
    failing_ = true;
    std::filesystem::path aside;
    try {
        aside = moveAside(tag);
    } catch (const std::filesystem::filesystem_error& moveError) {
        logLine(fmt::format("Store file {} {} ({}) and cannot be moved aside ({}); running without it", name,
                            what, error.what(), moveError.code().message()));
        return;
    }
    try {
        db_ = openChecked(Access::ReadWrite);
    } catch (const SqliteError& again) {
        logLine(fmt::format("Store file {} {} ({}) and was moved aside to {}, but a new one cannot be "
                            "created ({}); running without it",
                            name, what, error.what(), aside.string(), again.what()));
        return;
    }
    writable_ = true;
    failing_ = false;
    logLine(fmt::format("Store file {} {} ({}): moved aside to {}, starting empty", name, what, error.what(),
                        aside.string()));
}

// A later version of the game may read this one's files, but not the reverse: its file is read as far
// as this version understands it, and never written nor set aside.
void SqliteDatabase::keepNewerFile(const NewerFileError& error) {
    failing_ = true;
    newer_ = true;
    try {
        db_ = openChecked(Access::ReadOnly);
    } catch (const SqliteError&) {
        db_.reset();
    }
    logLine(fmt::format("Store file {} {}: reading it read-only, progress made in this version cannot be "
                        "saved",
                        file_.string(), error.what()));
}

void SqliteDatabase::clearUnusableFiles() const {
    if (auto line = DataFile::clear(file_)) {
        logLine(*line);
    }
    for (const std::string_view companion : kCompanions) {
        if (auto line = DataFile::clear(DataFile::withSuffix(file_, companion))) {
            logLine(*line);
        }
    }
}

// `existed`: the file was there before this open, so it may hold what the player has done.
void SqliteDatabase::keepInPlace(const SqliteError& error, bool existed) {
    failing_ = true;
    const bool read = openReadOnly(error);
    if (!read && existed) {
        unread_ = true;
        logLine(fmt::format("Store file {} cannot be read ({}): starting without what it holds, which is not "
                            "written over in this run; progress made now is kept in memory only",
                            file_.string(), error.what()));
        return;
    }
    logLine(fmt::format("Store file {} cannot be written ({}): progress cannot be saved for now; {}, keeping "
                        "changes in memory until the file takes writes again",
                        file_.string(), error.what(), read ? "reading it read-only" : "starting without it"));
}

void SqliteDatabase::markUnread(std::string_view what, std::string_view reading, const SqliteError& error) {
    if ((error.code() & 0xff) == SQLITE_ERROR) {
        return;
    }
    failing_ = true;
    if (!std::exchange(unread_, true)) {
        logLine(fmt::format("Store file {} could not be read ({}: {}): {} is kept in memory and not written "
                            "over what the file holds in this run",
                            file_.string(), reading, oneLine(error.what()), what));
    }
}

bool SqliteDatabase::mayWrite(std::string_view what) {
    if (unread_) {
        return false;
    }
    if (const std::optional<std::string> refused = guard_ ? guard_() : std::nullopt) {
        reportWriteFailure(what, *refused);
        return false;
    }
    return reopenForWriting(what);
}

bool SqliteDatabase::openReadOnly(const SqliteError& why) {
    if (std::error_code missing; !std::filesystem::exists(file_, missing)) {
        return false;
    }
    // A full disk cannot grow the shared-memory index that reading the log needs: with the index only
    // read, SQLite reads the log into memory of its own.
    for (const Access access : {Access::ReadOnly, Access::ReadOnlyIndex}) {
        try {
            db_ = openChecked(access);
            readOnlyIndex_ = access == Access::ReadOnlyIndex;
            return true;
        } catch (const SqliteError&) {
        }
    }
    // Reading the main file alone is only safe when no log holds commits that it lacks and no other
    // process is changing it.
    if (isInUseElsewhere(why.code()) || walHoldsData()) {
        return false;
    }
    try {
        db_ = openChecked(Access::Immutable);
        return true;
    } catch (const SqliteError&) {
        return false;
    }
}

bool SqliteDatabase::walHoldsData() const {
    std::error_code error;
    const auto wal = DataFile::withSuffix(file_, "-wal");
    return std::filesystem::is_regular_file(wal, error) && std::filesystem::file_size(wal, error) > 0;
}

bool SqliteDatabase::reopenForWriting(std::string_view what) {
    orphaned_ = orphaned_ || hasMoved();
    if (isWritable() && !orphaned_) {
        return true;
    }
    if (newer_) {
        reportWriteFailure(what, "written by a newer version of the game");
        return false;
    }
    // The index, once opened read-only, stays so for every connection of the process: the one that
    // reads it makes way for the writer, and comes back if there is none.
    const bool makeWay = readOnlyIndex_ && !orphaned_;
    try {
        std::error_code ignored; // a folder that cannot be made again shows up as the open failing
        std::filesystem::create_directories(file_.parent_path(), ignored);
        if (makeWay) {
            db_.reset();
        }
        Handle fresh = openChecked(Access::ReadWrite);
        if (orphaned_) {
            copyAll(fresh.get());
            logLine(fmt::format("Store file {} was deleted or moved away while the game ran: what it held is "
                                "written there anew",
                                file_.string()));
        }
        db_ = std::move(fresh);
    } catch (const SqliteError& error) {
        writable_ = writable_ && !orphaned_;
        // What could not be read again is not written over later: loads would give defaults.
        unread_ = unread_ || (makeWay && !openReadOnly(error));
        reportWriteFailure(what, orphaned_ ? std::string("it was deleted or moved away, and a new one cannot "
                                                         "be made: ") +
                                                 error.what()
                                           : error.what());
        return false;
    }
    writable_ = true;
    orphaned_ = false;
    readOnlyIndex_ = false;
    return true;
}

// The connection still reads a file that is gone from its path (its folder removed, say); writing on
// into it would save nothing that a later start can find.
bool SqliteDatabase::hasMoved() const {
    int moved = 0;
    return db_ != nullptr &&
           sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

// Everything the open connection holds, copied into `fresh`.
void SqliteDatabase::copyAll(sqlite3* fresh) const {
    sqlite3_backup* backup = sqlite3_backup_init(fresh, "main", db_.get(), "main");
    if (backup == nullptr) {
        throw errorOf(fresh, sqlite3_errcode(fresh));
    }
    sqlite3_backup_step(backup, -1);
    if (const int finished = sqlite3_backup_finish(backup); finished != SQLITE_OK) {
        throw errorOf(fresh, finished);
    }
}

void SqliteDatabase::reportWriteFailure(std::string_view what, const std::string& why) {
    // exchange sets the flag and tells whether it was set before. The outcomes fail, fail,
    // success, fail give three log lines: the second failure is silent.
    if (!std::exchange(failing_, true)) {
        logLine(fmt::format("Store file {} cannot be written ({}): {} cannot be saved for now and is kept in "
                            "memory until the file takes writes again",
                            file_.string(), oneLine(why), what));
    }
}

void SqliteDatabase::reportWriteSuccess(std::string_view what) {
    if (std::exchange(failing_, false)) {
        logLine(fmt::format("Store file {} takes writes again: {} kept in memory is saved", file_.string(),
                            what));
    }
}

// The log and shared-memory companions move with the file under the matching names, so the set stays
// openable for a later look at what went wrong.
std::filesystem::path SqliteDatabase::moveAside(std::string_view tag) const {
    auto aside = DataFile::asideName(file_, tag);
    std::filesystem::rename(file_, aside);
    for (const std::string_view companion : {"-wal", "-shm"}) {
        if (const auto from = DataFile::withSuffix(file_, companion); std::filesystem::exists(from)) {
            std::filesystem::rename(from, DataFile::withSuffix(aside, companion));
        }
    }
    return aside;
}

// The tables that `schema` makes, with their columns as SQLite reports them.
SqliteDatabase::Layout SqliteDatabase::layoutOf(const std::string& schema) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Handle db(raw);
    Layout layout;
    try {
        execute(raw, schema);
        for (const std::string& table : tableNames(raw)) {
            layout.emplace_back(table, columnsOf(raw, table));
        }
    } catch (const SqliteError&) {
        // A schema that does not run on an empty database shows up as the file's open failing.
    }
    return layout;
}

std::vector<std::string> SqliteDatabase::tableNames(sqlite3* db) {
    std::vector<std::string> names;
    const std::string list = singleText(
        db, "SELECT group_concat(name, char(10)) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
            "'sqlite_%'");
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t end = std::min(list.find('\n', from), list.size());
        names.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return names;
}

// A file with tables of its own but not this store's, or this store's tables with other columns, was
// written by some other program: reading or writing it as ours would only lose the player's progress.
void SqliteDatabase::checkLayout(sqlite3* db, Access access) const {
    if (const auto version = std::stoll("0" + singleText(db, "PRAGMA user_version")); version > kVersion) {
        if (access == Access::ReadWrite) {
            throw NewerFileError(
                fmt::format("was written by a newer version of the game (version {})", version));
        }
        return;
    }
    if (tableNames(db).empty()) {
        return;
    }
    // Made on a database of its own, and only for a file that has tables: a new file (the first
    // run's) has none to compare.
    if (!layout_) {
        layout_ = layoutOf(schema_);
    }
    for (const auto& [table, columns] : *layout_) {
        const std::string found = columnsOf(db, table);
        if (found.empty()) {
            throw ForeignFileError("it has no table " + table);
        }
        if (found != columns) {
            throw ForeignFileError(
                fmt::format("its table {} has the columns ({}), not ({})", table, found, columns));
        }
    }
}

// Returns the first column of the first row, or an empty string for no row or NULL; openChecked
// treats an empty answer as a failed check. It takes the connection as a parameter because db_ is
// not yet set during that check.
std::string SqliteDatabase::singleText(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, Statement::Finalizer> statement(raw);
    if (prepared != SQLITE_OK) {
        throw errorOf(db, prepared);
    }
    const int stepped = sqlite3_step(raw);
    if (stepped == SQLITE_DONE) {
        return {};
    }
    if (stepped != SQLITE_ROW) {
        throw errorOf(db, stepped);
    }
    const auto* text = sqlite3_column_text(raw, 0);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Stops prepare() and execute() with an exception when no file could be opened, so a null
// connection does not reach SQLite.
sqlite3* SqliteDatabase::handle() const {
    if (!db_) {
        throw SqliteError(SQLITE_CANTOPEN, "store file " + file_.string() + " is not open");
    }
    return db_.get();
}

SqliteDatabase::Statement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed, so the view needs no terminator. Only the first statement in the text
    // is compiled.
    const int result = sqlite3_prepare_v2(handle(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw errorOf(db_.get(), result);
    }
    return Statement(db_.get(), raw);
}

void SqliteDatabase::execute(const std::string& sql) {
    execute(handle(), sql);
}

void SqliteDatabase::execute(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    // Runs all statements in the text in order and stops at the first that fails, which lets a
    // schema hold several.
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied and then freed before the throw.
        const std::string text = message != nullptr ? message : sqlite3_errstr(result);
        sqlite3_free(message);
        throw SqliteError(result, text);
    }
}

} // namespace plat
