#pragma once
// Key names of stored settings; only some of them are in use (noted on each).

class PrefKeys {
public:
    static constexpr const char* CURRENCY = "coins";  // coin balance
    static constexpr const char* LEAF = "leaf";
    static constexpr const char* SAVE_VERSION_CODE = "save_version_code";
    static constexpr const char* CURRENT_LEVEL = "current_level";
    static constexpr const char* CURRENT_HINT_AVAILABLE = "current_hint_available";  // hint stock
    static constexpr const char* CURRENT_PASS_AVAILABLE = "current_pass_available";  // pass stock
};

class GameKey {
public:
    static constexpr const char* CURRENT_LEVEL = "current_level";
    static constexpr const char* UNLOCK_LEVEL = "unlock_level";
    static constexpr const char* MUSIC_STATE = "music_state";  // AudioController music switch
    static constexpr const char* SFX_STATE = "sfx_state";      // AudioController effects switch
    static constexpr const char* HINT_COIN = "hint_coin";
};
