#pragma once
// A button that plays the click sound, and its two-state toggle that shows one sprite for each
// state. The settings screen's music and sound toggles build on the toggle.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class MyButton : public engine::Script {
public:
    engine::Ref<engine::Button> button;

    // Plays the default button sound.
    virtual void OnButtonClick();

    static void Register(engine::TypeRegistry& r);

protected:
    // Takes the button of its own object and listens to its clicks.
    void Start() override;
};

class TButton : public MyButton {
public:
    bool isOn = false;
    engine::Ref<engine::Sprite> on;
    engine::Ref<engine::Sprite> off;
    // Shows the state on `imageGraphicChanging` instead of the image of its own object.
    bool isSetting = false;
    engine::Ref<engine::Image> imageGraphicChanging;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void UpdateButtons();
    // The click sound, then the state flips.
    void OnButtonClick() override;

    static void Register(engine::TypeRegistry& r);
};
