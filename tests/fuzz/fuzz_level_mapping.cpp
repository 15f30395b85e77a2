// Bytes as the level-mapping table (resources/LevelMapping.csv), then the questions the shell
// asks of it for store levels on and off the road.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/LevelMapping.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every bad row logs two lines; the console and the log file need none of them.
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetFileEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelMapping::ReadTable(std::string_view(reinterpret_cast<const char*>(data), size));
    // Every position has its line and its reading.
    const size_t rows = LevelMapping::levelMapping.size();
    if (LevelMapping::isCanvasMapping.size() != rows || LevelMapping::isLevelV3.size() != rows ||
        LevelMapping::tableLine.size() != rows || LevelMapping::rowProblem.size() != rows)
        std::abort();
    for (int store : {INT_MIN, -1, 0, 1, 2, 5, 42, 100, 218, 219, 220, 1000, INT_MAX}) {
        int dev = LevelMapping::GetCorrespondLevelDev(store);
        (void)LevelMapping::GetCorrespondIsCanvas(store);
        (void)LevelMapping::GetCorrespondIsLevelV3(store);
        // The shell explains every store level it cannot load, and only those.
        if (LevelMapping::WhyNoLevel(store).empty() != (dev >= 1)) std::abort();
    }
    return 0;
}
