#pragma once
// Layer numbers 0..31 and their names. A mask has bit n set for layer n.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kEverything = -1;
    // Every layer but "Ignore Raycast": what queries look at unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    requires(sizeof...(Names) > 0 && (std::is_convertible_v<Names, std::string_view> &&
                                      ...)) static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);

    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace engine
