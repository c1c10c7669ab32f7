#pragma once
// The `levelTemplate` of a catalogue entry: a template made in code, or one that the catalogue
// reads from its file when it is first used. Copies refer to the same template.
#include "game/LevelTemplateFile.h"
#include "platform/engine/SceneObject.h"

namespace Kyrron {

class LevelTemplateRef {
public:
    LevelTemplateRef() = default;
    // A template that exists already (authoring, tests, benchmarks).
    LevelTemplateRef(const plat::SceneObject* ready) : ready_(ready) {}
    explicit LevelTemplateRef(const LevelTemplateFile& file) : file_(&file) {}

    // Throws plat::ContentError naming the file and the entry when the template's file is broken.
    const plat::SceneObject& operator*() const { return file_ != nullptr ? file_->root() : *ready_; }
    const plat::SceneObject* operator->() const { return &**this; }
    bool empty() const { return ready_ == nullptr && file_ == nullptr; }

    friend bool operator==(const LevelTemplateRef&, const LevelTemplateRef&) = default;

private:
    const plat::SceneObject* ready_ = nullptr;
    const LevelTemplateFile* file_ = nullptr;
};

} // namespace Kyrron
