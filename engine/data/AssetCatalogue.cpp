/*
 * Keeps the catalogue pointer that the data layer shares and falls back to an empty catalogue, so
 * callers of Current can look names up without a null check.
 */
#include "engine/data/AssetCatalogue.h"

namespace engine {

namespace {

class NoAssets final : public AssetCatalogue {
public:
    Asset* Find(AssetKind, std::string_view) override { return nullptr; }
    TextAsset* GetText(std::string_view) override { return nullptr; }
};

NoAssets s_noAssets;
AssetCatalogue* s_current = nullptr;

}  // namespace

AssetCatalogue& AssetCatalogue::Current() { return s_current ? *s_current : s_noAssets; }

void AssetCatalogue::SetCurrent(AssetCatalogue* catalogue) { s_current = catalogue; }

}  // namespace engine
