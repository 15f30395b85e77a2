#pragma once
// Small scene pieces that decide a win or a loss by themselves.

#include <string>

#include "base/TweenControl.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Each click fades the piece; faded to 0.1 or less, it wins.
class TanDo : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Image> _image;

    void OnPointerClick(engine::PointerEventData& e) override;
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Once shaken hard enough, a click on the nut wins.
class Alcohol : public engine::Script {
public:
    engine::Ref<engine::Sprite> ruou;
    bool isCondition = false;
    bool isWin = false;

    void CkickNut();
    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// A click on the piece named "OKK" wins; any other shows the cross.
class CheckPoiterDown : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> circle;

    void OnPointerClick(engine::PointerEventData& e) override;
    static void Register(engine::TypeRegistry& r);
};

class MoveV : public engine::Script {
public:
    engine::Ref<engine::Transform> circlee;
    EaseType easeType = EaseType::Linear;

    // Seven and a quarter turns in 3 s.
    void xoayxoay();
    static void Register(engine::TypeRegistry& r);
};

// A tab switcher: one page and one highlighted tab button at a time.
class TestMove : public engine::Script {
public:
    int oldSide = 0;
    engine::Ref<engine::Transform> lvs;
    engine::Ref<engine::Transform> pr;
    engine::Color hideColor;
    engine::Color showColor;

    void ChooseSide(int side);
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class RandomPosBtn : public engine::Script {
public:
    engine::Ref<engine::RectTransform> nextBtn;
    engine::Ref<engine::RectTransform> rewardBtn;

    // Swaps the two buttons' places half the time.
    void RandomPos();
    static void Register(engine::TypeRegistry& r);
};

// The first one survives scene loads; later ones remove themselves.
class DoneDestroy : public engine::Script {
public:
    static inline engine::Ref<DoneDestroy> Instance;
    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
