// The asset catalogue: drawn shapes, emoji with their fallback, audio lengths, animation data.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/FieldContext.h"
#include "support/DataTypes.h"

using namespace engine;
using testing_support::DataFixtureRoot;

namespace {

// Points the resource lookup at a test folder for one scope. The destructor sets the root back to
// an empty path, which also happens when an ASSERT leaves the test early, so the folder does not
// leak into later tests.
struct RootScope {
    explicit RootScope(const std::filesystem::path& root) { SetResourceRoot(root); }
    ~RootScope() { SetResourceRoot({}); }
};

// Writes a silent 16-bit PCM file: the usual 44-byte WAV header followed by zero samples. The
// duration is frames divided by rate, whatever the number of channels.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int frames) {
    // Puts out the lowest byte first, as WAV requires, independent of the machine's byte order.
    // For example 8000, which is 0x1F40, becomes 40 1F 00 00.
    auto le = [](std::ofstream& o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Two bytes per sample for every channel: 4000 frames in stereo make 16000 bytes.
    uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes, which is the remaining 36
    // header bytes plus the samples.
    le(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    le(o, 16, 4);
    le(o, 1, 2);
    le(o, channels, 2);
    le(o, rate, 4);
    // Bytes per second, then bytes per frame: 8000 Hz in stereo gives 32000 and 4.
    le(o, rate * channels * 2, 4);
    le(o, channels * 2, 2);
    le(o, 16, 2);
    o.write("data", 4);
    le(o, data, 4);
    for (uint32_t i = 0; i < data; ++i) o.put(0);
}

}  // namespace

TEST(DataAssets, DrawnShapesCoverWhatTheyShould) {
    struct Case {
        const char* sprite;
        float u, v;
        int alpha;
    };
    // u and v run from 0 to 1 across the sprite, with v counted from the bottom. The points are
    // picked to tell the shapes apart: the ring is clear in the middle and solid near its edge,
    // the box fills its corners while the card leaves them clear, and the triangle is solid close
    // to the top only around the centre.
    const std::vector<Case> cases = {
        {"dot", 0.5f, 0.5f, 255},   {"dot", 0.0f, 0.0f, 0},
        {"dot", 1.0f, 1.0f, 0},     {"ring", 0.5f, 0.5f, 0},
        {"ring", 0.5f, 0.94f, 255}, {"box", 0.0f, 0.0f, 255},
        {"box", 1.0f, 1.0f, 255},   {"card", 0.5f, 0.5f, 255},
        {"card", 0.0f, 0.0f, 0},    {"tri", 0.5f, 0.05f, 255},
        {"tri", 0.02f, 0.95f, 0},   {"tri", 0.5f, 0.9f, 255},
        {"bar", 0.5f, 0.5f, 255},   {"bar", 0.5f, 0.95f, 0},
        {"dot", 1.5f, 0.5f, 0},  // outside the sprite
    };
    RootScope root(DataFixtureRoot());
    for (const Case& c : cases) {
        Sprite* s = AssetDatabase::Instance().GetSprite(c.sprite);
        ASSERT_NE(s, nullptr) << c.sprite;
        EXPECT_EQ(s->GetPixelAlpha(c.u, c.v), c.alpha) << c.sprite << " at " << c.u << "," << c.v;
    }
    Sprite* dot = AssetDatabase::Instance().GetSprite("dot");
    EXPECT_EQ(dot->width(), 64);
    EXPECT_EQ(dot->GetPixel(32, 32), Color32(255, 0, 0, 255));
    // Comparing pointers shows that a second request gives the same Sprite and does not draw it
    // again.
    EXPECT_EQ(AssetDatabase::Instance().GetSprite("dot"), dot) << "rasterised once";
    EXPECT_EQ(AssetDatabase::Instance().GetSprite("box")->height(), 20);
}

TEST(DataAssets, EmojiIsRasterisedAndAnUndrawableOneFallsBackToACircle) {
    RootScope root(DataFixtureRoot());
    Sprite* cat = AssetDatabase::Instance().GetSprite("cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->width(), 96);
    EXPECT_GT(cat->GetPixelAlpha(0.5f, 0.5f), 200);
    EXPECT_EQ(cat->GetPixelAlpha(0.01f, 0.99f), 0);
    // A glyph drawn in white or grey would have equal red, green and blue here, so unequal
    // channels prove that colour came through.
    Color32 centre = cat->GetPixel(48, 48);
    EXPECT_FALSE(centre.r == centre.g && centre.g == centre.b) << "the glyph keeps its colours";

    // The capture has to be open before "letter" is first requested, because the message comes
    // while the sprite is being made.
    LogCapture log;
    Sprite* letter = AssetDatabase::Instance().GetSprite("letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(log.Contains("drawing a circle instead"));
    // The centre is solid green and the corner below is clear, which fits a circle and not a
    // filled square.
    EXPECT_EQ(letter->GetPixel(16, 16), Color32(0, 255, 0, 255));
    EXPECT_EQ(letter->GetPixelAlpha(0, 0), 0);

    // This name still yields a sprite with a solid centre, whereas "unicorn" yields null, so a
    // caller must be ready for null.
    Sprite* image = AssetDatabase::Instance().GetSprite("missingImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixelAlpha(0.5f, 0.5f), 255);
    EXPECT_EQ(AssetDatabase::Instance().GetSprite("unicorn"), nullptr);
}

TEST(DataAssets, PaintedPixelsAndClones) {
    Sprite s("canvas", 4, 2);
    uint64_t rev = s.revision();
    s.SetPixel(0, 0, Color32(1, 2, 3, 4));
    EXPECT_GT(s.revision(), rev);
    EXPECT_EQ(s.GetPixel(0, 0), Color32(1, 2, 3, 4));
    // Rows are stored from the top down, so in a sprite two rows high y = 0 is stored row 1. With
    // 4 pixels per row and 4 bytes per pixel the alpha byte is at (1 * 4 + 0) * 4 + 3 = 19.
    EXPECT_EQ(s.pixels()[(1 * 4 + 0) * 4 + 3], 4) << "y counts up from the bottom row";
    // 0.1 of a width of 4 and 0.1 of a height of 2 both fall inside pixel (0, 0).
    EXPECT_EQ(s.GetPixelAlpha(0.1f, 0.1f), 4);
    auto copy = s.Clone("scratch");
    // Painting on the clone must leave the source as it was, so the two cannot share pixel
    // storage.
    copy->SetPixel(0, 0, Color32(9, 9, 9, 9));
    EXPECT_EQ(s.GetPixel(0, 0).a, 4);
    EXPECT_EQ(s.GetPixel(5, 5), Color32(0, 0, 0, 0)) << "outside reads as clear";
}

TEST(DataAssets, AudioClipLengthsFromTheirFiles) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "zentrix_audio_test";
    // Clears what an earlier run may have left, since an ASSERT that fails below returns before
    // the removal at the end.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets/audio");
    // The unnamed stream closes at the end of this statement, so the catalogue is fully on disk
    // before anything reads it.
    std::ofstream(root / "assets/audio.json")
        << R"({"clips": {"tick": "tick.wav", "gone": "gone.wav"}})";
    WriteWav(root / "assets/audio/tick.wav", 8000, 2, 4000);
    RootScope scope(root);
    AudioClip* tick = AssetDatabase::Instance().GetAudioClip("tick");
    ASSERT_NE(tick, nullptr);
    // 4000 frames at 8000 per second last half a second. Counting the samples of both channels
    // would wrongly give a full second.
    EXPECT_FLOAT_EQ(tick->length, 0.5f);
    EXPECT_EQ(tick->channels, 2);
    // Opened after "tick" was loaded, so the single warning counted below belongs to "gone".
    LogCapture log;
    AudioClip* gone = AssetDatabase::Instance().GetAudioClip("gone");
    ASSERT_NE(gone, nullptr) << "a missing file is still a clip";
    EXPECT_EQ(gone->length, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(AssetDatabase::Instance().GetAudioClip("nothing"), nullptr);
    std::filesystem::remove_all(root);
}

TEST(DataAssets, AnimationDataAndFonts) {
    RootScope root(DataFixtureRoot());
    AnimatorControllerAsset* door = AssetDatabase::Instance().GetController("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->defaultState, "Closed");
    ASSERT_NE(door->FindState("Open"), nullptr);
    EXPECT_EQ(door->FindState("Open")->speed, 2);
    EXPECT_EQ(door->FindState("Open")->curves[0].keys[1], Vector2(0.5f, 1.5f));
    EXPECT_EQ(door->transitions[0].conditions[0].mode, AnimatorConditionMode::If);
    SkeletonDataAsset* hero = AssetDatabase::Instance().GetSkeleton("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->FindAnimation("jump")->duration, 0.75f);
    Font* font = AssetDatabase::Instance().GetFont("DejaVuSans");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(std::filesystem::exists(font->file));
    // A name with path steps in it finds no font, so it does not reach a file elsewhere on the
    // disk.
    EXPECT_EQ(AssetDatabase::Instance().GetFont("../etc/passwd"), nullptr);
}

TEST(DataAssets, BadControllersAreRejectedWithThePlace) {
    struct Case {
        const char* doc;
        const char* pointer;
        const char* message;
    };
    // Each document holds one mistake. A reference to an unknown state or parameter is reported at
    // the whole transition, a misspelt field or a bad enum value at the field itself, and a
    // repeated name at its second entry. The "*" in the second document is accepted as a source,
    // so only the parameter is at fault.
    const std::vector<Case> cases = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "/transitions/0", "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
             "conditions": [{"parameter": "go"}]}]})",
         "/transitions/0", "unknown parameter 'go'"},
        {R"({"states": [{"name": "A", "lenght": 2}]})", "/states/0/lenght", "unknown field"},
        {R"({"parameters": [{"name": "p", "type": "Vector"}]})", "/parameters/0/type",
         "unknown AnimatorParameterType value 'Vector'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1", "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        FieldReader in("door.json");
        auto asset = AnimatorControllerAsset::FromJson("door", nlohmann::json::parse(c.doc), in);
        EXPECT_EQ(asset, nullptr);
        // An ASSERT because the next lines read the first problem and would run past the end of an
        // empty list.
        ASSERT_FALSE(in.problems().empty());
        EXPECT_EQ(in.problems()[0].pointer, c.pointer);
        EXPECT_NE(in.problems()[0].message.find(c.message), std::string::npos)
            << in.problems()[0].message;
    }
}
