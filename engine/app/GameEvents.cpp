/*
 * Holds the process's events and listeners in one static registry, built on first use. Emit stamps
 * an event with game time, stores it while keeping is on and passes it to the listeners;
 * ToJsonLine turns a record into one line of text.
 */
#include "engine/app/GameEvents.h"

#include <cmath>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

namespace {
struct Registry {
    std::vector<GameEventRecord> events;
    std::vector<std::pair<int, std::function<void(const GameEventRecord&)>>> listeners;
    int nextId = 1;
    bool keep = true;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void GameEvents::Emit(std::string_view name, nlohmann::json fields) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    GameEventRecord e{Time::timeAsDouble(), std::string(name), std::move(fields)};
    if (R().keep) R().events.push_back(e);
    auto listeners = R().listeners;  // a listener may add or remove listeners
    // Runs over the copy, so a listener removed during this event still receives it, and one added
    // now waits for a later event.
    for (auto& [id, fn] : listeners) fn(e);
}

const std::vector<GameEventRecord>& GameEvents::All() { return R().events; }

void GameEvents::Clear() { R().events.clear(); }

void GameEvents::SetKeeping(bool keep) { R().keep = keep; }

bool GameEvents::keeping() { return R().keep; }

int GameEvents::AddListener(std::function<void(const GameEventRecord&)> fn) {
    int id = R().nextId++;
    R().listeners.emplace_back(id, std::move(fn));
    return id;
}

void GameEvents::RemoveListener(int id) {
    std::erase_if(R().listeners, [id](const auto& l) { return l.first == id; });
}

std::string GameEvents::ToJsonLine(const GameEventRecord& e) {
    nlohmann::ordered_json line;
    line["t"] = std::round(e.t * 1000.0) / 1000.0;
    line["event"] = e.name;
    for (auto it = e.fields.begin(); it != e.fields.end(); ++it)
        if (it.key() != "t" && it.key() != "event") line[it.key()] = it.value();
    // Invalid UTF-8 in a string comes out as the replacement character, where the default handler
    // would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
