#include "engine/render/RenderTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
    Renderer::Register(r);  // first: the others name it as their base
    SpriteRenderer::Register(r);
    SpriteMask::Register(r);
    LineRenderer::Register(r);
    ParticleSystem::Register(r);
    Light2D::Register(r);
    // Animation drives what is drawn, so its components come with the drawing ones.
    RegisterAnimTypes(r);
}

}  // namespace engine
