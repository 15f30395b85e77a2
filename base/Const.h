#pragma once
// The game's constants, and the deployment settings that come from the config file.

#include <array>
#include <string>
#include <vector>

class Const {
public:
    static constexpr int INDEX_SCENE_HOME = 0;
    static constexpr int INDEX_SCENE_MAIN = 1;
    static constexpr int INDEX_SCENE_SELECT_LEVEL = 2;
    static constexpr int INDEX_SCENE_SELECT_LEVEL_HALOWEEN = 3;
    static constexpr int NUM_LEVEL_IN_GAME = 219;
    static constexpr int NUM_LEVEL_HALOWEEN_IN_GAME = 2;
    // First finished store level after which an interstitial may show.
    static constexpr int LEVEL_START_INTER = 2;
    static constexpr int LEVEL_START_SHOW_INTERTITIALS = 2;
    static constexpr int PERIOD_INTERTITIALS = 0;
    static constexpr int LEVEL_START_ADS_BANNER = 0;
    // Seconds of pause after which a resume counts a new session.
    static constexpr int TIME_SPACING_SESSION = 300;
    // Minutes added to the local time stored at quit, and at pause and resume.
    static constexpr int TIME_BACK_HOME = 2;
    static constexpr int TIME_NEXT_BACK_HOME = 30;
    static constexpr int TIME_NEXT_SHOW_INTER_POP_GAME = 5;
    static constexpr int TIME_NEXT_SHOW_DAILY = 1;
    static constexpr int NUMBERSWIPEWRONGSHOWBONUS = 10;
    static constexpr int ACHIVEMENT_SCORE_ITEM_FACEBOOK = 5;
    // Coins that one pass costs.
    static constexpr int NUM_USING_NEXT_LEVEL = 30;
    static constexpr int NUM_USING_HINT_GLASS = 15;
    static constexpr int VALUE_REWARD_IN_GAME_DEFAULT = 15;
    static constexpr int VALUE_REWARD_END_GAME_DEFAULT = 15;
    static constexpr int VALUE_LIKE_DISLIKE = 3;
    static constexpr int NUM_PICTURE_COLECTION = 5;
    // Store level from which collection pictures are offered.
    static constexpr int LEVEL_START_COLLECION = 3;
    // Store levels between special-level offers.
    static constexpr int EVENT_SPECIAL_LEVEL_STEP_LOOP = 5;
    static constexpr const char* ACTION_INTERSTITAL = "ads_interstitals";
    // Action name of the interstitial timer.
    static constexpr const char* ACTION_ADS_INTER = "show_inters";
    static constexpr const char* TEST_NAME_CURRENT = "test_name_v102";
    static constexpr const char* URL_MAIN_LV_OLD = "LevelData/Level";
    static constexpr const char* URL_MAIN_LV = "LevelDataNew/Level";
    static constexpr const char* URL_MAIN_LV_V3 = "LevelNewV3/Level";
    static constexpr const char* URL_SPECIAL_LV = "LevelDataSpecial/Level";
    static constexpr const char* URL_HALOWEEN_LV = "LevelHaloweenData/Level";
    // Dev levels after which play-more is offered.
    static inline const std::vector<int> lstLevelPlayContinue = {7, 8};

    // Deployment settings, read from the config file; never write them to the log.
    static std::string AttributionDevKey();
    static std::string StoreAppId();
    static std::string StoreLink();
};

// Constants of the game template; nothing in the game reads them.
class CommonConst {
public:
    static constexpr int ITWEEN_MODE = 0;
    static constexpr bool HAS_INVITE_FRIEND = true;
    static constexpr int MIN_INVITE_FRIEND = 40;
    static constexpr int MAX_INVITE_FRIEND = 50;
    static constexpr bool ENCRYPTION_PREFS = true;
    static constexpr int MIN_LEVEL_TO_RATE = 3;
    static constexpr int MAX_FRIEND_IN_MAP = 15;
    static constexpr int FACE_AVATAR_SIZE = 100;
    static constexpr int TOTAL_LEVELS = 50;
    static constexpr int NOTIFICATION_DAILY_GIFT = 0;
    static constexpr int MAX_AUTO_SIGNIN = 2;
    static inline std::array<int, 5> START_FRIEND_LEVELS = {};

    static int GetTargetScore(int level);
};
