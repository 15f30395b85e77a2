#pragma once
// A run of text laid out in the rectangle.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Where an anchor sits in a box: x from the left, y from the top, each 0, 0.5 or 1.
Vector2 AnchorFraction(TextAnchor anchor);

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(const std::string& t) { _text = t; }
    int fontSize = 14;
    // Name of the font asset; empty for the game's default face.
    std::string font;
    // Drawn with the face's bold or italic file when it has one, else slanted or thickened.
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool richText = true;

    void SetFontSize(int size) { fontSize = size; }

    // An estimate from the character count, good enough for layouts and fitters.
    Vector2 preferredSize() const override;

    static void Register(TypeRegistry& r);

private:
    std::string _text;
};

}  // namespace engine
