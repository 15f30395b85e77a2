#pragma once
// What a renderer draws with: a tint and a texture offset (scrolling backgrounds). Renderers
// share one material until code asks for its own copy.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::string materialName = "Default") : name(std::move(materialName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // The material every renderer starts with; changing it changes all of them.
    static const std::shared_ptr<Material>& Default();

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    std::string DisplayName() const override { return name; }

    std::string name;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

private:
    Color _color = Color::white;
};

}  // namespace engine
