#pragma once
// Shared by the physics tests: a world on a 0.02 s frame (one fixed step per frame) and a
// script that writes every contact callback it gets into a log.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

class ContactLog : public Script {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* o) override {
        Note("TriggerEnter", o);
        if (onTriggerEnter) onTriggerEnter(*this, o);
    }
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Record("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("CollisionExit", c); }

private:
    void Note(const std::string& what, Collider2D* other) {
        if (log) log->push_back(name() + "." + what + ":" + other->name());
    }
    void Record(const std::string& what, const Collision2D& c) {
        collisions.push_back(c);
        if (log) log->push_back(name() + "." + what + ":" + c.collider->name());
    }
};

enum class Body { Dynamic, Kinematic, Static, None };

struct PhysicsWorld {
    std::vector<std::string> log;  // outlives the world: teardown may still send exits
    World world;

    PhysicsWorld() { world.SetFixedFrameTime(0.02); }

    // A 1x1 box with a contact log, and a body of the given kind that gravity leaves alone.
    GameObject* Box(const std::string& name, Vector2 at, Body body = Body::None,
                    bool trigger = false) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(Vector3(at.x, at.y, 0));
        if (body != Body::None) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetBodyType(body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                            : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                      : RigidbodyType2D::Static);
            rb->SetGravityScale(0);
        }
        go->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        go->AddComponent<ContactLog>()->log = &log;
        return go;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Log lines that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log) n += l == line;
        return n;
    }
};

}  // namespace physics_test
