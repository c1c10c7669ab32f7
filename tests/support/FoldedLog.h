#pragma once
// The stores leave their write-ahead log beside the file when they close, holding the latest commits.
// A test that damages the file itself folds the log in first, as a checkpoint does, so that the damage
// reaches all that the file holds.
#include <filesystem>
#include <sqlite3.h>

namespace kyrtest {

inline void foldLog(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace kyrtest
