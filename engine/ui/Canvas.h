#pragma once
// The root of an interface tree: how it sits on screen and where it sorts. Graphics draw in
// hierarchy order within their canvas; nested canvases that override sorting are drawn and hit
// as canvases of their own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // For ScreenSpaceCamera (drawn and hit through it) and WorldSpace (hit through it, or through
    // the main camera when unset). A camera canvas without a camera behaves as an overlay.
    Ref<Camera> worldCamera;
    // How far in front of its camera a ScreenSpaceCamera canvas stands.
    float planeDistance = 100;
    int sortingOrder = 0;
    // A sorting layer id; the layer's drawing order places the canvas among camera content.
    int sortingLayerID = 0;
    // Nested canvases sort on their own only with this on.
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100;

    // Canvas units per screen pixel, from the scaler on the same object; 1 without one.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas this one draws and sorts as part of: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    RenderMode effectiveRenderMode() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }
    int effectiveSortingLayerID() const { return sortingCanvas()->sortingLayerID; }
    // The camera pointer events go through: null for overlays.
    const Camera* eventCamera() const;

    // Fits a root canvas to the screen (or its camera's view); the ray cast and the renderer call
    // it before use.
    void UpdatePlacement();

    // This canvas's graphics in draw order (back to front), nested canvases that do not
    // override sorting included.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The active objects this canvas draws, in draw order (parents first, nested canvases that
    // do not override sorting included): what else stands inside it, such as particle systems,
    // draws in this order too.
    std::vector<GameObject*> ObjectsInDrawOrder() const;

    // Canvases that sort on their own (roots and overriding ones), active and enabled, in
    // hierarchy order.
    static std::vector<Canvas*> SortingCanvases();
    // The nearest enabled canvas at or above the object.
    static Canvas* Of(const GameObject* go);
    // The event camera of the object's canvas; null for overlays and objects outside canvases.
    static const Camera* EventCameraFor(const GameObject* go);

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override { UpdatePlacement(); }
};

}  // namespace engine
