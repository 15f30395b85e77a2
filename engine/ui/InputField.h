#pragma once
// A field the player types into. A press on it starts editing, a press elsewhere (or Return)
// ends it; characters come from the input state's typed text.

#include <string>

#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    const std::string& text() const { return _text; }
    // Filtered by the content type and cut to the limit; sends onValueChanged on a change.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    // 0 for no limit; counts characters, not bytes.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    Ref<Text> textComponent;
    // Shown while the field is empty.
    Ref<Graphic> placeholder;
    BoundEventOf<std::string> onValueChanged;
    BoundEventOf<std::string> onEndEdit;

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Whether the content type lets `ch` in at the end of `current`.
    bool Accepts(char ch, const std::string& current) const;

    void OnSelect() override;
    void OnDeselect() override;

    static void Register(TypeRegistry& r);

protected:
    void Start() override { RefreshDisplay(); }
    void Update() override;
    void OnDisable() override;

private:
    void Set(const std::string& t, bool notify);
    void RefreshDisplay();

    std::string _text;
    bool _focused = false;
};

}  // namespace engine
