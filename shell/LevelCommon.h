#pragma once
// What every level calls to end: the tick and the cross, the keypad handlers, the
// accelerometer tests and a few screen helpers.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

enum class EnumAccention { TiltLeft, TiltRight, FaceDown, TurnedFaceDown, TurnedFaceUp };

class LevelCommon : public engine::Script {
public:
    using Callback = std::function<void()>;

    // The first live one.
    static inline engine::Ref<LevelCommon> levelCommon;

    // Cross (wrong answer) and tick (right answer) templates.
    engine::Ref<engine::GameObject> xKey2;
    engine::Ref<engine::GameObject> yKey2;
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> rectCanvas;
    bool isWin = false;

    // The icon grows to its readable size and shrinks to 0 (0.7 s each), then callBack runs
    // delayCallBack later.
    void ShowState(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
                   Callback callBack, float delayCallBack);
    // The same with pos in world space.
    void ShowStateWithPosition(engine::Vector3 pos, bool isWin, engine::Transform* trans,
                               float delay, Callback callBack, float delayCallBack);
    engine::GameObject* CreateIcon(bool isWin, engine::Transform* trans);
    // The local scale at which an icon shows at its template's on-screen size under its parent.
    engine::Vector3 ReadableScale(bool isWin, const engine::GameObject* icon) const;
    void ChangeText(engine::Text* text, const std::string& conditionWin,
                    engine::GameObject* gameObject);
    void UpDownNumber(engine::Text* text, const std::string& conditionWin,
                      engine::GameObject* buttonObj);
    static bool CheckAccention(EnumAccention check, engine::Vector3 accention);
    static bool CheckDistanceAccention(engine::Vector3 accention, float condition, bool isBigger);
    static engine::Vector2 CaculateDistanceMouseToThis(engine::Vector3 mouseWorld,
                                                       engine::Vector3 transformThis);
    engine::Vector3 ConvertPosToWorldSpace(engine::Vector3 pointSpacePos) const;
    void MatchTitlePosWithHeader(engine::RectTransform* _rect) const;
    static void SetupAlphaThreshHold(engine::Image* image, float threshHold);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    void Show(engine::Vector3 pos, bool world, bool isWin, engine::Transform* trans, float delay,
              Callback callBack, float delayCallBack);
    void Submit(engine::Text* text, const std::string& conditionWin);
};
