// Every level of the tree hands the shell its question, hint and win text on its first frame:
// the question is the level's own (not the stand-in for a missing one), and the hint is not the
// win text. The lists are read from the level folders (LevelData for the canvas levels,
// LevelDataNew for the Korvane series, LevelNewV3 for the V3 series), so a new level is checked
// too; a level's second design (LevelNB), and a canvas level on no row, are started through the
// development road. A world-space level object names its own dev level, which the shell reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

struct LevelObject {
    int dev;
    std::string design;  // empty, or the second design's letter
    Road road = Road::Canvas;
    std::string name() const {
        const std::string series = road == Road::Korvane ? "Korvane" : road == Road::V3 ? "V3" : "";
        return series + ("Level" + std::to_string(dev)) + design;
    }
};

// The level objects in the road's folder whose dev level has a row of that road in the mapping,
// and the canvas ones on no row (played by the development road).
std::vector<LevelObject> LevelsOf(Road road) {
    std::vector<LevelObject> out;
    const std::regex name("Level([0-9]+)([A-Z]?)\\.json");
    const fs::path folder = fs::path(ZENTRIX_SOURCE_DIR) / "resources" / FolderOf(road);
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        const int dev = std::stoi(m[1]);
        if (StoreLevelOf(dev, road) > 0 || road == Road::Canvas) out.push_back({dev, m[2], road});
    }
    std::sort(out.begin(), out.end(), [](const LevelObject& a, const LevelObject& b) {
        return a.dev != b.dev ? a.dev < b.dev : a.design < b.design;
    });
    return out;
}

class LevelTextsHandedOver : public LevelPlayTest,
                             public ::testing::WithParamInterface<LevelObject> {};

TEST_P(LevelTextsHandedOver, QuestionHintAndWinTextReachTheShell) {
    const LevelObject& level = GetParam();
    StartLevel(level.dev, 1, level.road);
    if (!level.design.empty()) {
        const int store = StoreLevelOfCanvasDev(level.dev);
        g().StartAtLevelObject("LevelData/" + level.name(), store > 0 ? store : kDevelopmentStore);
        ASSERT_TRUE(g().WaitFor("level", 10)) << level.name() << " never loaded";
        g().Frames(2);
    }
    ASSERT_NE(LevelManager::Instance.get(), nullptr);
    const std::string question = LevelManager::Instance->GetQuestionText();
    EXPECT_FALSE(question.empty());
    EXPECT_NE(question, "Missing title");
    EXPECT_FALSE(LevelManager::Instance->tipText.empty());
    EXPECT_FALSE(LevelManager::Instance->winText.empty());
    EXPECT_NE(LevelManager::Instance->tipText, LevelManager::Instance->winText);
    EXPECT_FALSE(g().Logged("is missing question txt"));
    if (level.road != Road::Canvas) {
        EXPECT_EQ(LevelManager::Instance->currentLevelDev, level.dev)
            << "the level object's own number is the one reported";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTextsHandedOver,
                         ::testing::ValuesIn(LevelsOf(Road::Canvas)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Korvane, LevelTextsHandedOver,
                         ::testing::ValuesIn(LevelsOf(Road::Korvane)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(V3, LevelTextsHandedOver, ::testing::ValuesIn(LevelsOf(Road::V3)),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
}  // namespace level_play
