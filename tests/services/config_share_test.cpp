// The config holder's per-level times and ids, and the screenshot share.

#include "services/AdsFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iterator>

#include "engine/app/ScreenCapture.h"
#include "engine/core/Paths.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/ShareSheet.h"
#include "services/ConfigController.h"

namespace ads_test {

TEST_F(AdsTest, AnEndWithoutAStartCountsFromTheHoldersConstruction) {
    Start();
    // Built before the wait, since its construction is the start of the count. It is a holder of
    // its own, so the levels played by the game's instance don't touch its times.
    ConfigController fresh;
    g().Wait(2);
    fresh.CaculatorTimeEndLevel();
    // Loose bounds around the 2 s waited. A start time left at the zero date would give a
    // difference of many centuries, which the upper bound catches.
    EXPECT_GT(fresh.totalTimePlayInThisLevel, 1.5);
    EXPECT_LT(fresh.totalTimePlayInThisLevel, 10) << "not from year one";
    EXPECT_EQ(fresh.IsLikeInThisLevel(), "NONE");
    EXPECT_TRUE(fresh.IsLoadGameFirst());
}

TEST_F(AdsTest, RandomIdsHaveTheirLengthFromTheAlphabet) {
    Start();
    EXPECT_EQ(ConfigController::RandomID(0), "");
    const std::string id = ConfigController::RandomID(40);
    EXPECT_EQ(id.size(), 40u);
    // `npos` means that no character lies outside the 62 letters and digits. Forty characters make
    // it likely that a wrong one would turn up.
    EXPECT_EQ(
        id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"),
        std::string::npos);
}

class Share : public AdsTest {
protected:
    // The cast holds because the tests run with the simulated platform; a real share sheet here
    // would make it undefined behaviour.
    engine::sdk::SimulatedShareSheet& sheet() {
        return static_cast<engine::sdk::SimulatedShareSheet&>(*engine::sdk::Platform().share);
    }
    // Built from the same constant as the holder uses, so the tests follow a change of the file's
    // name.
    std::filesystem::path file() {
        return engine::TemporaryCacheFolder() / ConfigController::kShareFileName;
    }
};

TEST_F(Share, EachShareSendsAFreshRgbCaptureWithTheTexts) {
    Start();
    // The frame: an RGBA picture of one colour, as the renderer writes it.
    Uint8 shade = 40;
    // Stands in for the renderer. The alpha of 128 is there on purpose: the shared copy must come
    // out without the channel.
    engine::ScreenCapture::SetWriter([&shade](const std::string& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, shade, 90, 200, 128));
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    });
    std::vector<std::string> copies;
    for (int i = 0; i < 2; ++i) {
        ConfigController::instance->ShareScreenShot();
        g().Frames(2);
        ASSERT_EQ(sheet().shared().size(), static_cast<size_t>(i + 1));
        // Read right after each share, because the next one writes to the same path and the first
        // picture would be gone.
        std::ifstream in(sheet().shared().back().file, std::ios::binary);
        copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(copies.back().size(), 26u);
        // Offset 25 in a PNG: 8 bytes of signature, 4 of length, 4 of chunk type, 4 of width, 4 of
        // height and 1 of bit depth come before it. An RGBA picture would have a 6 here.
        EXPECT_EQ(copies.back()[25], 2) << "PNG colour type 2: 24-bit RGB, no alpha";
        shade = 220;
    }
    // The writer is global and holds a reference to the local `shade`, so it has to go before the
    // test returns.
    engine::ScreenCapture::SetWriter(nullptr);
    EXPECT_NE(copies[0], copies[1]) << "the second share is a new capture";
    EXPECT_EQ(sheet().shared().back().subject, "Zentrix IQ");
    // `rfind` with position 0 tests the beginning alone; whatever follows the tag is left open.
    EXPECT_EQ(
        sheet().shared().back().text.rfind("I think you might like this game: #ZentrixIQ ", 0), 0u);
    EXPECT_EQ(g().Count("share"), 2);
    EXPECT_NE(g().Find("text:Screenshot shared"), nullptr);
}

TEST_F(Share, AFailedCaptureNeverSharesTheEarlierFile) {
    Start();
    // The folder may not exist yet on a fresh machine, and the stream below would then write
    // nothing without saying so.
    std::filesystem::create_directories(file().parent_path());
    { std::ofstream(file()) << "an earlier screenshot"; }
    // Reports failure and writes nothing, so any file found afterwards could be none but the
    // earlier one.
    engine::ScreenCapture::SetWriter([](const std::string&) { return false; });
    ConfigController::instance->ShareScreenShot();
    g().Frames(2);
    engine::ScreenCapture::SetWriter(nullptr);
    EXPECT_TRUE(sheet().shared().empty());
    EXPECT_FALSE(std::filesystem::exists(file())) << "removed before the capture";
}

}  // namespace ads_test
