/*
 * Walks a parsed JSON document through small readers, each pairing a node with the file name and
 * the path that led to it. child, array and items extend that path as they descend, and fail turns
 * it into the error text. Readers refer to the document's nodes without copying them, so the
 * document must outlive them.
 */
#include "platform/engine/FieldReader.h"

#include "platform/engine/ContentFile.h"

namespace plat {

FieldReader::FieldReader(const nlohmann::json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json FieldReader::parseFile(const std::string& file) {
    return ContentFile::readJson(file);
}

// Under path "levels[3]", field "icon" gives "levels[3].icon"; an empty field means the entry
// itself and gives "levels[3]".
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

bool FieldReader::has(const std::string& field) const {
    return node_.is_object() && node_.contains(field);
}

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
    // The temporary reader carries the field's path, so items() reports a non-list under that
    // name. The returned readers refer to the document, not to the temporary.
    return FieldReader(require(field), file_, entry(field)).items();
}

std::vector<FieldReader> FieldReader::items() const {
    if (!node_.is_array()) {
        fail("", "expected a list");
    }
    std::vector<FieldReader> entries;
    entries.reserve(node_.size());
    for (std::size_t i = 0; i < node_.size(); ++i) {
        entries.emplace_back(node_[i], file_, path_ + "[" + std::to_string(i) + "]");
    }
    return entries;
}

std::vector<FieldReader> FieldReader::optionalArray(const std::string& field) const {
    // Only absence gives an empty list; a field that is present but null or not a list still
    // fails.
    return has(field) ? array(field) : std::vector<FieldReader>{};
}

} // namespace plat
