// Interface objects in files: the "rect" key makes a rectangle transform and places it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// The "rect" key decides the type of an object's transform: "Button" has it and must get a
// RectTransform, "Plain" has a "transform" key and must not.
TEST(DataRect, RectKeyMakesARectangleAndRoundTrips) {
    // Needed before building, since a "rect" key is refused when no reader is registered for it.
    RegisterEngineTypes(TypeRegistry::Instance());
    World world;
    auto doc = nlohmann::json::parse(R"({
        "name": "Canvas", "rect": {"sizeDelta": [1080, 1920]},
        "children": [{"name": "Button",
                      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                               "anchoredPosition": [0, 40], "sizeDelta": [-20, 120]}},
                     {"name": "Plain", "transform": {"position": [1, 2, 0]}}]})");
    ObjectFileResult built = BuildObjectFile(doc, "rect.json", FileShape::Template);
    ASSERT_TRUE(built.ok());
    GameObject* root = built.roots.at(0);
    // The cast gives null both for a missing child and for an ordinary transform, so the assertion
    // below covers either failure.
    auto* button = dynamic_cast<RectTransform*>(root->transform()->Find("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->anchorMax(), Vector2(1, 0));
    EXPECT_EQ(button->anchoredPosition(), Vector2(0, 40));
    EXPECT_EQ(button->sizeDelta(), Vector2(-20, 120));
    EXPECT_EQ(dynamic_cast<RectTransform*>(root->transform()->Find("Plain")), nullptr);

    nlohmann::json written = WriteObjectTree(root);
    EXPECT_EQ(written["children"][0]["rect"]["pivot"], nlohmann::json::array({0.5, 0.0}));

    LogCapture log;
    // "anchors" is not a known key of a rectangle. It must fail the whole build and be reported
    // with file and place, not be skipped.
    auto bad = nlohmann::json::parse(R"({"name": "X", "rect": {"anchors": [0, 0]}})");
    EXPECT_FALSE(BuildObjectFile(bad, "bad.json", FileShape::Template).ok());
    EXPECT_TRUE(log.Contains("bad.json"));
    EXPECT_TRUE(log.Contains("/rect"));
}
