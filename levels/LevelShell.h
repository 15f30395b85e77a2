#pragma once
// What a level may ask of the play scene besides its ending: the full-screen tap button, the
// hint and pass buttons, the play-more event of a level won at the frontier, and the stored flag
// of the first-time guide. Every call does nothing (false) while the play scene is not there.

#include <functional>

namespace level_shell {

// The play scene's controller is there.
bool HasPlayScene();

// The tap button over the whole screen takes taps and sends them to `action` alone (in place
// of every listener it had); RemoveTapAction makes it deaf again and drops the listeners. The
// input block lies over the button, so a blocked level takes no tap.
void AddActionTap(std::function<void()> action);
void RemoveTapAction();

// The hint button (the object that carries the hint button's animator) and the pass button
// hidden; the shell shows the pass button again at the next level load.
void HideHintAndPass();

// The play-more event of the play scene: every listener dropped, then `action` added. It runs
// when the play-more video is granted after the first win, with the input block lifted.
// False when the play scene is not there.
bool SetPlayContinue(std::function<void()> action);

// The stored flag of the first-time guide: false until a player has once cleared a guided
// cover.
bool IsShowGuide();
void SetIsShowGuide(bool value);

}  // namespace level_shell
