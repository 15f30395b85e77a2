/*
 * Keeps the hint, pass and coin counts in the key-value store and the coin counter on screen in
 * step with the coins. A relative change reads the stored number, adjusts it and writes it back.
 * CreditBalance and DebitBalance store first and then raise an event, which CurrencyBallance hears
 * between Start and OnDestroy. SetBalance raises no event, so a counter already on screen needs
 * UpdateBalance after a direct write.
 */
#include "shell/HintController.h"

#include "base/CExtension.h"
#include "base/CPlayerPrefs.h"
#include "base/LevelMapping.h"
#include "base/Prefs.h"
#include "engine/data/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"

namespace {
constexpr const char* kHint = "current_hint_available";
constexpr const char* kPass = "current_pass_available";
constexpr const char* kCoins = "coins";

// Hint and pass writes end here, while SetBalance follows its write with a Save.
void SetPlainInt(const char* key, int value) { engine::KeyValueStore::Shared().SetInt(key, value); }
}  // namespace

void HintController::Awake() {
    if (!Instance) Instance = this;
}

int HintController::CurrentHint() const { return Prefs::GetPlainInt(kHint, 0); }
void HintController::SetCurrentHint(int value) { SetPlainInt(kHint, value); }
// A negative value spends hints. The sum isn't clamped at 0, so test the stock with
// CompareHintWithValue before spending.
void HintController::ChangeHintInPref(int value) { SetCurrentHint(CurrentHint() + value); }
bool HintController::CheckHaveAnyHint() const { return CurrentHint() > 0; }
bool HintController::CompareHintWithValue(int value) const { return CurrentHint() >= value; }

void HintController::Register(engine::TypeRegistry& r) {
    r.Add<HintController>("HintController")
        .Method("ChangeHintInPref", &HintController::ChangeHintInPref);
}

void PassController::Awake() {
    if (!Instance) Instance = this;
}

int PassController::CurrentPass() const { return Prefs::GetPlainInt(kPass, 0); }
void PassController::SetCurrentPass(int value) { SetPlainInt(kPass, value); }
void PassController::ChangePassInPref(int value) { SetCurrentPass(CurrentPass() + value); }
bool PassController::CheckHaveAnyPass() const { return CurrentPass() != 0; }
bool PassController::ComparePassWithValue(int value) const { return CurrentPass() >= value; }

void PassController::Register(engine::TypeRegistry& r) {
    r.Add<PassController>("PassController")
        .Method("ChangePassInPref", &PassController::ChangePassInPref);
}

// Until a count is stored this gives DEFAULT_CURRENCY, so a first credit of 10 stores 25.
int CurrencyController::GetBalance() { return Prefs::GetPlainInt(kCoins, DEFAULT_CURRENCY); }

void CurrencyController::SetBalance(int value) {
    SetPlainInt(kCoins, value);
    CPlayerPrefs::Save();
}

void CurrencyController::CreditBalance(int value) {
    // The sum must be stored before the event goes out, because CountUp takes its end value from
    // GetBalance.
    SetBalance(GetBalance() + value);
    if (onBallanceIncreased.HasSubscribers()) onBallanceIncreased.Invoke(value);
}

bool CurrencyController::DebitBalance(int value) {
    int balance = GetBalance();
    // A price above the balance changes nothing and raises no event. Spending exactly the balance
    // is allowed and leaves 0.
    if (balance < value) return false;
    SetBalance(balance - value);
    if (onBalanceReduce.HasSubscribers()) onBalanceReduce.Invoke();
    return true;
}

void CurrencyBallance::Start() {
    textGold = GetComponent<engine::Text>();
    UpdateBalance();
    CurrencyController::onBalanceReduce.Subscribe(this, [this] { OnBalanceReduce(); });
    CurrencyController::onBallanceIncreased.Subscribe(this,
                                                      [this](int v) { OnBallanceIncreased(v); });
}

void CurrencyBallance::OnDestroy() {
    // Both handlers capture this counter, so they are taken off when it goes.
    CurrencyController::onBalanceReduce.Unsubscribe(this);
    CurrencyController::onBallanceIncreased.Unsubscribe(this);
}

void CurrencyBallance::UpdateBalance() {
    if (textGold)
        CExtension::SetText(textGold.get(), std::to_string(CurrencyController::GetBalance()));
}

void CurrencyBallance::OnBalanceReduce() {
    if (imageGold) StartCoroutine(Pulse(0.1f));
    UpdateBalance();
}

void CurrencyBallance::OnBallanceIncreased(int value) {
    // A credit of zero or less has nothing to count up to, so the label is set at once.
    if (value > 0) {
        StartCoroutine(CountUp(value));
        return;
    }
    if (imageGold) StartCoroutine(Pulse(0.2f));
    UpdateBalance();
}

// Runs the label from the old balance to the new one, a step per frame. A credit of 10 that brings
// the balance to 25 starts at 15, takes 0.2 s and shows 20 halfway.
engine::Routine CurrencyBallance::CountUp(int value) {
    const int goldEnd = CurrencyController::GetBalance();
    int goldStart = goldEnd - value;
    const float duration = value <= 100 ? 0.2f : 0.5f;
    if (textGold && textGold->gameObject()->activeInHierarchy()) {
        int shown = LevelMapping::ReadInt(textGold->text()).value_or(goldStart);
        // A label already above the computed start is counted on from where it stands, so the
        // number doesn't drop back first. One that is lower or unreadable starts from goldStart.
        if (shown > goldStart) goldStart = shown;
    }
    float t = 0;
    for (;;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime() / duration;
        if (t >= 1) break;
        if (textGold && textGold->gameObject()->activeInHierarchy())
            textGold->SetText(
                std::to_string(static_cast<int>(goldStart + (goldEnd - goldStart) * t)));
    }
    // The loop breaks off before drawing t >= 1, so the exact end value is written here.
    if (textGold && textGold->gameObject()->activeInHierarchy())
        textGold->SetText(std::to_string(goldEnd));
    if (imageGold) StartCoroutine(Pulse(0.2f));
}

// Swells the icon from 1 to 1.2 and back, each leg taking the given time, so Pulse(0.2f) lasts
// about 0.4 s. Halfway through either leg the scale is 1.1.
engine::Routine CurrencyBallance::Pulse(float time) {
    engine::Ref<engine::Image> icon = imageGold;
    for (int leg = 0; leg < 2; ++leg) {
        const float from = leg == 0 ? 1.0f : 1.2f;
        const float to = leg == 0 ? 1.2f : 1.0f;
        float t = 0;
        for (;;) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime() / time;
            if (t >= 1) break;
            float s = from + (to - from) * t;
            if (icon) icon->transform()->SetLocalScale({s, s, s});
        }
    }
    // Neither leg draws its end value, so the icon is put back to exactly 1 here.
    if (icon) icon->transform()->SetLocalScale({1, 1, 1});
}

void CurrencyBallance::Register(engine::TypeRegistry& r) {
    r.Add<CurrencyBallance>("CurrencyBallance")
        .Field("imageGold", &CurrencyBallance::imageGold)
        .Method("UpdateBalance", &CurrencyBallance::UpdateBalance);
}

// Writes under the same keys as HintController and PassController, so their next read gives this
// value without either being called.
void SetHint::SetHintValue(int value) { SetPlainInt(kHint, value); }
void SetHint::SetPassWithValue(int value) { SetPlainInt(kPass, value); }

void SetHint::Register(engine::TypeRegistry& r) {
    r.Add<SetHint>("SetHint")
        .Method("SetHintValue", &SetHint::SetHintValue)
        .Method("SetPassWithValue", &SetHint::SetPassWithValue);
}
