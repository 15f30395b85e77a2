/*
 * Turns an asset kind into a short text key; the views point at string literals, so they never
 * dangle.
 */
#include "engine/data/Asset.h"

namespace engine {

std::string_view AssetKindKey(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::AudioClip:
            return "audio";
        case AssetKind::Font:
            return "font";
        case AssetKind::Text:
            return "text";
        case AssetKind::AnimatorController:
            return "controller";
        case AssetKind::Skeleton:
            return "skeleton";
    }
    // Reached when no case matches, so an unlisted kind still gets a usable key.
    return "asset";
}

}  // namespace engine
