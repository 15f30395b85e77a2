#pragma once
// Per-level facts for the back office and the reward pending between a video request and its
// grant.

#include <string>

#include "base/VideoRewardType.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/DateTime.h"

namespace engine {
class TypeRegistry;
}

class ConfigController : public engine::Script {
public:
    static inline engine::Ref<ConfigController> instance;

    int levelIndexByDev = 0;
    std::string titleInThisLevel;
    bool userUsePassInThisLevel = false;
    double totalTimePlayInThisLevel = 0;

    ::VideoRewardType VideoRewardType() const { return _videoRewardType; }
    void SetVideoRewardType(::VideoRewardType type) { _videoRewardType = type; }
    bool UserUseHintInThisLevel() const { return _userUseHintInThisLevel; }
    void SetUserUseHintInThisLevel(bool value) { _userUseHintInThisLevel = value; }
    // The developer test flag; nothing in the game sets it.
    bool FinalTestMode() const { return _finalTestMode; }
    void SetFinalTestMode(bool value) { _finalTestMode = value; }

    // A new level: start time now, no hint or pass used, no survey answer.
    void InitDataStartLevel();
    // The level's end time now, and the seconds played since its start.
    void CaculatorTimeEndLevel();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    ::VideoRewardType _videoRewardType = ::VideoRewardType::IN_GAME;
    bool _userUseHintInThisLevel = false;
    bool _finalTestMode = false;
    engine::DateTime _timeStartLevel;
    engine::DateTime _timeEndLevel;
    int _surveyAnswer = -1;
};
