/*
 * Connects a click on the object's own button to the virtual OnButtonClick, which plays the sound
 * and, in the toggle, also flips the state. Every state change made through SetIsOn ends in
 * UpdateButtons, which picks the sprite.
 */
#include "ui/MyButton.h"

#include "base/Sound.h"
#include "engine/data/TypeRegistry.h"

void MyButton::Start() {
    button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener holds a weak handle: a click that outlives this component does nothing.
    engine::Ref<MyButton> self(this);
    button->onClick.AddListener([self] {
        // The call is virtual, so this one listener also serves TButton, whose override runs
        // instead.
        if (self) self->OnButtonClick();
    });
}

void MyButton::OnButtonClick() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void MyButton::Register(engine::TypeRegistry& r) {
    r.Add<MyButton>("MyButton").Method("OnButtonClick", &MyButton::OnButtonClick);
}

// Changes the state without a sound, which suits setting it from code. Writing `isOn` directly
// leaves the old sprite until UpdateButtons is called.
void TButton::SetIsOn(bool value) {
    isOn = value;
    UpdateButtons();
}

void TButton::UpdateButtons() {
    engine::Image* image = isSetting ? imageGraphicChanging.get() : GetComponent<engine::Image>();
    if (!image) return;
    image->SetSprite(isOn ? on.get() : off.get());
}

void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}

void TButton::Register(engine::TypeRegistry& r) {
    r.Add<TButton>("TButton")
        .Base<MyButton>()
        .Field("isOn", &TButton::isOn)
        .Field("on", &TButton::on)
        .Field("off", &TButton::off)
        .Field("isSetting", &TButton::isSetting)
        .Field("imageGraphicChanging", &TButton::imageGraphicChanging)
        .Method("OnButtonClick", &TButton::OnButtonClick)
        .Method("UpdateButtons", &TButton::UpdateButtons);
}
