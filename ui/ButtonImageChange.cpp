/*
 * Keeps two button pictures in line with the switches held by the audio controller. No state is
 * stored here: each redraw asks the controller afresh and picks the active or inactive sprite.
 * Start draws both pictures once, and after that they change only when a click or another caller
 * asks for a redraw.
 */
#include "ui/ButtonImageChange.h"

#include "base/AudioController.h"
#include "engine/data/TypeRegistry.h"

void ButtonImageChange::Start() {
    UpdateMusicButtonImg();
    UpdateSFXButtonImage();
}

void ButtonImageChange::UpdateMusicButtonImg() {
    AudioController* audio = AudioController::Instance();
    // Without a controller or an image, the picture stays as it was.
    if (!audio || !musicImageComp) return;
    musicImageComp->SetSprite(audio->MusicState() ? activeMusicImage.get()
                                                  : unactiveMusicImage.get());
}

void ButtonImageChange::UpdateSFXButtonImage() {
    AudioController* audio = AudioController::Instance();
    if (!audio || !sfxImageComp) return;
    sfxImageComp->SetSprite(audio->SFXState() ? activeSoundImage.get() : unactiveSoundImage.get());
}

// Draws the state the controller reports at this moment, so the listener that switches the music
// has to run before this one.
void ButtonImageChange::MusicButtonClick() { UpdateMusicButtonImg(); }

void ButtonImageChange::SoundEffectButtonClick() {
    // The switch comes first, because the redraw reads the new state back from the controller.
    if (AudioController* audio = AudioController::Instance()) audio->ChangeSFXState();
    UpdateSFXButtonImage();
}

void ButtonImageChange::Register(engine::TypeRegistry& r) {
    r.Add<ButtonImageChange>("ButtonImageChange")
        .Field("activeSoundImage", &ButtonImageChange::activeSoundImage)
        .Field("unactiveSoundImage", &ButtonImageChange::unactiveSoundImage)
        .Field("activeMusicImage", &ButtonImageChange::activeMusicImage)
        .Field("unactiveMusicImage", &ButtonImageChange::unactiveMusicImage)
        .Field("musicImageComp", &ButtonImageChange::musicImageComp)
        .Field("sfxImageComp", &ButtonImageChange::sfxImageComp)
        .Method("UpdateMusicButtonImg", &ButtonImageChange::UpdateMusicButtonImg)
        .Method("UpdateSFXButtonImage", &ButtonImageChange::UpdateSFXButtonImage)
        .Method("MusicButtonClick", &ButtonImageChange::MusicButtonClick)
        .Method("SoundEffectButtonClick", &ButtonImageChange::SoundEffectButtonClick);
}
