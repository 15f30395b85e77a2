#pragma once
// A behaviour that writes each callback it receives into a shared journal, for lifecycle tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

namespace testing_support {

class Probe : public engine::Script {
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Probe&)> onUpdate;
    engine::Ref<engine::GameObject> other;
    int ticks = 0;

    void Tick() { ++ticks; }
    void Say(std::string word) { Note("Say:" + word); }

    static void Register(engine::TypeRegistry& r) {
        r.Add<Probe>("Tests::Probe").Method("Tick", &Probe::Tick).Method("Say", &Probe::Say);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back((label.empty() ? name() : label) + "." + what);
    }
};

// Installs a journal for the test's lifetime and registers the probe type.
struct JournalScope {
    std::vector<std::string> lines;
    JournalScope() {
        Probe::Register(engine::TypeRegistry::Instance());
        Probe::journal = &lines;
    }
    ~JournalScope() { Probe::journal = nullptr; }
    // Lines that end with one of the given callback names, in order.
    std::vector<std::string> Only(std::initializer_list<std::string> kinds) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            for (auto& k : kinds)
                if (l.size() > k.size() && l.compare(l.size() - k.size(), k.size(), k) == 0 &&
                    l[l.size() - k.size() - 1] == '.')
                    out.push_back(l);
        return out;
    }
};

}  // namespace testing_support
