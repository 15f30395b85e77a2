#pragma once
// Small fitters on interface objects and cameras that read the screen class when they start.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// The canvas's width-or-height match: width on the tall screens, height on the others.
class CanvasInit : public engine::Script {
public:
    // The component that woke last.
    static inline engine::Ref<CanvasInit> Instance;

    bool IsInitial() const { return isInitial; }

    void UpdateCanvasMatch();
    // Applies the match first when it has not been applied yet.
    bool IsIphoneXScreen();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    bool isInitial = false;
};

class CameraSize : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class FixMatchLevelText : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class FixPosButtons : public engine::Script {
public:
    void UpDateUI(bool isIPx);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Moved only when someone calls UpDateUI.
class FixMatchCanvas : public engine::Script {
public:
    engine::Ref<engine::RectTransform> rectBlockHeader;
    engine::Ref<engine::RectTransform> blockBottomMain;
    engine::Ref<engine::RectTransform> scrollviewRect;

    void UpDateUI(bool isIPx);

    static void Register(engine::TypeRegistry& r);
};

class BtnWithScreen : public engine::Script {
public:
    // How far down the button moves on the tall screens.
    int heg = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class TitleForIpX : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class InitSizeRect : public engine::Script {
public:
    // How much the top inset grows on the tall screens.
    float topMinus = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class NativeSizeImage : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
