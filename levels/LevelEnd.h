#pragma once
// The endings the levels share, over the shell's end-of-level calls: the win with its tick, the
// cross, the lose that loads the level again, and the texts handed to the shell.

#include <string>

namespace engine {
class Transform;
}

namespace level_end {

// Input blocked, the tick at local zero under `parent` (the end-of-level object when none)
// after `delay` seconds, then the shell's win `delayCallBack` seconds after the tick.
void Win(engine::Transform* parent, float delay = 0, float delayCallBack = 0);
// The cross and the fail sound at local zero under `parent`; input stays open.
void Cross(engine::Transform* parent);
// Input blocked, the cross after `delay` seconds, then the level loads again.
void LoseAndReload(engine::Transform* parent, float delay = 0);

// Callbacks for the shell's ShowState: the win, and the reload of the current level.
void WinNow();
void ReloadNow();

// The win and hint texts of the level on screen.
void HandOverTexts(const std::string& winText, const std::string& tipText);

}  // namespace level_end
