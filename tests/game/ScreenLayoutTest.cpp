// The game screen as laid out on the design screen: what a tap can reach.
#include "tests/game/ScreenFixture.h"

#include "framework/ui/UIElement.h"
#include "platform/ads/AdPlaceholders.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/FontCache.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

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

    plat::UiRect controlRect(std::string_view name) {
        for (const plat::UiButton* control : gameControls()) {
            if (control->object().name() == name) {
                return control->object().getComponent<plat::UiElement>()->screenRect();
            }
        }
        ADD_FAILURE() << "no control \"" << name << "\"";
        return {};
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

// The title as the renderer sets it in a window `windowHeight` pixels high: the line's box in
// design pixels, centred in the title's rect. Glyphs are hinted per pixel size, so a line does
// not scale exactly with the window.
plat::UiRect titleLine(const plat::UiText& title, const std::string& text, int windowHeight) {
    static plat::FontCache fonts(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "fonts" /
                                 "DejaVuSans.ttf");
    const float scale = static_cast<float>(windowHeight) / plat::kDesignResolution.y;
    TTF_Font* font = fonts.font(static_cast<int>(std::lround(title.fontSize * scale)));
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        ADD_FAILURE() << "the title's font cannot set \"" << text << "\"";
    }
    const glm::vec2 size = glm::vec2(static_cast<float>(width), static_cast<float>(height)) / scale;
    return {title.screenRect().center() - size * 0.5f, size};
}

TEST_F(ScreenLayout, AFourDigitLevelTitleTouchesNoControlAtEitherWindowSize) {
    // Less than this between words and a control's edge reads as touching.
    constexpr float kBreathingRoom = 8.0f;
    const plat::UiText& title = *screen().textLevel;
    for (const int windowHeight : {800, 1280}) {
        const plat::UiRect line = titleLine(title, "LEVEL 1000", windowHeight);
        for (const char* control : {"Replay", "Skip"}) {
            plat::UiRect body = controlRect(control);
            body.min -= kBreathingRoom;
            body.size += 2.0f * kBreathingRoom;
            EXPECT_FALSE(line.overlaps(body))
                << "window " << windowHeight << " high: \"LEVEL 1000\" touches " << control;
        }
    }
}

// Controls a player can tap at the same moment: with `room` around each, no two may meet, or
// they read as one clump and a thumb meant for one lands on the other.
void expectApart(const std::vector<std::pair<std::string, plat::UiRect>>& controls, float room,
                 const char* when) {
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            plat::UiRect first = controls[a].second;
            first.min -= room;
            first.size += 2.0f * room;
            EXPECT_FALSE(first.overlaps(controls[b].second))
                << when << ": \"" << controls[a].first << "\" crowds \"" << controls[b].first << "\"";
        }
    }
}

TEST_F(ScreenLayout, ControlsTappableTogetherKeepTheirDistance) {
    constexpr float kRoom = 16.0f;
    const auto tappable = [this] {
        std::vector<std::pair<std::string, plat::UiRect>> found;
        for (const plat::UiButton* control : gameControls()) {
            const std::string& name = control->object().name();
            if (world.require<plat::EventSystem>().clickProblem(name).empty()) {
                found.emplace_back(name, control->object().getComponent<plat::UiElement>()->screenRect());
            }
        }
        return found;
    };
    ASSERT_TRUE(hintVisible());
    const auto onScreen = tappable();
    ASSERT_GE(onScreen.size(), 5u) << "Replay, Skip, Hint, Levels and Settings";
    expectApart(onScreen, kRoom, "the game screen");
    ASSERT_TRUE(clicked("Settings"));
    frames(30);
    const auto onSettings = tappable();
    ASSERT_EQ(onSettings.size(), 4u) << "three switches and Close";
    expectApart(onSettings, kRoom, "the settings panel");
}

// Before a banner has loaded (or without one) its strip shows what is drawn there: with the list
// open that is the list's frame, not the screen's background.
TEST_F(ScreenLayout, TheOpenLevelListReachesDownUnderTheBannersStrip) {
    ASSERT_TRUE(clicked("Levels"));
    frames(30);
    const plat::UiElement* strip = banner();
    ASSERT_NE(strip, nullptr);
    const glm::vec2 bottom{plat::kDesignResolution.x * 0.5f, plat::kDesignResolution.y - 1.0f};
    ASSERT_TRUE(strip->screenRect().contains(bottom));
    bool covered = false;
    for (const plat::UiImage* image : world.findAll<plat::UiImage>()) {
        for (const plat::SceneObject* o = &image->object(); o != nullptr; o = o->parent()) {
            covered = covered || (o->name() == "Level Select" && image->screenRect().contains(bottom) &&
                                  image->color.a == 1.0f);
        }
    }
    EXPECT_TRUE(covered);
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
