#pragma once
// A simulated 2D body. It follows its transform when code or a tween moves it and writes its
// placement back to the transform after every fixed step.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;
struct BodyRuntime;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Discrete bodies are placed step to step and may pass through a thin shape when fast;
// continuous ones are swept along their path and stop at the first shape they meet.
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Flags for Rigidbody2D::SetConstraints.
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezePosition = 3;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;
    // Copies take the settings; the copy gets its own body when it comes to life.
    Rigidbody2D(const Rigidbody2D& o);
    Rigidbody2D& operator=(const Rigidbody2D& o);

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // Multiplies the world's gravity; negative values make the body rise.
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    int constraints() const { return _constraints; }
    void SetConstraints(int flags);
    bool freezeRotation() const {
        return (_constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    }
    void SetFreezeRotation(bool on);
    // A body that is not simulated neither moves, touches nor shows up in queries.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Placement of the body (degrees); setting it teleports.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves through the next fixed step so contacts along the way are seen.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;
    void ApplySettings();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    int _constraints = RigidbodyConstraints2D::None;
    bool _simulated = true;
    CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::Discrete;
    // Kept while there is no body, handed to it when it is made.
    Vector2 _velocity;
    float _angularVelocity = 0;
    std::unique_ptr<BodyRuntime> _rt;  // set while the physics world knows the body
};

}  // namespace engine
