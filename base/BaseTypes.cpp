/*
 * Passes the type registry to each base type's own registration function in turn, so one call
 * covers the layer. A new base component has to be added to this list to be registered along with
 * the others.
 */
#include "base/BaseTypes.h"

#include "base/AudioClipSets.h"
#include "base/AudioController.h"
#include "base/ConstMain.h"
#include "base/GameEvent.h"
#include "base/LevelMapping.h"
#include "base/Music.h"
#include "base/PeriodAction.h"
#include "base/PlayClickSound.h"
#include "base/Sound.h"
#include "base/VideoRewardType.h"
#include "engine/data/TypeRegistry.h"

void RegisterBaseTypes(engine::TypeRegistry& r) {
    // Sound and music.
    Sound::Register(r);
    Music::Register(r);
    AudioController::Register(r);
    ButtonSound::Register(r);
    OtherSound::Register(r);
    PlayClickSound::Register(r);
    // Timers, channels, constants and the level mapping.
    PeriodAction::Register(r);
    EventListener::Register(r);
    ConstMain::Register(r);
    RegisterVideoRewardType(r);
    ReadExcel::Register(r);
    Level::Register(r);
}
