/*
 * Drops scoops one at a time and stacks them by the numbers in their names. GamePlay activates
 * scoops from listObjs on a timer and lists the falling ones in games; each Scream drifts down,
 * and its collisions decide whether it hits the floor, sticks or just stops. Sticking takes a
 * scoop out of games and reparents it, and the child counts of the two parents decide the win. A
 * win and a loss both have to pass GamePlay::End, so only the first one counts.
 */
#include "levels/Level3/Level3.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/MovingObject.h"

namespace Level3 {

namespace {

constexpr int kScoops = 4;

}  // namespace

// The whole name must be a number: "3" gives 3, while "3a", "+3", an empty name or a value too
// large for int returns false. The output is to be used only after true, since "3a" still writes 3
// to it.
bool ReadNumber(const std::string& name, int& number) {
    if (name.empty()) return false;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    return ec == std::errc() && ptr == end;
}

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    games.clear();
    level_end::SetIsWin(false);
}

void GamePlay::Update() {
    // Reached on the frame after the fourth scoop. The count folds back to 3, so from here
    // _allCame is what tells that four have come.
    if (countObj >= kScoops) {
        countObj = kScoops - 1;
        isCreateObj = false;
        _allCame = true;
        return;
    }
    if (!isCreateObj) return;
    // The timer grows by 1.5 a second and must pass 5, so about 3.3 seconds lie between two
    // scoops.
    if (_timer <= 5) {
        _timer += engine::Time::deltaTime() * 1.5f;
        return;
    }
    // A short list or an empty entry ends the spawning for good, because _allCame also keeps
    // TurnOnDown from starting it again.
    if (countObj >= static_cast<int>(listObjs.size()) || !listObjs[countObj]) {
        engine::Debug::LogWarning("Level3 " + name() + ": no scoop " +
                                  std::to_string(countObj + 1) + " in listObjs");
        isCreateObj = false;
        _allCame = true;
        return;
    }
    engine::Ref<engine::GameObject> scoop = listObjs[countObj];
    games.push_back(scoop);
    scoop->SetActive(true);
    // Must come before the count goes up, as it places listObjs[countObj].
    SetOriginObj();
    countObj += 1;
    _timer = 0;
}

void GamePlay::SetOriginObj() {
    engine::GameObject* scoop = listObjs[countObj].get();
    auto* canvas = dynamic_cast<engine::RectTransform*>(transform());
    auto* own = dynamic_cast<engine::RectTransform*>(scoop->transform());
    const float width = canvas ? canvas->rect().width : 1080;
    const float height = canvas ? canvas->rect().height : 1920;
    const float w = own ? own->rect().width : 0;
    // On a canvas 1080 wide a scoop 200 wide gets x between -340 and 340. A scoop wider than half
    // the canvas gives a range of zero and drops from the middle.
    const float side = std::max(0.0f, width / 2 - w);
    const float x = engine::Random::Range(-side, side);
    scoop->transform()->SetLocalScale({1, 1, 1});
    // Half the height plus 100, so 1060 on a canvas 1920 high: above the top edge when the
    // parent's origin is its centre.
    scoop->transform()->SetLocalPosition({x, height / 2 + 100, 0});
}

void GamePlay::TurnOffDown() {
    isCreateObj = false;
    isCanMoveAll = false;
    // The count folds back to three after the fourth scoop: the fourth is one that came too.
    const int came = _allCame ? kScoops : countObj;
    for (int i = 0; i < came && i < static_cast<int>(listObjs.size()); ++i)
        if (listObjs[i]) listObjs[i]->SetActive(false);
}

void GamePlay::TurnOnDown() {
    // Once the fourth scoop has come the spawner has nothing more to give.
    isCreateObj = !_allCame;
    isCanMoveAll = true;
    const int came = _allCame ? kScoops : countObj;
    // Activating a scoop runs Scream::OnEnable, which sets one that has not yet touched anything
    // moving again; a landed one gets no new velocity.
    for (int i = 0; i < came && i < static_cast<int>(listObjs.size()); ++i)
        if (listObjs[i]) listObjs[i]->SetActive(true);
}

bool GamePlay::End() {
    // The floor and the finished stack both ask here, and only the first caller gets true.
    if (_ended) return false;
    _ended = true;
    return true;
}

bool GamePlay::InGames(const engine::GameObject* scoop) const {
    return std::any_of(
        games.begin(), games.end(),
        [scoop](const engine::Ref<engine::GameObject>& g) { return g.get() == scoop; });
}

void GamePlay::RemoveFromGames(const engine::GameObject* scoop) {
    games.erase(std::remove_if(games.begin(), games.end(),
                               [scoop](const engine::Ref<engine::GameObject>& g) {
                                   // References whose object is gone are dropped in the same pass.
                                   return !g || g.get() == scoop;
                               }),
                games.end());
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level3.GamePlay")
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Field("listObjs", &GamePlay::listObjs)
        .Field("isCreateObj", &GamePlay::isCreateObj)
        .Field("countObj", &GamePlay::countObj)
        .Field("isCanMoveAll", &GamePlay::isCanMoveAll)
        .Field("parrentNeedAdd", &GamePlay::parrentNeedAdd)
        .Method("TurnOffDown", &GamePlay::TurnOffDown)
        .Method("TurnOnDown", &GamePlay::TurnOnDown);
}

void Scream::Awake() {
    _body = GetComponent<engine::Rigidbody2D>();
    if (boxTop && boxBottom) return;
    // A reference names one box of an object at most: a scoop left without them takes its own
    // two boxes, the lower one its bottom and the higher one its top.
    std::vector<engine::BoxCollider2D*> boxes = GetComponents<engine::BoxCollider2D>();
    if (boxes.size() < 2) return;
    // The boxes are compared by vertical offset: -0.4 becomes the bottom, 0.4 the top. With equal
    // offsets minmax_element gives the first as lowest and the last as highest, so the two still
    // differ.
    auto [low, high] = std::minmax_element(boxes.begin(), boxes.end(),
                                           [](engine::BoxCollider2D* a, engine::BoxCollider2D* b) {
                                               return a->offset().y < b->offset().y;
                                           });
    if (!boxBottom) boxBottom = *low;
    if (!boxTop) boxTop = *high;
}

void Scream::Start() {
    // The far screen corner in world units serves as half the play width. Update compares x with
    // plus and minus this value, which fits a view centred on the world origin.
    _bounds = MovingObject::ScreenToWorld({static_cast<float>(engine::Screen::width()),
                                           static_cast<float>(engine::Screen::height())});
    _bounds.x = std::abs(_bounds.x);
    _bounds.y = std::abs(_bounds.y);
    if (boxBottom) boxBottom->SetEnabled(true);
}

void Scream::OnEnable() {
    if (isCanMove && !isTriggerd) SetVelocity({-1, -1});
}

void Scream::SetVelocity(engine::Vector2 v) {
    if (_body) _body->SetVelocity(v);
}

void Scream::Update() {
    if (isTriggerd || !isCanMove || !gamePlay || !gamePlay->isCanMoveAll) return;
    // At 5 a second the timer passes 3 after about 0.6 seconds, and then a new direction is drawn.
    if (_timer > 3) {
        GiveAVelocity();
        _timer = 0;
    } else {
        _timer += engine::Time::deltaTime() * 5;
    }
    const float x = transform()->position().x;
    // The edge checks come after the random turn, so they have the last word in a frame and send
    // the scoop back inwards.
    if (x > _bounds.x) SetVelocity({-0.8f, -1.3f});
    if (x < -_bounds.x) SetVelocity({0.8f, -1.3f});
}

void Scream::GiveAVelocity() {
    const float x = transform()->position().x;
    // A coin toss between left and right, dropped when the scoop is within 3 units of that side.
    // With a bound of 5, left needs x above -2 and right needs x below 2; otherwise the old
    // velocity stays.
    if (engine::Random::Range(0, 2) == 0) {
        if (x > 3 - _bounds.x) SetVelocity({-0.8f, -1.3f});
    } else if (x < _bounds.x - 3) {
        SetVelocity({0.8f, -1.3f});
    }
}

void Scream::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // Any contact ends the steering, even one that does not stick. The flag is not tested here, so
    // a stopped scoop is judged again at its next contact.
    isTriggerd = true;
    SetVelocity({0, 0});
    if (other->CompareTag("Box")) {
        // The floor: the first scoop down ends the level, any later one changes nothing.
        if (!gamePlay || !gamePlay->End()) return;
        level_end::BlockInput();
        level_end::ShowState(
            engine::Vector3::zero, false, nullptr, 0,
            [] {
                // The shared flag is set on this loss too, just before the reload; GamePlay::Start
                // clears it again.
                level_end::SetIsWin(true);
                level_end::ReloadNow();
            },
            0);
        return;
    }
    int own = 0;
    int theirs = 0;
    // Only a higher number sticks to a lower one: 3 on 2 holds, while 2 on 3 or 2 on 2 does not.
    if (!ReadNumber(name(), own) || !ReadNumber(other->name, theirs) || own <= theirs) return;
    Stick(other);
}

void Scream::Stick(engine::GameObject* other) {
    // The scoop gives up its lower box and offers the upper one, which the next scoop can land on.
    if (boxBottom) boxBottom->SetEnabled(false);
    if (boxTop) boxTop->SetEnabled(true);
    // Read before RemoveFromGames below, since the later steps need to know whether the scoop came
    // from the spawner.
    const bool falling = gamePlay && gamePlay->InGames(gameObject());
    if (other->name == "0") {
        if (auto* box = other->GetComponent<engine::BoxCollider2D>()) engine::Destroy(box);
    } else if (falling) {
        auto* below = other->GetComponent<Scream>();
        // The covered scoop's top box is switched off so that nothing more lands on it, unless
        // isCantMoveCollider keeps it.
        if (below && !below->isCantMoveCollider && below->boxTop) below->boxTop->SetEnabled(false);
    }
    if (isNeedOtherParent && pointToMove && parrentAfter) {
        transform()->SetParent(parrentAfter.get(), true);
        // The local position is copied as it stands, so it matches the marker's place only if
        // pointToMove is also a child of parrentAfter.
        transform()->SetLocalPosition(pointToMove->localPosition());
    } else if (cone) {
        transform()->SetParent(cone.get(), true);
        engine::Vector3 at = transform()->localPosition();
        // Centres the scoop on the cone and keeps the height at which it landed.
        at.x = 0;
        transform()->SetLocalPosition(at);
    }
    if (falling) {
        if (_body) _body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        gamePlay->RemoveFromGames(gameObject());
    }
    isCanMove = false;
    // Both parents must hold exactly 4 children, counting those they had from the start. A scoop
    // with either reference unset cannot complete the level.
    if (!cone || !parrentAfter || cone->childCount() != 4 || parrentAfter->childCount() != 4)
        return;
    if (!gamePlay || !gamePlay->End()) return;
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0.5f);
}

void Scream::Register(engine::TypeRegistry& r) {
    r.Add<Scream>("Level3.Scream")
        .Field("boxTop", &Scream::boxTop)
        .Field("boxBottom", &Scream::boxBottom)
        .Field("parrentAfter", &Scream::parrentAfter)
        .Field("isNeedOtherParent", &Scream::isNeedOtherParent)
        .Field("pointToMove", &Scream::pointToMove)
        .Field("gamePlay", &Scream::gamePlay)
        .Field("cone", &Scream::cone)
        .Field("isCantMoveCollider", &Scream::isCantMoveCollider)
        .Field("isCanMove", &Scream::isCanMove)
        .Field("isTriggerd", &Scream::isTriggerd);
}

}  // namespace Level3

void RegisterLevel3Types(engine::TypeRegistry& r) {
    Level3::GamePlay::Register(r);
    Level3::Scream::Register(r);
}
