/*
 * Scripts on a level object that hand its texts to LevelManager and fit the camera or title to it.
 * They write in Start, after LoadStep has emptied the old texts and made the copy. More than one
 * script can set the same text, and the last Start to run then wins.
 */
#include "shell/LevelTexts.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "shell/ShellDialogs.h"

float IsWorldSpaceInstance::CameraSize(int ratio, float aspect) const {
    const bool tall = ratio == ShellDialogs::RatioIphoneX || ratio == ShellDialogs::RatioOthers;
    engine::Sprite* bg = rendererBg ? rendererBg->sprite.get() : nullptr;
    if (bg && autoSizeCam) {
        if (ratio == ShellDialogs::Ratio23 || ratio == ShellDialogs::Ratio34 ||
            ratio == ShellDialogs::Ratio58)
            return 5.8f;
        // Orthographic size is half the visible height, so this shows the background's width plus
        // one unit. A 600 pixel sprite at 100 pixels per unit is 6 wide; at aspect 0.5 the size is
        // 7 / 0.5 * 0.5 = 7, which shows 14 by 7 units.
        return (static_cast<float>(bg->width()) / bg->pixelsPerUnit + 1) / aspect * 0.5f;
    }
    return tall ? 7.0f : 5.8f;
}

void IsWorldSpaceInstance::Start() {
    if (LevelManager::Instance) {
        LevelManager::Instance->tipText = tipText;
        LevelManager::Instance->questionText = txtQuestion;
    }
    if (MainController* main = MainController::Instance())
        main->SetTextTitleWorldSpace(txtQuestion);
    if (engine::Camera* cam = engine::Camera::main())
        cam->orthographicSize = CameraSize(ShellDialogs::CurrRatio(), cam->aspect());
}

void IsWorldSpaceInstance::Register(engine::TypeRegistry& r) {
    r.Add<IsWorldSpaceInstance>("IsWorldSpaceInstance")
        .Field("level", &IsWorldSpaceInstance::level)
        .Field("txtQuestion", &IsWorldSpaceInstance::txtQuestion)
        .Field("tipText", &IsWorldSpaceInstance::tipText)
        .Field("isCanPlayContinue", &IsWorldSpaceInstance::isCanPlayContinue)
        .Field("autoSizeCam", &IsWorldSpaceInstance::autoSizeCam)
        .Field("rendererBg", &IsWorldSpaceInstance::rendererBg)
        .Field("isCanvas", &IsWorldSpaceInstance::isCanvas);
}

void HintAndWinText::Start() {
    if (!LevelManager::Instance) return;
    LevelManager::Instance->winText = winText;
    LevelManager::Instance->tipText = hintText;
}

void HintAndWinText::Register(engine::TypeRegistry& r) {
    r.Add<HintAndWinText>("HintAndWinText")
        .Field("winText", &HintAndWinText::winText)
        .Field("hintText", &HintAndWinText::hintText);
}

void SentQuestionTextToLevelManager::Awake() { questionText = GetComponent<engine::Text>(); }

void SentQuestionTextToLevelManager::Start() {
    if (!LevelManager::Instance) return;
    // With no Text on this object the question stays unset here, and GetQuestionText falls back to
    // its placeholder if no other script supplies one.
    if (!questionText) {
        engine::GameObject* lv = LevelManager::Instance->levelGameObj.get();
        engine::Debug::LogError("Missing level text in level: " + (lv ? lv->name : std::string()));
        return;
    }
    LevelManager::Instance->questionText = questionText->text();
}

void SentQuestionTextToLevelManager::Register(engine::TypeRegistry& r) {
    r.Add<SentQuestionTextToLevelManager>("SentQuestionTextToLevelManager");
}

// Looks at direct children only and returns the first one named "Lv". If there is none, Start
// leaves no child out of the title.
engine::Transform* MatchPosTitle::GetGOLv() const {
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == "Lv") return child;
    return nullptr;
}

void MatchPosTitle::Start() {
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->MatchTitlePosWithHeader(
            dynamic_cast<engine::RectTransform*>(transform()));
    lv = GetGOLv();
    std::string title;
    // Joins the texts in child order with a space before each, so "Find" and "it" become " Find
    // it", leading space included. The level label is left out.
    for (engine::Transform* child : transform()->children()) {
        if (child == lv.get()) continue;
        if (auto* text = child->gameObject()->GetComponent<engine::Text>())
            title += " " + text->text();
    }
    engine::Debug::Log(title);
    if (LevelManager::Instance) LevelManager::Instance->questionText = title;
}

void MatchPosTitle::Register(engine::TypeRegistry& r) { r.Add<MatchPosTitle>("MatchPosTitle"); }
