#pragma once
// Components written during development and kept with the game: a scene-loading fader, a holder of
// the event level state, a bounded drag variant, and probes and stubs that only log or do nothing.

#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "shell/LevelStateData.h"
#include "shell/SceneComponents.h"
#include "toolkit/EnumMove.h"

namespace engine {
class TypeRegistry;
}

namespace Talvo {

// Fades in, loads the level-select scene with a progress bar, fades out.
class TalvoFader : public engine::Script {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void LoadScene();
    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Loading();
};

// Holds the level state of the main event mode, kept across scenes.
class LevelStateControl : public PersistentSingleton<LevelStateControl> {
public:
    std::unique_ptr<LevelStateData> CurrentLevelStateData;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class ColorPointDisplay : public engine::Script {
public:
    engine::Vector3 point1;
    std::vector<engine::Vector3> points;
    engine::Vector3 vector3;

    static void Register(engine::TypeRegistry& r);
};

class ListTester : public engine::Script {
public:
    std::vector<int> ints;
    std::vector<engine::Vector3> vectors;
    std::vector<engine::Ref<ColorPointDisplay>> colorPoints;
    std::vector<engine::Ref<engine::Transform>> trans;
    std::vector<engine::Ref<engine::Sprite>> sprites;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Talvo

// A bounded drag measured at once, kept inside the bound around the world origin.
class TestMove1 : public engine::Script,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    EnumMove moveType = EnumMove::MoveAround;
    bool isCanMove = true;
    engine::Ref<engine::RectTransform> rectMove;
    engine::Ref<engine::RectTransform> rectBound;
    bool isCanXWhenDrag = false;
    bool isComeBack = true;
    bool isXWhenUp = false;
    bool isXInMouse = false;
    float durationComeBack = 0.5f;
    engine::Vector2 disObjToMouse;
    bool isDraging = false;
    engine::Vector3 startPos;
    engine::Vector2 startPosWorldSpace;
    engine::Vector2 bound;
    float xRight = 0;
    float xLeft = 0;
    float yUp = 0;
    float yDown = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData&) override {}

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    bool _measured = false;
};

// Space casts a 1 x 1 box to the right and keeps what it hits.
class TestPointerClick : public engine::Script {
public:
    engine::RaycastHit2D hit;
    bool isCollided = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// A probe: logs each drag step, and the click time when the pointer enters.
class OnMouseOver : public engine::Script,
                    public engine::IDragHandler,
                    public engine::IPointerEnterHandler {
public:
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

class TestTween : public engine::Script {
public:
    void OnMouseEnter() override;

    static void Register(engine::TypeRegistry& r);
};

class CamMove : public engine::Script {
public:
    engine::Vector2 startTouch;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override {}
    void Update() override {}
};

class TouchToSlideApple : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override {}
    void Update() override {}
};

class StepCondition : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override {}
    void Update() override {}
};

class Test : public engine::Script {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float x = 0;
    float y = 0;
    engine::Color color;

    static void Register(engine::TypeRegistry& r);
};

void RegisterDevTools(engine::TypeRegistry& r);
