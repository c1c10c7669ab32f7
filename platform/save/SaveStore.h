#pragma once
// The save package's persistent store: typed values by text key in <data dir>/save.db. Every save is
// its own transaction and is on disk when it returns true. When the file cannot be written (a full
// disk, a read-only folder) the value is kept in memory, read back from there, and written with
// every other value still waiting at the next save that the file takes. A value that could not be read
// gives the caller's default, and from then on nothing is written over the file in this run: the game
// goes on from the default, and what it saves would replace the progress the file holds.
//
// Each value remembers the type it was saved as. Loading it as another type gives the caller's
// default and leaves the stored value as it is: an int is never read back as a float or a bool by
// accident, and a later save under the new type replaces it.
#include "platform/engine/SqliteDatabase.h"
#include "platform/engine/WorldService.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace plat {

template <typename T>
concept SaveValue =
    std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> || std::same_as<T, std::string>;

class SaveStore : public WorldService {
public:
    static constexpr std::string_view kInstalledBy = "app::DataStores::install";

    // Creates the data directory if it is missing. A broken save.db is moved aside (see SqliteDatabase)
    // and the store starts empty; one that cannot be written is read as far as it can be.
    explicit SaveStore(const std::filesystem::path& dataDir);

    template <SaveValue T> T load(std::string_view key, T defaultValue) const;

    // True once the value, and every one kept in memory before it, is committed to disk.
    template <SaveValue T> bool save(std::string_view key, const T& value);

    // Writes what is kept in memory for want of a file that took it; true when nothing is left there.
    bool flush();
    // True while every value saved is on disk and the next save can be expected to reach it.
    bool isSaving() const { return waiting_.empty() && !db_.isFailing(); }
    // Values saved but kept in memory only.
    std::size_t unsavedCount() const { return waiting_.size(); }

    // Saves asked of this store since it was opened, failed ones included, so a test can tell that
    // nothing tried to write.
    std::uint64_t writeCount() const { return writeCount_; }

    const std::filesystem::path& file() const { return db_.file(); }
    // Asked before each write (see SqliteDatabase::WriteGuard).
    void guardWrites(SqliteDatabase::WriteGuard guard) { db_.guardWrites(std::move(guard)); }

private:
    // A value saved but not yet on disk, under the type it was saved as.
    struct Waiting {
        std::string_view type;
        SqliteDatabase::Value value;
    };

    bool writeWaiting();

    mutable SqliteDatabase db_;
    std::map<std::string, Waiting, std::less<>> waiting_;
    std::uint64_t writeCount_ = 0;
};

} // namespace plat
