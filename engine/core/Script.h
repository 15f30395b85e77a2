#pragma once
// Base of the game's behaviours: lifecycle and frame callbacks, routines, invokes by name.

#include <string>
#include <string_view>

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

    // 2D contacts, sent by the physics layer to every script on both objects.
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
};

}  // namespace engine
