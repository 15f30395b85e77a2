/*
 * Declares the scripts with which a level object ends itself. LevelEndedDisplay's overloads differ
 * in how the place is given, as a transform or a position, and in whether a delay is passed.
 * WinObj and Windialog declare nothing beyond Register.
 */
#pragma once
// Ready-made endings for level objects: win and lose-and-reload once per level object, the
// cross alone as often as asked.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

class LevelEndedDisplay : public engine::Script {
public:
    // Both flags belong to the instance, so they start false again on each newly made object and
    // need no reset between levels.
    bool isWin = false;
    bool isLosed = false;

    void Win(engine::Transform* transformParam);
    void Win(engine::Transform* trans, float delay);
    void Win(engine::Vector2 pos);
    void DisplayWinAnimation(engine::Transform* transformParam, engine::Vector3 position);
    void DisplayWinAnimation(engine::Transform* transformParam, engine::Vector3 position,
                             float delay);
    void DisplayLose(engine::Transform* parent);
    void DisplayLose(engine::Transform* parent, float delay);
    void DisplayLose(engine::Vector2 pos);
    // The optional keeps "no position given" apart from a real position at (0, 0, 0), which a
    // plain Vector3 default could not do.
    void DisplayLose(engine::Transform* parent, std::optional<engine::Vector3> pos);
    void LoseAndReload(engine::Transform* transform);
    void LoseAndReload(engine::Transform* transform, float delay);
    void LoseAndReload(engine::Vector2 position, float delay);

    static void Register(engine::TypeRegistry& r);
};

class WinAction : public engine::Script {
public:
    void DisplayWin(engine::Transform* parent);
    void DisplayWin();

    static void Register(engine::TypeRegistry& r);
};

class LoseObj : public engine::Script {
public:
    // Input stays blocked until the next level load.
    void Lose(engine::Transform* transform);

    static void Register(engine::TypeRegistry& r);
};

class WinObj : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

class Windialog : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};
