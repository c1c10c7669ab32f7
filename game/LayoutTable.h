#pragma once
// Where a screen's elements go, read from content (content/screens/*.json, see game/README.md):
// one entry per element, in tree order, each with its kind, parent, anchor, position, size and
// sorting order. Reading checks every entry, so a broken table is a ContentError naming the file
// and the entry, never a screen built half.
#include "platform/engine/DataAsset.h"
#include "platform/render/Color.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Kyrron {

enum class ElementKind {
    // Words that the pointer passes through.
    Text,
    // A picture of the art (or one the screen fills in later) that the pointer passes through.
    Picture,
    // A rounded body with an icon and a label that takes clicks.
    Control,
    // A control with an "ON" face over its "OFF" one.
    Switch,
    // An opaque frame that, while open, lets nothing under it take a touch.
    Panel,
    // A flat colour over the whole design screen that takes every touch.
    Backdrop,
    // The level-select list, made by its own builder.
    LevelList,
    // A bare scene object that the wiring fills (the celebration's confetti).
    Object,
};

struct LayoutElement {
    std::string name;
    ElementKind kind = ElementKind::Object;
    // Empty: the screen's root.
    std::string parent;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 at{0.0f};
    glm::vec2 size{0.0f};
    int order = 0;
    float fontSize = 0.0f;
    // A text's words or a control's label.
    std::string text;
    // A picture's piece or a control's icon (GameArt's names); empty for none.
    std::string art;
    plat::Color colour = plat::Color::white();
    // Where it stands in its file ("elements[3]"), for messages.
    std::string entry;
};

// An element that a screen's wiring reads, with the kind it must have.
struct LayoutNeed {
    const char* name;
    ElementKind kind;
};

class LayoutTable : public plat::DataAsset {
public:
    const std::vector<LayoutElement>& elements() const { return elements_; }
    const std::string& file() const { return file_; }

    void readFields(const plat::FieldReader& fields) override;
    // Throws ContentError naming the file when an element in `needs` is missing or of another kind.
    void expect(const std::vector<LayoutNeed>& needs) const;

    static const char* kindName(ElementKind kind);

private:
    LayoutElement readElement(const plat::FieldReader& entry) const;
    const LayoutElement* find(const std::string& name) const;

    std::vector<LayoutElement> elements_;
    std::string file_;
};

} // namespace Kyrron
