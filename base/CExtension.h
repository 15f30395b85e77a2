#pragma once
// Text helpers.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class CExtension {
public:
    // Nothing when the object has no text component.
    static void SetText(engine::GameObject* obj, const std::string& value);
    static void SetText(engine::Text* objText, const std::string& value);
    // The prefix, then minutes within the hour and seconds: 3700 s shows "01:40".
    static void SetTimeText(engine::Text* text, std::string_view preFix, int time);
    static std::string TimeText(std::string_view preFix, int time);
};
