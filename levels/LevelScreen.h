#pragma once
// The screen helpers of the shell that levels use: the tall-screen test of the layout, the
// alpha a touch must hit on a picture, and a picture swapped for another at its own size.

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace level_screen {

// The current scene's screen is one of the tall classes; false while none has been worked out.
bool IsTallScreen();
// Touches on `image` count only where its alpha reaches `threshold`.
void SetupAlphaThreshHold(engine::Image* image, float threshold);
// `image` shows `sprite` at the sprite's own size; nothing when either is missing.
void ShowSprite(engine::Image* image, engine::Sprite* sprite);

}  // namespace level_screen
