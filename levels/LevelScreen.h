#pragma once
// The screen helpers of the shell that levels use: the tall-screen test of the layout and the
// alpha a touch must hit on a picture.

namespace engine {
class Image;
}

namespace level_screen {

// The current scene's screen is one of the tall classes; false while none has been worked out.
bool IsTallScreen();
// Touches on `image` count only where its alpha reaches `threshold`.
void SetupAlphaThreshHold(engine::Image* image, float threshold);

}  // namespace level_screen
