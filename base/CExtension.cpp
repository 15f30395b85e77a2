/*
 * Writes strings and clock-style times to text components, skipping targets that fail the alive
 * check. The time setter leaves its formatting to TimeText.
 */
#include "base/CExtension.h"

#include <cstdio>

#include "engine/time/DateTime.h"

void CExtension::SetText(engine::GameObject* obj, const std::string& value) {
    if (!engine::IsAlive(obj)) return;
    if (engine::Text* text = obj->GetComponent<engine::Text>()) text->SetText(value);
}

void CExtension::SetText(engine::Text* objText, const std::string& value) {
    if (engine::IsAlive(objText)) objText->SetText(value);
}

void CExtension::SetTimeText(engine::Text* text, std::string_view preFix, int time) {
    if (engine::IsAlive(text)) text->SetText(TimeText(preFix, time));
}

std::string CExtension::TimeText(std::string_view preFix, int time) {
    engine::TimeSpan span = engine::TimeSpan::FromSeconds(time);
    // Two ints of up to 11 characters, a colon and the end mark need 24 bytes at most.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", span.Minutes(), span.Seconds());
    return std::string(preFix) + text;
}
