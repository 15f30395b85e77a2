/*
 * Settles one drag puzzle between two competing ends: a walk tween that runs out loses, and a
 * sausage released on the person wins. Start records the positions and launches the walk, the
 * trigger handlers keep isTriggerPerson current, and OnPointerUp reads that flag to send the
 * sausage home or finish the level. A win pauses the walk so that WalkEnded does not follow it.
 */
#include "toolkit/Sausage.h"

#include "base/TweenControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

void Sausage::Start() {
    startPos = transform()->position();
    // startPos is already taken at this point, so a missed drop has a place to return to even when
    // no walk can start.
    if (!personDog || !pointMove) {
        engine::Debug::LogWarning("Sausage " + name() + ": no person or no walk end");
        return;
    }
    startPosPerson = personDog->position();
    // The tween may outlive this component, so its callback holds a Ref and tests it rather than
    // using a bare this.
    engine::Ref<Sausage> self(this);
    // Only x comes from the walk end; y stays the walker's own, which keeps the walk level. From
    // (-5, 1) with an end at (4, 3) the target is (4, 1, 0).
    TweenControl::GetInstance()->Move(
        personDog.get(), {pointMove->position().x, startPosPerson.y, 0}, time,
        [self] {
            if (self) self->WalkEnded();
        },
        EaseType::Linear);
}

void Sausage::WalkEnded() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    engine::Debug::Log("Loser");
    if (personDog) {
        if (auto* anim = personDog->GetComponent<engine::Animator>()) anim->SetBool("Lose", true);
    }
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    // The reload is handed to ShowState as its callback, so without a LevelCommon neither the
    // losing state nor the reload happens.
    if (LevelCommon::levelCommon) {
        LevelCommon::levelCommon->ShowState(
            engine::Vector3::zero, false, nullptr, 0,
            [] {
                if (LevelManager::Instance) LevelManager::Instance->LoadCurrentLevel(true);
            },
            0);
    }
}

void Sausage::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && pointPerson && other->gameObject() == pointPerson.get()) isTriggerPerson = true;
}

void Sausage::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && pointPerson && other->gameObject() == pointPerson.get()) isTriggerPerson = false;
}

void Sausage::OnPointerUp(engine::PointerEventData& e) {
    TweenControl* tc = TweenControl::GetInstance();
    // A miss neither blocks the UI nor stops the walk, so the player can try again until the walk
    // ends.
    if (!isTriggerPerson) {
        tc->Move(transform(), startPos, 0.4f, nullptr, EaseType::Linear);
        if (LevelCommon::levelCommon) {
            LevelCommon::levelCommon->ShowStateWithPosition(e.pointerCurrentRaycast.worldPosition,
                                                            false, nullptr, 0, nullptr, 0);
        }
        return;
    }
    engine::Debug::Log("Winer");
    if (personDog) {
        if (auto* anim = personDog->GetComponent<engine::Animator>()) engine::Destroy(anim);
    }
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (personDog) tc->PauseTweener(personDog.get());
    // The start position stands in if pointPerson has gone since its trigger was entered.
    const engine::Vector3 to = pointPerson ? pointPerson->transform()->position() : startPos;
    tc->Move(
        transform(), to, 0.8f,
        [] {
            if (!LevelCommon::levelCommon) return;
            LevelCommon::levelCommon->ShowState(
                engine::Vector3::zero, true, nullptr, 0,
                [] {
                    if (GameManager::Instance) GameManager::Instance->Win();
                },
                0);
        },
        EaseType::Linear);
}

void Sausage::Register(engine::TypeRegistry& r) {
    r.Add<Sausage>("Sausage")
        .Field("time", &Sausage::time)
        .Field("pointPerson", &Sausage::pointPerson)
        .Field("pointMove", &Sausage::pointMove)
        .Field("personDog", &Sausage::personDog);
}
