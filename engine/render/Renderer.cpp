/*
 * Resolves a renderer's sorting layer and its material. The layer is stored by name and looked up
 * in SortingLayers on each query, so table changes take effect at once. The material in use is the
 * renderer's own instance if it has one, then the shared one, then the default.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SortingLayers.h"

namespace engine {

// The original's own material becomes the copy's shared one. Changes to it show in both until the
// copy calls material() and gets its own.
Renderer::Renderer(const Renderer& o)
    : Behaviour(o),
      sortingOrder(o.sortingOrder),
      _sortingLayerName(o._sortingLayerName),
      _shared(o._instance ? o._instance : o._shared) {}

Renderer& Renderer::operator=(const Renderer& o) {
    Behaviour::operator=(o);
    sortingOrder = o.sortingOrder;
    _sortingLayerName = o._sortingLayerName;
    _shared = o._instance ? o._instance : o._shared;
    _instance.reset();
    return *this;
}

int Renderer::sortingLayerID() const {
    int id = SortingLayers::IdOf(_sortingLayerName);
    // Id 0 is "Default", the table's first entry.
    return id < 0 ? 0 : id;
}

void Renderer::SetSortingLayerID(int id) {
    std::string n = SortingLayers::NameOf(id);
    if (n.empty()) {
        Debug::LogWarning("Render", "no sorting layer with id " + std::to_string(id) + " (on '" +
                                        DisplayName() + "')");
        return;
    }
    _sortingLayerName = std::move(n);
}

int Renderer::sortingLayerOrder() const { return SortingLayers::OrderOf(sortingLayerID()); }

Material* Renderer::sharedMaterial() const {
    if (_instance) return _instance.get();
    return _shared ? _shared.get() : Material::Default().get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    _shared = std::move(m);
    // Drops the private copy, which would otherwise hide the new material. Pointers obtained
    // earlier from material() may dangle after this.
    _instance.reset();
}

Material* Renderer::material() {
    if (!_instance) _instance = std::make_shared<Material>(*sharedMaterial());
    return _instance.get();
}

void Renderer::Register(TypeRegistry& r) {
    r.Add<Renderer>("Renderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("sortingLayerName", &Renderer::_sortingLayerName);
}

}  // namespace engine
