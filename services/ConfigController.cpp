/*
 * Keeps the facts of the level in play and runs the screenshot share. Awake publishes the object
 * through `instance`, which other services read. InitDataStartLevel stamps the start and clears
 * the per-level facts, and CaculatorTimeEndLevel later subtracts that stamp, so the start call has
 * to come first for the seconds to belong to the current level. ShareScreenShot hands its work to
 * a coroutine, because the capture has to wait for the frame to end.
 */
#include "services/ConfigController.h"

#include <filesystem>
#include <system_error>

#include "base/AppConfig.h"
#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/app/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/ShareSheet.h"

// The end time copies the start time, so the span between them is zero at first. This relies on
// `_timeStartLevel` being declared before `_timeEndLevel`.
ConfigController::ConfigController()
    : _timeStartLevel(engine::DateTime::Now()), _timeEndLevel(_timeStartLevel) {}

void ConfigController::Awake() {
    instance = this;
    _devTestMode = false;
    _isLoadGameFirst = true;
    _finalTestMode = false;
}

void ConfigController::InitDataStartLevel() {
    _timeStartLevel = engine::DateTime::Now();
    _userUseHintInThisLevel = false;
    userUsePassInThisLevel = false;
    _isLikeInThisLevel = "NONE";
}

void ConfigController::CaculatorTimeEndLevel() {
    _timeEndLevel = engine::DateTime::Now();
    totalTimePlayInThisLevel = (_timeEndLevel - _timeStartLevel).TotalSeconds();
}

int ConfigController::GetLevelCurrent() const { return Prefs::currentLevel(); }

std::string ConfigController::RandomID(int rangeLetter) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    std::string id;
    // The remainder is 0 to 61, which stays inside the 62 characters and off the terminating null:
    // a draw of 100 gives 100 % 62 = 38, the letter 'm'. A zero or negative `rangeLetter` gives an
    // empty id.
    for (int i = 0; i < rangeLetter; ++i) id += kLetters[engine::Random::Range(100, 6200) % 62];
    return id;
}

void ConfigController::ShareScreenShot() { StartCoroutine(ShareRoutine()); }

engine::Routine ConfigController::ShareRoutine() {
    co_await engine::WaitForEndOfFrame();
    std::filesystem::path file = engine::TemporaryCacheFolder() / kShareFileName;
    // An earlier file must never go out in place of a capture that failed.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // The capture has to report success and also leave a regular file; a failed lookup counts as
    // no file.
    if (!engine::ScreenCapture::CaptureScreenshotRgb(file.string()) ||
        !std::filesystem::is_regular_file(file, ec)) {
        engine::Debug::LogError("[Share] the screenshot could not be taken: nothing is shared");
        co_return;
    }
    engine::sdk::ShareSheet* sheet = engine::sdk::Platform().share.get();
    if (!sheet) {
        engine::Debug::LogError("[Share] no share sheet on this device");
        co_return;
    }
    const std::string text =
        "I think you might like this game: #ZentrixIQ " + AppConfig::GetString("store_link");
    if (sheet->Share(file, "Zentrix IQ", text)) CUtils::ShowToast("Screenshot shared", 1.5f);
}

void ConfigController::Register(engine::TypeRegistry& r) {
    r.Add<ConfigController>("ConfigController")
        .Method("InitDataStartLevel", &ConfigController::InitDataStartLevel)
        .Method("CaculatorTimeEndLevel", &ConfigController::CaculatorTimeEndLevel)
        .Method("ShareScreenShot", &ConfigController::ShareScreenShot);
}
