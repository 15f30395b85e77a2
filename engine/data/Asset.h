#pragma once
// Base of the loaded assets (sprites, clips, fonts, texts, animation data): named, and held by
// game code through Ref handles like any engine object. Files name them through this base; the
// asset database (assets/) loads the kinds.

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

enum class AssetKind { Sprite, AudioClip, Font, Text, AnimatorController, Skeleton };

// The key an asset reference uses in a file: {"sprite": "cat"}.
std::string_view AssetKindKey(AssetKind kind);

class Asset : public Object {
public:
    explicit Asset(std::string assetName) : name(std::move(assetName)) {}
    virtual AssetKind kind() const = 0;
    std::string DisplayName() const override { return name; }

    std::string name;
};

}  // namespace engine
