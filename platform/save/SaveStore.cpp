/*
 * Stores typed values in a SQLite table by way of a map of waiting values. A save first puts its
 * value in the map, then tries to write the whole map, and the map is emptied only when that write
 * succeeds. A load looks in the map before the table, so a value the file has not taken yet wins
 * over the older row.
 */
#include "platform/save/SaveStore.h"

#include "platform/engine/DebugLog.h"

#include <fmt/format.h>
#include <limits>

namespace plat {

namespace {

constexpr const char* schema = "CREATE TABLE IF NOT EXISTS entries ("
                               "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// These names are written to the file's type column and compared on load, so renaming one makes
// the rows already saved under it load as the default.
template <SaveValue T> constexpr std::string_view typeName() {
    if constexpr (std::same_as<T, int>) {
        return "int";
    } else if constexpr (std::same_as<T, float>) {
        return "float";
    } else if constexpr (std::same_as<T, bool>) {
        return "bool";
    } else {
        return "string";
    }
}

// The value as SQLite keeps it: floats as doubles, ints and bools as integers.
template <SaveValue T> SqliteDatabase::Value stored(const T& value) {
    if constexpr (std::same_as<T, float>) {
        return double(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return value;
    } else {
        return std::int64_t(value);
    }
}

// Undoes stored() for a waiting value. std::get throws unless the value holds the alternative
// stored() chose for T, so compare the type names first, as load() does.
template <SaveValue T> T fromStored(const SqliteDatabase::Value& value) {
    if constexpr (std::same_as<T, float>) {
        return static_cast<float>(std::get<double>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        return std::get<std::string>(value);
    } else if constexpr (std::same_as<T, bool>) {
        return std::get<std::int64_t>(value) != 0;
    } else {
        return static_cast<int>(std::get<std::int64_t>(value));
    }
}

template <SaveValue T> T readValue(const SqliteDatabase::Statement& statement, int column) {
    if constexpr (std::same_as<T, float>) {
        // SQLite keeps a NaN as NULL.
        if (statement.columnType(column) == SqliteDatabase::ColumnType::Null) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return static_cast<float>(statement.columnDouble(column));
    } else if constexpr (std::same_as<T, std::string>) {
        return statement.columnText(column);
    } else if constexpr (std::same_as<T, bool>) {
        return statement.columnInt(column) != 0;
    } else {
        return static_cast<int>(statement.columnInt(column));
    }
}

} // namespace

SaveStore::SaveStore(const std::filesystem::path& dataDir) : db_(dataDir / "save.db", schema) {}

template <SaveValue T> T SaveStore::load(std::string_view key, T defaultValue) const {
    if (const auto found = waiting_.find(key); found != waiting_.end()) {
        // A waiting value of another type hides the row as well: with an int waiting over a saved
        // float, loading the float gives the default, not the old number.
        return found->second.type == typeName<T>() ? fromStored<T>(found->second.value) : defaultValue;
    }
    if (!db_.isOpen()) {
        return defaultValue;
    }
    try {
        // With the type in the condition, a row of another type looks the same as no row.
        auto query = db_.prepare("SELECT value FROM entries WHERE key = ?1 AND type = ?2");
        query.bindText(1, key).bindText(2, typeName<T>());
        return query.step() ? readValue<T>(query, 0) : defaultValue;
    } catch (const SqliteError& error) {
        // The caller goes on from the default: saving what it makes of it would replace the real value.
        db_.markUnread("the progress", fmt::format("reading \"{}\"", key), error);
        return defaultValue;
    }
}

template <SaveValue T> bool SaveStore::save(std::string_view key, const T& value) {
    ++writeCount_;
    // Saving a key again while it waits replaces its entry, so only the latest value is written.
    // With "a" and "b" waiting, a new save of "a" still leaves two entries to write.
    waiting_.insert_or_assign(std::string(key), Waiting{typeName<T>(), stored(value)});
    return writeWaiting();
}

bool SaveStore::flush() {
    return waiting_.empty() || writeWaiting();
}

bool SaveStore::writeWaiting() {
    const bool written = db_.write("the progress", [this] {
        // The type is updated along with the value, so a key saved under a new type keeps its
        // single row.
        auto upsert =
            db_.prepare("INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
        for (const auto& [key, entry] : waiting_) {
            upsert.bindText(1, key).bindText(2, entry.type).bindValue(3, entry.value);
            upsert.step();
            // SQLite accepts new bindings only on a reset statement; without this the second entry
            // could not be bound.
            upsert.reset();
        }
    });
    if (written) {
        // Cleared only here, after the write has reported success, so a failed one leaves every
        // entry for the next try.
        waiting_.clear();
    }
    return written;
}

// The template bodies are in this file, so other files can link only to the instantiations listed
// here.
template int SaveStore::load<int>(std::string_view, int) const;
template float SaveStore::load<float>(std::string_view, float) const;
template bool SaveStore::load<bool>(std::string_view, bool) const;
template std::string SaveStore::load<std::string>(std::string_view, std::string) const;
template bool SaveStore::save<int>(std::string_view, const int&);
template bool SaveStore::save<float>(std::string_view, const float&);
template bool SaveStore::save<bool>(std::string_view, const bool&);
template bool SaveStore::save<std::string>(std::string_view, const std::string&);

} // namespace plat
