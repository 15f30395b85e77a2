#pragma once
// Where the data layer finds the assets that files name. The engine's start-up sets the asset
// database (assets/) here; until then no name is known.

#include <string_view>

#include "engine/data/Asset.h"

namespace engine {

class TextAsset;

class AssetCatalogue {
public:
    // The catalogue in use; one that knows no asset while none has been set.
    static AssetCatalogue& Current();
    static void SetCurrent(AssetCatalogue* catalogue);

    // Null when there is no such asset.
    virtual Asset* Find(AssetKind kind, std::string_view name) = 0;
    // resources/<path>.txt, else resources/<path>.csv; null when neither exists.
    virtual TextAsset* GetText(std::string_view resourcesPath) = 0;

protected:
    ~AssetCatalogue() = default;
};

}  // namespace engine
