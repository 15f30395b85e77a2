// The template cache: what UnloadUnusedAssets drops and what it keeps; texts by path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/TextAsset.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "support/DataTypes.h"

using namespace engine;
using testing_support::DataScope;

TEST(DataResources, LoadIsCachedByPath) {
    DataScope scope;
    GameObject* a = Resources::Load("Cards/Label");
    ASSERT_NE(a, nullptr);
    // Compares addresses, so a second load has to return the very same object and not an equal
    // copy of it.
    EXPECT_EQ(Resources::Load("Cards/Label"), a);
    EXPECT_EQ(a->tag, "Text");
    EXPECT_EQ(Resources::PathOf(a), "Cards/Label");
    EXPECT_FALSE(a->activeInHierarchy()) << "templates never live";
}

TEST(DataResources, UnloadDropsUnheldTemplatesAndKeepsHeldOnes) {
    DataScope scope;
    // Card refers to its own root; that must not count as someone holding it.
    Ref<GameObject> held = Resources::Load("Cards/Card");
    GameObject* label = Resources::Load("Cards/Label");
    ASSERT_TRUE(held && label);
    // A Ref taken and then dropped must leave no hold behind, so the label counts as unheld again
    // by the time of the unload.
    Ref<GameObject> watch = label;
    watch.Reset();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Resources::IsCached("Cards/Card"));
    EXPECT_FALSE(Resources::IsCached("Cards/Label"));

    // Dropping the last Ref makes the card eligible, but its cache entry goes at the next unload
    // call.
    held.Reset();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached("Cards/Card"));
    GameObject* again = Resources::Load("Cards/Card");
    ASSERT_NE(again, nullptr) << "an unloaded template loads again";
}

TEST(DataResources, UnloadingATemplateReleasesTheTemplatesItHeld) {
    DataScope scope;
    ASSERT_NE(Resources::Load("Cards/Deck"), nullptr);  // its holder keeps a Ref to Cards/Card
    // One call has to clear both: Card becomes unheld when Deck goes, so judging holders just once
    // at the start would keep Card cached.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached("Cards/Deck"));
    EXPECT_FALSE(Resources::IsCached("Cards/Card"));
}

TEST(DataResources, CopiesOfATemplateDoNotHoldIt) {
    DataScope scope;
    // A raw pointer does not hold the template. After the unload tpl may dangle, so the test looks
    // only at the path and the copy.
    GameObject* tpl = Resources::Load("Cards/Card");
    GameObject* copy = Instantiate(tpl);
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached("Cards/Card"));
    EXPECT_TRUE(IsAlive(copy));
}

TEST(DataResources, TextByPath) {
    DataScope scope;
    TextAsset* words = Resources::LoadText("Words");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, "apple\nbanana\n");
    EXPECT_EQ(Resources::LoadText("Nothing"), nullptr);
}

TEST(DataResources, TextsFollowAChangedResourceRoot) {
    namespace fs = std::filesystem;
    DataScope scope;
    ASSERT_NE(Resources::LoadText("Words"), nullptr);
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path other =
        fs::temp_directory_path() / ("zentrix-texts-" + std::to_string(::getpid()));
    fs::create_directories(other / "resources");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(other / "resources" / "Words.txt") << "cherry\n";
    SetResourceRoot(other);
    TextAsset* words = Resources::LoadText("Words");
    // Copied out before the directory is removed and before the check, so the cleanup runs whether
    // the load worked or not.
    const std::string text = words ? words->text : "(none)";
    fs::remove_all(other);
    EXPECT_EQ(text, "cherry\n");
}
