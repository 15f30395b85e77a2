/*
 * Simulates two ad networks, mediation and app-open, with fills, delays, failures and player
 * behaviour taken from a config. Requests do not answer directly: they put closures on an
 * AnswerQueue with a due time, and Pump, run in the world's input phase after Attach, sets the
 * clock and fires what is due. AdScreen draws the full-screen ad and the banner as ordinary UI
 * objects. The closures hold weak pointers to their network, so destroying it silences its pending
 * answers.
 */
#include "engine/sdk/SimulatedAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine::sdk {

namespace {

// Above the game's dialogs, toasts and fader.
constexpr int kAdSortingOrder = 32000;

void PauseApp(bool paused, bool enabled) {
    // With the setting off, the game keeps running under the ad and gets no pause or resume
    // message.
    if (enabled && World::HasCurrent()) World::Current().SendApplicationPause(paused);
}

GameObject* MakeCanvas(const char* name) {
    GameObject* root = CreateUiObject(name);
    RectOf(root)->SetSizeDelta({1080, 1920});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kAdSortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;
    // Needs a current world, which the AdScreen methods check before they call this.
    World::Current().DontDestroyOnLoad(root);
    return root;
}

// Builds a coloured rectangle. With anchors {0,0} to {1,1} and size {0,0} it fills its parent;
// with equal anchors the size is the box's own.
GameObject* Box(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                Vector2 at, Vector2 size, Color color, bool takesTouch) {
    GameObject* go = CreateUiObject(name, parent->transform());
    RectOf(go)->SetAnchors(anchorMin, anchorMax);
    RectOf(go)->SetAnchoredPosition(at);
    RectOf(go)->SetSizeDelta(size);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    image->raycastTarget = takesTouch;
    return go;
}

Text* Label(GameObject* parent, const std::string& text, int size) {
    GameObject* go = CreateUiObject("Label", parent->transform());
    RectOf(go)->SetAnchors({0, 0}, {1, 1});
    RectOf(go)->SetSizeDelta({0, 0});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->font = "DejaVuSans-Bold";
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(Color::white);
    // The text must not catch touches, or it would cover the box behind it, such as the close
    // button.
    label->raycastTarget = false;
    return label;
}

std::string KindTitle(const std::string& kind) {
    // These words are the ones FormatKind returns, plus the app-open network's own.
    if (kind == "interstitial") return "Interstitial ad";
    if (kind == "rewarded") return "Rewarded video";
    if (kind == "app_open") return "App-open ad";
    return "Ad";
}

const char* FormatKind(SimulatedMediation::Format f) {
    switch (f) {
        case SimulatedMediation::Format::Banner:
            return "banner";
        case SimulatedMediation::Format::Interstitial:
            return "interstitial";
        case SimulatedMediation::Format::Rewarded:
            return "rewarded";
    }
    return "banner";
}

}  // namespace

std::optional<AdUserAction> ParseAdUserAction(const std::string& word) {
    // An unknown word gives no value, so the caller decides what to do with it.
    if (word == "watch") return AdUserAction::Watch;
    if (word == "watch_hide_first") return AdUserAction::HideFirst;
    if (word == "close_early") return AdUserAction::CloseEarly;
    if (word == "manual") return AdUserAction::Manual;
    return std::nullopt;
}

// --- the screen -----------------------------------------------------------------------------

void GrantAtOnce(AdFormatKnobs& knobs) {
    // Even with every delay at zero the answers pass through the queue, so they still arrive in a
    // later Pump. An expiry of 0 means that a loaded ad does not go stale.
    knobs.fillRate = 1;
    knobs.loadLatency = 0;
    knobs.displayFailureRate = 0;
    knobs.expirySeconds = 0;
    knobs.showSeconds = 0;
    knobs.action = AdUserAction::Watch;
}

void AdScreen::ShowFullScreen(const std::string& kind, double seconds, bool closable,
                              std::function<void()> onClose) {
    // Clears an earlier ad first, so that two full-screen canvases never stack up and _full is
    // empty if there is no world.
    HideFullScreen();
    if (!World::HasCurrent()) return;
    _kind = kind;
    GameObject* root = MakeCanvas("SimulatedAd");
    // Takes every touch: nothing of the game below can be pressed while it shows.
    GameObject* back = Box("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0},
                           Color(0.08f, 0.10f, 0.16f, 1), true);
    GameObject* panel = Box("Panel", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 700},
                            Color(0.20f, 0.45f, 0.85f, 1), false);
    Label(panel, KindTitle(kind), 72)->gameObject()->name = "Kind";
    GameObject* count = CreateUiObject("Countdown", back->transform());
    RectOf(count)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectOf(count)->SetAnchoredPosition({0, -420});
    RectOf(count)->SetSizeDelta({860, 120});
    Text* t = Label(count, "", 56);
    t->gameObject()->name = "CountdownText";
    GameObject* close =
        Box("AdClose", back, {1, 1}, {1, 1}, {-90, -90}, {120, 120}, Color(0, 0, 0, 0.6f), true);
    Label(close, "X", 64);
    auto* button = close->AddComponent<Button>();
    // Without a listener the X is still drawn, but pressing it does nothing.
    if (closable && onClose) button->onClick.AddListener(std::move(onClose));
    _full = root;
    // No countdown value is negative, so -1 makes the SetRemaining call below write the first
    // text.
    _shownSecond = -1;
    SetRemaining(seconds);
}

void AdScreen::SetRemaining(double seconds) {
    GameObject* root = _full.get();
    if (!root) return;
    // Rounds up, so 4.2 s left reads 5. The tiny subtraction keeps a rounding error such as
    // 5.0000000001 from reading 6, and times past the end become 0.
    int whole = std::max(0, static_cast<int>(std::ceil(seconds - 1e-9)));
    // Pump calls this each frame while an ad shows; the text is touched only when the whole second
    // changes.
    if (whole == _shownSecond) return;
    _shownSecond = whole;
    for (Text* t : root->GetComponentsInChildren<Text>(true))
        if (t->gameObject()->name == "CountdownText")
            t->SetText(whole > 0 ? "Ad ends in " + std::to_string(whole) + " s"
                                 : "Reward earned: close the ad");
}

void AdScreen::HideFullScreen() {
    if (GameObject* root = _full.get(); root && World::HasCurrent())
        World::Current().DestroyImmediate(root);
    // The handle is cleared even when there is no world left to destroy the object in.
    _full.Reset();
}

bool AdScreen::fullScreenShown() const { return static_cast<bool>(_full); }

void AdScreen::ShowBanner(bool on) {
    if (!on) {
        if (GameObject* b = _banner.get(); b && World::HasCurrent())
            World::Current().DestroyImmediate(b);
        _banner.Reset();
        return;
    }
    // Showing a banner that is already up changes nothing, so both a load answer and a show
    // request may call this.
    if (_banner || !World::HasCurrent()) return;
    GameObject* root = MakeCanvas("SimulatedBanner");
    // A thin strip at the bottom that takes no touch.
    GameObject* strip = Box("Strip", root, {0, 0}, {1, 0}, {0, 45}, {0, 90},
                            Color(0.95f, 0.95f, 0.95f, 0.92f), false);
    Text* t = Label(strip, "Ad banner", 40);
    t->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
    _banner = root;
}

// --- answers --------------------------------------------------------------------------------

void AnswerQueue::Add(double due, std::function<void()> fire) {
    // The running number keeps answers with the same due time in the order they were added.
    _items.push_back({due, _order++, std::move(fire)});
}

void AnswerQueue::Pump(double now) {
    // Only what was due when the frame started: answers queued by these run next frame.
    std::vector<Item> due;
    // Answers not yet due stay in front in their old order. With now = 2 and due times 1, 3, 2,
    // the 3 stays and 1 and 2 are fired, in that order; a time equal to now counts as due.
    auto split = std::stable_partition(_items.begin(), _items.end(),
                                       [now](const Item& i) { return i.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
    // The due items leave the list before any of them runs, since a callback may call Add and
    // change _items.
    _items.erase(split, _items.end());
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Item& i : due) Guarded(nullptr, "ad network callback", i.fire);
}

// --- mediation ------------------------------------------------------------------------------

SimulatedMediation::SimulatedMediation(SimulatedAdsConfig config)
    : _config(std::move(config)), _random(_config.seed) {}

void SimulatedMediation::Attach(World& world) {
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    world.AddSystem(Phase::Input, [weak] {
        if (auto self = weak.lock()) self->Pump(Time::unscaledTimeAsDouble());
    });
}

void SimulatedMediation::Pump(double now) {
    // Set before the answers run, because they compute new due times from _now.
    _now = now;
    _answers.Pump(now);
    // Done after the answers, so an ad that has just finished is no longer counted down.
    if (_showing && !_showing->closed)
        _screen.SetRemaining(knobs(_showing->format).showSeconds - (now - _showing->started));
}

AdFormatKnobs& SimulatedMediation::knobs(Format format) {
    switch (format) {
        case Format::Banner:
            return _config.banner;
        case Format::Interstitial:
            return _config.interstitial;
        case Format::Rewarded:
            return _config.rewarded;
    }
    return _config.banner;
}

void SimulatedMediation::QueueFills(Format format, std::vector<bool> fills) {
    auto& q = _queuedFills[static_cast<int>(format)];
    // Adds to the end of this format's script; Load takes one entry per request and falls back to
    // the fill rate when none is left.
    q.insert(q.end(), fills.begin(), fills.end());
}

int SimulatedMediation::CountCalls(const std::string& name) const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.name == name; }));
}

void SimulatedMediation::Record(std::string name, const std::string& unit) {
    _calls.push_back({std::move(name), unit});
}

void SimulatedMediation::Emit(Format format, const char* step) {
    if (_config.events) _config.events("ad", {{"kind", FormatKind(format)}, {"step", step}});
}

bool SimulatedMediation::Draw(double chance) {
    // Certain outcomes use no random number, so chances of 0 or 1 do not shift the seeded sequence
    // for other draws.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(_random) < chance;
}

void SimulatedMediation::AddInitializedHandler(const Object* owner, std::function<void()> handler) {
    Record("AddInitializedHandler", {});
    // A null owner leaves an empty weak pointer, which the initialise answer treats like a dead
    // owner: the handler is not run.
    _initHandlers.emplace_back(
        owner ? std::weak_ptr<ObjectLife>(owner->Life()) : std::weak_ptr<ObjectLife>(),
        std::move(handler));
}

void SimulatedMediation::SetBannerCallbacks(const Object* owner, BannerCallbacks* callbacks) {
    Record("SetBannerCallbacks", {});
    // Replaces the earlier registration; there is one receiver per format, whatever the unit.
    _banner = {owner ? owner->Life() : nullptr, callbacks};
}

void SimulatedMediation::SetInterstitialCallbacks(const Object* owner,
                                                  InterstitialCallbacks* callbacks) {
    Record("SetInterstitialCallbacks", {});
    _interstitial = {owner ? owner->Life() : nullptr, callbacks};
}

void SimulatedMediation::SetRewardedCallbacks(const Object* owner, RewardedCallbacks* callbacks) {
    Record("SetRewardedCallbacks", {});
    _rewarded = {owner ? owner->Life() : nullptr, callbacks};
}

// The key and the user id have no effect on the simulation; they are kept in the call list, in the
// unit field.
void SimulatedMediation::SetSdkKey(const std::string& key) { Record("SetSdkKey", key); }
void SimulatedMediation::SetUserId(const std::string& userId) { Record("SetUserId", userId); }

void SimulatedMediation::InitializeSdk() {
    Record("InitializeSdk", {});
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    _answers.Add(_now + _config.initSeconds, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->_initialized = true;
        // Iterates over a copy, because a handler may register another one and so reallocate the
        // vector. One added this way is not called in this round.
        auto handlers = self->_initHandlers;
        for (auto& [life, fn] : handlers) {
            auto l = life.lock();
            // The life record can outlast its object, so the alive flag is checked as well as the
            // pointer.
            if (l && l->alive && fn) fn();
        }
    });
}

// Starts a load for one unit and queues its answer. Both the public load calls and the expiry of a
// stale ad come through here.
void SimulatedMediation::Load(Format format, const std::string& unit) {
    Unit& u = units(format)[unit];
    if (u.loading || u.loaded) return;  // one ad per unit at a time
    u.loading = true;
    // Each load gets a new serial that its answer carries along. Whatever bumps the serial later
    // makes that answer, and the expiry timer set by it, do nothing.
    const uint64_t serial = ++u.serial;
    Emit(format, "load");
    auto& queued = _queuedFills[static_cast<int>(format)];
    // The result is settled at request time, so scripted fills are used in the order of requests,
    // even if latencies change in between.
    bool fill;
    if (!queued.empty()) {
        fill = queued.front();
        queued.pop_front();
    } else {
        fill = Draw(knobs(format).fillRate);
    }
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    _answers.Add(_now + knobs(format).loadLatency, [weak, format, unit, serial, fill] {
        auto self = weak.lock();
        if (!self) return;
        Unit& u = self->units(format)[unit];
        if (u.serial != serial) return;
        // Cleared before the callbacks, so a failure handler can ask for the next load straight
        // away.
        u.loading = false;
        if (!fill) {
            self->Emit(format, "load_failed");
            AdError e{"NO_FILL", "No ad to show right now"};
            if (format == Format::Banner) {
                if (auto* c = self->_banner.get()) c->OnBannerLoadFailed(e);
            } else if (format == Format::Interstitial) {
                if (auto* c = self->_interstitial.get()) c->OnInterstitialLoadFailed(e);
            } else if (auto* c = self->_rewarded.get()) {
                c->OnRewardedLoadFailed(e);
            }
            return;
        }
        // Set before the loaded callback, so a ready check or a show made from inside it succeeds.
        u.loaded = true;
        self->Emit(format, "loaded");
        // Covers a banner that was shown before its ad had arrived; ShowBanner on the network only
        // noted the wish.
        if (format == Format::Banner && u.bannerShown) self->_screen.ShowBanner(true);
        const double expiry = self->knobs(format).expirySeconds;
        if (expiry > 0) {
            self->_answers.Add(self->_now + expiry, [weak, format, unit, serial] {
                auto self = weak.lock();
                if (!self) return;
                Unit& u = self->units(format)[unit];
                // An ad that was shown or replaced in the meantime has another serial, so its old
                // timer must not touch the newer state.
                if (u.serial != serial || !u.loaded) return;
                // A stale ad is no longer ready; the network fetches a fresh one by itself.
                u.loaded = false;
                self->Load(format, unit);
            });
        }
        if (format == Format::Banner) {
            if (auto* c = self->_banner.get()) c->OnBannerLoaded();
        } else if (format == Format::Interstitial) {
            if (auto* c = self->_interstitial.get()) c->OnInterstitialLoaded();
        } else if (auto* c = self->_rewarded.get()) {
            c->OnRewardedLoaded();
        }
    });
}

void SimulatedMediation::CreateBanner(const std::string& unit, BannerPosition) {
    Record("CreateBanner", unit);
    Unit& u = units(Format::Banner)[unit];
    u.loaded = false;
    u.loading = false;
    // Drops the answer of a load still under way; with both flags cleared, Load below starts
    // afresh.
    ++u.serial;
    Load(Format::Banner, unit);
}

void SimulatedMediation::LoadBanner(const std::string& unit) {
    Record("LoadBanner", unit);
    Unit& u = units(Format::Banner)[unit];
    // A loaded banner is given up so that Load does not return early. If a load is already
    // running, that one is left to answer.
    if (u.loaded) {
        u.loaded = false;
        ++u.serial;
    }
    Load(Format::Banner, unit);
}

void SimulatedMediation::SetBannerBackgroundColor(const std::string& unit, Color) {
    Record("SetBannerBackgroundColor", unit);
}

void SimulatedMediation::ShowBanner(const std::string& unit) {
    Record("ShowBanner", unit);
    Unit& u = units(Format::Banner)[unit];
    u.bannerShown = true;
    Emit(Format::Banner, "show");
    if (u.loaded) _screen.ShowBanner(true);
}

void SimulatedMediation::HideBanner(const std::string& unit) {
    Record("HideBanner", unit);
    // Also keeps a load that finishes later from bringing the strip back.
    units(Format::Banner)[unit].bannerShown = false;
    _screen.ShowBanner(false);
}

void SimulatedMediation::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial", unit);
    Load(Format::Interstitial, unit);
}

bool SimulatedMediation::IsInterstitialReady(const std::string& unit) const {
    // Uses find, because asking about an unknown unit must not create an entry, and cannot in a
    // const method.
    auto it = units(Format::Interstitial).find(unit);
    return it != units(Format::Interstitial).end() && it->second.loaded;
}

void SimulatedMediation::ShowInterstitial(const std::string& unit) {
    Record("ShowInterstitial", unit);
    Show(Format::Interstitial, unit);
}

void SimulatedMediation::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd", unit);
    Load(Format::Rewarded, unit);
}

bool SimulatedMediation::IsRewardedAdReady(const std::string& unit) const {
    auto it = units(Format::Rewarded).find(unit);
    return it != units(Format::Rewarded).end() && it->second.loaded;
}

void SimulatedMediation::ShowRewardedAd(const std::string& unit) {
    Record("ShowRewardedAd", unit);
    Show(Format::Rewarded, unit);
}

// Runs a full-screen ad in stages: check and use up the loaded ad here, present it in a queued
// answer, then end it in a second answer queued from there.
void SimulatedMediation::Show(Format format, const std::string& unit) {
    Emit(format, "show");
    Unit& u = units(format)[unit];
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    // Shared by both failure paths below; it is queued rather than called, so the game hears of
    // the failure after its show call has returned.
    auto fail = [weak, format](AdError e) {
        auto self = weak.lock();
        if (!self) return;
        self->Emit(format, "display_failed");
        if (format == Format::Interstitial) {
            if (auto* c = self->_interstitial.get()) c->OnInterstitialDisplayFailed(e);
        } else if (auto* c = self->_rewarded.get()) {
            c->OnRewardedDisplayFailed(e);
        }
    };
    // One full-screen ad at a time. A refusal here leaves a loaded ad loaded, so it can be shown
    // later.
    if (!u.loaded || _showing) {
        _answers.Add(_now, [fail] { fail({"AD_NOT_READY", "The ad is not ready to show"}); });
        return;
    }
    u.loaded = false;
    // The ad is used up even if displaying it fails below; the new serial also disarms its expiry
    // timer.
    ++u.serial;
    if (Draw(knobs(format).displayFailureRate)) {
        _answers.Add(_now, [fail] { fail({"AD_DISPLAY_FAILED", "The ad could not be shown"}); });
        return;
    }
    // Set already now, before anything is on screen, so a second show call in the same frame is
    // refused.
    _showing = Showing{format, unit, _now, false, false};
    // The copy fixes the action and the end time for this ad, even if the knobs are changed before
    // the queued answers run.
    const AdFormatKnobs k = knobs(format);
    // Manual needs a window in which somebody can press the X. Without one the ad ends by itself
    // and counts as watched.
    const bool manual = k.action == AdUserAction::Manual && _config.window;
    _answers.Add(_now, [weak, format, k, manual] {
        auto self = weak.lock();
        if (!self || !self->_showing) return;
        // Restarts the clock on the frame the ad appears, so the wait for the queue is not taken
        // off the countdown.
        self->_showing->started = self->_now;
        PauseApp(true, self->_config.pauseAppWhileShowing);
        self->_screen.ShowFullScreen(FormatKind(format), k.showSeconds, true, [weak] {
            if (auto self = weak.lock()) self->Close();
        });
        self->Emit(format, "displayed");
        if (format == Format::Interstitial) {
            if (auto* c = self->_interstitial.get()) c->OnInterstitialDisplayed();
        } else if (auto* c = self->_rewarded.get()) {
            c->OnRewardedDisplayed();
        }
        // With 10 seconds of show time, closing early ends the ad at 5 and any other action at 10.
        const double end =
            self->_now + (k.action == AdUserAction::CloseEarly ? k.showSeconds / 2 : k.showSeconds);
        self->_answers.Add(end, [weak, k, manual] {
            auto self = weak.lock();
            if (!self || !self->_showing || self->_showing->closed) return;
            // The reward comes when the time is up, but the ad stays open until the X leads to
            // Close.
            if (manual) return self->Reward();  // the player closes it
            if (k.action == AdUserAction::CloseEarly) return self->Finish(false, false);
            self->Finish(true, k.action == AdUserAction::HideFirst);
        });
    });
}

void SimulatedMediation::Close() {
    if (!_showing || _showing->closed) return;
    // Asks for no reward: closing before the end earns nothing, and after the end Reward has
    // already paid in manual mode.
    Finish(false, false);
}

void SimulatedMediation::Reward() {
    // Pays at most once per showing, and only for the rewarded format, so Finish can call it for
    // an interstitial too.
    if (!_showing || _showing->rewarded || _showing->format != Format::Rewarded) return;
    _showing->rewarded = true;
    Emit(Format::Rewarded, "reward");
    if (auto* c = _rewarded.get()) c->OnRewardedReceivedReward("reward", 1);
}

void SimulatedMediation::Finish(bool reward, bool hideFirst) {
    if (!_showing || _showing->closed) return;
    // Marked first, because the callbacks below may lead back here through Close; the second entry
    // then returns at once.
    _showing->closed = true;
    // The usual order is reward, then hidden; hideFirst turns it round for games that must cope
    // with both.
    if (reward && !hideFirst) Reward();
    const Format format = _showing->format;
    const bool rewardAfter = reward && hideFirst && !_showing->rewarded;
    // The game is resumed and the screen taken down before it hears that the ad is hidden, so its
    // handler runs in a normal state.
    PauseApp(false, _config.pauseAppWhileShowing);
    _screen.HideFullScreen();
    if (rewardAfter) {
        // The hide is reported first; the reward still belongs to this ad.
        Emit(format, "hidden");
        if (auto* c = _rewarded.get()) c->OnRewardedHidden();
        Emit(Format::Rewarded, "reward");
        // The receiver is looked up again, since the hidden callback may have destroyed or
        // replaced it.
        if (auto* c = _rewarded.get()) c->OnRewardedReceivedReward("reward", 1);
        // Cleared only after the reward, so a show call made from the hidden callback above is
        // still refused.
        _showing.reset();
        return;
    }
    // Cleared before the callback, so the hidden handler can show the next ad directly.
    _showing.reset();
    Emit(format, "hidden");
    if (format == Format::Interstitial) {
        if (auto* c = _interstitial.get()) c->OnInterstitialHidden();
    } else if (auto* c = _rewarded.get()) {
        c->OnRewardedHidden();
    }
}

void SimulatedMediation::InjectClick(Format format) {
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    // The click is queued like the SDK's other events. A banner click is reported in any case, a
    // full-screen one only if that format is showing when the answer runs.
    _answers.Add(_now, [weak, format] {
        auto self = weak.lock();
        if (!self) return;
        if (format == Format::Banner) {
            self->Emit(format, "clicked");
            if (auto* c = self->_banner.get()) c->OnBannerClicked();
            return;
        }
        if (!self->_showing || self->_showing->format != format) return;
        self->Emit(format, "clicked");
        if (format == Format::Interstitial) {
            if (auto* c = self->_interstitial.get()) c->OnInterstitialClicked();
        } else if (auto* c = self->_rewarded.get()) {
            c->OnRewardedClicked();
        }
    });
}

// --- app-open -------------------------------------------------------------------------------

class SimulatedAppOpen::Ad final : public AppOpenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(std::weak_ptr<SimulatedAppOpen> network, std::string tier)
        : network(std::move(network)), tier(std::move(tier)) {}
    void Show() override {
        // The network gets a shared pointer, so the ad lives through its callbacks even if the
        // game drops its own. If the network is gone, nothing happens.
        if (auto n = network.lock()) n->Present(shared_from_this());
    }
    std::weak_ptr<SimulatedAppOpen> network;
    std::string tier;
    bool used = false;
};

// Mixing a constant into the seed gives this network its own random sequence, even when it is
// built from the same config as the mediation one.
SimulatedAppOpen::SimulatedAppOpen(SimulatedAdsConfig config)
    : _config(std::move(config)), _random(_config.seed ^ 0x5eed0a0au) {}

void SimulatedAppOpen::Attach(World& world) {
    std::weak_ptr<SimulatedAppOpen> weak = weak_from_this();
    world.AddSystem(Phase::Input, [weak] {
        if (auto self = weak.lock()) self->Pump(Time::unscaledTimeAsDouble());
    });
}

void SimulatedAppOpen::Pump(double now) {
    _now = now;
    _answers.Pump(now);
}

void SimulatedAppOpen::QueueFills(std::vector<bool> fills) {
    _queuedFills.insert(_queuedFills.end(), fills.begin(), fills.end());
}

void SimulatedAppOpen::Emit(const std::string& tier, const char* step) {
    if (_config.events)
        _config.events("ad", {{"kind", "app_open"}, {"step", step}, {"tier", tier}});
}

void SimulatedAppOpen::Initialize(std::function<void()> done) {
    _answers.Add(_now + _config.initSeconds, std::move(done));
}

void SimulatedAppOpen::Load(const std::string& unit, const AppOpenRequest& request, LoadDone done) {
    _loads.push_back(unit);
    // The tier only labels the events; a request without one is reported with an empty tier and is
    // filled in the same way.
    auto it = request.extras.find("tier");
    const std::string tier = it == request.extras.end() ? "" : it->second;
    Emit(tier, "load");
    bool fill;
    if (!_queuedFills.empty()) {
        fill = _queuedFills.front();
        _queuedFills.pop_front();
    } else {
        double chance = _config.appOpen.fillRate;
        // As in the mediation network, a chance of 0 or 1 uses no random number.
        fill = chance >= 1 ||
               (chance > 0 && std::uniform_real_distribution<double>(0, 1)(_random) < chance);
    }
    std::weak_ptr<SimulatedAppOpen> weak = weak_from_this();
    _answers.Add(_now + _config.appOpen.loadLatency, [weak, tier, fill, done] {
        auto self = weak.lock();
        if (!self || !done) return;
        if (!fill) {
            self->Emit(tier, "load_failed");
            AdError e{"NO_FILL", "No ad to show right now"};
            // The error is a local variable, so the pointer is good only during the call; a
            // receiver that needs it later must copy it.
            return done(nullptr, &e);
        }
        self->Emit(tier, "loaded");
        done(std::make_shared<Ad>(weak, tier), nullptr);
    });
}

void SimulatedAppOpen::Present(const std::shared_ptr<Ad>& ad) {
    Emit(ad->tier, "show");
    std::weak_ptr<SimulatedAppOpen> weak = weak_from_this();
    // True for a second Show of the same ad and also while another ad holds the screen. Both are
    // reported as AD_REUSED.
    const bool reused = ad->used || _showingAd;
    // Marked before the outcome is known, so an ad whose display fails cannot be tried again.
    ad->used = true;
    bool fails = reused;
    if (!fails && _config.appOpen.displayFailureRate > 0)
        fails = std::uniform_real_distribution<double>(0, 1)(_random) <
                _config.appOpen.displayFailureRate;
    if (fails) {
        _answers.Add(_now, [weak, ad, reused] {
            auto self = weak.lock();
            if (!self) return;
            self->Emit(ad->tier, "display_failed");
            if (ad->onFailedToPresent)
                ad->onFailedToPresent(
                    reused ? AdError{"AD_REUSED", "This ad was shown already"}
                           : AdError{"AD_DISPLAY_FAILED", "The ad could not be shown"});
        });
        return;
    }
    // Claims the screen at once; a Present before the queued answer runs then counts as reused.
    _showingAd = ad;
    const AdFormatKnobs k = _config.appOpen;
    const bool manual = k.action == AdUserAction::Manual && _config.window;
    _answers.Add(_now, [weak, ad, k, manual] {
        auto self = weak.lock();
        // Makes sure this ad still holds the claim before anything is drawn.
        if (!self || self->_showingAd != ad) return;
        PauseApp(true, self->_config.pauseAppWhileShowing);
        self->_screen.ShowFullScreen("app_open", k.showSeconds, true, [weak] {
            if (auto self = weak.lock()) self->Close();
        });
        self->Emit(ad->tier, "displayed");
        if (ad->onPresented) ad->onPresented();
        if (ad->onImpressionRecorded) ad->onImpressionRecorded();
        // The value is in millionths of the currency, so 1200 stands for 0.0012 USD.
        if (ad->onPaid) ad->onPaid("USD", 1200);
        // No end is queued in manual mode; the ad stays until the X calls Close.
        if (manual) return;
        const double start = self->_now;
        self->_answers.Add(start + k.showSeconds, [weak, ad] {
            auto self = weak.lock();
            // The comparison keeps the timer of an ad closed early with the X from dismissing a
            // later one.
            if (self && self->_showingAd == ad) self->Dismiss();
        });
    });
}

void SimulatedAppOpen::Close() {
    if (_showingAd) Dismiss();
}

void SimulatedAppOpen::Dismiss() {
    // The local pointer keeps the ad alive to the end of this method, while the emptied member
    // lets onDismissed show another ad.
    std::shared_ptr<Ad> ad = std::move(_showingAd);
    _showingAd.reset();
    PauseApp(false, _config.pauseAppWhileShowing);
    _screen.HideFullScreen();
    Emit(ad->tier, "hidden");
    if (ad->onDismissed) ad->onDismissed();
}

}  // namespace engine::sdk
