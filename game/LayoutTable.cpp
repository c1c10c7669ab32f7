/*
 * Turns a screen's table into LayoutElements and stops at the first fault. readFields takes the
 * entries in file order, and readElement checks each against those already stored, which is why
 * parents must stand before their children. The kKinds rows steer the reading: the same field
 * strings refuse stray fields, list the allowed ones in the message and decide whether a place is
 * read. expect is for a table that has been read, and compares it with what the wiring needs.
 */
#include "game/LayoutTable.h"

#include "game/GameArt.h"
#include "platform/engine/FieldChoice.h"
#include "platform/render/DesignResolution.h"

#include <array>
#include <string_view>

namespace Kyrron {

namespace {

struct KindRule {
    const char* name;
    ElementKind kind;
    // The fields it takes beside name, kind, parent and order, each between spaces.
    std::string_view fields;
};

// The outer spaces belong to the format: takes searches for the name with a space on both sides,
// so a first or last word without its space would not be found.
constexpr std::array kKinds{
    KindRule{"text", ElementKind::Text, " anchor at size text fontSize colour "},
    KindRule{"picture", ElementKind::Picture, " anchor at size art "},
    KindRule{"control", ElementKind::Control, " anchor at size label icon "},
    KindRule{"switch", ElementKind::Switch, " anchor at size "},
    KindRule{"panel", ElementKind::Panel, " anchor at size "},
    KindRule{"backdrop", ElementKind::Backdrop, " colour "},
    KindRule{"level list", ElementKind::LevelList, " "},
    KindRule{"object", ElementKind::Object, " "},
};
constexpr std::string_view kCommonFields = " name kind parent order ";

// The colours a table may name; the kinds' own colours (a control's body, a panel's) are theirs.
const plat::ChoiceNames<plat::Color> kColours{
    {"label", plat::Color::white()},
    {"quiet", {0.62f, 0.64f, 0.72f, 1.0f}},
    {"shade", {0.09f, 0.09f, 0.12f, 1.0f}},
};

// Larger text than any screen shows; a glyph that size already costs a texture of megabytes.
constexpr float kMaxFontSize = 256.0f;

// The added spaces keep a part of a word from matching: "anch" is not taken, although "anchor"
// contains it.
bool takes(std::string_view fields, const std::string& field) {
    return fields.find(" " + field + " ") != std::string_view::npos;
}

// " a b " as "a, b".
std::string listed(std::string_view words) {
    std::string list;
    // Runs of spaces count as one gap, which checkFields needs: joining the common and the kind's
    // fields leaves two spaces after "order". Without a trailing space, end is npos; substr then
    // takes the rest and the next search ends the loop.
    for (std::size_t start = words.find_first_not_of(' '); start != std::string_view::npos;) {
        const std::size_t end = words.find(' ', start);
        list += (list.empty() ? "" : ", ") + std::string(words.substr(start, end - start));
        start = words.find_first_not_of(' ', end);
    }
    return list;
}

// The reference points into kKinds, so it stays valid after the entry is gone. Nothing is returned
// after the failure at the end, so this relies on fail throwing.
const KindRule& readKind(const plat::FieldReader& entry) {
    const auto text = entry.get<std::string>("kind");
    for (const KindRule& rule : kKinds) {
        if (text == rule.name) {
            return rule;
        }
    }
    std::string names;
    for (const KindRule& rule : kKinds) {
        names += (names.empty() ? "" : ", ") + std::string(rule.name);
    }
    entry.fail("kind", "\"" + text + "\" is not one of " + names);
}

// A field that this kind does not take is a typing slip that would otherwise pass unseen.
void checkFields(const plat::FieldReader& entry, const KindRule& rule) {
    // Runs before the kind's own fields are read, because several of them have defaults: a
    // misspelt "lable" would otherwise just give a control without words.
    for (const auto& field : entry.node().items()) {
        if (!takes(kCommonFields, field.key()) && !takes(rule.fields, field.key())) {
            entry.fail(field.key(), std::string("is no field of a ") + rule.name + " (it takes " +
                                        listed(std::string(kCommonFields) + std::string(rule.fields)) + ")");
        }
    }
}

glm::vec2 readPair(const plat::FieldReader& entry, const char* field) {
    const std::vector<plat::FieldReader> numbers = entry.array(field);
    if (numbers.size() != 2) {
        entry.fail(field, "expected two numbers, [x, y]");
    }
    return {numbers[0].value<float>(), numbers[1].value<float>()};
}

void readPlace(const plat::FieldReader& entry, LayoutElement& element) {
    // Without an anchor the element keeps the default of LayoutElement, the middle of its parent
    // (0.5, 0.5).
    if (entry.has("anchor")) {
        element.anchor = readPair(entry, "anchor");
        // Asks for "not all in range" rather than "some out of range", so that a NaN, which fails
        // every comparison, is refused too.
        if (!(glm::all(glm::greaterThanEqual(element.anchor, glm::vec2(0.0f))) &&
              glm::all(glm::lessThanEqual(element.anchor, glm::vec2(1.0f))))) {
            entry.fail("anchor", "must lie between 0 and 1: a point of the parent's rect");
        }
    }
    element.at = readPair(entry, "at");
    // Each axis is checked by itself and the limit is allowed: by the message's 720 x 1280, [-720,
    // 1280] passes and [0, 1281] does not. The messages here spell the numbers out, so they must
    // change together with kDesignResolution.
    if (!glm::all(glm::lessThanEqual(glm::abs(element.at), plat::kDesignResolution))) {
        entry.fail("at", "lies more than a design screen (720 x 1280) from its anchor");
    }
    element.size = readPair(entry, "size");
    if (!(glm::all(glm::greaterThan(element.size, glm::vec2(0.0f))) &&
          glm::all(glm::lessThanEqual(element.size, plat::kDesignResolution)))) {
        entry.fail("size", "must be above 0 and at most the design screen (720 x 1280)");
    }
}

std::string readArt(const plat::FieldReader& entry, const char* field) {
    auto name = entry.get<std::string>(field, "");
    // An empty name passes and means no art, so a picture or a control may go without; only a
    // given name has to exist.
    if (!name.empty() && !GameArt::has(name)) {
        entry.fail(field, "\"" + name + "\" is no piece of the art (content/art/*.svg)");
    }
    return name;
}

void readWords(const plat::FieldReader& entry, LayoutElement& element) {
    element.text = entry.get<std::string>("text");
    element.fontSize = entry.get<float>("fontSize");
    if (!(element.fontSize > 0.0f && element.fontSize <= kMaxFontSize)) {
        entry.fail("fontSize", "must be above 0 and at most 256");
    }
    element.colour = plat::readChoice(entry, "colour", kColours, plat::Color::white());
}

// The "parent" message in readElement names these kinds in words, so a kind added here belongs
// there too.
bool holdsElements(ElementKind kind) {
    return kind == ElementKind::Panel || kind == ElementKind::Backdrop || kind == ElementKind::LevelList;
}

// Only "object" begins with a vowel among the present names; another such kind needs its own case
// here.
std::string withArticle(ElementKind kind) {
    return (kind == ElementKind::Object ? "an " : "a ") + std::string(LayoutTable::kindName(kind));
}

} // namespace

const char* LayoutTable::kindName(ElementKind kind) {
    for (const KindRule& rule : kKinds) {
        if (rule.kind == kind) {
            return rule.name;
        }
    }
    // Reached only by a kind that has no row in kKinds.
    return "element";
}

void LayoutTable::readFields(const plat::FieldReader& fields) {
    // Kept for expect, which has no reader to name the file for it.
    file_ = fields.file();
    // Names from an earlier reading would otherwise be found by readElement and reported as
    // duplicates.
    elements_.clear();
    for (const plat::FieldReader& entry : fields.array("elements")) {
        elements_.push_back(readElement(entry));
    }
    if (elements_.empty()) {
        fields.fail("elements", "a screen needs at least one element");
    }
}

LayoutElement LayoutTable::readElement(const plat::FieldReader& entry) const {
    LayoutElement element;
    element.entry = entry.path();
    element.name = entry.get<std::string>("name");
    if (element.name.empty()) {
        entry.fail("name", "must not be empty: scripts and the wiring find elements by name");
    }
    // The element itself is not stored yet, so a hit is an earlier entry: of two equal names the
    // later one is reported, with the place of the first.
    if (const LayoutElement* same = find(element.name)) {
        entry.fail("name", "\"" + element.name + "\" is already the name of " + same->entry);
    }
    const KindRule& rule = readKind(entry);
    element.kind = rule.kind;
    checkFields(entry, rule);
    element.parent = entry.get<std::string>("parent", "");
    if (!element.parent.empty()) {
        // Only earlier entries can be found, so an element that names itself or a later one fails
        // here, and parents can never form a circle.
        const LayoutElement* parent = find(element.parent);
        if (parent == nullptr) {
            entry.fail("parent",
                       "\"" + element.parent + "\" is no element above this one (parents come first)");
        }
        if (!holdsElements(parent->kind)) {
            entry.fail("parent", "\"" + element.parent + "\" is " + withArticle(parent->kind) +
                                     ", which holds no elements (panels, backdrops and level lists do)");
        }
    }
    element.order = entry.get<int>("order");
    // "at" stands for the whole place: every row of kKinds that has it also has "anchor" and
    // "size", which readPlace reads along with it.
    if (takes(rule.fields, "at")) {
        readPlace(entry, element);
    }
    switch (element.kind) {
    case ElementKind::Text:
        readWords(entry, element);
        break;
    case ElementKind::Picture:
        element.art = readArt(entry, "art");
        break;
    case ElementKind::Control:
        // A control shares the members of the other kinds: its label goes where a text keeps its
        // words, its icon where a picture keeps its art.
        element.text = entry.get<std::string>("label", "");
        element.art = readArt(entry, "icon");
        break;
    case ElementKind::Backdrop:
        // Asked first because readChoice is handed white as well, and a backdrop must not turn
        // white for want of a colour.
        if (!entry.has("colour")) {
            entry.fail("colour", "is missing: a backdrop is a colour");
        }
        element.colour = plat::readChoice(entry, "colour", kColours, plat::Color::white());
        break;
    default:
        break;
    }
    return element;
}

// The pointer leads into elements_ and holds only until the vector changes; readElement is done
// with it before its own element is added.
const LayoutElement* LayoutTable::find(const std::string& name) const {
    for (const LayoutElement& element : elements_) {
        if (element.name == name) {
            return &element;
        }
    }
    return nullptr;
}

// Elements that no need mentions are allowed. The first need that is not met ends the check, and a
// wrong kind is told apart from a missing name so that the message can point at the entry.
void LayoutTable::expect(const std::vector<LayoutNeed>& needs) const {
    for (const LayoutNeed& need : needs) {
        const LayoutElement* element = find(need.name);
        if (element == nullptr) {
            throw plat::ContentError(file_ + ": the screen needs " + withArticle(need.kind) + " named \"" +
                                     need.name + "\", which the table lacks");
        }
        if (element->kind != need.kind) {
            throw plat::ContentError(file_ + ": entry '" + element->entry + "': \"" + element->name +
                                     "\" is " + withArticle(element->kind) + ", but the screen needs " +
                                     withArticle(need.kind) + " of that name");
        }
    }
}

} // namespace Kyrron
