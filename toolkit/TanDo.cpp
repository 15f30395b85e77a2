/*
 * Holds independent scene pieces; those that can win share the helpers Show, Win and Block. A
 * winning piece blocks the UI first, then calls Show, which hands Win to the level's ShowState as
 * its callback, so the game's win follows from there and not from the click itself. The remaining
 * pieces spin an object, switch tabs, swap two buttons or keep one object across scenes.
 */
#include "toolkit/TanDo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "shell/EventController.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

namespace {

void Win() {
    if (GameManager::Instance) GameManager::Instance->Win();
}

void Block() {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
}

// Win or cross through the level's end-of-level interface; logged without one.
void Show(bool win, engine::Transform* parent, float delayCallBack = 0) {
    LevelCommon* lc = LevelCommon::levelCommon.get();
    if (!lc) {
        engine::Debug::LogWarning("No LevelCommon to end the level");
        return;
    }
    // Only a win carries a callback; otherwise ShowState gets none.
    lc->ShowState(engine::Vector3::zero, win, parent, 0, win ? LevelCommon::Callback(Win) : nullptr,
                  delayCallBack);
}

}  // namespace

void TanDo::Start() { _image = GetComponent<engine::Image>(); }

void TanDo::OnPointerClick(engine::PointerEventData&) {
    if (!_image) {
        engine::Debug::LogWarning("TanDo " + name() + ": no image to fade");
        return;
    }
    engine::Color c = _image->color();
    // c is a local copy and has to be written back. From full opacity the clicks give 0.8, 0.6,
    // 0.4, 0.2 and 0; 0.2 is still above the limit, so the fifth wins. From 0.7 the third click
    // lands at about 0.1, where the margin absorbs rounding.
    c.a -= 0.2f;
    _image->SetColor(c);
    // A margin for the float steps: five clicks from full opacity reach 0.
    if (c.a <= 0.1f + 1e-4f) {
        engine::Debug::Log("Winer");
        Block();
        Show(true, nullptr, 0.5f);
    }
}

void TanDo::Register(engine::TypeRegistry& r) { r.Add<TanDo>("TanDo"); }

void Alcohol::Update() {
    // The condition is latched: once met it stays true, so the phone need not still be moving when
    // the click comes.
    if (LevelCommon::CheckDistanceAccention(engine::Input::acceleration(), 30, true)) {
        isCondition = true;
    }
}

void Alcohol::CkickNut() {
    // Clicks before the shake do nothing, and isWin keeps a second click from ending the level
    // twice.
    if (!isCondition || isWin) return;
    isWin = true;
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(ruou.get());
    engine::Debug::Log("Winer");
    Block();
    Show(true, nullptr);
}

void Alcohol::Register(engine::TypeRegistry& r) {
    r.Add<Alcohol>("Alcohol").Field("ruou", &Alcohol::ruou).Method("CkickNut", &Alcohol::CkickNut);
}

void CheckPoiterDown::OnPointerClick(engine::PointerEventData& e) {
    engine::Debug::Log("Click" + name());
    // The object's name alone decides the answer, so renaming it in the scene changes the puzzle.
    if (gameObject()->name == "OKK") {
        if (circle) circle->SetActive(true);
        engine::Debug::Log("Winner");
        Block();
        // The circle, when there is one, also serves as the parent given to ShowState.
        Show(true, circle ? circle->transform() : nullptr);
        return;
    }
    // A wrong click does not block the UI, so the player can go on and click another piece.
    if (LevelCommon* lc = LevelCommon::levelCommon.get()) {
        lc->ShowStateWithPosition(e.pointerCurrentRaycast.worldPosition, false, nullptr, 0, nullptr,
                                  0);
    }
}

void CheckPoiterDown::Register(engine::TypeRegistry& r) {
    r.Add<CheckPoiterDown>("CheckPoiterDown").Field("circle", &CheckPoiterDown::circle);
}

void MoveV::xoayxoay() {
    if (!circlee) {
        engine::Debug::LogWarning("MoveV " + name() + ": nothing to spin");
        return;
    }
    // 2610 is 7 * 360 + 90, so the target angle looks the same as 90 degrees.
    TweenControl::GetInstance()->LocalRotate(circlee.get(), {0, 0, 2610}, 3, nullptr, easeType);
}

void MoveV::Register(engine::TypeRegistry& r) {
    r.Add<MoveV>("MoveV")
        .Field("circlee", &MoveV::circlee)
        .Field("easeType", &MoveV::easeType)
        .Method("xoayxoay", &MoveV::xoayxoay);
}

void TestMove::Start() {
    if (EventController::event_now != EventController::MAIN) ChooseSide(1);
}

void TestMove::ChooseSide(int side) {
    if (!lvs || !pr) {
        engine::Debug::LogWarning("TestMove " + name() + ": no pages or no tabs");
        return;
    }
    auto tint = [&](int i, engine::Color c) {
        // Tabs and pages are bounds-checked apart, since their counts may differ; an index without
        // a child is skipped.
        if (i < 0 || i >= pr->childCount()) return;
        if (auto* image = pr->GetChild(i)->GetComponent<engine::Image>()) image->SetColor(c);
    };
    auto show = [&](int i, bool on) {
        if (i >= 0 && i < lvs->childCount()) lvs->GetChild(i)->gameObject()->SetActive(on);
    };
    // The old side is cleared before the new one is set. When both are the same, as on choosing
    // the open tab again, it therefore ends highlighted and visible.
    tint(oldSide, hideColor);
    tint(side, showColor);
    show(oldSide, false);
    show(side, true);
    oldSide = side;
}

void TestMove::Register(engine::TypeRegistry& r) {
    r.Add<TestMove>("TestMove")
        .Field("oldSide", &TestMove::oldSide)
        .Field("lvs", &TestMove::lvs)
        .Field("pr", &TestMove::pr)
        .Field("hideColor", &TestMove::hideColor)
        .Field("showColor", &TestMove::showColor)
        .Method("ChooseSide", &TestMove::ChooseSide);
}

void RandomPosBtn::RandomPos() {
    // The upper bound is left out, so the draw is 0 or 1 and only 1 swaps.
    const int draw = engine::Random::Range(0, 2);
    engine::Debug::Log(std::to_string(draw));
    if (draw != 1) return;
    engine::Debug::Log("Random");
    if (!nextBtn || !rewardBtn) return;
    // Kept before nextBtn moves; without it both buttons would end in the same place.
    const engine::Vector3 a = nextBtn->position();
    nextBtn->SetPosition(rewardBtn->position());
    rewardBtn->SetPosition(a);
}

void RandomPosBtn::Register(engine::TypeRegistry& r) {
    r.Add<RandomPosBtn>("RandomPosBtn")
        .Field("nextBtn", &RandomPosBtn::nextBtn)
        .Field("rewardBtn", &RandomPosBtn::rewardBtn)
        .Method("RandomPos", &RandomPosBtn::RandomPos);
}

void DoneDestroy::Awake() {
    // Comparing with this keeps the holder from destroying itself. A later one removes its whole
    // game object and returns before it can claim Instance.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DoneDestroy::Register(engine::TypeRegistry& r) { r.Add<DoneDestroy>("DoneDestroy"); }
