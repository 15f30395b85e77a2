/*
 * Two components that each hold a list of clips, filled through the registered "audioClips" field.
 * Each also registers an enum of its own, and the numbers given to the registry repeat the
 * enumerators' values, so both lists must change together.
 */
#pragma once
// Clip holders set in the editor; they have no behaviour of their own.

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

class ButtonSound : public engine::Script {
public:
    enum class Type { Def, Gratz };

    std::vector<engine::Ref<engine::AudioClip>> audioClips;

    static void Register(engine::TypeRegistry& r) {
        // An enumerator put before Gratz would make it 2 while this table still said 1.
        r.Enum<Type>("ButtonSound::Type", {{"Def", 0}, {"Gratz", 1}});
        r.Add<ButtonSound>("ButtonSound").Field("audioClips", &ButtonSound::audioClips);
    }
};

class OtherSound : public engine::Script {
public:
    enum class Type { CoinCollected };

    std::vector<engine::Ref<engine::AudioClip>> audioClips;

    static void Register(engine::TypeRegistry& r) {
        r.Enum<Type>("OtherSound::Type", {{"CoinCollected", 0}});
        r.Add<OtherSound>("OtherSound").Field("audioClips", &OtherSound::audioClips);
    }
};
