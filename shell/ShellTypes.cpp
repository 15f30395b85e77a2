#include "shell/ShellTypes.h"

#include "engine/data/TypeRegistry.h"
#include "shell/AudioClipSets.h"
#include "shell/AudioController.h"
#include "shell/ConstMain.h"
#include "shell/GameEvent.h"
#include "shell/ImageAlphaHit.h"
#include "shell/Music.h"
#include "shell/PeriodAction.h"
#include "shell/PlayClickSound.h"
#include "shell/ScaleAnim.h"
#include "shell/Sound.h"

void RegisterShellTypes(engine::TypeRegistry& r) {
    Sound::Register(r);
    Music::Register(r);
    AudioController::Register(r);
    ButtonSound::Register(r);
    OtherSound::Register(r);
    PeriodAction::Register(r);
    EventListener::Register(r);
    ConstMain::Register(r);
    UI::ScaleAnim::Register(r);
    Core::ImageAlphaHit::Register(r);
    PlayClickSound::Register(r);
}
