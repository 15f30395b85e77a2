/*
 * Records a finger stroke and judges it against a list of checkpoints. Update follows the first
 * touch: its start clears the old stroke, movement adds points through LineStep and TestPoint, and
 * its end calls Judge. `pointsCheck` gathers the checkpoints reached and `_paintOutSide` remembers
 * any straying. After a win `_isWin` stays set, so later touches are ignored.
 */
#include "toolkit/Paint.h"

#include <string>

#include "base/Timer.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "toolkit/TouchInput.h"

namespace {
engine::Vector2 Flat(const engine::Transform& t) {
    engine::Vector3 p = t.position();
    return {p.x, p.y};
}

std::string Text(engine::Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
}  // namespace

void Paint::Start() {
    if (lineRenderer) {
        lineRenderer->SetColor(lineColor);
    } else {
        engine::Debug::LogWarning("Paint on " + gameObject()->name + ": no line renderer");
    }
    ResetLine();
}

void Paint::Update() {
    if (_isWin || touch_input::IsDialogShowing()) return;
    if (touch_input::FirstTouchIs(engine::TouchPhase::Began)) {
        ResetLine();
        // Must follow ResetLine, which tests a point itself and may raise the flag before the
        // stroke has begun.
        _paintOutSide = false;
        if (auto point = touch_input::PointerWorld()) lastPoint = *point;
        pointLine.push_back({lastPoint.x, lastPoint.y, 0});
        engine::Debug::Log("lastPoint:" + Text(lastPoint));
    } else if (touch_input::FirstTouchIs(engine::TouchPhase::Moved)) {
        LineStep();
    } else if (touch_input::FirstTouchIs(engine::TouchPhase::Ended)) {
        engine::Debug::Log("Count PointCheck: " + std::to_string(pointsCheck.size()));
        Judge();
    }
}

float Paint::GetPerCentDraw() const {
    if (points.empty()) return 0;
    // A share from 0 to 1, not a percentage: 3 of 4 checkpoints reached gives 0.75.
    return static_cast<float>(pointsCheck.size()) / static_cast<float>(points.size());
}

void Paint::ResetLine() {
    pointLine.clear();
    pointsCheck.clear();
    // The line is not left empty: this step adds the pointer's position, or the last known point
    // when there is no pointer.
    LineStep();
}

void Paint::LineStep() {
    if (auto point = touch_input::PointerWorld()) lastPoint = *point;
    if (!pointLine.empty()) {
        engine::Vector3 last = pointLine.back();
        // Points closer than `width` to the last stored one are neither stored nor tested, which
        // keeps the line short when the finger barely moves.
        if (engine::Vector2::Distance({last.x, last.y}, lastPoint) < width) {
            Redraw();
            return;
        }
    }
    pointLine.push_back({lastPoint.x, lastPoint.y, 0});
    TestPoint(lastPoint);
    Redraw();
}

void Paint::TestPoint(engine::Vector2 q) {
    if (points.empty() || !points[0]) {
        engine::Debug::LogWarning("Paint on " + gameObject()->name + ": no first checkpoint");
        return;
    }
    const engine::Transform* nearest = points[0].get();
    float best = engine::Vector2::Distance(Flat(*nearest), q);
    for (const auto& point : points) {
        if (!point) continue;
        float d = engine::Vector2::Distance(Flat(*point), q);
        // One point can reach several checkpoints. Checked keeps out duplicates, because Judge
        // compares the two list sizes.
        if (d <= radius && !Checked(point.get())) pointsCheck.push_back(point);
        if (d < best) {
            best = d;
            nearest = point.get();
        }
    }
    // Only the nearest checkpoint decides: with a radius of 0.4, a point 0.5 from it spoils the
    // whole stroke, even if the finger returns.
    if (best > radius) {
        _paintOutSide = true;
        engine::Debug::Log(" Paint Out Side");
    }
}

void Paint::Redraw() {
    if (lineRenderer) lineRenderer->SetPositions(pointLine);
}

void Paint::Judge() {
    if (!_paintOutSide && pointsCheck.size() == points.size()) {
        engine::Debug::Log("Win");
        // A handler may destroy the surface at once; nothing of it is touched after that.
        const engine::Ref<Paint> self = this;
        if (onPaintDone) engine::Guarded(this, "onPaintDone", [&] { onPaintDone(true); });
        if (!self) return;
        _isWin = true;
        // The finished line stays visible for half a second; the Ref covers destruction in the
        // meantime.
        Timer::Schedule(this, 0.5f, [self = engine::Ref<Paint>(this)] {
            if (self) self->ResetLine();
        });
        return;
    }
    engine::Debug::Log("reset Line");
    // Reset comes before the handler, so the handler already sees the cleared stroke, and no
    // member is used after it returns.
    ResetLine();
    if (onPaintDone) engine::Guarded(this, "onPaintDone", [&] { onPaintDone(false); });
}

bool Paint::Checked(const engine::Transform* t) const {
    for (const auto& c : pointsCheck)
        if (c.get() == t) return true;
    return false;
}

void Paint::Register(engine::TypeRegistry& r) {
    r.Add<Paint>("Paint")
        .Field("lineColor", &Paint::lineColor)
        .Field("radius", &Paint::radius)
        .Field("width", &Paint::width)
        .Field("lineRenderer", &Paint::lineRenderer)
        .Field("points", &Paint::points)
        .Method("ResetLine", &Paint::ResetLine);
}
