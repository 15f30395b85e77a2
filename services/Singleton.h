#pragma once
// The generic persistent base: the first component of its kind to wake becomes `Instance`, its
// object is kept across scene loads and `OnInit` runs; a later one destroys its own object.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Script {
public:
    static inline engine::Ref<T> Instance;

protected:
    void Awake() override {
        if (Instance && Instance.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        Instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
        OnInit();
    }
    virtual void OnInit() {}
};
