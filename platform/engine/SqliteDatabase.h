#pragma once
// One SQLite database file set up for durable writes (WAL journal, synchronous=FULL), shared by the
// persistent stores. A file that SQLite reports as no database or as corrupt is moved aside, never
// deleted, and a fresh one takes its place; so is one whose tables are not the store's (another
// program's database), as NAME.foreign-<time>, and a pipe, device, directory or symlink loop in the
// place of the file or of a companion, as NAME.unusable-<time>. One written by a newer version of the
// game (a user_version above kVersion) is read, never written nor moved. Any other failure (a full disk, a
// read-only folder, another process holding the file) leaves the file where it is: it is read read-only when
// that works, and writes are tried again at every later write() until the file takes them. A file that held
// something and could not be read (not at its open, or not at a later read) is never written over in that
// run: what the game made without it would replace what it holds. Closing leaves
// the write-ahead log beside the file, every commit in it already on disk; the next open reads it back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// Raised by SqliteDatabase operations. The stores catch it and log, so it never reaches the frame loop.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    // SQLite's extended result code.
    int code() const { return code_; }

private:
    int code_;
};

// The file is a database, but not one of this store's.
class ForeignFileError : public SqliteError {
public:
    explicit ForeignFileError(const std::string& message);
};

// The file is the store's, from a later version of the game.
class NewerFileError : public SqliteError {
public:
    explicit NewerFileError(const std::string& message);
};

class SqliteDatabase {
public:
    enum class ColumnType { Integer, Real, Text, Blob, Null };
    // A value as SQLite keeps it.
    using Value = std::variant<std::int64_t, double, std::string>;

    // A prepared statement; values only ever reach SQL through its bound parameters.
    class Statement {
    public:
        Statement& bindInt(int index, std::int64_t value);
        Statement& bindDouble(int index, double value);
        Statement& bindText(int index, std::string_view value);
        Statement& bindValue(int index, const Value& value);
        // True while a result row is ready, false once the statement has run to its end.
        bool step();
        // Makes the statement ready to run again; bound values stay until bound anew.
        void reset();

        ColumnType columnType(int column) const;
        std::int64_t columnInt(int column) const;
        double columnDouble(int column) const;
        std::string columnText(int column) const;

        struct Finalizer {
            void operator()(sqlite3_stmt* statement) const;
        };

    private:
        friend class SqliteDatabase;
        Statement(sqlite3* db, sqlite3_stmt* statement);
        Statement& checkBind(int result);

        sqlite3* db_;
        std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    };

    // The layout version this build writes; a later one that changes a store's tables stamps its files
    // with a higher PRAGMA user_version.
    static constexpr long long kVersion = 0;

    // BEGIN IMMEDIATE on construction; rolled back on destruction unless commit() succeeded.
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        SqliteDatabase& database_;
        bool finished_ = false;
    };

    // Opens or creates `file` (and its directory) and runs `schema` (idempotent statements such as
    // CREATE TABLE IF NOT EXISTS). Whatever goes wrong is reported in one log line.
    SqliteDatabase(std::filesystem::path file, std::string schema);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False when no usable file could be had, not even a fresh one; every operation then throws.
    bool isOpen() const { return db_ != nullptr; }
    // False while the file is only read (or not open at all) because it could not be written.
    bool isWritable() const { return db_ != nullptr && writable_; }
    // True from a failed write (or an open that left the file unwritable) until the next write that
    // reaches the disk: what the store holds is not all on disk.
    bool isFailing() const { return failing_; }

    // Asked before every write: why the file must not be written now (another process holds its folder),
    // or nothing.
    using WriteGuard = std::function<std::optional<std::string>()>;
    void guardWrites(WriteGuard guard) { guard_ = std::move(guard); }

    // A read of the file failed (`reading` says which): from here on nothing is written over it, said once,
    // naming `what` is kept in memory instead. A statement that SQLite refused outright (no table yet, in
    // a file made but never set up) read nothing, and changes nothing.
    void markUnread(std::string_view what, std::string_view reading, const SqliteError& error);

    // Runs `body` in one transaction, first opening the file for writing again if it could not be
    // written before, or making it anew with all it held if it was deleted under the game. False when the
    // writes did not reach the disk or must not be made; the first failure of a run of failures is logged
    // (naming `what` and why), and so is the first success after them.
    template <class Body> bool write(std::string_view what, Body&& body) {
        if (!mayWrite(what)) {
            return false;
        }
        try {
            Transaction transaction(*this);
            body();
            transaction.commit();
        } catch (const SqliteError& error) {
            reportWriteFailure(what, error.what());
            return false;
        }
        reportWriteSuccess(what);
        return true;
    }
    const std::filesystem::path& file() const { return file_; }

    Statement prepare(std::string_view sql);
    void execute(const std::string& sql);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    enum class Access { ReadWrite, ReadOnly, ReadOnlyIndex, Immutable };
    // How many opens in a row must find the file broken before it is set aside.
    static constexpr int kBrokenVerdicts = 3;
    using Handle = std::unique_ptr<sqlite3, Closer>;
    // Each table with its columns ("key TEXT, type TEXT, value ").
    using Layout = std::vector<std::pair<std::string, std::string>>;

    Handle openChecked(Access access) const;
    void checkLayout(sqlite3* db, Access access) const;
    static Layout layoutOf(const std::string& schema);
    static std::vector<std::string> tableNames(sqlite3* db);
    void clearUnusableFiles() const;
    void replaceFile(const SqliteError& error, std::string_view tag, std::string_view what);
    void keepNewerFile(const NewerFileError& error);
    void keepInPlace(const SqliteError& error, bool existed);
    bool openReadOnly(const SqliteError& why);
    bool mayWrite(std::string_view what);
    bool reopenForWriting(std::string_view what);
    bool hasMoved() const;
    void copyAll(sqlite3* fresh) const;
    void reportWriteFailure(std::string_view what, const std::string& why);
    void reportWriteSuccess(std::string_view what);
    std::filesystem::path moveAside(std::string_view tag) const;
    static std::string singleText(sqlite3* db, const std::string& sql);
    static void execute(sqlite3* db, const std::string& sql);
    bool walHoldsData() const;
    sqlite3* handle() const;

    std::filesystem::path file_;
    std::string schema_;
    mutable std::optional<Layout> layout_;
    Handle db_;
    bool writable_ = false;
    // Set while writes fail, so a full disk gives one log line and not one per save.
    bool failing_ = false;
    // A newer version's file: read, never written.
    bool newer_ = false;
    // The connection reads a file gone from its path; the next file made there gets all it holds.
    bool orphaned_ = false;
    // What the file holds could not be read: it is not written in this run.
    bool unread_ = false;
    // The connection reads the shared-memory index read-only (a full disk could not grow it).
    bool readOnlyIndex_ = false;
    WriteGuard guard_;
};

} // namespace plat
