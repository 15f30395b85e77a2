// The frame renderer off-screen, read back pixel by pixel: one draw order for sprites and
// canvases, sprite masks, unchanged frames left alone, and sprites drawn large kept crisp.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/OffscreenRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteCatalogue.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "render_support.h"

using namespace engine;

namespace {

// That makes 96 pixels a unit, and the screen reaches 270 pixels, or about 2.8 units, to either
// side of the centre. The pixel offsets in the tests rest on these numbers.
constexpr int kW = 540, kH = 960;  // the camera shows 10 units over 960 pixels

// Packs red into the top byte and an opaque alpha into the lowest, the layout PixelAt is compared
// against: Rgba(255, 0, 0) is 0xFF0000FF.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | 255u;
}
const uint32_t kRed = Rgba(255, 0, 0), kGreen = Rgba(0, 255, 0), kBlue = Rgba(0, 0, 255),
               kBlack = Rgba(0, 0, 0);

// A world with a main camera on black, and a white sprite to draw things with.
struct Stage {
    // The body runs once the members below are built, so the world already exists when the camera
    // is made.
    Stage() {
        white.Fill(Color32{255, 255, 255, 255});
        cam = render_test::MainCamera();
    }

    // A white sprite `units` wide at the centre, tinted.
    SpriteRenderer* AddSprite(const char* name, Color color, float units) {
        GameObject* go = GameObject::Create(name);
        // The unscaled sprite is one unit wide, so the scale is the width in units: 2 gives 192
        // screen pixels.
        go->transform()->SetLocalScale({units, units, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(&white);  // one unit: 100 pixels at 100 per unit
        r->SetColor(color);
        return r;
    }
    // A canvas covered by one image of the colour.
    Canvas* AddCanvas(const char* name, RenderMode mode, Color color) {
        GameObject* go = CreateUiObject(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = mode;
        // An overlay canvas is left without a camera; just the camera mode is given the stage's
        // one.
        if (mode == RenderMode::ScreenSpaceCamera) canvas->worldCamera = cam;
        GameObject* fill = CreateUiObject(std::string(name) + " fill", go->transform());
        // Anchors at opposite corners with a zero size delta stretch the image over the whole
        // canvas, whatever its size.
        RectOf(fill)->SetAnchors({0, 0}, {1, 1});
        RectOf(fill)->SetSizeDelta({0, 0});
        Image* image = fill->AddComponent<Image>();
        image->SetSprite(&white);
        image->SetColor(color);
        return canvas;
    }
    // Makes a mask in the shape of the same white square, so its width in units follows the same
    // rule as AddSprite.
    SpriteMask* AddMask(const char* name, float units) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalScale({units, units, 1});
        auto* m = go->AddComponent<SpriteMask>();
        m->sprite = &white;
        return m;
    }

    // Declared before the world and so destroyed after it: the renderers and masks in the world
    // hold plain pointers to this sprite.
    Sprite white{"white", 100, 100};
    World world;
    Camera* cam = nullptr;
};

// Screen size and sorting layers are static state shared by the whole test program, so each test
// sets them up and puts them back afterwards.
class RenderFrame : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(kW, kH);
        // Layers are listed from back to front, so Back draws behind Default and Front over it,
        // whatever the order numbers say.
        SortingLayers::SetLayers({"Back", "Default", "Front"});
    }
    void TearDown() override {
        SortingLayers::SetLayers({"Default"});
        Screen::Reset();
    }
};

}  // namespace

TEST_F(RenderFrame, SpritesAndCanvasesShareOneOrderWithOverlaysOnTop) {
    struct Case {
        const char* what;
        const char* spriteLayer;
        int spriteOrder;
        const char* canvasLayer;
        int canvasOrder;
        bool overlay;
        uint32_t centre;
    };
    // The first row ties on layer and order, leaving distance to decide. The next three show that
    // the layer outranks the order number, as with order 5 on Default losing to order 0 on Front.
    // Only on the same layer does the higher order win.
    const Case cases[] = {
        {"a sprite nearer than the camera canvas's plane", "Default", 0, "Default", 0, false, kRed},
        {"the canvas on a later layer", "Default", 5, "Front", 0, false, kGreen},
        {"the sprite on a later layer", "Front", 0, "Default", 9, false, kRed},
        {"the sprite on a layer behind Default", "Back", 9, "Default", 0, false, kGreen},
        {"the canvas with the higher order", "Default", 1, "Default", 2, false, kGreen},
        {"the sprite with the higher order", "Default", 3, "Default", 2, false, kRed},
        {"an overlay over a sprite on the front layer", "Front", 99, "Default", 0, true, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each case keeps objects of the last case out of the picture.
        Stage w;
        SpriteRenderer* sprite = w.AddSprite("Sprite", Color(1, 0, 0, 1), 2);
        sprite->SetSortingLayerName(c.spriteLayer);
        sprite->sortingOrder = c.spriteOrder;
        Canvas* camera =
            w.AddCanvas("Camera canvas", RenderMode::ScreenSpaceCamera, Color(0, 1, 0, 1));
        camera->sortingLayerID = SortingLayers::IdOf(c.canvasLayer);
        camera->sortingOrder = c.canvasOrder;
        if (c.overlay) w.AddCanvas("Overlay", RenderMode::ScreenSpaceOverlay, Color(0, 0, 1, 1));
        OffscreenRenderer out(kW, kH);
        ASSERT_TRUE(out.ok());
        out.Draw(w.world);
        // The sprite is 192 pixels wide, so the centre lies on it and the corner pixel checked
        // next lies well outside.
        EXPECT_EQ(out.PixelAt(kW / 2, kH / 2), c.centre);
        // Beyond the sprite only the canvases show.
        EXPECT_EQ(out.PixelAt(10, 10), c.overlay ? kBlue : kGreen);
    }
}

TEST_F(RenderFrame, SpriteMasksCutSpritesInsideOrOutside) {
    enum class MaskState { On, Disabled, Inactive, OutOfRange };
    struct Case {
        const char* what;
        SpriteMaskInteraction interaction;
        MaskState mask;
        uint32_t inside, outside;
    };
    // With no mask in effect, a sprite visible inside masks vanishes and one visible outside them
    // shows whole. A disabled mask, an inactive object and a range that misses the sprite must
    // each count as no mask.
    const Case cases[] = {
        {"visible inside", SpriteMaskInteraction::VisibleInsideMask, MaskState::On, kRed, kBlack},
        {"visible outside", SpriteMaskInteraction::VisibleOutsideMask, MaskState::On, kBlack, kRed},
        {"no interaction", SpriteMaskInteraction::None, MaskState::On, kRed, kRed},
        {"inside a disabled mask", SpriteMaskInteraction::VisibleInsideMask, MaskState::Disabled,
         kBlack, kBlack},
        {"outside a mask on an inactive object", SpriteMaskInteraction::VisibleOutsideMask,
         MaskState::Inactive, kRed, kRed},
        {"inside a mask whose range leaves the sprite out",
         SpriteMaskInteraction::VisibleInsideMask, MaskState::OutOfRange, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage w;
        SpriteRenderer* sprite = w.AddSprite("Sprite", Color(1, 0, 0, 1), 4);  // 384 pixels
        sprite->maskInteraction = c.interaction;
        SpriteMask* mask = w.AddMask("Mask", 1);  // 96 pixels at the centre
        if (c.mask == MaskState::Disabled) mask->SetEnabled(false);
        if (c.mask == MaskState::Inactive) mask->gameObject()->SetActive(false);
        if (c.mask == MaskState::OutOfRange) {
            // The custom range starts and ends on Front, while the sprite was never moved there,
            // so this mask must not touch it.
            mask->isCustomRangeActive = true;
            mask->backSortingLayerName = "Front";
            mask->frontSortingLayerName = "Front";
            mask->frontSortingOrder = 10;
        }
        OffscreenRenderer out(kW, kH);
        ASSERT_TRUE(out.ok());
        out.Draw(w.world);
        // The mask reaches 48 pixels from the centre and the sprite 192. The three probes at 0,
        // 120 and 250 therefore fall inside both, on the sprite alone, and beyond both.
        EXPECT_EQ(out.PixelAt(kW / 2, kH / 2), c.inside) << "inside the mask";
        EXPECT_EQ(out.PixelAt(kW / 2 + 120, kH / 2), c.outside) << "outside the mask";
        EXPECT_EQ(out.PixelAt(kW / 2 + 250, kH / 2), kBlack) << "beyond the sprite";
    }
}

TEST_F(RenderFrame, ManyMaskStampsUnionAndOnlyNewOnesMatter) {
    Stage w;
    SpriteRenderer* sprite = w.AddSprite("Sprite", Color(1, 0, 0, 1), 4);
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Sprite dot("dot", 10, 10);  // a tenth of a unit: about ten pixels
    dot.Fill(Color32{255, 255, 255, 255});
    auto stamp = [&](float x) {
        GameObject* go = GameObject::Create("Stamp");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<SpriteMask>()->sprite = &dot;
    };
    // Stamps sit 0.01 units apart, under one pixel, and run from -1.5 to 1.49. Each is 0.1 wide,
    // so they overlap into one unbroken band.
    for (int i = 0; i < 300; ++i) stamp(-1.5f + 0.01f * static_cast<float>(i));
    OffscreenRenderer out(kW, kH);
    ASSERT_TRUE(out.Draw(w.world));
    auto at = [&](float x) { return out.PixelAt(kW / 2 + static_cast<int>(x * 96), kH / 2); };
    EXPECT_EQ(at(-1.5f), kRed);
    EXPECT_EQ(at(1.4f), kRed) << "the last stamp";
    // The sprite reaches 2 units from the centre, so 1.8 is black because no stamp covers it, not
    // because the sprite has ended.
    EXPECT_EQ(at(1.8f), kBlack);
    stamp(1.8f);  // one more finger step
    // Adding a mask touches neither the sprite nor its renderer, yet the frame must count as
    // changed and keep the 300 earlier stamps.
    ASSERT_TRUE(out.Draw(w.world));
    EXPECT_EQ(at(1.8f), kRed);
    EXPECT_EQ(at(-1.5f), kRed) << "earlier stamps stay";
    EXPECT_FALSE(out.Draw(w.world)) << "an unchanged masked frame";
}

TEST_F(RenderFrame, UnchangedFramesAreNotDrawnAgain) {
    Stage w;
    SpriteRenderer* sprite = w.AddSprite("Sprite", Color(1, 0, 0, 1), 2);
    OffscreenRenderer out(kW, kH);
    ASSERT_TRUE(out.ok());
    // Draw returns true when it drew the frame and false when it left the previous picture in
    // place.
    EXPECT_TRUE(out.Draw(w.world)) << "the first frame";
    EXPECT_FALSE(out.Draw(w.world)) << "nothing moved";
    EXPECT_EQ(out.PixelAt(kW / 2, kH / 2), kRed) << "the picture stays";

    sprite->SetColor(Color(0, 1, 0, 1));
    EXPECT_TRUE(out.Draw(w.world)) << "a new tint";
    EXPECT_EQ(out.PixelAt(kW / 2, kH / 2), kGreen);
    sprite->transform()->SetPosition({1, 0, 0});
    EXPECT_TRUE(out.Draw(w.world)) << "a move";
    // This changes the sprite's pixels behind the renderer component's back, so a check of the
    // component's own fields would miss it. Blue tinted green turns black, which leaves a small
    // dark spot at the sprite's centre.
    w.white.SetPixel(50, 50, Color32{0, 0, 255, 255});
    EXPECT_TRUE(out.Draw(w.world)) << "pixels written into the sprite";
    EXPECT_FALSE(out.Draw(w.world));
    // Nothing in the world has changed here, so the redraw can come from Invalidate alone.
    out.Invalidate();
    EXPECT_TRUE(out.Draw(w.world)) << "invalidated";

    // A screenshot after an unchanged frame is still the picture on screen.
    EXPECT_FALSE(out.Draw(w.world));
    // The last Draw returned false, so the file has to come from the picture kept from an earlier
    // frame.
    std::filesystem::path png = std::filesystem::temp_directory_path() / "zentrix-frame-idle.png";
    ASSERT_TRUE(out.SavePng(png.string()));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded file may have another pixel format, so it is converted to a known one. On a
    // little-endian machine ABGR8888 lies in memory as R, G, B, A, which makes p[1] the green
    // byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    // Rows are stepped by pitch, since they may be padded. The column adds 96 for the one-unit
    // move and 40 more to stay on the sprite but clear of the dark spot at its centre.
    const auto* p =
        static_cast<const uint8_t*>(rgba->pixels) + (kH / 2) * rgba->pitch + (kW / 2 + 96 + 40) * 4;
    EXPECT_EQ(p[1], 255) << "the moved green sprite is in the file";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(png);
}

TEST_F(RenderFrame, LargeEmojiAndShapesKeepSharpEdges) {
    struct Case {
        const char* what;
        SpriteEntry entry;
    };
    SpriteEntry circle;
    circle.shape = "circle";
    // The bitmap is far smaller than the 480 pixels it will cover, so simply enlarging it would
    // blur the outline over many pixels.
    circle.size = 32;
    circle.color = Color(0, 0, 0, 1);
    SpriteEntry emoji;
    emoji.emoji = "⚫";  // a grey disc with a round outline
    emoji.size = 64;
    for (const Case& c : {Case{"a drawn circle", circle}, Case{"an emoji", emoji}}) {
        SCOPED_TRACE(c.what);
        Stage w;
        w.cam->backgroundColor = Color(0, 0, 1, 1);  // blue, so a black disc shows
        OffscreenRenderer out(kW, kH);  // first: it starts the font library the emoji needs
        std::unique_ptr<Sprite> sprite = BuildSprite("big", c.entry, ".");
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->CanRedraw()) << "drawn, not the stand-in circle";
        GameObject* go = GameObject::Create("Big");
        const float units = 5.0f;  // 480 pixels
        // Dividing by the sprite's own size gives both cases the same 5 units on screen, whatever
        // size BuildSprite returned.
        go->transform()->SetLocalScale({units / sprite->size().x, units / sprite->size().y, 1});
        go->AddComponent<SpriteRenderer>()->SetSprite(sprite.get());
        ASSERT_TRUE(out.Draw(w.world));
        // Across the outline, the blue background gives way to the grey disc within a pixel or
        // two: only there is a pixel a blend of the two. A small bitmap scaled up leaves a long
        // run of blends.
        auto blend = [&](int x, int row) {
            // Blue minus red tells the two areas apart: about 255 on the background and near 0 on
            // a black or grey disc. A pixel halfway between blue and black gives about 128 and
            // counts as a blend.
            uint32_t p = out.PixelAt(x, row);
            int r = static_cast<uint8_t>(p >> 24), b = static_cast<uint8_t>(p >> 8);
            return b - r > 20 && b - r < 235;
        };
        // Both plain areas must read as unblended first, or the counts below would mean nothing.
        ASSERT_FALSE(blend(5, kH / 2)) << "background";
        ASSERT_FALSE(blend(kW / 2, kH / 2)) << "the disc";
        // Rows above and below the middle cross the outline at a slant, where a smooth edge can
        // touch more pixels than at the middle row.
        for (int row : {kH / 2, kH / 2 + 61, kH / 2 - 93}) {
            int between = 0;
            // Stopping at the centre means the scan goes from background to disc and crosses the
            // outline once.
            for (int x = 0; x < kW / 2; ++x) {
                if (blend(x, row)) ++between;
            }
            EXPECT_LE(between, 3) << "row " << row;
        }
    }
}

TEST_F(RenderFrame, ParticlesInsideACanvasDrawInItsOrderWithTheirSprite) {
    struct Case {
        const char* what;
        RenderMode mode;
        bool beforeFill;  // the system stands before the canvas's full-screen image
        bool withSprite;
        uint32_t centre;
    };
    const Case cases[] = {
        {"after the fill of a camera canvas", RenderMode::ScreenSpaceCamera, false, true, kRed},
        {"before the fill: covered by it", RenderMode::ScreenSpaceCamera, true, true, kGreen},
        {"in an overlay, over the sprites", RenderMode::ScreenSpaceOverlay, false, true, kRed},
        {"no sprite: a square of the particle's colour", RenderMode::ScreenSpaceCamera, false,
         false, Rgba(255, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage w;
        Sprite red{"red", 8, 8};
        red.Fill(Color32{255, 0, 0, 255});
        // This square reaches 48 pixels from the centre, so it stays clear of the probes at 80 and
        // 120 while still being in the scene.
        w.AddSprite("Sprite over the camera canvas", Color(0, 0, 1, 1), 1)->sortingOrder = 5;
        Canvas* canvas = w.AddCanvas("Canvas", c.mode, Color(0, 1, 0, 1));
        GameObject* go = CreateUiObject("Hearts", canvas->transform());
        // Siblings draw in order, so at index 0 the particles come before the fill, which then
        // paints over them.
        if (c.beforeFill) go->transform()->SetSiblingIndex(0);
        // The object stays inactive while the system is added and set up, so playOnAwake is
        // already false when it wakes and the one particle comes from Emit.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Without speed the particle stays at the canvas centre, where the probes expect it.
        ps->startSpeed = 0;
        ps->startSize = 200;  // canvas units: screen pixels in a canvas without a scaler
        // White leaves the red sprite's colour as it is. Without a sprite the yellow is the
        // particle's own colour, so the two ways of drawing cannot be mistaken for each other.
        ps->startColor = c.withSprite ? Color::white : Color(1, 1, 0, 1);
        if (c.withSprite) ps->sprite = &red;
        go->SetActive(true);
        ps->Emit(1);
        OffscreenRenderer out(kW, kH);
        ASSERT_TRUE(out.ok());
        out.Draw(w.world);
        // A 200 pixel particle reaches 100 pixels from the centre, so an offset of 80 on both axes
        // is inside it and 120 is outside. Testing near the corner also shows that it is a full
        // square.
        EXPECT_EQ(out.PixelAt(kW / 2 + 80, kH / 2 + 80), c.centre) << "inside the particle";
        EXPECT_EQ(out.PixelAt(kW / 2 + 120, kH / 2 + 120), kGreen) << "beyond it";
    }
}

TEST_F(RenderFrame, SlicedAndTiledSpritesFillTheirSize) {
    // 96 screen pixels a unit; the camera centre is the screen centre.
    auto at = [](OffscreenRenderer& out, float x, float y) {
        // World y points up and pixel rows count down, hence the minus: y = 1 is read 96 rows
        // above the centre.
        return out.PixelAt(kW / 2 + static_cast<int>(x * 96), kH / 2 - static_cast<int>(y * 96));
    };
    {
        SCOPED_TRACE("sliced: corners keep their size, the middle stretches");
        Stage w;
        // 30 pixels at 10 a unit: three units with a one-unit red border corner.
        Sprite frame{"frame", 30, 30};
        frame.pixelsPerUnit = 10;
        // Ten pixels at 10 a unit make each border one unit wide, the same as the red corners
        // painted below.
        frame.border = Vector4(10, 10, 10, 10);
        frame.Fill(Color32{0, 255, 0, 255});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if ((x < 10 || x >= 20) && (y < 10 || y >= 20))
                    frame.SetPixel(x, y, Color32{255, 0, 0, 255});
        auto* r = GameObject::Create("Frame")->AddComponent<SpriteRenderer>();
        r->SetSprite(&frame);
        r->drawMode = SpriteDrawMode::Sliced;
        // The sprite's natural size is 3 by 3, so only the width has to stretch. The frame then
        // spans -2 to 2 across and -1.5 to 1.5 up.
        r->size = {4, 3};
        OffscreenRenderer out(kW, kH);
        ASSERT_TRUE(out.Draw(w.world));
        EXPECT_EQ(at(out, -1.5f, 1.0f), kRed) << "a corner, one unit square";
        EXPECT_EQ(at(out, 1.5f, -1.0f), kRed);
        // This probe separates slicing from plain scaling. A sliced corner ends at x = -1, but
        // scaling the whole sprite by 4/3 would stretch the red to about -0.67 and cover -0.8.
        EXPECT_EQ(at(out, -0.8f, 1.0f), kGreen) << "the top edge stretched between corners";
        EXPECT_EQ(at(out, 0, 0), kGreen);
        EXPECT_EQ(at(out, 2.2f, 0), kBlack) << "beyond the size";
    }
    {
        SCOPED_TRACE("tiled: the sprite repeats at its own size");
        Stage w;
        Sprite half{"half", 100, 100};
        half.Fill(Color32{0, 255, 0, 255});
        // The left half is red and the right half green, so the order of colours shows both the
        // repeat and its direction.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x) half.SetPixel(x, y, Color32{255, 0, 0, 255});
        auto* r = GameObject::Create("Tiles")->AddComponent<SpriteRenderer>();
        r->SetSprite(&half);
        r->drawMode = SpriteDrawMode::Tiled;
        // Two units hold two copies of the one-unit sprite. The probes at -0.75, -0.25, 0.25 and
        // 0.75 hit the middle of each half; a stretched sprite would read red, red, green, green
        // instead.
        r->size = {2, 1};
        OffscreenRenderer out(kW, kH);
        ASSERT_TRUE(out.Draw(w.world));
        const uint32_t want[] = {kRed, kGreen, kRed, kGreen};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(at(out, -0.75f + 0.5f * static_cast<float>(i), 0), want[i]) << i;
        // The flip is also a change to an already drawn scene, so Draw has to return true again.
        r->flipX = true;
        ASSERT_TRUE(out.Draw(w.world));
        EXPECT_EQ(at(out, -0.75f, 0), kGreen) << "flipped, the row reads from the right";
    }
}

TEST_F(RenderFrame, AFrameThatMovesOnePictureEqualsOneDrawnWhole) {
    Stage w;
    w.AddSprite("Back", Color(0, 0, 1, 1), 4);
    SpriteRenderer* still = w.AddSprite("Still", Color(0, 1, 0, 1), 1);
    still->transform()->SetPosition({-1.5f, 2, 0});
    // Half transparency makes mistakes visible: blending the mover twice, or over its own old
    // pixels, gives a different colour than blending it once.
    SpriteRenderer* mover = w.AddSprite("Mover", Color(1, 0, 0, 0.5f), 1);
    mover->sortingOrder = 1;
    Canvas* canvas = w.AddCanvas("Canvas", RenderMode::ScreenSpaceOverlay, Color(1, 1, 0, 0.25f));
    // Shrinks the see-through overlay to a quarter of the screen, with a corner at the centre, so
    // the mover is partly under it in the first steps.
    RectOf(canvas->transform()->GetChild(0)->gameObject())->SetAnchors({0, 0}, {0.5f, 0.5f});
    OffscreenRenderer out(kW, kH);
    ASSERT_TRUE(out.Draw(w.world));
    // The steps cover a short move that overlaps the old place, a jump clear of it that runs past
    // the blue backdrop and the right screen edge, and a landing on part of the still sprite.
    const Vector3 steps[] = {{0.3f, 0, 0}, {0.31f, 0.1f, 0}, {2.5f, -3, 0}, {-2, 1.9f, 0}};
    for (const Vector3& at : steps) {
        SCOPED_TRACE(at.x);
        mover->transform()->SetPosition(at);
        ASSERT_TRUE(out.Draw(w.world));
        // A new renderer has no earlier frame to build on, so its picture is the reference for the
        // one updated step by step.
        OffscreenRenderer whole(kW, kH);
        ASSERT_TRUE(whole.Draw(w.world));
        // Each pixel is compared exactly and differences are counted rather than asserted one by
        // one, so a failure gives one number instead of thousands of messages.
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (out.PixelAt(x, y) != whole.PixelAt(x, y)) ++differ;
        EXPECT_EQ(differ, 0) << "pixels left over from the frame before, or not drawn";
    }
}
