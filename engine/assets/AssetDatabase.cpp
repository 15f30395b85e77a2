/*
 * Hands out assets by kind and name, loading each on first request and keeping it in a cache per
 * kind. A getter looks in its cache, then finds the source through a catalogue (sprites, audio) or
 * a path built from the name (the other kinds), and ends in Missing when there is none. Callers
 * get raw pointers that the cache owns. Instance compares the resource root on each call and
 * empties everything when it has changed, which ends the life of pointers handed out before.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

void LogProblems(const FieldReader& in) {
    for (const DataProblem& p : in.problems()) Debug::LogError(p.ToString());
}

// Reads a JSON asset file; syntax errors are logged with the file name.
bool ReadAssetJson(const fs::path& file, nlohmann::json& doc) {
    std::string error;
    if (ReadJsonFile(file, doc, error)) return true;
    Debug::LogError(DisplayPath(file) + ": " + error);
    return false;
}

// Holds no state and asks for the instance on each lookup, so a changed resource root is noticed
// through this interface too.
class DatabaseCatalogue final : public AssetCatalogue {
public:
    Asset* Find(AssetKind kind, std::string_view name) override {
        return AssetDatabase::Instance().Find(kind, name);
    }
    TextAsset* GetText(std::string_view resourcesPath) override {
        return AssetDatabase::Instance().GetText(resourcesPath);
    }
};

}  // namespace

// The root is compared here and not in the getters, so a caller that keeps the reference does not
// notice a change of root until someone calls Instance again.
AssetDatabase& AssetDatabase::Instance() {
    static AssetDatabase db;
    db.SyncRoot();
    return db;
}

AssetCatalogue& AssetDatabase::Catalogue() {
    static DatabaseCatalogue catalogue;
    return catalogue;
}

// Assets and catalogues belong to one root, so none may outlive a switch. Pointers obtained
// earlier must not be used afterwards.
void AssetDatabase::SyncRoot() {
    fs::path root = ResourceRoot();
    if (root != _root) {
        Reset();
        _root = root;
    }
}

// The two read flags must fall together with the catalogues, or the emptied ones would pass for
// loaded. Clearing the warnings lets a name missing under the new root be reported again.
void AssetDatabase::Reset() {
    for (auto& m : _loaded) m.clear();
    _spriteEntries.clear();
    _audioFiles.clear();
    _warned.clear();
    _spritesRead = _audioRead = false;
}

// Returns null so that getters can end with it. The kind is part of the key, so a sprite and a
// font of the same name each get their own warning. The miss itself is not cached: a later request
// searches again, quietly.
Asset* AssetDatabase::Missing(AssetKind kind, std::string_view name) {
    std::string key = std::string(AssetKindKey(kind)) + ":" + std::string(name);
    if (_warned.insert(key).second)
        Debug::LogWarning("Unknown " + std::string(AssetKindKey(kind)) + " asset '" +
                          std::string(name) + "'");
    return nullptr;
}

void AssetDatabase::LoadSpriteCatalogue() {
    if (_spritesRead) return;
    // Set before reading, so a broken or absent catalogue is not read again on each request. Edits
    // on disk show up after a Reset.
    _spritesRead = true;
    _spriteEntries.clear();
    // assets/sprites.json, then every assets/sprites/*.json in name order (one file per level
    // or family keeps the catalogue easy to extend). A name given twice keeps its first entry.
    std::vector<fs::path> files{_root / "assets" / "sprites.json"};
    std::vector<fs::path> extra;
    // With the error code, a missing sprites folder gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(_root / "assets" / "sprites", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") extra.push_back(e.path());
    // Directory order is unspecified. Sorting makes the winner of a duplicate name the same on
    // every machine, with sprites.json ahead of all the others.
    std::sort(extra.begin(), extra.end());
    files.insert(files.end(), extra.begin(), extra.end());
    for (const fs::path& file : files) {
        nlohmann::json doc;
        // Testing for existence first lets sprites.json be left out without an error; a file that
        // cannot be parsed is logged and the rest still load.
        if (!fs::exists(file) || !ReadAssetJson(file, doc)) continue;
        FieldReader in(DisplayPath(file));
        for (auto& [name, entry] : ParseSpriteCatalogue(doc, in))
            if (!_spriteEntries.emplace(name, entry).second)
                Debug::LogError(DisplayPath(file) + ": sprite '" + name +
                                "' is already in the catalogue; this entry is ignored");
        LogProblems(in);
    }
}

void AssetDatabase::LoadAudioCatalogue() {
    if (_audioRead) return;
    // As with sprites, one attempt per root, whether or not it succeeds.
    _audioRead = true;
    fs::path file = _root / "assets" / "audio.json";
    nlohmann::json doc;
    if (!fs::exists(file) || !ReadAssetJson(file, doc)) return;
    // {"clips": {"click": "click.wav"}}: files under assets/audio/.
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        Debug::LogError(DisplayPath(file) + ": expected {\"clips\": {\"name\": \"file.wav\"}}");
        return;
    }
    for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
        if (!it.value().is_string()) {
            Debug::LogError(DisplayPath(file) + " at /clips/" + it.key() +
                            ": expected a file name");
            // One bad entry costs just that clip; the others still load.
            continue;
        }
        // Records the path without checking that the file exists, which GetAudioClip finds out on
        // first use. "click" with "click.wav" becomes assets/audio/click.wav under the root.
        _audioFiles.emplace(it.key(), _root / "assets" / "audio" / it.value().get<std::string>());
    }
}

// With no default case, the compiler can point out a kind that was added to the enum but not here.
// A value outside the enum falls through to null.
Asset* AssetDatabase::Find(AssetKind kind, std::string_view name) {
    switch (kind) {
        case AssetKind::Sprite:
            return GetSprite(name);
        case AssetKind::AudioClip:
            return GetAudioClip(name);
        case AssetKind::Font:
            return GetFont(name);
        case AssetKind::Text:
            return GetText(name);
        case AssetKind::AnimatorController:
            return GetController(name);
        case AssetKind::Skeleton:
            return GetSkeleton(name);
    }
    return nullptr;
}

// Building waits until a sprite is asked for; the catalogue holds just its description until then.
Sprite* AssetDatabase::GetSprite(std::string_view name) {
    auto& cache = _loaded[int(AssetKind::Sprite)];
    if (auto it = cache.find(name); it != cache.end())
        return static_cast<Sprite*>(it->second.get());
    LoadSpriteCatalogue();
    auto entry = _spriteEntries.find(name);
    if (entry == _spriteEntries.end())
        return static_cast<Sprite*>(Missing(AssetKind::Sprite, name));
    auto sprite = BuildSprite(entry->first, entry->second, _root / "assets");
    // Taken before the move, which leaves `sprite` empty. The other getters do the same.
    Sprite* raw = sprite.get();
    cache.emplace(std::string(name), std::move(sprite));
    return raw;
}

// Null means the name is not in the catalogue. A listed clip whose file cannot be read is still
// returned and cached, so that warning appears once per load.
AudioClip* AssetDatabase::GetAudioClip(std::string_view name) {
    auto& cache = _loaded[int(AssetKind::AudioClip)];
    if (auto it = cache.find(name); it != cache.end())
        return static_cast<AudioClip*>(it->second.get());
    LoadAudioCatalogue();
    auto entry = _audioFiles.find(name);
    if (entry == _audioFiles.end())
        return static_cast<AudioClip*>(Missing(AssetKind::AudioClip, name));
    auto clip = std::make_unique<AudioClip>(std::string(name));
    clip->file = entry->second;
    WavInfo info;
    if (ReadWavInfo(clip->file, info)) {
        clip->length = info.length;
        clip->channels = info.channels;
        clip->frequency = info.frequency;
    } else {
        // A missing sound must not stop the game: the clip plays as silence.
        Debug::LogWarning("Audio clip '" + std::string(name) + "': cannot read " +
                          DisplayPath(clip->file) + "; its length is 0");
    }
    AudioClip* raw = clip.get();
    cache.emplace(std::string(name), std::move(clip));
    return raw;
}

// Fonts come from the fixed font folder, not from the resource root. Rejecting a slash keeps a
// name from reaching into other folders.
Font* AssetDatabase::GetFont(std::string_view name) {
    auto& cache = _loaded[int(AssetKind::Font)];
    if (auto it = cache.find(name); it != cache.end()) return static_cast<Font*>(it->second.get());
    fs::path file = fs::path(kFontFolder) / (std::string(name) + ".ttf");
    if (name.empty() || name.find('/') != std::string_view::npos || !fs::exists(file))
        return static_cast<Font*>(Missing(AssetKind::Font, name));
    auto font = std::make_unique<Font>(std::string(name), file);
    Font* raw = font.get();
    cache.emplace(std::string(name), std::move(font));
    return raw;
}

// The path is relative to resources/ and has no extension; subfolders are allowed. "levels/one"
// tries levels/one.txt and then levels/one.csv, so the .txt wins where both exist.
TextAsset* AssetDatabase::GetText(std::string_view resourcesPath) {
    auto& cache = _loaded[int(AssetKind::Text)];
    if (auto it = cache.find(resourcesPath); it != cache.end())
        return static_cast<TextAsset*>(it->second.get());
    for (const char* ext : {".txt", ".csv"}) {
        fs::path file = _root / "resources" / (std::string(resourcesPath) + ext);
        std::string text;
        // A failed read just moves on to the next extension; the warning comes after both have
        // failed.
        if (!ReadTextFile(file, text)) continue;
        auto asset = std::make_unique<TextAsset>(std::string(resourcesPath), std::move(text));
        TextAsset* raw = asset.get();
        cache.emplace(std::string(resourcesPath), std::move(asset));
        return raw;
    }
    return static_cast<TextAsset*>(Missing(AssetKind::Text, resourcesPath));
}

// A missing file or a syntax error ends in Missing. A file that parses but fails its checks gives
// null and is not cached, so the next request reads it again.
AnimatorControllerAsset* AssetDatabase::GetController(std::string_view name) {
    auto& cache = _loaded[int(AssetKind::AnimatorController)];
    if (auto it = cache.find(name); it != cache.end())
        return static_cast<AnimatorControllerAsset*>(it->second.get());
    fs::path file = _root / "assets" / "controllers" / (std::string(name) + ".json");
    nlohmann::json doc;
    if (!fs::exists(file) || !ReadAssetJson(file, doc))
        return static_cast<AnimatorControllerAsset*>(Missing(AssetKind::AnimatorController, name));
    FieldReader in(DisplayPath(file));
    auto asset = AnimatorControllerAsset::FromJson(std::string(name), doc, in);
    // Logged before the null test, because these problems are what explains a null asset.
    LogProblems(in);
    if (!asset) return nullptr;
    auto* raw = asset.get();
    cache.emplace(std::string(name), std::move(asset));
    return raw;
}

// Takes the same steps as GetController, with files from assets/skeletons.
SkeletonDataAsset* AssetDatabase::GetSkeleton(std::string_view name) {
    auto& cache = _loaded[int(AssetKind::Skeleton)];
    if (auto it = cache.find(name); it != cache.end())
        return static_cast<SkeletonDataAsset*>(it->second.get());
    fs::path file = _root / "assets" / "skeletons" / (std::string(name) + ".json");
    nlohmann::json doc;
    if (!fs::exists(file) || !ReadAssetJson(file, doc))
        return static_cast<SkeletonDataAsset*>(Missing(AssetKind::Skeleton, name));
    FieldReader in(DisplayPath(file));
    auto asset = SkeletonDataAsset::FromJson(std::string(name), doc, in);
    LogProblems(in);
    if (!asset) return nullptr;
    auto* raw = asset.get();
    cache.emplace(std::string(name), std::move(asset));
    return raw;
}

// Lists what the catalogue holds, loading it if needed but building no sprite, so a listed name
// may still have a picture that was never loaded.
std::vector<std::string> AssetDatabase::SpriteNames() {
    LoadSpriteCatalogue();
    std::vector<std::string> out;
    for (auto& [name, e] : _spriteEntries) out.push_back(name);
    return out;
}

}  // namespace engine
