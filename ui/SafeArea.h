#pragma once
// The safe-area fitter of interface panels, and the switch that turns its notch simulation on
// for the tall screens.

#include "engine/core/Math.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

// Keeps its rectangle inside the part of the screen that notches and rounded corners leave
// free, following the screen as it changes.
class SafeArea : public engine::Script {
public:
    enum class SimDevice { None, NotchedTall };

    // Shared by every fitter: a notched phone simulated on any screen, for layout checks.
    static inline SimDevice Sim = SimDevice::None;

    // The area the fitters use now, in screen pixels.
    static engine::Rect CurrentArea();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();

    engine::Rect _applied{};
    bool _hasApplied = false;
};

class SafeAreaUI : public engine::Script {
public:
    // The simulated device on the tall screens; 0 keeps what the screen class chose.
    int device = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
