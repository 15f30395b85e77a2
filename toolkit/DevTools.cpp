/*
 * Holds trial scripts for development: a fader that loads a scene, a bounded drag, a box cast on a
 * key, pointer logs and several types that are only registered here. The fader runs as a coroutine
 * over many frames, whereas the drag measures its bounds once in Start and uses them on each drag
 * event. The scripts share no state, and RegisterDevTools makes them known to the registry in one
 * call.
 */
#include "toolkit/DevTools.h"

#include <string>

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "shell/LevelCommon.h"
#include "toolkit/MoveObjectt.h"
#include "toolkit/MovingObject.h"

namespace {
// The level-select scene.
constexpr int kLevelSelectScene = 2;
}  // namespace

namespace Talvo {

// Found in Awake so that Start can already clear its alpha. The group and the slider are both
// optional: without them the stages of Loading still run and take their time.
void TalvoFader::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void TalvoFader::Start() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (slider) slider->SetValue(0);
}

void TalvoFader::LoadScene() {
    engine::Debug::Log("Load scene");
    StartCoroutine(Loading());
}

// Works in three stages: raise the alpha, load the scene while the slider follows, then lower the
// alpha. If the load gives no operation, the routine ends after the first stage and the alpha
// stays raised.
engine::Routine TalvoFader::Loading() {
    float timer = 0;
    while (timer <= 1) {
        // Doubling the time makes the fade last about half a second. Frames of 0.2 seconds give
        // 0.4, 0.8 and 1.2, and the value past 1 ends the loop.
        timer += engine::Time::deltaTime() * 2;
        if (canvasGroup) canvasGroup->SetAlpha(timer);
        co_await engine::NextFrame{};
    }
    std::shared_ptr<engine::AsyncOperation> op =
        engine::World::Current().LoadSceneAsync(kLevelSelectScene);
    if (!op) {
        engine::Debug::LogWarning("TalvoFader " + name() + ": the level-select scene did not load");
        co_return;
    }
    while (op->progress < 0.9f) {
        // A progress of 0.9 counts as loaded, so 0 to 0.9 is stretched over the whole slider: 0.45
        // shows as 0.5.
        if (slider) slider->SetValue(op->progress / 0.9f);
        co_await engine::NextFrame{};
    }
    engine::Debug::Log("Progress: " + std::to_string(op->progress) +
                       " slider: " + std::to_string(slider ? slider->value() : 0.0f));
    float out = 0;
    while (out <= 1) {
        // Dividing by 0.5 gives this fade the same half second as the first: a frame of 0.02
        // seconds takes 0.04 off the alpha. The step is taken from the group's current alpha,
        // while out only measures when to stop.
        const float step = engine::Time::deltaTime() / 0.5f;
        if (canvasGroup) canvasGroup->SetAlpha(canvasGroup->alpha() - step);
        out += step;
        co_await engine::NextFrame{};
    }
    engine::Debug::Log("Fade innnnnnnnnnnnnnn");
    engine::Debug::Log("After waitfor 1 second");
}

void TalvoFader::OnDestroy() { engine::Debug::LogError("On destroyyyyyyyyyyy"); }

void TalvoFader::Register(engine::TypeRegistry& r) {
    r.Add<TalvoFader>("Talvo::TalvoFader")
        .Field("slider", &TalvoFader::slider)
        .Method("LoadScene", &TalvoFader::LoadScene);
}

void LevelStateControl::Start() {
    // Filled at Start and not registered as a field, so the registry does not offer it.
    CurrentLevelStateData = LevelStateDataFactory::GetEventLevelData(LevelStateData::NORMAL);
}

void LevelStateControl::Register(engine::TypeRegistry& r) {
    r.Add<LevelStateControl>("Talvo::LevelStateControl");
}

void ColorPointDisplay::Register(engine::TypeRegistry& r) {
    r.Add<ColorPointDisplay>("Talvo::ColorPointDisplay")
        .Field("point1", &ColorPointDisplay::point1)
        .Field("points", &ColorPointDisplay::points)
        .Field("vector3", &ColorPointDisplay::vector3);
}

void ListTester::Register(engine::TypeRegistry& r) {
    r.Add<ListTester>("Talvo::ListTester")
        .Field("ints", &ListTester::ints)
        .Field("vectors", &ListTester::vectors)
        .Field("colorPoints", &ListTester::colorPoints)
        .Field("trans", &ListTester::trans)
        .Field("sprites", &ListTester::sprites);
}

}  // namespace Talvo

void TestMove1::Start() {
    // The result decides whether dragging may move the piece at all: OnDrag stops early while
    // _measured is false. The start position and the bound passed here are the ones that
    // BoundedMove uses later.
    _measured =
        MeasureBoundedMove(*this, "TestMove1", rectMove, rectBound, startPosWorldSpace, bound);
    // This one is a local position, whereas the drag works with world positions.
    if (rectMove) startPos = rectMove->localPosition();
}

void TestMove1::OnPointerDown(engine::PointerEventData& e) {
    if (!rectMove) return;
    // The offset between finger and piece is kept for the whole drag, so that the piece does not
    // jump to centre itself under the finger.
    disObjToMouse = LevelCommon::CaculateDistanceMouseToThis(
        MovingObject::ScreenToWorld(e.position), rectMove->position());
}

void TestMove1::OnDrag(engine::PointerEventData& e) {
    // Set before the checks, so it tells that drag events arrive, not that the piece moves.
    isDraging = true;
    if (!isCanMove || !rectMove || !_measured) return;
    const engine::Vector3 p = MovingObject::ScreenToWorld(e.position);
    // With a stored offset of 2, a finger at 6 aims the piece at 4; the bounds may still change
    // that.
    float x = p.x - disObjToMouse.x;
    float y = p.y - disObjToMouse.y;
    // Always bounded, and always around the world origin.
    MoveLimits limits;
    engine::Vector2 to =
        BoundedMove(moveType, {x, y}, {0, 0}, bound, startPosWorldSpace, *rectMove, limits);
    // The limits of this drag event replace those of the one before.
    xRight = limits.xRight;
    xLeft = limits.xLeft;
    yUp = limits.yUp;
    yDown = limits.yDown;
    x = to.x;
    y = to.y;
    // The short tween smooths the gaps between drag events. The target's z is 0 whatever depth the
    // piece had.
    TweenControl::GetInstance()->Move(rectMove.get(), {x, y, 0}, 0.05f, nullptr, EaseType::Linear,
                                      0);
}

void TestMove1::Register(engine::TypeRegistry& r) {
    r.Add<TestMove1>("TestMove1")
        .Field("moveType", &TestMove1::moveType)
        .Field("isCanMove", &TestMove1::isCanMove)
        .Field("rectMove", &TestMove1::rectMove)
        .Field("rectBound", &TestMove1::rectBound)
        .Field("isCanXWhenDrag", &TestMove1::isCanXWhenDrag)
        .Field("isComeBack", &TestMove1::isComeBack)
        .Field("isXWhenUp", &TestMove1::isXWhenUp)
        .Field("isXInMouse", &TestMove1::isXInMouse)
        .Field("durationComeBack", &TestMove1::durationComeBack);
}

void TestPointerClick::Update() {
    // GetKeyDown is true only in the frame of the press, so holding Space gives one cast and not
    // one per frame.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    engine::Debug::Log("Space");
    const engine::Vector3 at = transform()->position();
    // An unrotated box of 1 by 1 is cast from the object's world position along positive x.
    hit = engine::Physics2D::BoxCast({at.x, at.y}, {1, 1}, 0, {1, 0});
    isCollided = true;
}

void TestPointerClick::Register(engine::TypeRegistry& r) {
    r.Add<TestPointerClick>("TestPointerClick").Field("isCollided", &TestPointerClick::isCollided);
}

void OnMouseOver::OnDrag(engine::PointerEventData&) { engine::Debug::Log("ON drag"); }

void OnMouseOver::OnPointerEnter(engine::PointerEventData& e) {
    engine::Debug::Log(std::to_string(e.clickTime));
}

void OnMouseOver::Register(engine::TypeRegistry& r) { r.Add<OnMouseOver>("OnMouseOver"); }

// The object's name is part of the line, so that several of these in one scene can be told apart.
void TestTween::OnMouseEnter() { engine::Debug::Log("Mouse Over __ : " + name()); }

void TestTween::Register(engine::TypeRegistry& r) { r.Add<TestTween>("TestTween"); }

void CamMove::Register(engine::TypeRegistry& r) {
    r.Add<CamMove>("CamMove").Field("startTouch", &CamMove::startTouch);
}

// Only the type name is registered, so the registry offers no field or method of it; the same
// holds for StepCondition.
void TouchToSlideApple::Register(engine::TypeRegistry& r) {
    r.Add<TouchToSlideApple>("TouchToSlideApple");
}

void StepCondition::Register(engine::TypeRegistry& r) { r.Add<StepCondition>("StepCondition"); }

void Test::Register(engine::TypeRegistry& r) {
    r.Add<Test>("Test")
        .Field("spriteRenderer", &Test::spriteRenderer)
        .Field("x", &Test::x)
        .Field("y", &Test::y)
        .Field("color", &Test::color);
}

// A new script in this group needs its own line here, or this call will not make it known to the
// registry.
void RegisterDevTools(engine::TypeRegistry& r) {
    Talvo::TalvoFader::Register(r);
    Talvo::LevelStateControl::Register(r);
    Talvo::ColorPointDisplay::Register(r);
    Talvo::ListTester::Register(r);
    TestMove1::Register(r);
    TestPointerClick::Register(r);
    OnMouseOver::Register(r);
    TestTween::Register(r);
    CamMove::Register(r);
    TouchToSlideApple::Register(r);
    StepCondition::Register(r);
    Test::Register(r);
}
