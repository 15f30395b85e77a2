#pragma once
// Base of everything the front end draws: on/off, sorting layer and order, and a material.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class TypeRegistry;

enum class RenderKind { Sprite, Line, Particles, Skeleton };

class Renderer : public Behaviour {
public:
    Renderer() = default;
    // A copy shares what the original draws with, including a material of its own.
    Renderer(const Renderer& o);
    Renderer& operator=(const Renderer& o);

    virtual RenderKind renderKind() const = 0;
    // False when there is nothing to draw (no sprite, fewer than two points, no particles).
    virtual bool HasContent() const { return true; }

    // A layer name that is not in the table sorts as "Default".
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string layerName) { _sortingLayerName = std::move(layerName); }
    int sortingLayerID() const;
    // An unknown id logs a warning and leaves the layer as it was.
    void SetSortingLayerID(int id);
    // Drawing order of the layer relative to "Default".
    int sortingLayerOrder() const;
    int sortingOrder = 0;

    // The material shared with other renderers.
    Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, copied from the shared one on first use.
    Material* material();

    static void Register(TypeRegistry& r);

private:
    std::string _sortingLayerName = "Default";
    std::shared_ptr<Material> _shared;
    std::shared_ptr<Material> _instance;
};

}  // namespace engine
