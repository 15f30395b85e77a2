/*
 * Keeps an event's current and unlocked level as a small JSON object in CPlayerPrefs, under the
 * key the record's class returns. The factory picks the class, and types other than HALLOWEEN get
 * the default record.
 */
#include "shell/LevelStateData.h"

#include <nlohmann/json.hpp>

#include "base/CPlayerPrefs.h"
#include "engine/core/Log.h"

void LevelStateData::Save() {
    nlohmann::json j = {{"CurrentLevel", CurrentLevel}, {"UnlockLevel", UnlockLevel}};
    CPlayerPrefs::SetString(GetSaveKey(), j.dump());
}

void LevelStateData::Load() {
    const std::string text = CPlayerPrefs::GetString(GetSaveKey(), "");
    if (text.empty()) {
        CurrentLevel = 1;
        UnlockLevel = 1;
        return;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto readInt = [&](const char* key, int& out) {
        if (!j.contains(key)) return out = 0, true;
        if (!j[key].is_number_integer()) return false;
        out = j[key].get<int>();
        return true;
    };
    // Read into locals first, so a bad record leaves both members as they were. Unparsable text
    // yields a non-object instead of throwing, a missing key counts as 0, and a non-integer value
    // fails.
    int current = 0, unlock = 0;
    if (!j.is_object() || !readInt("CurrentLevel", current) || !readInt("UnlockLevel", unlock)) {
        engine::Debug::LogError("Failed to convert jsoindata to event level data");
        return;
    }
    CurrentLevel = current;
    UnlockLevel = unlock;
}

std::unique_ptr<LevelStateData> LevelStateDataFactory::GetEventLevelData(int type) {
    if (type == LevelStateData::HALLOWEEN) return std::make_unique<HalloweenEventLevelData>();
    auto data = std::make_unique<LevelStateData>();
    data->Load();
    return data;
}
