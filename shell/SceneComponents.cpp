/*
 * Gives scenes their ways out, by a button method or a watched key, and registers the objects that
 * outlive a scene change. GotoScene sends both the key and the registered method through its
 * virtual LoadScene, so a derived class changes both by overriding it.
 */
#include "shell/SceneComponents.h"

#include "base/CUtils.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "shell/ShellDialogs.h"

void GotoScene::LoadScene() { CUtils::LoadScene(sceneIndex, false, false); }

void GotoScene::Update() {
    // The key counts only on the frame it goes down, and is ignored while a dialog is showing.
    if (useKeyCode && engine::Input::GetKeyDown(keyCode) && !ShellDialogs::IsDialogShowing())
        LoadScene();
}

void GotoScene::Register(engine::TypeRegistry& r) {
    // The enum belongs to the whole registry, so it is added only if nothing has registered it
    // yet.
    if (!r.FindEnum(typeid(engine::KeyCode))) {
        std::vector<std::pair<std::string, int64_t>> keys;
        // Starts at 1, which leaves the key code 0 without a name.
        for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k)
            keys.emplace_back(std::string(engine::KeyName(static_cast<engine::KeyCode>(k))), k);
        r.Enum<engine::KeyCode>("KeyCode", std::move(keys));
    }
    r.Add<GotoScene>("GotoScene")
        .Field("sceneIndex", &GotoScene::sceneIndex)
        .Field("useScreenFader", &GotoScene::useScreenFader)
        .Field("useKeyCode", &GotoScene::useKeyCode)
        .Field("keyCode", &GotoScene::keyCode)
        .Method("LoadScene", &GotoScene::LoadScene);
}

void Home::LoadSceneLevel() { engine::World::Current().LoadScene("Level"); }

void Home::Register(engine::TypeRegistry& r) {
    r.Add<Home>("Home").Method("LoadSceneLevel", &Home::LoadSceneLevel);
}

void DontDestroyCanvas::Register(engine::TypeRegistry& r) {
    r.Add<DontDestroyCanvas>("DontDestroyCanvas");
}

void DontDestroyCamera::Register(engine::TypeRegistry& r) {
    r.Add<DontDestroyCamera>("DontDestroyCamera");
}

void DontDestroyInLoading::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void DontDestroyInLoading::Register(engine::TypeRegistry& r) {
    r.Add<DontDestroyInLoading>("DontDestroyInLoading");
}
