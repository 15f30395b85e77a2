#pragma once
// Runtime state a component keeps for itself. Components are copied by copy-assignment, and a
// copy takes editor data only: this wrapper makes the copied state start fresh.

namespace engine {

template <class T>
class RuntimeState {
public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) {}
    RuntimeState& operator=(const RuntimeState&) {
        _value = T{};
        return *this;
    }

    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& operator*() { return _value; }
    const T& operator*() const { return _value; }

private:
    T _value{};
};

}  // namespace engine
