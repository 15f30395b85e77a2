// Texts drawn off-screen: the named face and its bold file, and emoji from the colour font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/OffscreenRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {

// One white overlay label across the top of a 540 x 960 screen, left-aligned.
class DrawText : public ::testing::Test {
protected:
    // Anchors and pivot all sit at the top-left corner, so the label starts at pixel (0, 0) and
    // the columns found by Draw are also distances from its left edge. Overflow keeps text on one
    // line until a test turns wrapping on.
    void SetUp() override {
        Screen::SetResolution(540, 960);
        GameObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = CreateUiObject("Label", canvas->transform());
        rect = RectOf(go);
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({540, 80});
        label = go->AddComponent<Text>();
        label->fontSize = 40;
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
    }
    void TearDown() override { Screen::Reset(); }

    // What one drawing left on the screen, measured only over the top 300 rows.
    struct Ink {
        // The bounds start inside out, so the first lit pixel sets both; with no ink, right stays
        // at -1.
        int left = 540, right = -1;  // the lit columns
        int top = 300, bottom = -1;  // the lit rows
        int lit = 0;                 // lit pixels
        int coloured = 0;            // pixels far from grey
    };
    // Makes a new renderer for each call, so nothing carries over between drawings. If the
    // renderer is not ok the result is an empty Ink, which is why some tests first assert that
    // something is lit.
    Ink Draw() {
        OffscreenRenderer out(540, 960);
        Ink ink;
        if (!out.ok()) return ink;
        out.Draw(world);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 540; ++x) {
                uint32_t p = out.PixelAt(x, y);
                int r = p >> 24, g = (p >> 16) & 255, b = (p >> 8) & 255;
                // Judged by the brightest channel, so a strongly coloured pixel counts as much as
                // a white one, while the dim fringe of a letter is left out.
                if (std::max({r, g, b}) < 96) continue;
                ++ink.lit;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                // White text blended over black keeps its channels equal, so only a pixel with a
                // real hue reaches a spread above 80.
                if (std::max({r, g, b}) - std::min({r, g, b}) > 80) ++ink.coloured;
            }
        return ink;
    }

    World world;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

}  // namespace

TEST_F(DrawText, BoldLabelsDrawWiderThanTheirRegularTwins) {
    label->SetText("Wide words here");
    const Ink regular = Draw();
    ASSERT_GT(regular.lit, 0);
    struct Case {
        const char* what;
        const char* font;
        FontStyle style;
    };
    // Font and style are both set in each round, so no case inherits from the one before. In the
    // first, the weight comes from the font name alone, as the style is Normal.
    for (Case c :
         {Case{"the bold font asset", "DejaVuSans-Bold", FontStyle::Normal},
          Case{"the bold style of the default face", "", FontStyle::Bold},
          Case{"the bold style of the named regular face", "DejaVuSans", FontStyle::Bold}}) {
        SCOPED_TRACE(c.what);
        label->font = c.font;
        label->fontStyle = c.style;
        const Ink bold = Draw();
        // More than ten extra pixels has to come from wider letters along the whole text, not just
        // from a thicker last stroke.
        EXPECT_GT(bold.right, regular.right + 10);
        EXPECT_GT(bold.lit, regular.lit);
    }
}

TEST_F(DrawText, AFontThatNamesNoFileDrawsInTheDefaultFace) {
    label->SetText("Wide words here");
    const Ink regular = Draw();
    label->font = "NoSuchFace";
    const Ink fallback = Draw();
    EXPECT_EQ(fallback.right, regular.right);
    EXPECT_EQ(fallback.lit, regular.lit);
}

TEST_F(DrawText, EmojiInsideATextDrawInColourOnTheLine) {
    label->SetText("go go");
    const Ink plain = Draw();
    // Shows that the colour count stays at zero for plain letters, so what is counted next comes
    // from the emoji.
    EXPECT_EQ(plain.coloured, 0) << "white text stays grey";
    label->SetText("go \U0001F431 go");
    const Ink withEmoji = Draw();
    EXPECT_GT(withEmoji.coloured, 50);
    EXPECT_GT(withEmoji.right, plain.right) << "the emoji takes room on the line";
}

TEST_F(DrawText, LinesWrapAtTheWidthAndLineUpAsTheAlignmentSays) {
    label->SetText("Wide words here \U0001F431");
    const Ink oneLine = Draw();
    ASSERT_GT(oneLine.lit, 0);
    // The text has to be clearly wider than the 200 pixels set below, or the wrapping cases would
    // have nothing to wrap.
    ASSERT_GT(oneLine.right, 260) << "wider than the rectangle below";
    const int lineHeight = oneLine.bottom - oneLine.top + 1;
    rect->SetSizeDelta({200, 80});
    struct Case {
        const char* what;
        HorizontalWrapMode wrap;
        TextAnchor alignment;
        bool wrapped;
        int left, right;  // where the ink ends, give or take a few pixels; -1 for anywhere
    };
    for (Case c :
         {Case{"wrapped, left", HorizontalWrapMode::Wrap, TextAnchor::UpperLeft, true, 0, -1},
          Case{"wrapped, right", HorizontalWrapMode::Wrap, TextAnchor::UpperRight, true, -1, 199},
          Case{"overflowing past the width", HorizontalWrapMode::Overflow, TextAnchor::UpperLeft,
               false, 0, oneLine.right}}) {
        SCOPED_TRACE(c.what);
        label->horizontalOverflow = c.wrap;
        label->alignment = c.alignment;
        const Ink ink = Draw();
        const int height = ink.bottom - ink.top + 1;
        if (c.wrapped) {
            // Half a line more than the single line measured above, so small differences in ink
            // height do not pass for a second line.
            EXPECT_GT(height, lineHeight * 3 / 2) << "more than one line";
            EXPECT_LT(ink.right, 200) << "every line inside the rectangle";
        } else {
            EXPECT_EQ(height, lineHeight);
        }
        if (c.left >= 0) {
            // Glyphs seldom start exactly at their origin, hence the six pixels of slack.
            EXPECT_NEAR(ink.left, c.left, 6);
        }
        if (c.right >= 0) {
            EXPECT_NEAR(ink.right, c.right, 6);
        }
    }
}

TEST_F(DrawText, ATextFadesWithItsColoursAlpha) {
    label->SetText("MAGIC MAGIC");
    struct Case {
        float alpha;
        bool shows;
    };
    int full = 0;
    // Full alpha must come first, since it sets the count the half-faded case is compared with.
    // White at 0.5 gives about 127, above the threshold of 96, and at 0.2 gives 51, below it. At
    // half alpha a pixel needs about three quarters coverage to count, so letter edges drop out.
    for (Case c : {Case{1, true}, Case{0.5f, true}, Case{0.2f, false}, Case{0, false}}) {
        SCOPED_TRACE(c.alpha);
        label->SetColor(Color(1, 1, 1, c.alpha));
        const Ink ink = Draw();
        if (c.alpha == 1) full = ink.lit;
        // Over black, a faded white stays below the lit threshold once it is dim enough.
        EXPECT_EQ(ink.lit > 0, c.shows);
        if (c.alpha == 0.5f) {
            EXPECT_LT(ink.lit, full) << "half faded, fewer pixels are bright";
        }
    }
}
