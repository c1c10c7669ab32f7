#pragma once
// Reads a LevelDefinition from a level's content JSON: each part of the file in its order, each
// checked (LevelDefinition's checks) as soon as it is read, so that of several faults the first in
// the file is the one named. A field no level has is a fault too: the editor writes back what it
// read, and a misspelt field would otherwise be dropped without a word.
#include "game/LevelDefinition.h"
#include "platform/engine/FieldReader.h"

#include <filesystem>

namespace Kyrron {

class LevelDefinitionReader {
public:
    // `json` must outlive the reader; `file` names it in errors and gives the default name.
    LevelDefinitionReader(const nlohmann::json& json, const std::filesystem::path& file,
                          LevelDefinition::Check check);

    LevelDefinition read() const;

private:
    void readPoints(LevelDefinition& level) const;
    void readLine(LevelDefinition& level) const;
    void readDot(LevelDefinition& level) const;
    void readHand(LevelDefinition& level) const;
    void readCharacter(LevelDefinition& level) const;
    void readOutline(LevelDefinition& level) const;
    // Runs the part's check of `level` unless the checks come later.
    void check(const LevelDefinition& level, void (LevelDefinition::*part)(const std::string&) const) const;

    std::filesystem::path file_;
    LevelDefinition::Check check_;
    plat::FieldReader fields_;
};

} // namespace Kyrron
