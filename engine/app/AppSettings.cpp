/*
 * Keeps one process-wide AppSettings, built on first use; references handed out earlier see each
 * later SetAppSettings.
 */
#include "engine/app/AppSettings.h"

namespace engine {

namespace {
AppSettings& Current() {
    static AppSettings settings;
    return settings;
}
}  // namespace

void SetAppSettings(const AppSettings& settings) {
    Current() = settings;
    SetPathNames(settings.paths);
}

const AppSettings& GetAppSettings() { return Current(); }

}  // namespace engine
