#pragma once
// Reads the fields of one JSON content entry and reports what is wrong with them as a
// ContentError naming the file and the entry path (for example "levels[3].icon").
#include "platform/engine/ContentError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class FieldReader {
public:
    FieldReader(const nlohmann::json& node, std::string file, std::string path = "");

    // Parses a whole file through ContentFile; a file that is missing, is no file or is not JSON is a
    // ContentError.
    static nlohmann::json parseFile(const std::string& file);

    bool has(const std::string& field) const;
    template <class T> T get(const std::string& field) const { return convert<T>(require(field), field); }
    template <class T> T get(const std::string& field, T fallback) const {
        return has(field) ? convert<T>(node_.at(field), field) : fallback;
    }
    // This entry itself as a value (an item of a list), checked like a field.
    template <class T> T value() const { return convert<T>(node_, ""); }
    FieldReader child(const std::string& field) const;
    // The entries of this entry itself when it is a list (a point written [x, y]), each as a reader.
    std::vector<FieldReader> items() const;
    // The entries of an array field, each as a reader of its own.
    std::vector<FieldReader> array(const std::string& field) const;
    std::vector<FieldReader> optionalArray(const std::string& field) const;

    const nlohmann::json& node() const { return node_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json& require(const std::string& field) const;
    std::string entry(const std::string& field) const;

    template <class T> T convert(const nlohmann::json& value, const std::string& field) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                fail(field, "expected true or false");
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) {
                fail(field, "expected a whole number");
            }
            // A number the field cannot hold must not wrap into some other value.
            const bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                         : std::in_range<T>(value.get<std::int64_t>());
            if (!fits) {
                fail(field, "is out of range");
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) {
                fail(field, "expected a number");
            }
            // Converting a double the field cannot hold is undefined, and an infinity is no place.
            const double number = value.get<double>();
            if (!std::isfinite(number) || std::abs(number) > double(std::numeric_limits<T>::max())) {
                fail(field, "is " + value.dump() + ", out of range");
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                fail(field, "expected a text");
            }
        }
        return value.get<T>();
    }

    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
};

} // namespace plat
