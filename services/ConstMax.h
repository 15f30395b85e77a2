#pragma once
// The mediation set-up: the placement names that travel into log lines, and the SDK key and ad
// unit ids, which are settings of the build (never written here, never logged).

#include <string>

struct ConstMax {
    ConstMax() = delete;

    static constexpr const char* PLACEMENT_BANNER_NAME = "zuq_bn_all";
    static constexpr const char* PLACEMENT_END_LEVEL_INTERSTITIAL = "zuq_is_endlevel";
    static constexpr const char* PLACEMENT_RETURN_GAME_INTERSTITAL = "zuq_is_becomeactive";
    static constexpr const char* PLACEMENT_BACK_UP_INTERSTITIAL = "zuq_is_rwbackup";
    static constexpr const char* PLACEMENT_IN_GAME_REWARDED_VIDEO = "zuq_rw_ingame";
    static constexpr const char* PLACEMENT_SHOP_REWARDED_VIDEO = "zuq_rw_shop";
    static constexpr const char* PLACEMENT_DAILY_REWARDED_VIDEO = "zuq_rw_daily";
    static constexpr const char* PLACEMENT_END_LEVEL_REWARDED_VIDEO = "zuq_rw_endlevel";
    static constexpr const char* PLACEMENT_COME_BACK_REWARDED_VIDEO = "zuq_rw_comeback";
    static constexpr const char* PLACEMENT_SPIN_REWARDED_VIDEO = "zuq_rw_spin";
    static constexpr const char* PLACEMENT_EXTRA_BONUS_REWARDED_VIDEO = "zuq_rw_extrabonus";
    static constexpr const char* PLACEMENT_POP_UP_IN_GAME_REWARD = "zuq_rw_popupreward";
    static constexpr const char* PLACEMENT_REWARDED_PICTURE = "zuq_rw_picture";
    static constexpr const char* PLACEMENT_PASS_LEVEL_REWARDED_VIDEO = "zuq_rw_passlevel";
    static constexpr const char* PLACEMENT_PLAY_MORE_REWARDED_VIDEO = "zuq_rw_playmore";
    static constexpr const char* PLACEMENT_SPECIAL_LEVEL_REWARDED_VIDEO = "zuq_rw_speciallevel";

    // Settings "ads_sdk_key", "ads_unit_banner", "ads_unit_interstitial", "ads_unit_rewarded";
    // an empty unit id stands for the network's test unit.
    static std::string SDK_KEY();
    static std::string AD_UNIT_ID_BANNER();
    static std::string AD_UNIT_ID_INTERSTITIAL();
    static std::string AD_UNIT_ID_REWARD();
};
