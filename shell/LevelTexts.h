#pragma once
// The small components on level objects that hand their texts and settings to the shell on
// their first frame.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

// On the root of every world-space level object.
class IsWorldSpaceInstance : public engine::Script {
public:
    int level = 0;
    std::string txtQuestion;
    std::string tipText;
    bool isCanPlayContinue = false;
    bool autoSizeCam = true;
    engine::Ref<engine::SpriteRenderer> rendererBg;
    bool isCanvas = true;

    // The orthographic size for a screen class and camera aspect.
    float CameraSize(int ratio, float aspect) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class HintAndWinText : public engine::Script {
public:
    std::string winText;
    std::string hintText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// On the question text of a canvas level.
class SentQuestionTextToLevelManager : public engine::Script {
public:
    engine::Ref<engine::Text> questionText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
};

// On the title of a canvas level: lines it up with the header and sends its texts as the
// question.
class MatchPosTitle : public engine::Script {
public:
    engine::Ref<engine::Transform> lv;

    engine::Transform* GetGOLv() const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
