#include "engine/data/Resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/FieldContext.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Lives as a world service, so templates and cache go together when the world does.
struct ResourceCache {
    struct Entry {
        GameObject* root = nullptr;  // raw: the cache itself must not count as a holder
        long internalHolds = 0;      // Refs to the root from inside its own tree
    };
    std::map<std::string, Entry, std::less<>> templates;
    std::set<std::string, std::less<>> reported;  // missing or bad, logged once
    std::set<std::string, std::less<>> loading;   // to catch a template that contains itself
};

ResourceCache& Cache() { return World::Current().Service<ResourceCache>(); }

// Destroyed objects stay in memory (with their handles) until the world goes. Letting go of
// the references an unloaded template held frees the templates it used in the same pass.
void ReleaseReferences(GameObject* root) {
    FieldReader quiet;
    TypeRegistry& registry = TypeRegistry::Instance();
    ForEachInTree(root, [&](GameObject* go) {
        for (Component* c : go->Components()) {
            const TypeInfo* type = registry.TypeOf(*c);
            if (!type) continue;
            for (auto& [owner, f] : type->AllFields()) {
                void* self = owner->self(*c);
                if (f->kind == FieldKind::ObjectRef || f->kind == FieldKind::Asset)
                    f->read(self, nullptr, quiet);
                else if (f->kind == FieldKind::Event || f->kind == FieldKind::List)
                    f->read(self, nlohmann::json::array(), quiet);
            }
        }
    });
}

long OutsideHolds(const ResourceCache::Entry& e) {
    return e.root->Life().use_count() - 1 - e.internalHolds;
}

}  // namespace

GameObject* Resources::Load(std::string_view path) {
    if (!World::HasCurrent()) {
        Debug::LogError("Resources::Load(" + std::string(path) + ") needs a world");
        return nullptr;
    }
    ResourceCache& cache = Cache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) {
        if (IsAlive(it->second.root)) return it->second.root;
        cache.templates.erase(it);
    }
    if (cache.reported.count(path)) return nullptr;
    if (cache.loading.count(path)) {
        Debug::LogError("Template '" + std::string(path) + "' contains itself");
        return nullptr;
    }
    std::filesystem::path file = ResourceRoot() / "resources" / (std::string(path) + ".json");
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(file, ec)) {
        cache.reported.emplace(path);
        Debug::LogError("Resource not found: " + std::string(path));
        return nullptr;
    }
    cache.loading.emplace(path);
    ObjectFileResult result = LoadObjectFile(file, FileShape::Template);
    cache.loading.erase(cache.loading.find(path));
    if (!result.ok() || result.roots.empty()) {
        cache.reported.emplace(path);
        return nullptr;
    }
    GameObject* root = result.roots.front();
    ResourceCache::Entry entry{root, 0};
    entry.internalHolds = root->Life().use_count() - 1;
    cache.templates.emplace(std::string(path), entry);
    return root;
}

TextAsset* Resources::LoadText(std::string_view path) {
    return AssetCatalogue::Current().GetText(path);
}

void Resources::UnloadUnusedAssets() {
    if (!World::HasCurrent()) return;
    ResourceCache& cache = Cache();
    // Unloading one template can release the templates it referred to: repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = cache.templates.begin(); it != cache.templates.end();) {
            if (!IsAlive(it->second.root)) {
                it = cache.templates.erase(it);
                changed = true;
            } else if (OutsideHolds(it->second) <= 0) {
                GameObject* root = it->second.root;
                it = cache.templates.erase(it);
                ReleaseReferences(root);
                World::Current().DestroyImmediate(root);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    cache.reported.clear();
}

std::string Resources::PathOf(const GameObject* root) {
    if (!root || !World::HasCurrent()) return {};
    ResourceCache* cache = World::Current().FindService<ResourceCache>();
    if (!cache) return {};
    for (auto& [path, e] : cache->templates)
        if (e.root == root) return path;
    return {};
}

bool Resources::IsCached(std::string_view path) {
    if (!World::HasCurrent()) return false;
    ResourceCache* cache = World::Current().FindService<ResourceCache>();
    if (!cache) return false;
    auto it = cache->templates.find(path);
    return it != cache->templates.end() && IsAlive(it->second.root);
}

}  // namespace engine
