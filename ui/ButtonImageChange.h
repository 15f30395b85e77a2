#pragma once
// Shows the music and sound switches of the audio controller on two button pictures.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class ButtonImageChange : public engine::Script {
public:
    engine::Ref<engine::Sprite> activeSoundImage;
    engine::Ref<engine::Sprite> unactiveSoundImage;
    engine::Ref<engine::Sprite> activeMusicImage;
    engine::Ref<engine::Sprite> unactiveMusicImage;
    engine::Ref<engine::Image> musicImageComp;
    engine::Ref<engine::Image> sfxImageComp;

    void UpdateMusicButtonImg();
    void UpdateSFXButtonImage();
    // The music itself is switched by another listener of the same button; this only redraws.
    void MusicButtonClick();
    // Switches the sound effects, then redraws their picture.
    void SoundEffectButtonClick();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
