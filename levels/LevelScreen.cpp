/*
 * Forwards the tall-screen test and the alpha threshold to the shell, and swaps pictures itself.
 */
#include "levels/LevelScreen.h"

#include "engine/ui/Image.h"
#include "shell/LevelCommon.h"
#include "ui/ResolutionFixed3D.h"

namespace level_screen {

bool IsTallScreen() { return ResolutionFixed3D::IsTallScreen(); }

void SetupAlphaThreshHold(engine::Image* image, float threshold) {
    LevelCommon::SetupAlphaThreshHold(image, threshold);
}

void ShowSprite(engine::Image* image, engine::Sprite* sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    // Must follow SetSprite: the size is taken from the sprite the image holds by then.
    image->SetNativeSize();
}

}  // namespace level_screen
