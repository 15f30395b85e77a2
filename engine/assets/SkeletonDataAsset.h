#pragma once
// Skeleton animation data read from assets/skeletons/<name>.json and kept as data:
//
//   {"animations": [{"name": "idle", "duration": 1.2}], "skins": ["default"]}

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"

namespace engine {

class FieldReader;

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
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
