#pragma once
// One SQLite database file set up for durable writes (WAL journal, synchronous=FULL), shared by the
// persistent stores. A file that cannot be read or fails its check on open is moved aside, never
// deleted, and a fresh one takes its place.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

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

class SqliteDatabase {
  public:
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    // A prepared statement; values only ever reach SQL through its bound parameters.
    class Statement {
      public:
        Statement& bindInt(int index, std::int64_t value);
        Statement& bindDouble(int index, double value);
        Statement& bindText(int index, std::string_view value);
        // True while a result row is ready, false once the statement has run to its end.
        bool step();
        // Makes the statement ready to run again; bound values stay until bound anew.
        void reset();

        ColumnType columnType(int column) const;
        std::int64_t columnInt(int column) const;
        double columnDouble(int column) const;
        std::string columnText(int column) const;

      private:
        friend class SqliteDatabase;
        struct Finalizer {
            void operator()(sqlite3_stmt* statement) const;
        };
        Statement(sqlite3* db, sqlite3_stmt* statement);
        Statement& checkBind(int result);

        sqlite3* db_;
        std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    };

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
    const std::filesystem::path& file() const { return file_; }

    Statement prepare(std::string_view sql);
    void execute(const std::string& sql);

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    void openChecked();
    void recoverFromBrokenFile(const SqliteError& error);
    std::filesystem::path moveAside() const;
    std::string singleText(const std::string& sql);
    sqlite3* handle() const;

    std::filesystem::path file_;
    std::string schema_;
    std::unique_ptr<sqlite3, Closer> db_;
};

} // namespace plat
