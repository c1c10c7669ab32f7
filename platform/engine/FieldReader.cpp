#include "platform/engine/FieldReader.h"

#include <fstream>

namespace plat {

FieldReader::FieldReader(const nlohmann::json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json FieldReader::parseFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw ContentError(file + ": cannot be opened");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
}

std::string FieldReader::entry(const std::string& field) const {
    if (path_.empty()) {
        return field;
    }
    return field.empty() ? path_ : path_ + "." + field;
}

void FieldReader::fail(const std::string& field, const std::string& problem) const {
    const std::string where = entry(field);
    throw ContentError(file_ + (where.empty() ? "" : ": entry '" + where + "'") + ": " + problem);
}

bool FieldReader::has(const std::string& field) const { return node_.is_object() && node_.contains(field); }

const nlohmann::json& FieldReader::require(const std::string& field) const {
    if (!node_.is_object()) {
        fail("", "expected an object");
    }
    auto it = node_.find(field);
    if (it == node_.end()) {
        fail(field, "is missing");
    }
    return *it;
}

FieldReader FieldReader::child(const std::string& field) const {
    const nlohmann::json& value = require(field);
    if (!value.is_object()) {
        fail(field, "expected an object");
    }
    return FieldReader(value, file_, entry(field));
}

std::vector<FieldReader> FieldReader::array(const std::string& field) const {
    const nlohmann::json& value = require(field);
    if (!value.is_array()) {
        fail(field, "expected a list");
    }
    std::vector<FieldReader> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        items.emplace_back(value[i], file_, entry(field) + "[" + std::to_string(i) + "]");
    }
    return items;
}

std::vector<FieldReader> FieldReader::optionalArray(const std::string& field) const {
    return has(field) ? array(field) : std::vector<FieldReader>{};
}

} // namespace plat
