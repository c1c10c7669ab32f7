#include "tests/app/KyrronProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace {

using kyrtest::readFile;
using kyrtest::runKyrron;
using kyrtest::writeFile;

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// One run in a folder of its own: a script, a fresh data directory, the log and the events.
struct Session {
    kyrtest::TempDir dir{"kyrron-session"};
    kyrtest::ProcessResult result;

    Session& run(const std::string& script) {
        writeFile(dir.path() / "s.txt", script);
        result = runKyrron({"--headless", "--script", file("s.txt"), "--data-dir", file("data"), "--log", file("log.txt"),
                            "--events", file("events.jsonl")});
        return *this;
    }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }
    std::string log() const { return readFile(file("log.txt")); }
    std::vector<nlohmann::json> events() const { return jsonLines(readFile(file("events.jsonl"))); }
    nlohmann::json dump(const std::string& name) const { return nlohmann::json::parse(readFile(file(name))); }
};

// A stroke through the points in order, in moves of at most `step` world units.
std::string strokeThrough(const nlohmann::json& points, double step) {
    std::ostringstream script;
    script << "down " << points[0][0].get<double>() << " " << points[0][1].get<double>() << "\n";
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1][0], y0 = points[i - 1][1], x1 = points[i][0], y1 = points[i][1];
        const int moves = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / step)));
        for (int m = 1; m <= moves; ++m) {
            script << "move " << x0 + (x1 - x0) * m / moves << " " << y0 + (y1 - y0) * m / moves << "\n";
        }
    }
    const auto& last = points.back();
    script << "up " << last[0].get<double>() << " " << last[1].get<double>() << "\n";
    return script.str();
}

TEST(SessionPlay, PassesLevelOneWithAStrokeThroughItsDumpedPoints) {
    Session look;
    look.run("frames 2\ndump start.json\n");
    ASSERT_EQ(look.result.status, 0) << look.result.output;
    const nlohmann::json points = look.dump("start.json")["level"]["points"];
    ASSERT_GE(points.size(), 2u);

    Session play;
    play.run("frames 2\n" + strokeThrough(points, 0.25) + "dump end.json\n");
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    EXPECT_TRUE(play.dump("end.json")["level"]["isEndGame"]);

    const auto events = play.events();
    auto find = [&](const std::string& name) {
        return std::find_if(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; });
    };
    ASSERT_NE(find("LEVEL_START"), events.end());
    EXPECT_EQ((*find("LEVEL_START"))["params"], nlohmann::json({{"level", "1"}}));
    ASSERT_NE(find("LEVEL_COMPLETE"), events.end());
    EXPECT_EQ((*find("LEVEL_COMPLETE"))["params"], nlohmann::json({{"level", "1"}}));
    ASSERT_NE(find("LEVEL_COMPLETE_1"), events.end());
    EXPECT_TRUE((*find("LEVEL_COMPLETE_1"))["params"].empty());
    EXPECT_LT(find("LEVEL_COMPLETE"), find("LEVEL_COMPLETE_1"));
}

TEST(SessionPlay, SevenSecondsShowTheWholeStartUpInOrder) {
    Session start;
    start.run("wait 7\n");
    ASSERT_EQ(start.result.status, 0) << start.result.output;
    const std::vector<std::string> log = textLines(start.log());
    // The start-up's own lines, in the order they must come (other lines may sit between them).
    const std::vector<std::string> timeline = {
        "VynManager onCreated 0", "VynManager onCreated 1", "VynManager onActivated", "VynManager ShowBanner",
        "Vyn: Load Banner", "Vyn Manager CloudInit", "Vyn Manager AdversitiseInit 1",
        "Vyn Manager AdversitiseInit 1", "VynManager onActivated", "Vyn Manager AdversitiseInit 2",
        "Vyn Manager AdversitiseInit 3"};
    auto at = log.begin();
    for (const std::string& line : timeline) {
        at = std::find(at, log.end(), line);
        ASSERT_NE(at, log.end()) << "missing or out of order: " << line << "\n" << start.log();
        ++at;
    }
    const auto events = start.events();
    auto sent = [&](const std::string& name) {
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; });
    };
    EXPECT_TRUE(sent("Monetize_interstital_success")) << "the first interstitial load of the start-up";
    EXPECT_TRUE(sent("video_rewards_load_success"));
}

TEST(SessionPlay, SameScriptSameOutputs) {
    const std::string script = "wait 2\ndown -1.5 1.2\nmove 0 1.2\nmove 1.5 1.2\nup 1.5 1.2\nwait 5\ndump d.json\n";
    Session first, second;
    first.run(script);
    second.run(script);
    ASSERT_EQ(first.result.status, 0) << first.result.output;
    EXPECT_EQ(first.log(), second.log());
    EXPECT_EQ(readFile(first.file("events.jsonl")), readFile(second.file("events.jsonl")));
    EXPECT_EQ(readFile(first.file("d.json")), readFile(second.file("d.json")));
}

TEST(SessionPlay, UiSwitchedOffAndOnAgainInOneFrameStillBlocksTheStroke) {
    Session ui;
    ui.run("frames 2\nui on\nui off\nui on\ndown 0 0\ndump blocked.json\nui off\nframes 1\ndump free.json\n");
    ASSERT_EQ(ui.result.status, 0) << ui.result.output;
    EXPECT_EQ(ui.dump("blocked.json")["level"]["indexPath"], 0);
    EXPECT_EQ(ui.dump("blocked.json")["level"]["pathVisible"], false);
    EXPECT_EQ(ui.dump("free.json")["level"]["indexPath"], 1) << "without the element the finger draws";
}

TEST(SessionPlay, ScriptedAdsReachTheServices) {
    Session ads;
    ads.run("wait 6\nads rewarded empty\nframes 1\ndump empty.json\nads rewarded ready\nframes 1\ndump ready.json\n"
            "ads interstitial empty\npause\nresume\neditor on\nnetwork off\ndump last.json\n");
    ASSERT_EQ(ads.result.status, 0) << ads.result.output;
    EXPECT_EQ(ads.dump("empty.json")["services"]["rewardedVideoAvailability"], false);
    EXPECT_EQ(ads.dump("ready.json")["services"]["rewardedVideoAvailability"], true);
    EXPECT_EQ(ads.dump("last.json")["services"]["adsInit"], true);
    const std::string log = ads.log();
    EXPECT_NE(log.find("Vyn OnRewardedVideoAvailabilityChangedEvent - False"), std::string::npos);
    EXPECT_NE(log.find("= True"), std::string::npos) << "the pause line";
    EXPECT_NE(log.find("= False"), std::string::npos) << "the resume line";
}

} // namespace
