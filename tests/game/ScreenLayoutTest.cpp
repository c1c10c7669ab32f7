// The game screen as laid out on the design screen: what a tap can reach.
#include "tests/game/ScreenFixture.h"

#include "framework/ui/UIElement.h"
#include "platform/ads/AdPlaceholders.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

using kyrtest::LevelShape;

class ScreenLayout : public kyrtest::ScreenFixture {
protected:
    ScreenLayout() {
        // The banner drawn as in a window, so the test sees the rect a player sees.
        adSettings.display = plat::AdDisplay::Always;
        loadLevels(std::vector<LevelShape>(3, LevelShape{{{1.0f, 1.0f}}}));
        startScreen();
    }

    const plat::UiElement* banner() {
        for (plat::UiElement* element : world.findAll<plat::UiElement>()) {
            if (element->object().name() == plat::AdPlaceholders::kBanner) {
                return element;
            }
        }
        return nullptr;
    }

    // Every active control of the game (the ads' own controls are the ads' business).
    std::vector<const plat::UiButton*> gameControls() {
        std::vector<const plat::UiButton*> controls;
        for (const plat::UiButton* button : world.findAll<plat::UiButton>()) {
            bool ad = false;
            for (const plat::SceneObject* o = &button->object(); o != nullptr; o = o->parent()) {
                ad = ad || o->name() == "AdPlaceholders";
            }
            if (!ad) {
                controls.push_back(button);
            }
        }
        return controls;
    }

    void expectClearOfTheBanner(const char* when) {
        const plat::UiElement* strip = banner();
        ASSERT_NE(strip, nullptr) << "the banner is showing";
        for (const plat::UiButton* control : gameControls()) {
            const auto* rect = control->object().getComponent<plat::UiElement>();
            ASSERT_NE(rect, nullptr) << control->object().name();
            EXPECT_FALSE(rect->screenRect().overlaps(strip->screenRect()))
                << when << ": \"" << control->object().name() << "\" lies under the banner";
        }
    }
};

TEST_F(ScreenLayout, NoControlOfAnyScreenOrPanelLiesUnderTheBanner) {
    ASSERT_TRUE(hintVisible()) << "every control of the screen is showing";
    expectClearOfTheBanner("the game screen");
    // Every panel of the screen open at once, in place, with what it holds.
    for (ZelvoEngine::UI::UIElement* panel : world.findAll<ZelvoEngine::UI::UIElement>(true)) {
        panel->show(true);
    }
    frames(30);
    ASSERT_GT(gameControls().size(), 6u) << "the panels' controls are there too";
    expectClearOfTheBanner("every panel open");
}

TEST_F(ScreenLayout, TheLevelListsCloseControlTakesATapAboveTheBanner) {
    ASSERT_TRUE(clicked("Levels"));
    frames(2);
    EXPECT_TRUE(clicked("Close Levels")) << world.require<plat::EventSystem>().clickProblem("Close Levels");
}

// Session scripts click controls by name; the guide must name every one a player can meet.
TEST_F(ScreenLayout, TheSessionScriptGuideNamesEveryControl) {
    std::ifstream guide(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR).parent_path() / "docs" /
                        "session-scripts.md");
    const std::string text{std::istreambuf_iterator<char>(guide), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    for (ZelvoEngine::UI::UIElement* panel : world.findAll<ZelvoEngine::UI::UIElement>(true)) {
        panel->show(true);
    }
    frames(30);
    for (const plat::UiButton* control : gameControls()) {
        // The list's rows are all named alike: "Level 1", "Level 2", ...
        const std::string name =
            std::regex_replace(control->object().name(), std::regex("^Level [0-9]+$"), "Level 1");
        EXPECT_NE(text.find("`" + name + "`"), std::string::npos)
            << "docs/session-scripts.md does not name the control \"" << name << "\"";
    }
}

} // namespace
