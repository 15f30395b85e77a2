#pragma once
// What the dialogs ask of the play scene above them. The play-scene controller sets itself in
// `PlaySceneListener::scene` when it wakes and clears itself when it goes; outside the play scene
// the slot is empty and the dialogs skip these steps.

#include "base/Listener.h"

struct PlaySceneListener {
    // The store level on screen (`MainController.level`).
    virtual int CurrentLevel() const = 0;
    // `MainController.CloseCollectionDialog()`.
    virtual void CloseCollectionDialog() = 0;
    // `LevelManager.Instance.LoadCurrentLevel(false)`: the level again, from its start.
    virtual void LoadCurrentLevel() = 0;
    // `MainController.rateDialog` is open.
    virtual bool RateDialogShown() const = 0;

    static inline ListenerSlot<PlaySceneListener> scene;

protected:
    ~PlaySceneListener() = default;
};
