/*
 * Checks the shipped catalogue as data, without playing it: the levels are loaded once per test
 * and their templates inspected in place. The tests go through every level for its points, its
 * hidden picture and its name, then compare the written contact list with the catalogue. Distances
 * are measured against each level's own touch radius, so a level with a larger radius needs its
 * points further apart but may have them further off its outline.
 */
#include "game/GameContent.h"
#include "game/LevelManager.h"
#include "game/PictureReveal.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/AssetStore.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace {

// The content the game ships with, read as the game reads it (without pictures).
struct ShippedAssets {
    // Kept in a base of its own, listed first, because bases are built in order and destroyed in
    // reverse: the store is there before the test world and the content, and outlives both.
    plat::AssetStore store{KYRRON_SOURCE_CONTENT_DIR};
};

class ShippedLevels : public ShippedAssets, public kyrtest::TestWorld {
protected:
    Kyrron::GameContent content = Kyrron::GameContent::load(store, nullptr);

    // Searches inactive children as well, and returns null when the template has none, so callers
    // check before using it.
    static const Kyrron::PictureReveal* pictureOf(const Kyrron::LevelData& entry) {
        return entry.levelTemplate->getComponentInChildren<Kyrron::PictureReveal>(true);
    }
};

// The levels that teach the stroke come first; every later level is a picture.
constexpr int kTeachingLevels = 10;

TEST_F(ShippedLevels, EachHasItsPictureItsHandAndOneToTwentyTwoSpacedPointsOnTheScreen) {
    // The limits below compare absolute coordinates with half the camera's size, so they take the
    // view to be centred on the origin.
    const glm::vec2 halfScreen = world.createObject("camera").addComponent<plat::Camera>().worldSize() * 0.5f;
    // Also keeps the loop from passing on an empty or badly shortened catalogue.
    ASSERT_GE(content.levels.count(), 120);
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        const auto* level = entry.levelTemplate->getComponent<Kyrron::LevelManager>();
        ASSERT_NE(level, nullptr) << entry.LevelLabel();
        EXPECT_TRUE(std::filesystem::is_regular_file(store.contentDir() / entry.icon)) << entry.icon;
        EXPECT_TRUE(level->guidehand) << entry.LevelLabel();
        EXPECT_GE(level->points.size(), 1u) << entry.LevelLabel();
        EXPECT_LE(level->points.size(), 22u) << entry.LevelLabel();
        for (std::size_t i = 0; i < level->points.size(); ++i) {
            const glm::vec2 at = level->points[i]->transform().position2D();
            EXPECT_LE(std::abs(at.x), halfScreen.x)
                << entry.LevelLabel() << " point " << i << " is off the screen";
            EXPECT_LE(std::abs(at.y), halfScreen.y)
                << entry.LevelLabel() << " point " << i << " is off the screen";
            // Closer than a capture diameter, one touch could take both discs.
            for (std::size_t j = 0; j < i; ++j) {
                // Only earlier points are visited, so each pair is measured once. With a touch
                // radius of 0.5 the two centres would have to be at least 1.0 apart.
                const float apart = glm::distance(at, level->points[j]->transform().position2D());
                EXPECT_GE(apart, 2.0f * level->touchRadius)
                    << entry.LevelLabel() << " points " << j << " and " << i;
            }
        }
    }
}

// Distance to the segment, not to the endless line: the projection is clamped to its ends. For p
// (5, 4), a (0, 0) and b (2, 0) it is 10 / 4 = 2.5, clamped to 1, so the nearest point is b and
// the distance 5. A segment of no length would divide by zero, so it is measured as the point a.
float distanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float along =
        glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * along);
}

// A picture without lines gives the largest float, which fails the caller's comparison with the
// touch radius.
float distanceToOutline(glm::vec2 p, const Kyrron::PictureReveal& picture) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& shape : picture.shapes()) {
        for (const auto& line : shape.lines) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                // The last point is paired with itself, so a line of one point still counts, and a
                // line is closed only if its data repeats the first point.
                nearest =
                    std::min(nearest, distanceToLine(p, line[i], line[std::min(i + 1, line.size() - 1)]));
            }
        }
    }
    return nearest;
}

// Drawing the points traces the figure: every point lies on the picture that a pass reveals.
TEST_F(ShippedLevels, EachRevealsAPictureThroughItsPoints) {
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        const Kyrron::PictureReveal* picture = pictureOf(entry);
        ASSERT_NE(picture, nullptr) << entry.LevelLabel() << " has no picture to reveal";
        EXPECT_FALSE(picture->revealing()) << entry.LevelLabel() << " shows its picture before the pass";
        const auto* level = entry.levelTemplate->getComponent<Kyrron::LevelManager>();
        for (std::size_t i = 0; i < level->points.size(); ++i) {
            // A point may sit slightly off the line, but by less than the radius within which a
            // touch takes it.
            EXPECT_LT(distanceToOutline(level->points[i]->transform().position2D(), *picture),
                      level->touchRadius)
                << entry.LevelLabel() << " point " << i << " is off its picture";
        }
    }
}

// The words of a name, lower case: "12-sided ring" is "sided", "ring".
std::set<std::string> wordsOf(const std::string& name) {
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be inserted.
    for (const char c : name + ' ') {
        // std::isalpha is undefined for negative values, which a plain char may hold for the bytes
        // of non-ASCII letters; hence the cast.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

TEST_F(ShippedLevels, AfterTheTeachingOnesEachIsANamedPictureAndNoPattern) {
    std::set<std::string> names;
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        const std::string name = entry.levelTemplate->name();
        // Stands before the teaching levels are skipped, so names must be unique across the whole
        // catalogue.
        EXPECT_TRUE(names.insert(name).second) << entry.LevelLabel() << ": \"" << name << "\" is used twice";
        if (entry.level <= kTeachingLevels) {
            continue;
        }
        // Whole words are compared, so "Archer" passes although it begins with "arch".
        const std::set<std::string> words = wordsOf(name);
        for (const char* pattern : {"ring", "rings", "grid", "zigzag", "spiral", "wave", "arch",
                                    "constellation", "scatter", "sided", "of", "level"}) {
            EXPECT_FALSE(words.contains(pattern))
                << entry.LevelLabel() << ": \"" << name << "\" is a pattern's name";
        }
    }
    // The space in each prefix matters: "Letter A" counts, "Letterbox" does not.
    const auto lettersAndDigits = std::count_if(names.begin(), names.end(), [](const std::string& name) {
        return name.starts_with("Letter ") || name.starts_with("Digit ");
    });
    EXPECT_LE(lettersAndDigits, 30);
}

// docs/levels.png, the contact sheet of every revealed picture, is written by the level generator
// with the list of its numbers and names beside it: both must be of the catalogue as shipped.
TEST_F(ShippedLevels, TheContactSheetListsTheCatalogueInOrder) {
    const std::filesystem::path docs =
        std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR).parent_path() / "docs";
    ASSERT_TRUE(std::filesystem::is_regular_file(docs / "levels.png"));
    std::ifstream listed(docs / "levels.txt");
    ASSERT_TRUE(listed) << "docs/levels.txt";
    std::ostringstream expected;
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        expected << entry.level << ' ' << entry.levelTemplate->name() << '\n';
    }
    std::ostringstream actual;
    actual << listed.rdbuf();
    // The texts must match to the byte, including the order and the final newline, so a renamed,
    // moved or added level fails until the list is written again.
    EXPECT_EQ(actual.str(), expected.str()) << "run tools/make_levels.py again";
}

} // namespace
