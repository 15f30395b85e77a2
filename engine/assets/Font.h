#pragma once
// A font file by name; text rendering opens it at the sizes it needs.

#include <filesystem>

#include "engine/data/Asset.h"

namespace engine {

class Font : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;
    Font(std::string name, std::filesystem::path path)
        : Asset(std::move(name)), file(std::move(path)) {}
    AssetKind kind() const override { return kKind; }

    std::filesystem::path file;
};

}  // namespace engine
