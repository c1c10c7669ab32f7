#pragma once
// The engine's small preferences store: integer and text values by key in <data dir>/prefs.db. Values
// set are held in memory and reach the disk only through save(), in one transaction; the destructor
// saves what is still pending.
//
// A value read as the other kind (an integer as text or the reverse) gives the caller's default.
#include "platform/engine/SqliteDatabase.h"
#include "platform/engine/WorldService.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace plat {

class PrefsStore : public WorldService {
public:
    static constexpr std::string_view kInstalledBy = "app::DataStores::install";

    // Creates the data directory if it is missing and reads every stored value. A broken prefs.db is
    // moved aside (see SqliteDatabase) and the store starts empty; one that cannot be written is read
    // as far as it can be, and its values wait in memory for a save that the file takes.
    explicit PrefsStore(const std::filesystem::path& dataDir);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    // Commits every value set since the last successful save. True when they are on disk (or nothing
    // was pending); on failure they stay pending for the next save.
    bool save();
    // True while every value set is on disk, or waits only for the next save() to write it.
    bool isSaving() const { return !db_.isFailing(); }
    // Values set but not on disk.
    std::size_t unsavedCount() const { return pending_.size(); }

    const std::filesystem::path& file() const { return db_.file(); }
    // Asked before each write (see SqliteDatabase::WriteGuard).
    void guardWrites(SqliteDatabase::WriteGuard guard) { db_.guardWrites(std::move(guard)); }

private:
    using Value = std::variant<int, std::string>;

    template <typename T> const T* find(std::string_view key) const;
    void loadAll();
    void set(std::string_view key, Value value);
    void writePending();

    SqliteDatabase db_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
};

} // namespace plat
