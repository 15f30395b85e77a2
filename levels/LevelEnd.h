#pragma once
// The one door between a level and the shell's end of level: the win with its tick, the cross,
// the lose that loads the level again, the pieces they are made of for the levels whose endings
// have steps of their own, the shared won flag, the keypads that answer on OK and the texts
// handed to the shell. Every call does nothing while the shell's part is missing.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace level_end {

using Callback = std::function<void()>;

// Input blocked, the tick at local zero under `parent` (the end-of-level object when none)
// after `delay` seconds, then the shell's win `delayCallBack` seconds after the tick.
void Win(engine::Transform* parent, float delay = 0, float delayCallBack = 0);
// The cross and the fail sound at local zero under `parent`; input stays open.
void Cross(engine::Transform* parent);
// Input blocked, the cross after `delay` seconds, then the level loads again.
void LoseAndReload(engine::Transform* parent, float delay = 0);
// A wrong tap or drop shown at the finger: the cross and the fail sound at the world point `at`
// (the pointer's hit, toolkit/PointerWorldHit.h); input stays open.
void CrossAt(engine::Vector3 at);
// A wrong drop goes home: `item` slides back to `startLocal` (read once, when it started) in
// 0.5 s, linear.
void SlideHome(engine::Transform* item, engine::Vector3 startLocal);

// All input off until UnblockInput or the next level load.
void BlockInput();
void UnblockInput();
// The tick (isWin) or the cross with the fail sound, `delay` seconds from now at `pos` local to
// `trans` (the end-of-level object when null); `callBack` runs `delayCallBack` seconds after the
// icon has come and gone. Input is left as it is.
void ShowState(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
               Callback callBack, float delayCallBack);
// The same with `pos` a world point.
void ShowStateWithPosition(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
                           Callback callBack, float delayCallBack);

// Callbacks for ShowState: the win, and the reload of the current level.
void WinNow();
void ReloadNow();

// The end-of-level object is up (the calls above reach the screen).
bool Available();
// The game manager and the end-of-level object are both up: a win would reach the shell.
bool ShellReady();
// The won flag of the end-of-level object that several levels share (each gives it its own
// meaning); false while there is none, and setting it then does nothing.
bool IsWin();
void SetIsWin(bool isWin);

// The ready-made ending set on `obj` in the level object: `obj` has one; its win, once per
// object (input blocked, the tick under `parent` after `delay`, then the win); its cross under
// `parent` at the world point `at`. Nothing happens when `obj` has none.
bool HasEndedDisplay(const engine::GameObject* obj);
void DisplayWin(engine::GameObject* obj, engine::Transform* parent);
void DisplayWin(engine::GameObject* obj, engine::Transform* parent, float delay);
void DisplayLose(engine::GameObject* obj, engine::Transform* parent, engine::Vector3 at);

// The keypads whose OK key ends the level, told the key `button` pressed (by its name) and the
// answer display `text`: Clear empties it, OK wins when it reads `conditionWin` and shows the
// cross otherwise; the number picker's Up and Down count. Each press clicks.
void ChangeText(engine::Text* text, const std::string& conditionWin, engine::GameObject* button);
void UpDownNumber(engine::Text* text, const std::string& conditionWin, engine::GameObject* button);

// The win and hint texts of the level on screen.
void HandOverTexts(const std::string& winText, const std::string& tipText);

}  // namespace level_end
