// Interface images drawn off-screen: radial fills, nine-slice and tiled sprites, and the
// sprite borders the slices come from.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/OffscreenRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteCatalogue.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {

// Draws a single UI image through an OffscreenRenderer and compares chosen pixels with packed
// colours, red in the top byte and alpha in the lowest. The fixture builds the canvas and the
// centred image; each case then changes the image and its rectangle, calls Invalidate and Draw,
// and reads pixels back through At. One renderer serves a whole table of cases, so Invalidate
// comes before each Draw. The border test draws nothing: it parses catalogue text and builds
// sprites from the entries.
constexpr uint32_t kBlack = 0x000000FFu, kWhite = 0xFFFFFFFFu, kRed = 0xFF0000FFu,
                   kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu;

// One overlay image in the middle of a 540 x 960 screen; rectangle units are screen pixels.
class DrawImage : public ::testing::Test {
protected:
    // With both anchors at the centre, the size delta is the rectangle's own size, and resizing
    // keeps it centred on pixel (270, 480), which At relies on.
    void SetUp() override {
        Screen::SetResolution(540, 960);
        GameObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = CreateUiObject("Picture", canvas->transform());
        rect = RectOf(go);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        image = go->AddComponent<Image>();
    }
    void TearDown() override { Screen::Reset(); }

    // Screen pixel at (x, y) from the image's top-left corner.
    uint32_t At(OffscreenRenderer& out, int x, int y) {
        // Reads the size on each call, so probes follow a resize. A 200 x 200 image starts at
        // (170, 380), so At(50, 50) reads pixel (220, 430). Integer halving drops the half pixel
        // of odd sizes: for width 75 the start is 270 - 37 = 233.
        Vector2 size = rect->rect().size();
        return out.PixelAt(270 - static_cast<int>(size.x) / 2 + x,
                           480 - static_cast<int>(size.y) / 2 + y);
    }

    World world;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

// Red 10 x 10 corners, green edges and a blue centre; its border marks the corners off.
std::unique_ptr<Sprite> Framed() {
    auto s = std::make_unique<Sprite>("framed", 30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Each axis adds one when the pixel is in its middle third: (5, 5) gives 0, a corner;
            // (14, 5) gives 1, an edge; (15, 15) gives 2, the centre.
            int middles = (x >= 10 && x < 20) + (y >= 10 && y < 20);
            s->SetPixel(x, y,
                        middles == 0   ? Color32{255, 0, 0, 255}
                        : middles == 1 ? Color32{0, 255, 0, 255}
                                       : Color32{0, 0, 255, 255});
        }
    s->border = {10, 10, 10, 10};
    return s;
}

}  // namespace

TEST_F(DrawImage, FilledImagesLightOnlyTheQuadrantsTheirFillReaches) {
    // One bit per quadrant, so a case can join the quadrants it expects with | and the loop can
    // test each with &.
    enum Quadrant { TL = 1, TR = 2, BL = 4, BR = 8 };
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        // A share of the method's own full sweep: 0.5 is a quarter turn for Radial180, and a third
        // is 30 degrees for Radial90.
        float amount;
        int lit;
    };
    // The corner sweep shows the margins: seen from the bottom-left corner, the top-left probe is
    // about 18 degrees from the left edge, inside the 30 degrees filled, while the next two probes
    // stand at 45.
    const Case cases[] = {
        {"a quarter turn from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, TR},
        {"a quarter turn from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f,
         TL},
        {"a quarter turn from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, BL},
        {"three quarters from the top, clockwise", FillMethod::Radial360, 2, true, 0.75f,
         TR | BR | BL},
        {"half a half turn around the bottom edge", FillMethod::Radial180, 0, true, 0.5f, TL | BL},
        {"a third of a corner sweep from the bottom-left", FillMethod::Radial90, 0, true, 1 / 3.0f,
         TL},
        {"nothing at zero", FillMethod::Radial360, 0, true, 0, 0},
        {"everything when full", FillMethod::Radial360, 0, true, 1, TL | TR | BL | BR},
        {"a straight wipe from the left", FillMethod::Horizontal, 0, true, 0.5f, TL | BL},
    };
    // A 200-pixel square puts the four probes at the quadrant centres, far from the edges of the
    // quarter-turn fills.
    rect->SetSizeDelta({200, 200});
    image->type = ImageType::Filled;
    OffscreenRenderer out(540, 960);
    ASSERT_TRUE(out.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        out.Invalidate();
        out.Draw(world);
        const struct {
            int bit, x, y;
        } probes[] = {{TL, 50, 50}, {TR, 150, 50}, {BL, 50, 150}, {BR, 150, 150}};
        // Quadrants outside the fill must be black, so a fill that reaches too far fails as well
        // as one that falls short.
        for (auto p : probes)
            EXPECT_EQ(At(out, p.x, p.y), (c.lit & p.bit) ? kWhite : kBlack) << "quadrant " << p.bit;
    }
}

TEST_F(DrawImage, SlicedSpritesKeepTheirCornersAndTiledOnesRepeat) {
    // The test owns the sprite and hands the image a raw pointer, so it has to live until the last
    // Draw.
    auto framed = Framed();
    image->SetSprite(framed.get());
    struct Probe {
        const char* what;
        int x, y;
        uint32_t rgba;
    };
    struct Case {
        const char* what;
        ImageType type;
        Vector2 size;
        std::vector<Probe> probes;
    };
    // Probes sit just past the 10-pixel border, where a plain stretch would differ: at width 200,
    // x = 14 would map to sprite column 2, still red. Tiling repeats the whole sprite, border
    // included: 75 pixels hold two tiles and 15 pixels of a third, so x = 73 is column 13, green.
    // In the simple case (60, 30) maps to sprite pixel (9, 9), the last of the red corner.
    const std::vector<Case> cases = {
        {"sliced and stretched",
         ImageType::Sliced,
         {200, 100},
         {{"top-left corner", 5, 5, kRed},
          {"top edge right of the corner", 14, 5, kGreen},
          {"left edge below the corner", 5, 14, kGreen},
          {"stretched centre", 100, 50, kBlue},
          {"bottom-right corner", 195, 95, kRed},
          {"top edge left of the other corner", 186, 5, kGreen}}},
        {"tiled at the sprite's size",
         ImageType::Tiled,
         {75, 30},
         {{"first tile's corner", 5, 5, kRed},
          {"second tile's corner", 35, 5, kRed},
          {"second tile's centre", 45, 15, kBlue},
          {"the cut third tile's corner", 65, 5, kRed},
          {"the cut third tile's top edge", 73, 5, kGreen}}},
        {"simple, for comparison",
         ImageType::Simple,
         {200, 100},
         {{"stretched corner", 60, 30, kRed}, {"stretched centre", 100, 50, kBlue}}},
    };
    OffscreenRenderer out(540, 960);
    ASSERT_TRUE(out.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->type = c.type;
        rect->SetSizeDelta(c.size);
        out.Invalidate();
        out.Draw(world);
        for (const Probe& p : c.probes) EXPECT_EQ(At(out, p.x, p.y), p.rgba) << p.what;
    }
}

TEST(DrawImageBorders, ComeFromTheSpriteCatalogueAndBadOnesAreLeftOut) {
    FieldReader in("sprites.json");
    auto entries = ParseSpriteCatalogue(nlohmann::json::parse(R"({"sprites": {
        "panel": {"shape": "rect", "size": 32, "border": [8, 4, 8, 12]},
        "plain": {"shape": "rect", "size": 32},
        "short": {"shape": "rect", "size": 32, "border": [8, 8]},
        "negative": {"shape": "rect", "size": 32, "border": [8, -1, 8, 8]}}})"),
                                        in);
    // One problem for each bad border, two numbers instead of four and a negative one. "plain"
    // adds none, so the border is optional.
    EXPECT_EQ(in.problems().size(), 2u);
    EXPECT_FALSE(entries.count("short"));
    EXPECT_FALSE(entries.count("negative"));
    ASSERT_TRUE(entries.count("panel"));
    auto panel = BuildSprite("panel", entries["panel"], ".");
    // The second and fourth numbers differ, so swapping them would show here.
    EXPECT_EQ(panel->border, Vector4(8, 4, 8, 12));
    EXPECT_EQ(panel->Clone("copy")->border, panel->border);
    // An entry without a border ends up with four zeros.
    EXPECT_EQ(BuildSprite("plain", entries["plain"], ".")->border, Vector4());
}
