#pragma once
// Base of every engine object, and the weak handle that game code keeps to one.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace engine {

// Raised when code reaches through a handle whose object is gone. The callback guard catches it,
// logs it and lets the frame go on.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object: identity is never copied, so component assignment copies only data.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    uint64_t GetInstanceID() const { return _id; }
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // Name shown in logs: the object's own name for game objects, the owner's for components.
    virtual std::string DisplayName() const { return {}; }

private:
    friend class World;
    void MarkDestroyed() { _life->alive = false; }

    uint64_t _id;
    std::shared_ptr<ObjectLife> _life;
};

// While an object tree is being copied, handles copied along with it are pointed at the copies.
class RefRemap {
public:
    void Add(const Object* from, Object* to) { _map[from] = to; }
    Object* Find(const Object* from) const {
        auto it = _map.find(from);
        return it == _map.end() ? nullptr : it->second;
    }
    static const RefRemap* Active() { return s_active; }

    // Installs a table for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(const RefRemap& table) : _previous(s_active) { s_active = &table; }
        ~Scope() { s_active = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const RefRemap* _previous;
    };

private:
    std::unordered_map<const Object*, Object*> _map;
    static const RefRemap* s_active;  // game logic runs on one thread
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

// Weak handle to an engine object: tests false once the object is destroyed, and its arrow on a
// dead object throws MissingReferenceException.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _life(p ? p->Life() : nullptr), _ptr(p) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Raw())) {
        Remap();
    }

    Ref(const Ref& other) : _life(other._life), _ptr(other._ptr) { Remap(); }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            _life = other._life;
            _ptr = other._ptr;
            Remap();
        }
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    // The object, or null when there is none or it was destroyed.
    T* get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    // The pointer as stored, alive or not; for identity only, never dereference it.
    T* Raw() const { return _ptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    // A destroyed object compares equal to null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Remap() {
        const RefRemap* table = RefRemap::Active();
        if (!table || !_ptr) return;
        if (Object* to = table->Find(static_cast<const Object*>(_ptr))) {
            T* mapped = dynamic_cast<T*>(to);
            if (mapped) {
                _ptr = mapped;
                _life = mapped->Life();
            }
        }
    }

    std::shared_ptr<ObjectLife> _life;
    T* _ptr = nullptr;
};

// True when the pointer names a live object (destroyed objects test as absent).
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace engine
