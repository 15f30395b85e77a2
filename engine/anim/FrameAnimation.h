#pragma once
// Flip-book animation: shows a list of sprites one after another at a frame rate, on the
// object's sprite renderer or any component whose sprite is reachable (see ComponentAccess.h).

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/BoundEvent.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class TypeRegistry;

class FrameAnimation : public Behaviour {
public:
    std::vector<Ref<Sprite>> frames;
    float frameRate = 12;  // frames per second
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    // Runs when a clip that does not loop shows its last frame to the end.
    BoundEvent onFinished;

    // From the first frame.
    void Play();
    // Holds the frame it shows.
    void Stop();
    bool isPlaying() const { return _run->playing; }
    int currentFrame() const { return _run->frame; }
    // Shows a frame now (clamped to the list) without changing whether it plays.
    void SetFrame(int index);

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Runtime {
        bool playing = false;
        float time = 0;
        int frame = 0;
        bool warned = false;
    };
    void Show(int index);

    RuntimeState<Runtime> _run;
};

}  // namespace engine
