/*
 * Checks the order in which an event channel calls its listeners and what happens when the list
 * changes during a walk. NotifyAll goes from the newest listener to the oldest, and the responses
 * write names into a shared list, so the expected order can be read straight from it. Later tests
 * leave registration to the listener component, which joins a channel when enabled, either through
 * a direct reference or by a name that the play scene's controller resolves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "base/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/MainController.h"

namespace shell_test {
namespace {

class GameEventTest : public ShellFixture {
protected:
    // A listener on its own object whose response notes its name, then runs `also`.
    EventListener* Listener(const std::string& name, std::function<void()> also = nullptr) {
        auto* go = engine::GameObject::Create(name);
        auto* l = go->AddComponent<EventListener>();
        // The name is noted before the extra action runs, so a response that changes the channel
        // still leaves its own mark first.
        l->response.AddListener([this, name, also] {
            heard.push_back(name);
            if (also) also();
        });
        return l;
    }

    GameEvent channel;
    std::vector<std::string> heard;
};

TEST_F(GameEventTest, LastRegisteredHearsFirstAndOnlyOnce) {
    auto* a = Listener("A");
    auto* b = Listener("B");
    channel.Register(a);
    channel.Register(b);
    // Registering A again neither adds a second entry nor moves it to the end; otherwise A would
    // be heard twice or before B.
    channel.Register(a);
    channel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "A"}));
}

TEST_F(GameEventTest, DestroyedListenersAreSkippedAndStayListed) {
    auto* a = Listener("A");
    auto* b = Listener("B");
    channel.Register(a);
    channel.Register(b);
    engine::DestroyImmediate(b->gameObject());
    channel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    // The walk passes over the dead entry without removing it, so the size tells nothing about how
    // many listeners are alive. Null is refused at registration.
    EXPECT_EQ(channel.eventListeners.size(), 2u);
    channel.Register(nullptr);
    EXPECT_EQ(channel.eventListeners.size(), 2u);
}

TEST_F(GameEventTest, ResponsesThatUnregisterNeitherCrashNorRepeat) {
    struct Case {
        const char* name;
        int unregisters;  // index of the listener that C's response unregisters
        std::vector<std::string> expected;
    };
    // Registered A, B, C; C hears first.
    const Case cases[] = {
        {"itself", 2, {"C", "B", "A"}},
        {"the bottom one", 0, {"C", "B"}},
        {"the one just below", 1, {"C", "A"}},
    };
    // C sits at index 2, and removing A or B from below moves it to index 1, the very place a
    // downward walk visits next. The walk must not call C a second time there, and must still
    // reach the listener that remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEvent event;
        heard.clear();
        std::vector<EventListener*> ls;
        ls.push_back(Listener("A"));
        ls.push_back(Listener("B"));
        // The response captures the event and the list by reference, so the list is already
        // complete when NotifyAll runs it.
        ls.push_back(Listener("C", [&] { event.Unregister(ls[c.unregisters]); }));
        for (auto* l : ls) event.Register(l);
        event.NotifyAll();
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(GameEventTest, ListenersAddedDuringAWalkWaitForTheNextOne) {
    // The new listener joins at the end, behind the point where the walk began. The second walk
    // hears it first, and A's response then adds another that waits in turn.
    auto* a = Listener("A", [&] { channel.Register(Listener("New")); });
    channel.Register(a);
    channel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    heard.clear();
    channel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"New", "A"}));
}

TEST_F(GameEventTest, ListenerFollowsItsEnabledState) {
    auto* go = engine::GameObject::Create("L");
    // The object stays inactive until the channel is set, because registration happens on
    // enabling. Of the three notifications, the one sent while the component is disabled goes
    // unheard.
    go->SetActive(false);
    auto* l = go->AddComponent<EventListener>();
    l->gameEvent = &channel;
    l->response.AddListener([this] { heard.push_back("L"); });
    go->SetActive(true);
    channel.NotifyAll();
    l->SetEnabled(false);
    channel.NotifyAll();
    l->SetEnabled(true);
    channel.NotifyAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"L", "L"}));
}

TEST_F(GameEventTest, ListenersInFilesReachThePlaySceneChannelsByName) {
    // The controller must exist before any listener is enabled, since that is when a channel name
    // is looked up.
    auto* main = engine::GameObject::Create("Main")->AddComponent<MainController>();
    struct Case {
        const char* channel;
        GameEvent* (*of)(MainController&);
    };
    const Case cases[] = {
        {"HintUsed", [](MainController& m) { return m.onHintUsed.get(); }},
        {"ReloadUsed", [](MainController& m) { return m.onReloadUsed.get(); }},
        {"DialogOpened", [](MainController& m) { return m.onDialogOpened.get(); }},
    };
    for (const Case& c : cases) {
        heard.clear();
        auto* go = engine::GameObject::Create(c.channel);
        go->SetActive(false);
        auto* l = go->AddComponent<EventListener>();
        l->channel = c.channel;
        l->response.AddListener([this, &c] { heard.push_back(c.channel); });
        go->SetActive(true);
        // Stops the test here when a channel is missing, as the next line would call through a
        // null pointer.
        ASSERT_NE(c.of(*main), nullptr) << c.channel;
        c.of(*main)->NotifyAll();
        EXPECT_EQ(heard, std::vector<std::string>{c.channel});
    }
}

TEST_F(GameEventTest, AnUnknownChannelNameIsLoggedAndHearsNothing) {
    engine::GameObject::Create("Main")->AddComponent<MainController>();
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Listener");
    go->SetActive(false);
    // The name is misspelt on purpose. The lookup fails with a log entry naming it, and the
    // listener is left without a channel.
    go->AddComponent<EventListener>()->channel = "HintUsd";
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("no channel 'HintUsd'"));
    EXPECT_EQ(go->GetComponent<EventListener>()->gameEvent.get(), nullptr);
}

}  // namespace
}  // namespace shell_test
