#pragma once
// The game-wide holder of the pending rewarded-video purpose, the build's test switches and the
// facts of the level being played; it also shares a screenshot through the share sheet.

#include <string>

#include "base/VideoRewardType.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/DateTime.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

enum class TypeUserSurvey { LIKE = 0, NO = 1, NONE = 2 };

class ConfigController : public engine::Script {
public:
    static inline engine::Ref<ConfigController> instance;
    static constexpr const char* kShareFileName = "sharezentrixname.png";

    ConfigController();

    // The shell's fields, which the pass dialog writes.
    int levelIndexByDev = 0;
    std::string titleInThisLevel;
    bool userUsePassInThisLevel = false;
    double totalTimePlayInThisLevel = 0;

    int LevelShowInter() const { return _levelShowInter; }
    void SetLevelShowInter(int v) { _levelShowInter = v; }
    bool IsLoadGameFirst() const { return _isLoadGameFirst; }
    void SetIsLoadGameFirst(bool v) { _isLoadGameFirst = v; }
    ::VideoRewardType VideoRewardType() const { return _videoRewardType; }
    void SetVideoRewardType(::VideoRewardType type) { _videoRewardType = type; }
    bool UserUseHintInThisLevel() const { return _userUseHintInThisLevel; }
    void SetUserUseHintInThisLevel(bool value) { _userUseHintInThisLevel = value; }
    engine::DateTime TimeStartLevel() const { return _timeStartLevel; }
    void SetTimeStartLevel(engine::DateTime t) { _timeStartLevel = t; }
    engine::DateTime TimeEndLevel() const { return _timeEndLevel; }
    void SetTimeEndLevel(engine::DateTime t) { _timeEndLevel = t; }
    // The name of a `TypeUserSurvey`; only "NONE" is ever stored.
    const std::string& IsLikeInThisLevel() const { return _isLikeInThisLevel; }
    void SetIsLikeInThisLevel(const std::string& v) { _isLikeInThisLevel = v; }
    int NumLampBonusSurveyLevel() const { return _numLampBonusSurveyLevel; }
    void SetNumLampBonusSurveyLevel(int v) { _numLampBonusSurveyLevel = v; }
    // The developer test flags; nothing in the game sets them.
    bool FinalTestMode() const { return _finalTestMode; }
    void SetFinalTestMode(bool value) { _finalTestMode = value; }
    bool DevTestMode() const { return _devTestMode; }

    // A new level: start time now, no hint or pass used, no survey answer.
    void InitDataStartLevel();
    // The level's end time now, and the seconds played since its start.
    void CaculatorTimeEndLevel();
    int GetLevelCurrent() const;
    // `rangeLetter` letters and digits drawn from the game's random stream.
    static std::string RandomID(int rangeLetter);
    // Shares a screenshot of the finished frame through the share sheet.
    void ShareScreenShot();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    engine::Routine ShareRoutine();

    int _levelShowInter = 0;
    bool _isLoadGameFirst = true;
    ::VideoRewardType _videoRewardType = ::VideoRewardType::IN_GAME;
    bool _userUseHintInThisLevel = false;
    bool _finalTestMode = false;
    bool _devTestMode = false;
    engine::DateTime _timeStartLevel;
    engine::DateTime _timeEndLevel;
    std::string _isLikeInThisLevel = "NONE";
    int _numLampBonusSurveyLevel = 0;
};
