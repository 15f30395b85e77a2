#pragma once
// A stored record of an event's current and unlocked level.

#include <memory>
#include <string>

class LevelStateData {
public:
    enum EventType { NORMAL = 0, HALLOWEEN = 1 };

    int CurrentLevel = 0;
    int UnlockLevel = 0;

    // Loads at once, as the record of the object being made.
    LevelStateData() { Load(); }
    virtual ~LevelStateData() = default;

    virtual void Save();
    virtual void Load();
    virtual std::string GetSaveKey() const { return "DEFAULT_EVENT"; }

protected:
    // For derived records, which load under their own key once they are made.
    struct Deferred {};
    explicit LevelStateData(Deferred) {}
};

class HalloweenEventLevelData : public LevelStateData {
public:
    HalloweenEventLevelData() : LevelStateData(Deferred{}) { Load(); }
    std::string GetSaveKey() const override { return "HALLOWEEN"; }
};

class LevelStateDataFactory {
public:
    static std::unique_ptr<LevelStateData> GetEventLevelData(int type);
};
