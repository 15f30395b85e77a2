#pragma once
// Base of the game's behaviours: lifecycle and frame callbacks, routines, invokes by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageArg.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

class Script : public Behaviour {
public:
    Script() = default;
    Script(const Script&) = default;
    Script& operator=(const Script&) = default;

    // Runs the routine to its first wait now; the frame loop resumes it later.
    // Starting on an inactive object logs a warning and does nothing.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Calls a registered method of this behaviour by name after `time` scaled seconds.
    void Invoke(std::string method, float time);
    void InvokeRepeating(std::string method, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    int SendMessage(std::string_view method, const MessageArg& arg = {}) {
        return gameObject()->SendMessage(method, arg);
    }

    // 2D contacts, sent by the physics layer to every script on both objects whose class
    // overrides the callback.
    enum ContactCallback : uint8_t {
        kTriggerEnter,
        kTriggerStay,
        kTriggerExit,
        kCollisionEnter,
        kCollisionStay,
        kCollisionExit,
        kContactCallbackCount
    };
    static constexpr uint8_t kAllContactCallbacks = (1u << kContactCallbackCount) - 1;
    // The contact callbacks T or a class between T and Script overrides; as with the frame
    // callbacks, a name this cannot see counts as overridden.
    template <class T>
    static constexpr uint8_t ContactCallbacksOf() {
        uint8_t mask = kAllContactCallbacks;
        auto drop = [&mask](ContactCallback c) { mask &= static_cast<uint8_t>(~(1u << c)); };
        using TriggerFn = void (Script::*)(Collider2D*);
        using CollisionFn = void (Script::*)(const Collision2D&);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerFn>;
                      })
            drop(kTriggerEnter);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerFn>;
                      })
            drop(kTriggerStay);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerFn>;
                      })
            drop(kTriggerExit);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionFn>;
                      })
            drop(kCollisionEnter);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionFn>;
                      })
            drop(kCollisionStay);
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionFn>;
                      })
            drop(kCollisionExit);
        return mask;
    }
    uint8_t contactCallbacks() const { return _contactCallbacks; }

    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Pointer over this object's 2D collider, sent by the input layer (first finger or mouse).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

protected:
    void OnDestroy() override {}

private:
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    uint8_t _contactCallbacks = kAllContactCallbacks;  // unknown class: hears every contact
};

}  // namespace engine
