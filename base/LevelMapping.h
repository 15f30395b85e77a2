#pragma once
// Store level → dev level, canvas flag and V3 flag, read from the level-mapping table, and the
// play-scene component that reads it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class LevelMapping {
public:
    // Position p holds store level p + 1. They outlive the play scene.
    static inline std::vector<int> levelMapping;
    static inline std::vector<bool> isCanvasMapping;
    static inline std::vector<bool> isLevelV3;

    // Per position: the table line the row came from, and why it did not read (empty when it did).
    static inline std::vector<int> tableLine;
    static inline std::vector<std::string> rowProblem;

    static void AddLevel(int lv) { levelMapping.push_back(lv); }
    static void AddIsCanvas(bool isCanvas) { isCanvasMapping.push_back(isCanvas); }
    static void AddIsLevelV3(bool value) { isLevelV3.push_back(value); }
    static void Clear();

    // Store levels outside 1..219 read store level 1; a position the table never filled reads
    // dev level 0 (no level), not canvas, not V3.
    static int GetCorrespondLevelDev(int storeLevel);
    static bool GetCorrespondIsCanvas(int storeLevel);
    static bool GetCorrespondIsLevelV3(int storeLevel);

    // Fills the lists from the table's text. A bad row logs "asdasd", then its line and what is
    // wrong with it, and keeps its place with dev level 0, so the rows after it stay at their own
    // store levels.
    static void ReadTable(std::string_view text);

    // Why the table gives `storeLevel` no level object to load: no row, a row that did not read,
    // or a dev level below 1, each with the table line. Empty when the row names a dev level.
    static std::string WhyNoLevel(int storeLevel);

    // Table field readers: an optionally signed decimal, and "true"/"false" in any case; white
    // space around either is allowed.
    static std::optional<int> ReadInt(std::string_view field);
    static std::optional<bool> ReadBool(std::string_view field);

private:
    static size_t Position(int storeLevel);
};

class ReadExcel : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<ReadExcel> instance;

    // The last one is the level-mapping table.
    std::vector<engine::Ref<engine::TextAsset>> lstLvs;

    void testRead();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

// A level's marker component; nothing reads it.
class Level : public engine::Script {
public:
    static inline engine::Ref<Level> Instance;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
