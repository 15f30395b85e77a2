// Drawing a world off-screen: camera content, overlay interface and the PNG capture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/app/OffscreenRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "render_support.h"

using namespace engine;

namespace {
// Packs one byte per channel as 0xRRGGBBAA with alpha fixed at 255: Rgba(0, 0, 255) gives
// 0x0000FFFF. All the probes, the bare background included, therefore expect an opaque pixel.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | 255u;
}
}  // namespace

TEST(AppRender, CameraContentUnderOverlayAndAPngOfTheScreenSize) {
    Screen::SetResolution(540, 960);
    World world;
    render_test::MainCamera();

    Sprite red("red", 100, 100);
    red.Fill(Color32{255, 0, 0, 255});
    for (int y = 0; y < 50; ++y)  // the lower half is green, to see which way up it lands
        for (int x = 0; x < 100; ++x) red.SetPixel(x, y, Color32{0, 255, 0, 255});
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<SpriteRenderer>()->SetSprite(&red);  // 1 x 1 world units at the centre

    // The sprite is white so that the image's blue colour comes out unchanged. Its 4 by 4 pixels
    // are stretched to the rect's size.
    Sprite white("white", 4, 4);
    white.Fill(Color32{255, 255, 255, 255});
    GameObject* canvasObj = CreateUiObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* corner = CreateUiObject("Corner", canvasObj->transform());
    auto* rect = RectOf(corner);
    // Anchors and pivot all at (0, 1) pin the rect's own top-left corner to that of the canvas, so
    // the 100 by 100 area grows right and down from there.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({100, 100});
    Image* image = corner->AddComponent<Image>();
    image->SetSprite(&white);
    image->SetColor(Color(0, 0, 1, 1));

    OffscreenRenderer out(540, 960);
    ASSERT_TRUE(out.ok());
    out.Draw(world);
    // Probe points count rows from the top. The sprite covers about x 222 to 318 and y 432 to 528,
    // so 450 and 510 fall 18 pixels inside its edges, clear of the colour border at 480.
    struct Probe {
        const char* what;
        int x, y;
        uint32_t rgba;
    };
    // The camera shows 10 units over 960 pixels: the sprite is 96 pixels wide at the centre.
    for (Probe p : {Probe{"the sprite's upper half above the centre", 270, 450, Rgba(255, 0, 0)},
                    Probe{"the sprite's lower half below the centre", 270, 510, Rgba(0, 255, 0)},
                    Probe{"the overlay image in the top-left corner", 20, 20, Rgba(0, 0, 255)},
                    Probe{"background elsewhere", 500, 900, Rgba(0, 0, 0)}})
        EXPECT_EQ(out.PixelAt(p.x, p.y), p.rgba) << p.what;

    std::filesystem::path png = std::filesystem::temp_directory_path() / "zentrix-render-test.png";
    ASSERT_TRUE(out.SavePng(png.string()));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // Stops here on a failed load, because the size checks read through the pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(png);
    // The resolution is static state that outlives the World, so it is put back for the tests that
    // follow.
    Screen::Reset();
}
