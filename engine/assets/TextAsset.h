#pragma once
// A text file from resources/ (.txt or .csv), named by its resources path.

#include <string>

#include "engine/data/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string name, std::string content)
        : Asset(std::move(name)), text(std::move(content)) {}
    AssetKind kind() const override { return kKind; }

    std::string text;
};

}  // namespace engine
