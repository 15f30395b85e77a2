/*
 * Keeps one process-wide table of layer names and searches it to turn names into layer numbers or
 * mask bits, so a rename affects later lookups only.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n{};
        n[0] = "Default";
        n[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // With the initial names, "Default" and "UI" give 1 | 32 = 33.
    int mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= static_cast<int>(1u << layer);
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& names = Names();
    // When layers share a name, the lowest number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
