// The store review asked for by the rate panel: the review sheet with a ticket, the store page
// when no ticket comes, and nothing once the asking object is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/Platform.h"
#include "game/GameTypes.h"
#include "services/RateRequestAPI.h"
#include "support/GameHarness.h"

namespace {

class RateRequestTest : public ::testing::Test {
protected:
    // The game types have to be registered before the world is built, and the platform attached
    // before the component is added. The first frame lets the component come up; without an
    // instance the tests can't go on, hence the assertion.
    void SetUp() override {
        RegisterGameTypes(engine::TypeRegistry::Instance());
        testing_support::GameHarness::Options o;
        o.start = [](engine::World& w) {
            engine::sdk::AttachPlatform(w);
            w.CreateGameObject("Rate")->AddComponent<RateRequestAPI>();
        };
        game = std::make_unique<testing_support::GameHarness>(std::move(o));
        game->Frames(1);
        ASSERT_NE(RateRequestAPI::Instance.get(), nullptr);
    }
    // Counts the log lines that contain `text`; a line with two matches still counts once.
    int Lines(const std::string& text) {
        int n = 0;
        for (auto& l : game->log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(RateRequestTest, ATicketErrorOpensTheStorePageOnceWithTheErrorsName) {
    // A queued name is an error; the empty string in the next test is a ticket.
    game->review().QueueAnswers({"ReviewUnavailable"});
    RateRequestAPI::Instance->ShowRequestReviewAndroid();
    // Checked before any wait: the click is logged by the call itself, the answer comes later.
    EXPECT_EQ(Lines("RequestReviews click"), 1);
    game->Wait(1);
    // Together with the empty launches below: an error leads to the store page and not to the
    // review sheet as well.
    EXPECT_EQ(Lines("[URL] https://"), 1) << "the store page, once";
    EXPECT_EQ(Lines("Show Rate API FALSE : ReviewUnavailable"), 1);
    EXPECT_TRUE(game->review().launches().empty());
}

TEST_F(RateRequestTest, ATicketLaunchesTheReviewAndIsDroppedWhenTheFlowEnds) {
    game->review().QueueAnswers({""});
    // The delay applies to the ticket and again to the flow. The ticket comes at 0.5 s and the
    // flow ends at 1 s, so the check at 0.6 s falls in the flow and the one at 1.2 s after it.
    game->review().SetLatency(0.5);
    RateRequestAPI::Instance->RequestReviews();
    game->Wait(0.6);
    ASSERT_EQ(game->review().launches().size(), 1u);
    EXPECT_TRUE(RateRequestAPI::Instance->playReviewInfo().has_value()) << "kept during the flow";
    game->Wait(0.6);
    EXPECT_FALSE(RateRequestAPI::Instance->playReviewInfo().has_value());
    EXPECT_EQ(Lines("[URL]"), 0);
    EXPECT_EQ(Lines("Show Rate API FALSE"), 0);
}

TEST_F(RateRequestTest, OnTheDesktopTheStorePageOpensAndAGoneObjectHearsNothing) {
    RateRequestAPI::Instance->RequestReviews();
    game->Wait(1);
    // Nothing was queued, so this is the simulated store's own answer.
    EXPECT_EQ(Lines("Show Rate API FALSE : NoStoreOnDevice"), 1);

    RateRequestAPI::Instance->RequestReviews();
    // Destroyed at once with the request still open, so the answer arrives after its receiver has
    // gone.
    engine::DestroyImmediate(RateRequestAPI::Instance->gameObject());
    game->Wait(1);
    // Proves that the second request was really sent; without this the unchanged line count below
    // would also fit a call that did nothing.
    EXPECT_EQ(game->review().requests(), 2);
    EXPECT_EQ(Lines("Show Rate API FALSE"), 1) << "the second answer found nobody";
}

}  // namespace
