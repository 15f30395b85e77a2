/*
 * Turns typed characters into a filtered text, shows it and reports changes. While the field is
 * focused, each update builds a candidate from the current text plus this frame's input and passes
 * it through the same filter that code calling the setters goes through. Only a result that
 * differs is stored, displayed and announced. Selecting starts the focus; deselecting, disabling
 * or Return ends it and sends the final text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 the second byte
// masks to 0x80, the first to 0xC0.
bool IsContinuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (char ch : s)
        if (!IsContinuation(ch)) ++n;
    return n;
}

// Removes the trailing continuation bytes and then the byte that leads them, so 61 C3 A9 becomes
// 61 in one call. An empty string stays empty.
void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

bool InputField::Accepts(char ch, const std::string& current) const {
    // The character functions of <cctype> need a value in unsigned char range; a plain negative
    // char would be undefined behaviour.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 && ch != '\t') return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return std::isdigit(c) != 0;
        case ContentType::DecimalNumber:
            // One point at most: after "1.5" another '.' is refused, because the text so far
            // already holds one.
            return std::isdigit(c) != 0 || (ch == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return c < 0x80 && std::isalnum(c) != 0;
    }
    return true;
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Set(const std::string& t, bool notify) {
    std::string filtered;
    for (char ch : t) {
        // The limit is tested only where a new character begins, so the last one let in still
        // receives its remaining bytes. With a limit of 3, "abcd" stops at 'd'.
        if (characterLimit > 0 && !IsContinuation(ch) &&
            CharacterCount(filtered) >= static_cast<size_t>(characterLimit))
            break;
        if (IsContinuation(ch) ? !filtered.empty() : Accepts(ch, filtered)) filtered += ch;
    }
    // Update calls this on every focused frame, so this return keeps idle frames from refreshing
    // and sending events.
    if (filtered == _text) return;
    _text = filtered;
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::RefreshDisplay() {
    if (textComponent) textComponent->SetText(_text);
    if (placeholder) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    _focused = true;
}

void InputField::DeactivateInputField() {
    // Several paths can end the same edit, such as Return followed by a deselect; this check lets
    // onEndEdit go out once.
    if (!_focused) return;
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!_focused) return;
    std::string next = _text;
    bool done = false;
    for (char ch : Input::inputString()) {
        if (ch == '\b')
            PopCharacter(next);
        else if (ch == '\n' || ch == '\r')
            done = true;
        else
            next += ch;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(next);
    if (Input::GetKeyDown(KeyCode::Return)) done = true;
    // The text is set before editing ends, so onValueChanged comes first and onEndEdit carries the
    // final, filtered text.
    SetText(next);
    if (done) DeactivateInputField();
}

void InputField::Register(TypeRegistry& r) {
    r.Enum<ContentType>(
        "ContentType",
        {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Alphanumeric", 3}});
    r.Add<InputField>("InputField")
        .Base<Selectable>()
        .Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
