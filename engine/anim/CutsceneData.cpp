/*
 * Turns a JSON cut-scene into tracks of timed clips and answers whether a track is active at a
 * given time. Parsing builds a local copy and carries on past most problems, so one pass can
 * report many errors, each with the path of the bad value. The caller's data is replaced only if
 * the pass added no error.
 */
#include "engine/anim/CutsceneData.h"

#include <algorithm>

namespace engine {

// The start counts and the end does not: with clips 0 to 2 and 2 to 4, time 2 belongs to the
// second alone. A clip whose start equals its end is therefore never active.
bool CutsceneTrack::ActiveAt(float time) const {
    return std::any_of(clips.begin(), clips.end(),
                       [time](const CutsceneClip& c) { return time >= c.start && time < c.end; });
}

namespace {

// False means either absent or of the wrong type, and only the wrong type adds an error. In both
// cases out keeps its value, so defaults survive.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, const std::string& where,
                std::vector<std::string>& errors) {
    if (!j.contains(key)) return false;
    if (!j[key].is_number()) {
        errors.push_back(where + "/" + key + ": expected a number");
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// Matches the exact lower-case word and leaves out untouched when nothing fits.
bool ReadAfter(const std::string& s, CutsceneAfter& out) {
    static const std::pair<const char*, CutsceneAfter> names[] = {
        {"leave", CutsceneAfter::Leave},
        {"active", CutsceneAfter::Active},
        {"inactive", CutsceneAfter::Inactive},
        {"revert", CutsceneAfter::Revert},
    };
    for (auto& [name, value] : names)
        if (s == name) return out = value, true;
    return false;
}

}  // namespace

bool CutsceneData::FromJson(const nlohmann::json& doc, CutsceneData& out,
                            std::vector<std::string>& errors) {
    // The list may already hold errors from earlier work; success is judged by growth from this
    // count, not by emptiness.
    size_t before = errors.size();
    CutsceneData t;
    if (!doc.is_object()) {
        errors.push_back("a cut-scene is an object with \"tracks\"");
        return false;
    }
    bool hasDuration = ReadNumber(doc, "duration", t.duration, "", errors);
    // Missing tracks are allowed and give a cut-scene with none.
    const nlohmann::json* tracks = doc.contains("tracks") ? &doc["tracks"] : nullptr;
    if (tracks && !tracks->is_array()) errors.push_back("/tracks: expected a list");
    float lastEnd = 0;
    for (size_t i = 0; tracks && tracks->is_array() && i < tracks->size(); ++i) {
        const nlohmann::json& tj = (*tracks)[i];
        std::string where = "/tracks/" + std::to_string(i);
        if (!tj.is_object()) {
            errors.push_back(where + ": expected an object");
            continue;
        }
        CutsceneTrack track;
        if (tj.contains("path")) {
            if (tj["path"].is_string())
                track.path = tj["path"].get<std::string>();
            else
                errors.push_back(where + "/path: expected a string");
        }
        if (tj.contains("after")) {
            if (!tj["after"].is_string() || !ReadAfter(tj["after"].get<std::string>(), track.after))
                errors.push_back(where + "/after: expected leave, active, inactive or revert");
        }
        const nlohmann::json* clips = tj.contains("clips") ? &tj["clips"] : nullptr;
        if (!clips || !clips->is_array()) {
            errors.push_back(where + "/clips: expected a list");
            continue;
        }
        for (size_t c = 0; c < clips->size(); ++c) {
            std::string at = where + "/clips/" + std::to_string(c);
            CutsceneClip clip;
            const nlohmann::json& cj = (*clips)[c];
            // The start is read first, so a bad start hides a bad end. A value of the wrong type
            // yields two messages, its own and the one below.
            if (!cj.is_object() || !ReadNumber(cj, "start", clip.start, at, errors) ||
                !ReadNumber(cj, "end", clip.end, at, errors)) {
                errors.push_back(at + ": a clip needs a start and an end");
                continue;
            }
            if (clip.end < clip.start) errors.push_back(at + ": the end is before the start");
            lastEnd = std::max(lastEnd, clip.end);
            track.clips.push_back(clip);
        }
        t.tracks.push_back(std::move(track));
    }
    // Without a duration the latest clip end is used, so ends of 3 and 5.5 give 5.5, and no clips
    // give 0. A duration in the document wins even if clips run past it.
    if (!hasDuration) t.duration = lastEnd;
    if (t.duration < 0) errors.push_back("/duration: cannot be negative");
    if (errors.size() != before) return false;
    out = std::move(t);
    return true;
}

}  // namespace engine
