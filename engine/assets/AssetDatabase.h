#pragma once
// Every asset the game refers to by name, loaded on first use and kept for the process:
//   sprites      assets/sprites.json (rasterised once, on first use)
//   audio clips  assets/audio.json, files under assets/audio/ (WAV)
//   fonts        DejaVu fonts by file name: "DejaVuSans", "DejaVuSans-Bold" ...
//   texts        resources/<path>.txt or .csv, named by path
//   controllers  assets/controllers/<name>.json
//   skeletons    assets/skeletons/<name>.json
// When the resource root changes (tests do), everything is dropped and read again.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteCatalogue.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetCatalogue.h"

namespace engine {

class Sprite;
class AudioClip;
class Font;
class TextAsset;
class AnimatorControllerAsset;
class SkeletonDataAsset;

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

class AssetDatabase {
public:
    static AssetDatabase& Instance();
    // The database as the data layer's catalogue; every lookup goes through Instance(), so a
    // changed resource root is seen there too.
    static AssetCatalogue& Catalogue();

    // Null when there is no such asset (a warning is logged once per name).
    Asset* Find(AssetKind kind, std::string_view name);
    Sprite* GetSprite(std::string_view name);
    AudioClip* GetAudioClip(std::string_view name);
    Font* GetFont(std::string_view name);
    TextAsset* GetText(std::string_view resourcesPath);
    AnimatorControllerAsset* GetController(std::string_view name);
    SkeletonDataAsset* GetSkeleton(std::string_view name);

    // Names in the sprite catalogue, without rasterising anything.
    std::vector<std::string> SpriteNames();
    // Drops every asset (handles to them test false) and forgets the catalogues.
    void Reset();

private:
    void SyncRoot();
    void LoadSpriteCatalogue();
    void LoadAudioCatalogue();
    Asset* Missing(AssetKind kind, std::string_view name);

    std::filesystem::path _root;
    bool _spritesRead = false;
    bool _audioRead = false;
    std::map<std::string, SpriteEntry, std::less<>> _spriteEntries;
    std::map<std::string, std::filesystem::path, std::less<>> _audioFiles;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _loaded[6];
    std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
