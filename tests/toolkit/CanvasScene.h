#pragma once
// A play-scene stand-in for canvas-drag tests: a main camera at the origin that sees 1080x1920
// pixels as 10.8x19.2 units, a camera canvas whose units are pixels (centre at the origin), a
// LevelCommon with a cross template, and fingers driven through the input source.

#include <string>

#include "ToolkitFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

namespace toolkit_test {

class CanvasScene : public ToolkitFixture {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        LevelCommon::levelCommon = nullptr;
        MovingObject::moving = nullptr;
        ToolkitFixture::SetUp();
        engine::GameObject* camObj = Make("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        canvasObj = engine::CreateUiObject("Canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->UpdatePlacement();
        engine::GameObject* cross = Make("Cross");
        cross->SetActive(false);
        common = Make("LevelCommon")->AddComponent<LevelCommon>();
        common->rectCanvas = engine::RectOf(canvasObj);
        common->xKey2 = cross;
        mover = Make("MovingObject")->AddComponent<MovingObject>();
    }

    void TearDown() override {
        for (int id : {0, 1}) engine::Input::source().TouchUp(id);
        StepFrames(1);
        ToolkitFixture::TearDown();
        LevelCommon::levelCommon = nullptr;
        MovingObject::moving = nullptr;
    }

    // A ray-cast image of `size` pixels centred `at` pixels from the centre of `parent`.
    engine::GameObject* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go =
            engine::CreateUiObject(name, (parent ? parent : canvasObj)->transform());
        engine::RectTransform* rt = engine::RectOf(go);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        go->AddComponent<engine::Image>();
        return go;
    }

    // Canvas pixels (origin at the centre) as screen pixels.
    static engine::Vector2 Screen(engine::Vector2 canvasPoint) {
        return {540 + canvasPoint.x, 960 + canvasPoint.y};
    }
    void Press(int finger, engine::Vector2 canvasPoint) {
        engine::Input::source().TouchDown(finger, Screen(canvasPoint));
        StepFrames(1);
    }
    void MoveTo(int finger, engine::Vector2 canvasPoint) {
        engine::Input::source().TouchMove(finger, Screen(canvasPoint));
        StepFrames(1);
    }
    void Lift(int finger) {
        engine::Input::source().TouchUp(finger);
        StepFrames(1);
    }
    void Cancel(int finger) {
        engine::Input::source().TouchCancel(finger);
        StepFrames(1);
    }
    // Press, move in steps of 20 pixels to the point, let the tweens settle.
    void DragTo(int finger, engine::Vector2 from, engine::Vector2 to) {
        Press(finger, from);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) MoveTo(finger, from + (to - from) * (float(i) / steps));
        StepFrames(10);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        DragTo(0, from, to);
        Lift(0);
    }
    void Tap(engine::Vector2 at) {
        Press(0, at);
        Lift(0);
    }

    // The canvas position of a piece, in pixels from the canvas centre.
    static engine::Vector2 At(engine::GameObject* go) {
        const engine::Vector3 p = go->transform()->localPosition();
        return {p.x, p.y};
    }
    // Crosses on screen: icons shown without a parent go under the LevelCommon object.
    int Crosses() const { return common->transform()->childCount(); }

    engine::Camera* camera = nullptr;
    engine::GameObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
    LevelCommon* common = nullptr;
    MovingObject* mover = nullptr;
};

inline bool NearXY(engine::Vector2 a, engine::Vector2 b, float tolerance = 0.5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace toolkit_test
