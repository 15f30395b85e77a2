#pragma once
// Frame-by-frame picture animations for interface images: the frames are shown in turn, one every
// `time` seconds, from the first one each time the component is switched on. AnimImage sizes the
// image to each frame; AnimImg2 keeps the size the image has.

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class AnimImage : public engine::Script {
public:
    static constexpr float kDefaultFrameSeconds = 0.2f;

    // Seconds each frame stays on screen.
    float time = kDefaultFrameSeconds;
    std::vector<engine::Ref<engine::Sprite>> frameSpr;
    // The frame shown next.
    int _count = 0;
    // The image the frames go on; the image of this object when left empty.
    engine::Ref<engine::Image> _image;

    // Shows frame `_count` and moves on to the next one, back to the first after the last.
    void ChangeFrame();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Whether each frame resizes the image to the frame's own size.
    virtual bool FitsFrameSize() const { return true; }
};

class AnimImg2 : public AnimImage {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    bool FitsFrameSize() const override { return false; }
};
