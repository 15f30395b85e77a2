/*
 * Turns a curve's property name and object path into a target that can be written each frame, then
 * samples the curve's keys and writes the result there. Bind does the lookups once and logs why
 * one fails; Apply runs per frame on what Bind found and does nothing for a binding that failed or
 * whose object is gone. Keys are (time, value) pairs and must be sorted by time, since both
 * samplers depend on that order.
 */
#include "engine/anim/AnimationCurveBinding.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentAccess.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

struct PropertyName {
    const char* prefix;
    CurveTarget target;
};

constexpr PropertyName kProperties[] = {
    {"localPosition", CurveTarget::LocalPosition},
    {"localScale", CurveTarget::LocalScale},
    {"localEulerAngles", CurveTarget::LocalEulerAngles},
    {"localRotation", CurveTarget::LocalEulerAngles},  // 2D rotation is the z angle in degrees
    {"color", CurveTarget::Color},
};

// Splits at the last dot and wants exactly one character after it: "localPosition.y" gives
// LocalPosition and channel 1, "color.a" gives Color and channel 3. "active" has no channel and
// leaves the caller's value alone.
bool ParseProperty(const std::string& property, CurveTarget& target, int& channel) {
    if (property == "active") {
        target = CurveTarget::Active;
        return true;
    }
    size_t dot = property.rfind('.');
    if (dot == std::string::npos || dot + 2 != property.size()) return false;
    std::string head = property.substr(0, dot);
    char axis = property.back();
    for (const PropertyName& p : kProperties) {
        if (head != p.prefix) continue;
        const char* channels = p.target == CurveTarget::Color ? "rgba" : "xyz";
        const char* at = std::strchr(channels, axis);
        // strchr also matches the terminating zero of the channel string, so a zero axis character
        // must be refused separately.
        if (!at || axis == '\0') return false;
        target = p.target;
        channel = static_cast<int>(at - channels);
        return true;
    }
    return false;
}

// The sprite renderer when there is one, else the first component whose colour is reachable.
Component* FindColored(GameObject& go) {
    if (auto* sr = go.GetComponent<SpriteRenderer>()) return sr;
    for (Component* c : go.Components())
        if (FindColorAccess(*c)) return c;
    return nullptr;
}

}  // namespace

CurveBinding CurveBinding::Bind(const AnimatorCurve& curve, GameObject& root) {
    CurveBinding b;
    auto warn = [&](const std::string& why) {
        Debug::LogWarning("Animation", "curve '" + curve.property + "' at '" + curve.path +
                                           "' under '" + root.name + "': " + why);
    };
    CurveTarget target = CurveTarget::None;
    int channel = 0;
    if (!ParseProperty(curve.property, target, channel)) {
        warn("unknown property");
        return b;
    }
    GameObject* go = &root;
    if (!curve.path.empty()) {
        Transform* t = root.transform()->Find(curve.path);
        if (!t) {
            warn("no object at that path");
            return b;
        }
        go = t->gameObject();
    }
    if (target == CurveTarget::Color) {
        Component* c = FindColored(*go);
        if (!c) {
            warn("the object has no component with a colour");
            return b;
        }
        b.colored = c;
    }
    // The target is set only after every lookup has succeeded; each early return above hands back
    // a binding whose target is None, which Apply skips.
    b.target = target;
    b.channel = channel;
    b.object = go;
    return b;
}

void CurveBinding::Apply(const AnimatorCurve& curve, float time) const {
    GameObject* go = object.get();
    if (!go || target == CurveTarget::None) return;
    Transform* t = go->transform();
    switch (target) {
        case CurveTarget::LocalPosition: {
            Vector3 p = t->localPosition();
            // Only one channel is replaced and the rest written back as read, so separate x, y and
            // z curves can drive the same vector.
            p[channel] = SampleCurve(curve.keys, time);
            t->SetLocalPosition(p);
            break;
        }
        case CurveTarget::LocalScale: {
            Vector3 s = t->localScale();
            s[channel] = SampleCurve(curve.keys, time);
            t->SetLocalScale(s);
            break;
        }
        case CurveTarget::LocalEulerAngles: {
            Vector3 e = t->localEulerAngles();
            e[channel] = SampleCurve(curve.keys, time);
            t->SetLocalEulerAngles(e);
            break;
        }
        case CurveTarget::Color: {
            Component* c = colored.get();
            const ColorAccessor* access = c ? FindColorAccess(*c) : nullptr;
            if (!access) return;
            Color col = access->get(*c);
            col[channel] = SampleCurve(curve.keys, time);
            access->set(*c, col);
            break;
        }
        case CurveTarget::Active: {
            // A switch must not blend between keys, so it is sampled in steps, and SetActive is
            // called only when the state really changes.
            bool on = SampleCurveStep(curve.keys, time) >= 0.5f;
            if (go->activeSelf() != on) go->SetActive(on);
            break;
        }
        case CurveTarget::None:
            break;
    }
}

float SampleCurve(const std::vector<Vector2>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // The two checks above leave time strictly between the first and last key, so hi is neither
    // begin nor end and hi - 1 is valid. With keys (0, 0), (1, 10), (3, 20) and time 2, hi is the
    // key at 3 and the result is 10 + 10 * (1 / 2) = 15.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Vector2& k) { return t < k.x; });
    const Vector2& b = *hi;
    const Vector2& a = *(hi - 1);
    float span = b.x - a.x;
    return span <= 0 ? b.y : a.y + (b.y - a.y) * ((time - a.x) / span);
}

float SampleCurveStep(const std::vector<Vector2>& keys, float time) {
    if (keys.empty()) return 0;
    float v = keys.front().y;
    for (const Vector2& k : keys) {
        if (k.x > time) break;
        // Of several keys at the same time the last one wins.
        v = k.y;
    }
    return v;
}

}  // namespace engine
