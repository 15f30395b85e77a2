#pragma once
// Local stand-ins for the two ads SDKs: ads that load with a set fill rate and latency, show as a
// full-screen view above everything (a thin strip for the banner) and report back as the real
// networks do: on the main thread, at the start of a frame, through weak handles.
//
// They draw from a random stream of their own, so a seed repeats a run and the game's stream
// (which the levels' scripts rely on) is never touched. While a full-screen ad shows the app is
// paused, and it is resumed before the hidden callback, as on a phone.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sdk/AppOpenNetwork.h"
#include "engine/sdk/MediationNetwork.h"
#include "engine/sdk/SdkEvents.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::sdk {

// What the simulated player does with a full-screen ad.
enum class AdUserAction {
    Watch,       // watches to the end: reward, then hidden
    HideFirst,   // watches to the end, but the hide is reported before the reward
    CloseEarly,  // closes it half-way: hidden, no reward
    Manual,      // the player closes it with the close button (a headless run watches)
};
// "watch", "watch_hide_first", "close_early", "manual"; nothing for another word.
std::optional<AdUserAction> ParseAdUserAction(const std::string& word);

struct AdFormatKnobs {
    double fillRate = 1;            // chance that a load fills, 0..1
    double loadLatency = 1;         // seconds of unscaled game time from load to its answer
    double displayFailureRate = 0;  // chance that a show fails, 0..1
    double expirySeconds = 0;       // a loaded ad goes stale after this long and reloads; 0 never
    double showSeconds = 5;         // length of the ad on screen
    AdUserAction action = AdUserAction::Watch;
};

// A format whose ads are there at once and watched to the end at once: every rewarded video a
// player asks for is granted in the next frames (the switch of tests and of `--videos grant`).
void GrantAtOnce(AdFormatKnobs& knobs);

struct SimulatedAdsConfig {
    uint32_t seed = 0;
    AdFormatKnobs banner, interstitial, rewarded, appOpen;
    bool pauseAppWhileShowing = true;
    bool window = false;  // a player is there to press the close button
    double initSeconds = 0.1;
    EventSink events;
};

// The full-screen view and the banner strip, shared by both stand-ins.
class AdScreen {
public:
    void ShowFullScreen(const std::string& kind, double seconds, bool closable,
                        std::function<void()> onClose);
    void SetRemaining(double seconds);
    void HideFullScreen();
    void ShowBanner(bool on);
    bool fullScreenShown() const;

private:
    Ref<GameObject> _full;
    Ref<GameObject> _banner;
    std::string _kind;
    int _shownSecond = -1;
};

// Timed answers of a stand-in, handed out in due order when the frame starts.
class AnswerQueue {
public:
    void Add(double due, std::function<void()> fire);
    void Pump(double now);
    bool empty() const { return _items.empty(); }

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> fire;
    };
    std::vector<Item> _items;
    uint64_t _order = 0;
};

class SimulatedMediation final : public MediationNetwork,
                                 public std::enable_shared_from_this<SimulatedMediation> {
public:
    enum class Format { Banner, Interstitial, Rewarded };
    struct Call {
        std::string name;  // "LoadInterstitial", "ShowRewardedAd", ...
        std::string unit;  // kept in memory only, never logged
    };

    explicit SimulatedMediation(SimulatedAdsConfig config);

    // The world pumps the answers at the start of each frame.
    void Attach(World& world);
    void Pump(double now);

    // Tests and scripts steer it: the next loads of a format fill or not, in this order
    // (after the list the fill rate decides again); a click on what is on screen.
    void QueueFills(Format format, std::vector<bool> fills);
    void InjectClick(Format format);
    AdFormatKnobs& knobs(Format format);
    const std::vector<Call>& calls() const { return _calls; }
    int CountCalls(const std::string& name) const;
    bool showing() const { return _showing.has_value(); }
    // The close button of the full-screen view (or the player's back key).
    void Close();

    void AddInitializedHandler(const Object* owner, std::function<void()> handler) override;
    void SetBannerCallbacks(const Object* owner, BannerCallbacks* callbacks) override;
    void SetInterstitialCallbacks(const Object* owner, InterstitialCallbacks* callbacks) override;
    void SetRewardedCallbacks(const Object* owner, RewardedCallbacks* callbacks) override;
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void LoadBanner(const std::string& unit) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;

private:
    template <class C>
    struct Slot {
        std::weak_ptr<ObjectLife> life;
        C* callbacks = nullptr;
        C* get() const {
            auto l = life.lock();
            return l && l->alive ? callbacks : nullptr;
        }
    };
    struct Unit {
        bool loading = false;
        bool loaded = false;
        uint64_t serial = 0;  // bumps on every load, so a stale expiry does nothing
        bool bannerShown = false;
    };
    struct Showing {
        Format format;
        std::string unit;
        double started = 0;
        bool rewarded = false;
        bool closed = false;
    };

    void Record(std::string name, const std::string& unit);
    void Emit(Format format, const char* step);
    void Load(Format format, const std::string& unit);
    void Show(Format format, const std::string& unit);
    void Finish(bool reward, bool hideFirst);
    void Reward();
    void Hidden();
    double Now() const { return _now; }
    bool Draw(double chance);
    std::map<std::string, Unit>& units(Format f) { return _units[static_cast<int>(f)]; }
    const std::map<std::string, Unit>& units(Format f) const { return _units[static_cast<int>(f)]; }

    SimulatedAdsConfig _config;
    std::mt19937 _random;
    double _now = 0;
    AnswerQueue _answers;
    AdScreen _screen;
    std::vector<Call> _calls;
    bool _initialized = false;
    std::vector<std::pair<std::weak_ptr<ObjectLife>, std::function<void()>>> _initHandlers;
    Slot<BannerCallbacks> _banner;
    Slot<InterstitialCallbacks> _interstitial;
    Slot<RewardedCallbacks> _rewarded;
    std::map<std::string, Unit> _units[3];
    std::deque<bool> _queuedFills[3];
    std::optional<Showing> _showing;
};

class SimulatedAppOpen final : public AppOpenNetwork,
                               public std::enable_shared_from_this<SimulatedAppOpen> {
public:
    static constexpr const char* kTestUnit = "app-open-test-unit";

    explicit SimulatedAppOpen(SimulatedAdsConfig config);
    void Attach(World& world);
    void Pump(double now);

    // The next loads fill or not, in this order, then the fill rate decides again.
    void QueueFills(std::vector<bool> fills);
    AdFormatKnobs& knobs() { return _config.appOpen; }
    // The units asked for, in order (kept in memory only).
    const std::vector<std::string>& loads() const { return _loads; }
    bool showing() const { return _showingAd != nullptr; }
    void Close();

    void Initialize(std::function<void()> done) override;
    void Load(const std::string& unit, const AppOpenRequest& request, LoadDone done) override;
    std::string TestUnit() const override { return kTestUnit; }

private:
    class Ad;
    void Emit(const std::string& tier, const char* step);
    void Present(const std::shared_ptr<Ad>& ad);
    void Dismiss();

    SimulatedAdsConfig _config;
    std::mt19937 _random;
    double _now = 0;
    AnswerQueue _answers;
    AdScreen _screen;
    std::deque<bool> _queuedFills;
    std::vector<std::string> _loads;
    std::shared_ptr<Ad> _showingAd;
};

}  // namespace engine::sdk
