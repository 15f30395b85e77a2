#pragma once
// The dialogs that rewarded videos pay into, as far as the play scene reaches them: each keeps
// the operations and fields the shell calls. Their screens are filled in with the dialogs.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Canvas.h"

namespace engine {
class TypeRegistry;
}

// The daily-reward dialog.
class DailyRewardDialog : public engine::Script {
public:
    // The video grant: every day's mark cleared, the reward not yet collected today.
    void RewardedVideo();

    static void Register(engine::TypeRegistry& r);
};

class WatchDialog : public engine::Script {
public:
    static inline engine::Ref<WatchDialog> Instance;

    // Pays nothing.
    void MoveGold() {}

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override { Instance = this; }
};

// A plain object that its owner shows and hides.
class BonusRewarDialog : public engine::Script {
public:
    static inline engine::Ref<BonusRewarDialog> Instance;

    // The raised background layer that a landed coin puts back.
    engine::Ref<engine::Canvas> canvasBg;
    engine::Ref<engine::GameObject> btnNoThanks;
    engine::Ref<engine::GameObject> btnChoice;
    engine::Ref<engine::GameObject> panelBigReward;

    void VideoAdsRewardedUser();
    void Close();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override { Instance = this; }
};

// Registers the dialogs above.
void RegisterGrantDialogTypes(engine::TypeRegistry& r);

// One picture of the collection screen.
class CollectionItem : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

// The picture-collection screen that the play scene makes from its template.
class CollectionDialog : public engine::Script {
public:
    class FxPicture : public engine::Script {
    public:
        engine::Ref<engine::GameObject> frame;
        static void Register(engine::TypeRegistry& r);
    };

    std::vector<engine::Ref<CollectionItem>> collectionItems;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> block;
    engine::Ref<FxPicture> fxPicture;

    void InitData(bool isEndLevel);
    void InitUI();
    void VideoRewardDone();
    // Its close button: hands back to the play scene.
    void Close();

    bool isEndLevel() const { return _isEndLevel; }
    int freeUncovers() const { return _freeUncovers; }

    static void Register(engine::TypeRegistry& r);

private:
    bool _isEndLevel = false;
    int _freeUncovers = 0;
};
