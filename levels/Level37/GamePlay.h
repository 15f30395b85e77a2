#pragma once
// The microphone test: Start fills the listening bar, OK answers. The first answer only brings
// the prompt back; the second one is the win. No microphone is ever read.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level37 {

class GamePlay : public engine::Script {
public:
    engine::Ref<engine::GameObject> microphoneStatic;
    engine::Ref<engine::GameObject> btnStart;
    engine::Ref<engine::GameObject> btnOK;
    engine::Ref<engine::GameObject> microphone;
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::GameObject> loadBar;
    engine::Ref<engine::RectTransform> orangeBar;
    int countClick = 0;
    std::string winText;
    std::string hintText;

    void BtnStart();
    void BtnOK();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine FillBar();
};

}  // namespace Level37
