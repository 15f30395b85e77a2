/*
 * Hands each click to the shared LevelCommon together with the text, the condition string and the
 * key's own object, and only logs a warning when LevelCommon or the text is missing.
 */
#include "toolkit/UpDownNumber.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "shell/LevelCommon.h"

void UpDownNumber::OnPointerClick(engine::PointerEventData&) {
    if (!LevelCommon::levelCommon || !text) {
        engine::Debug::LogWarning("UpDownNumber " + name() + ": no LevelCommon or no text");
        return;
    }
    LevelCommon::levelCommon->UpDownNumber(text.get(), condition, gameObject());
}

void UpDownNumber::Register(engine::TypeRegistry& r) {
    r.Add<UpDownNumber>("UpDownNumber")
        .Field("text", &UpDownNumber::text)
        .Field("condition", &UpDownNumber::condition);
}
