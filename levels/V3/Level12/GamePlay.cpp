#include "levels/V3/Level12/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"

namespace V3::Level12 {

namespace {
// The share of the way past which the way is not shown.
constexpr float kGuideShare = 0.3f;
// Seconds before the way is shown to a player who has not drawn enough of it.
constexpr float kGuideDelay = 3;
}  // namespace

void GamePlay::Start() {
    if (paint) paint->onPaintDone = Handler(this, &GamePlay::OnPaintDone);
    Schedule(this, kGuideDelay, Handler(this, &GamePlay::CheckGuide));
}

void GamePlay::LateUpdate() {
    if (DrawnEnough()) SetActive(objGuildeDraw, false);
}

bool GamePlay::DrawnEnough() const { return paint && paint->GetPerCentDraw() > kGuideShare; }

void GamePlay::CheckGuide() {
    if (solved || DrawnEnough()) return;
    SetActive(objGuildeDraw, true);
}

void GamePlay::OnPaintDone(bool done) {
    // A stroke that strayed: the surface has cleared its line, and the player tries again.
    if (!done) return;
    solved = true;
    BlockUI();
    WinGame();
    SetActive(objDen, true);
    SetActive(objBoyGirl1, false);
    SetActive(objSquare, false);
    SetActive(objBoyGirl2, true);
}

void GamePlay::WinGame() { V3::WinGame(); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level12.GamePlay")
        .Field("paint", &GamePlay::paint)
        .Field("objSquare", &GamePlay::objSquare)
        .Field("objBoyGirl1", &GamePlay::objBoyGirl1)
        .Field("objBoyGirl2", &GamePlay::objBoyGirl2)
        .Field("objDen", &GamePlay::objDen)
        .Field("objGuildeDraw", &GamePlay::objGuildeDraw)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level12

void RegisterV3_Level12Types(engine::TypeRegistry& r) { V3::Level12::GamePlay::Register(r); }
