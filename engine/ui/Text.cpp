/*
 * Estimates how much room a string needs from its characters alone, and turns a text anchor into
 * fractions of a box. The estimate knows nothing of the font or of wrapping, and markup tags count
 * as ordinary characters. Only the longest line and the number of lines matter to it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

Vector2 AnchorFraction(TextAnchor anchor) {
    // Relies on the enum running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives
    // x = 1 and 5 / 3 = 1 gives y = 0.5.
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

Vector2 Text::preferredSize() const {
    // Average glyph advance is about half the size; lines are a little taller than the size.
    size_t longest = 0, lines = 1, current = 0;
    for (char ch : _text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count code points, not bytes, so non-Latin text is not measured double.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++current;
        // Updated at each character rather than at each line break, so the last line counts too.
        longest = std::max(longest, current);
    }
    float size = static_cast<float>(fontSize);
    // Two lines of at most 5 characters at size 20 and spacing 1 give 55 by 46. Empty text is 0
    // wide but still one line high.
    return {longest * size * 0.55f, lines * size * 1.15f * lineSpacing};
}

void Text::Register(TypeRegistry& r) {
    // These numbers must stay equal to the enum's own, since AnchorFraction calculates with them.
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                      {"UpperCenter", 1},
                                      {"UpperRight", 2},
                                      {"MiddleLeft", 3},
                                      {"MiddleCenter", 4},
                                      {"MiddleRight", 5},
                                      {"LowerLeft", 6},
                                      {"LowerCenter", 7},
                                      {"LowerRight", 8}});
    r.Enum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    r.Enum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    r.Enum<FontStyle>("FontStyle",
                      {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    r.Add<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::fontSize)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Method("SetText", &Text::SetText)
        .Method("SetFontSize", &Text::SetFontSize);
}

}  // namespace engine
