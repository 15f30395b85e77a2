#pragma once
// The native share sheet: a file, a subject and a text handed to whatever the player picks.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/SdkEvents.h"

namespace engine::sdk {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False when the file cannot be read; nothing is shared then.
    virtual bool Share(const std::filesystem::path& file, const std::string& subject,
                       const std::string& text) = 0;
};

// Keeps what was shared and a copy of the file in the data folder ("shared/"), with a log line
// and a "share" event, as if the player had sent it.
class SimulatedShareSheet final : public ShareSheet {
public:
    explicit SimulatedShareSheet(EventSink events = {}) : _events(std::move(events)) {}
    struct Shared {
        std::filesystem::path file;  // the copy in the data folder
        std::string subject;
        std::string text;
    };
    bool Share(const std::filesystem::path& file, const std::string& subject,
               const std::string& text) override;
    const std::vector<Shared>& shared() const { return _shared; }

private:
    EventSink _events;
    std::vector<Shared> _shared;
};

}  // namespace engine::sdk
