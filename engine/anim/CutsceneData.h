#pragma once
// A cut-scene as data: tracks that switch objects on while the playhead is inside one of their
// clips and off outside them. The document:
//
//   {"duration": 4,
//    "tracks": [{"path": "Hand", "clips": [{"start": 0.5, "end": 2}], "after": "inactive"}]}
//
// "path" names an object below the player's own ("" is the player's object); "duration"
// defaults to the last clip's end; "after" says what the object is once the scene stops:
// "leave" (as the scene left it, the default), "active", "inactive" or "revert" (as before
// the scene played).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class CutsceneAfter { Leave, Active, Inactive, Revert };

struct CutsceneClip {
    float start = 0;
    float end = 0;
};

struct CutsceneTrack {
    std::string path;
    std::vector<CutsceneClip> clips;
    CutsceneAfter after = CutsceneAfter::Leave;

    // Inside a clip: from its start up to, not including, its end.
    bool ActiveAt(float time) const;
};

struct CutsceneData {
    float duration = 0;
    std::vector<CutsceneTrack> tracks;

    // Reads a document; false with the reasons in `errors` (one line each).
    static bool FromJson(const nlohmann::json& doc, CutsceneData& out,
                         std::vector<std::string>& errors);
};

}  // namespace engine
