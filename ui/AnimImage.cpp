/*
 * Steps an image through a list of sprites with a named repeating call that runs from enable to
 * disable. Enabling shows the first frame directly and leaves the later ones to the repeat; the
 * subclass changes only whether the image is resized.
 */
#include "ui/AnimImage.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {
// Starts and cancels the repeat, and matches the name ChangeFrame is registered under.
constexpr const char* kChangeFrame = "ChangeFrame";
}

void AnimImage::OnEnable() {
    _count = 0;
    if (!_image) _image = GetComponent<engine::Image>();
    // Drops a repeat that is still pending, so two never run together and double the pace.
    CancelInvoke(kChangeFrame);
    if (!_image) {
        engine::Debug::Log("Image is null");
        return;
    }
    if (frameSpr.empty()) return;
    ChangeFrame();
    if (time <= 0) {
        // A repeat of 0 s would flip frames every frame; the first frame stays instead.
        engine::Debug::LogWarning(TypeName() + " on " + name() + ": frame time " +
                                  std::to_string(time) +
                                  " s is not above 0, the first frame stays");
        return;
    }
    // The first repeat waits a full step because frame 0 is already up: with three frames at 0.2
    // s, frame 1 comes at 0.2, frame 2 at 0.4 and frame 0 again at 0.6.
    InvokeRepeating(kChangeFrame, time, time);
}

void AnimImage::OnDisable() { CancelInvoke(kChangeFrame); }

void AnimImage::ChangeFrame() {
    if (!_image || frameSpr.empty()) return;
    // The frame list may have been shortened while the animation ran.
    if (_count < 0 || _count >= static_cast<int>(frameSpr.size())) _count = 0;
    _image->SetSprite(frameSpr[static_cast<size_t>(_count)].get());
    if (FitsFrameSize()) _image->SetNativeSize();
    ++_count;
    if (_count >= static_cast<int>(frameSpr.size())) _count = 0;
}

void AnimImage::Register(engine::TypeRegistry& r) {
    r.Add<AnimImage>("AnimImage")
        .Field("time", &AnimImage::time)
        .Field("frameSpr", &AnimImage::frameSpr)
        .Field("_count", &AnimImage::_count)
        .Field("_image", &AnimImage::_image)
        .Method("ChangeFrame", &AnimImage::ChangeFrame);
}

void AnimImg2::Register(engine::TypeRegistry& r) { r.Add<AnimImg2>("AnimImg2").Base<AnimImage>(); }
