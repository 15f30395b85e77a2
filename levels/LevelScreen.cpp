#include "levels/LevelScreen.h"

#include "shell/LevelCommon.h"
#include "ui/ResolutionFixed3D.h"

namespace level_screen {

bool IsTallScreen() { return ResolutionFixed3D::IsTallScreen(); }

void SetupAlphaThreshHold(engine::Image* image, float threshold) {
    LevelCommon::SetupAlphaThreshHold(image, threshold);
}

}  // namespace level_screen
