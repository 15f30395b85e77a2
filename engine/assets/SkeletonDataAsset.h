#pragma once
// Skeleton animation data read from assets/skeletons/<name>.json and kept as data:
//
//   {"animations": [{"name": "idle", "duration": 1.2, "sprite": "cat_idle"},
//                   {"name": "win", "duration": 1, "frames": ["cat_a", "cat_b"], "frameRate": 8}],
//    "skins": ["default"]}
//
// An animation may name the picture the stand-in shows while it plays: one sprite, or frames
// at a rate (spread over the duration when the rate is left out).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"

namespace engine {

class FieldReader;

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    Ref<Sprite> sprite;
    std::vector<Ref<Sprite>> frames;
    float frameRate = 0;  // frames a second; 0 spreads them over the duration

    // What shows `time` seconds into the animation; null when it names no picture.
    Sprite* PictureAt(float time, bool loop) const;
};

class SkeletonDataAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Skeleton;
    using Asset::Asset;
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<SkeletonDataAsset> FromJson(std::string name, const nlohmann::json& doc,
                                                       FieldReader& in);
    const SkeletonAnimation* FindAnimation(std::string_view animation) const;

    std::vector<SkeletonAnimation> animations;
    std::vector<std::string> skins;
    nlohmann::json document;
};

}  // namespace engine
