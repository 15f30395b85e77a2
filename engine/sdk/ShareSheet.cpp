/*
 * Simulates sharing by copying the file into the data folder, recording the share and reporting it
 * to the log and the event sink.
 */
#include "engine/sdk/ShareSheet.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::sdk {

bool SimulatedShareSheet::Share(const std::filesystem::path& file, const std::string& subject,
                                const std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("[Share] nothing to share: " + file.filename().string() + " is missing");
        return false;
    }
    std::filesystem::path folder = DataFolder() / "shared";
    std::filesystem::create_directories(folder, ec);
    // A second share with the same file name overwrites this copy, so earlier records of that name
    // then point to the new content.
    std::filesystem::path copy = folder / file.filename();
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
    // Also catches a folder that could not be created, because the copy into it then fails.
    if (ec) {
        Debug::LogError("[Share] could not keep " + file.filename().string() + ": " + ec.message());
        return false;
    }
    _shared.push_back({copy, subject, text});
    Debug::Log("[Share] shared " + copy.string() + " (" + subject + ")");
    if (_events) _events("share", {{"file", copy.filename().string()}, {"subject", subject}});
    return true;
}

}  // namespace engine::sdk
