/*
 * Keeps two tables, from component type to the functions that reach its colour or sprite, filled
 * at registration and read by lookups under one shared lock.
 */
#include "engine/render/ComponentAccess.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Tables {
    std::mutex lock;
    std::unordered_map<std::type_index, ColorAccessor> colors;
    std::unordered_map<std::type_index, std::function<void(Component&, Sprite*)>> sprites;
};

// Built on first call, so registration works even during static initialisation.
Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

void AddColorAccessor(std::type_index type, ColorAccessor access) {
    std::lock_guard g(tables().lock);
    tables().colors[type] = std::move(access);
}

const ColorAccessor* FindColorAccess(const Component& c) {
    std::lock_guard g(tables().lock);
    // typeid yields the object's dynamic type, so a derived class needs its own entry.
    auto it = tables().colors.find(typeid(c));
    // The pointer stays valid after the lock is released: unordered_map does not move elements as
    // it grows, and nothing here erases them.
    return it == tables().colors.end() ? nullptr : &it->second;
}

void AddSpriteAccessor(std::type_index type, std::function<void(Component&, Sprite*)> set) {
    std::lock_guard g(tables().lock);
    tables().sprites[type] = std::move(set);
}

const std::function<void(Component&, Sprite*)>* FindSpriteAccess(const Component& c) {
    std::lock_guard g(tables().lock);
    auto it = tables().sprites.find(typeid(c));
    return it == tables().sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
