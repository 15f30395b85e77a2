#pragma once
// Named events the game raises for whoever watches a run: the headless runner writes them as JSON
// lines, the test harness reads them back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct GameEventRecord {
    double t = 0;  // game time (scaled seconds since start)
    std::string name;
    nlohmann::json fields;  // an object; never holds the name or the time
};

class GameEvents {
public:
    // Records an event at the current game time and hands it to every listener.
    static void Emit(std::string_view name, nlohmann::json fields = nlohmann::json::object());

    // Everything emitted since the last Clear, while events are kept.
    static const std::vector<GameEventRecord>& All();
    static void Clear();
    // Whether Emit keeps events for All(): on by default, for in-process readers such as tests.
    // A long run turns it off and hands events to listeners alone, so its memory stays flat.
    static void SetKeeping(bool keep);
    static bool keeping();
    // Listeners are called in the order they were added; the id removes one.
    static int AddListener(std::function<void(const GameEventRecord&)> fn);
    static void RemoveListener(int id);

    // One JSON line: {"t": 1.25, "event": "win", ...fields}.
    static std::string ToJsonLine(const GameEventRecord& e);
};

}  // namespace engine
