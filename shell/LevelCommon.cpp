/*
 * Plays the tick or cross that ends an attempt, and holds helpers shared by levels for keypads,
 * tilt tests and screen positions. ShowState and ShowStateWithPosition both lead to Show, which
 * chains a delay, a grow, a shrink and a second delay before the callback. Each link compares the
 * load count taken at the call with the current one, so a reload breaks the chain. The keypad
 * handlers reach the same chain through Submit.
 */
#include "shell/LevelCommon.h"

#include <cmath>

#include "base/LevelMapping.h"
#include "base/NumberText.h"
#include "base/Prefs.h"
#include "base/Sound.h"
#include "base/TweenControl.h"
#include "engine/app/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenRect.h"
#include "shell/GameManager.h"
#include "shell/LevelManager.h"

void LevelCommon::Awake() {
    if (!levelCommon) levelCommon = this;
}

void LevelCommon::ShowState(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
                            Callback callBack, float delayCallBack) {
    Show(pos, false, isWin, trans, delay, std::move(callBack), delayCallBack);
}

void LevelCommon::ShowStateWithPosition(engine::Vector3 pos, bool isWin, engine::Transform* trans,
                                        float delay, Callback callBack, float delayCallBack) {
    Show(pos, true, isWin, trans, delay, std::move(callBack), delayCallBack);
}

void LevelCommon::Show(engine::Vector3 pos, bool world, bool isWin, engine::Transform* trans,
                       float delay, Callback callBack, float delayCallBack) {
    // The fail sound comes with the call itself, not after the delay, so it is heard even if a
    // reload then stops the cross.
    if (!isWin && Sound::instance) Sound::instance->Play(Sound::Others::MatchFail, 1);
    // The steps below run later and hold these references instead of raw pointers, so each can
    // test whether its object still exists.
    engine::Ref<LevelCommon> self = this;
    engine::Ref<engine::Transform> parent = trans;
    // This object outlives the level: each step first asks whether the level that asked for the
    // ending is still the one on screen, so a reload in between leaves the fresh level alone.
    const int load = LevelManager::LoadCount();
    TweenControl::GetInstance()->DelayCall(transform(), delay, [=] {
        // A parent that went meanwhile counts as none: the icon goes under this object.
        if (!self || !LevelManager::IsCurrentLoad(load)) return;
        engine::GameObject* icon = self->CreateIcon(isWin, parent.get());
        if (!icon) return;
        // The icon already has its parent here, so a local pos of {0, 0, 0} puts it at the
        // parent's origin, while a world pos ignores where the parent stands.
        if (world)
            icon->transform()->SetPosition(pos);
        else
            icon->transform()->SetLocalPosition(pos);
        // Only a loss is reported from here, as the cross appears. The "win" event comes from
        // GameManager::Win, which the winning callers pass as callBack.
        if (!isWin) engine::GameEvents::Emit("lose", {{"store", Prefs::currentLevel()}});
        engine::Ref<engine::GameObject> iconRef = icon;
        // Asked at the end of each tween. After a reload it also destroys the icon, which may hang
        // under this lasting object and so wouldn't go with the old level.
        auto stillHere = [iconRef, load] {
            if (LevelManager::IsCurrentLoad(load)) return iconRef.get() != nullptr;
            if (iconRef) engine::Destroy(iconRef.get());
            return false;
        };
        // Must come after CreateIcon has set the parent, since the result depends on that parent's
        // scale.
        const engine::Vector3 full = self->ReadableScale(isWin, icon);
        TweenControl::GetInstance()->Scale(icon, full, 0.7f, [=] {
            if (!stillHere()) return;
            TweenControl::GetInstance()->Scale(iconRef.get(), {0, 0, 0}, 0.7f, [=] {
                if (!stillHere()) return;
                engine::Destroy(iconRef.get());
                if (!callBack || !self) return;
                TweenControl::GetInstance()->DelayCall(self->transform(), delayCallBack, [=] {
                    // A reload can still happen during delayCallBack; without this last test an
                    // old win or reload would strike the fresh level.
                    if (LevelManager::IsCurrentLoad(load)) callBack();
                });
            });
        });
    });
}

// Returns null, after logging, when the template isn't set, and Show then stops without running
// its callback. A null trans puts the icon under this object.
engine::GameObject* LevelCommon::CreateIcon(bool isWin, engine::Transform* trans) {
    engine::GameObject* original = isWin ? yKey2.get() : xKey2.get();
    if (!original) {
        engine::Debug::LogError(isWin ? "LevelCommon: no tick template"
                                      : "LevelCommon: no cross template");
        return nullptr;
    }
    engine::GameObject* icon = engine::Instantiate(original, nullptr);
    icon->transform()->SetParent(trans ? trans : transform(), true);
    // Switched on explicitly, so the template itself can stay inactive in the scene.
    icon->SetActive(true);
    return icon;
}

engine::Vector3 LevelCommon::ReadableScale(bool isWin, const engine::GameObject* icon) const {
    // The icon is as big on screen as its template stands in the play scene, whether a level
    // parents it to a shrunken picture, a grown one or a sprite in the world.
    const engine::GameObject* original = isWin ? yKey2.get() : xKey2.get();
    const engine::Transform* home = original ? original->transform()->parent() : nullptr;
    const engine::Transform* parent = icon ? icon->transform()->parent() : nullptr;
    const engine::Vector3 want = home ? home->lossyScale() : engine::Vector3(1, 1, 1);
    const engine::Vector3 has = parent ? parent->lossyScale() : engine::Vector3(1, 1, 1);
    // Divides the wanted scale by the parent's, axis by axis: a wanted 1 under a parent of 0.5
    // gives 2, and under a parent of 4 gives 0.25.
    auto axis = [](float w, float h) {
        // A flat or vanished parent shows nothing anyway; keep the plain scale there.
        return std::fabs(h) > 1e-6f && std::fabs(w) > 1e-6f ? w / h : 1.0f;
    };
    return {axis(want.x, has.x), axis(want.y, has.y), axis(want.z, has.z)};
}

// Compares the answer as text, so "07" doesn't match "7". A right answer blocks input before the
// tick, which keeps OK from being pressed again in the 1.9 s before Win. A wrong one shows the
// cross and leaves input open for another try. text must not be null; both callers test it.
void LevelCommon::Submit(engine::Text* text, const std::string& conditionWin) {
    if (text->text() == conditionWin) {
        if (GameManager::Instance) GameManager::Instance->BlockUI();
        ShowState(
            {0, 0, 0}, true, text->transform(), 0,
            [] {
                if (GameManager::Instance) GameManager::Instance->Win();
            },
            0.5f);
    } else {
        ShowState({0, 0, 0}, false, text->transform(), 0, nullptr, 0);
    }
}

// Tells the buttons apart by their object's name, so renaming one in the scene changes what it
// does. A name other than "Clear" or "OK" only clicks.
void LevelCommon::ChangeText(engine::Text* text, const std::string& conditionWin,
                             engine::GameObject* gameObject) {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    if (!text || !gameObject) return;
    if (gameObject->name == "Clear")
        text->SetText("");
    else if (gameObject->name == "OK")
        Submit(text, conditionWin);
}

void LevelCommon::UpDownNumber(engine::Text* text, const std::string& conditionWin,
                               engine::GameObject* buttonObj) {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    if (!text || !buttonObj) return;
    const std::string& name = buttonObj->name;
    if (name == "OK") return Submit(text, conditionWin);
    // Clear gives "0" here, not the empty text of ChangeText, as this field is stepped as a
    // number.
    if (name == "Clear") return text->SetText("0");
    if (name != "Up" && name != "Down") return;
    // A field that does not read as a number counts from 0.
    int n = LevelMapping::ReadInt(text->text()).value_or(0);
    // Down stops at 0: 3 becomes 2, and 0 stays 0. Up has no upper limit here.
    if (name == "Down")
        n = n > 0 ? n - 1 : n;
    else
        n = n + 1;
    text->SetText(std::to_string(n));
}

// The tilt cases need one strong axis and the other two near level: {-0.9, 0.1, 0.2} is TiltLeft,
// but with y at 0.6 it isn't. The remaining cases look at a single axis. Bounds are exclusive.
bool LevelCommon::CheckAccention(EnumAccention check, engine::Vector3 a) {
    const bool levelY = a.y > -0.5f && a.y < 0.5f;
    const bool levelZ = a.z > -0.5f && a.z < 0.5f;
    switch (check) {
        case EnumAccention::TiltLeft:
            return a.x > -1 && a.x < -0.8f && levelY && levelZ;
        case EnumAccention::TiltRight:
            return a.x > 0.8f && levelY && levelZ;
        case EnumAccention::FaceDown:
            return a.z > 0.8f;
        case EnumAccention::TurnedFaceDown:
            return a.y > 0.8f;
        case EnumAccention::TurnedFaceUp:
            return a.y < -0.4f;
    }
    return false;
}

// condition is compared with the squared length, so pass 4 to test for a length of 2; {1, 2, 2}
// gives 9. A value equal to condition fails both ways.
bool LevelCommon::CheckDistanceAccention(engine::Vector3 accention, float condition,
                                         bool isBigger) {
    float sq = accention.x * accention.x + accention.y * accention.y + accention.z * accention.z;
    engine::Debug::Log(NumberText::Format(sq));
    return isBigger ? sq > condition : sq < condition;
}

// Gives the offset from the object to the mouse on x and y, not a length; z is dropped.
engine::Vector2 LevelCommon::CaculateDistanceMouseToThis(engine::Vector3 mouseWorld,
                                                         engine::Vector3 transformThis) {
    return {mouseWorld.x - transformThis.x, mouseWorld.y - transformThis.y};
}

// Takes a screen point through the main camera to a local point on the canvas, then from there to
// world space. The input's z isn't used. Without a canvas the point comes back unchanged.
engine::Vector3 LevelCommon::ConvertPosToWorldSpace(engine::Vector3 pointSpacePos) const {
    if (!rectCanvas) return pointSpacePos;
    engine::Vector2 local;
    engine::ScreenPointToLocalPointInRectangle(*rectCanvas, {pointSpacePos.x, pointSpacePos.y},
                                               engine::Camera::main(), local);
    return rectCanvas->TransformPoint({local.x, local.y, 0});
}

void LevelCommon::MatchTitlePosWithHeader(engine::RectTransform* _rect) const {
    if (!_rect || !header) return;
    engine::Vector2 h = header->anchoredPosition();
    // Takes the header's x and sits 20 units lower, so a header at y 300 gives 280. The two line
    // up only if both rectangles are anchored alike.
    _rect->SetAnchoredPosition({h.x, h.y - 20});
}

void LevelCommon::SetupAlphaThreshHold(engine::Image* image, float threshHold) {
    if (image) image->alphaHitTestMinimumThreshold = threshHold;
}

void LevelCommon::Register(engine::TypeRegistry& r) {
    // These numbers repeat the declaration order in the header, so a new value inserted among them
    // there must be matched here.
    r.Enum<EnumAccention>("EnumAccention", {{"TiltLeft", 0},
                                            {"TiltRight", 1},
                                            {"FaceDown", 2},
                                            {"TurnedFaceDown", 3},
                                            {"TurnedFaceUp", 4}});
    r.Add<LevelCommon>("LevelCommon")
        .Field("xKey2", &LevelCommon::xKey2)
        .Field("yKey2", &LevelCommon::yKey2)
        .Field("header", &LevelCommon::header)
        .Field("rectCanvas", &LevelCommon::rectCanvas)
        .Field("isWin", &LevelCommon::isWin);
}
