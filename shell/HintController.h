#pragma once
// The player's stocks: hint tokens, pass tokens and coins, kept only in the stored settings so
// every reader sees the latest value.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class HintController : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<HintController> Instance;

    int CurrentHint() const;
    void SetCurrentHint(int value);
    void ChangeHintInPref(int value);
    bool CheckHaveAnyHint() const;
    bool CompareHintWithValue(int value) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

class PassController : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<PassController> Instance;

    int CurrentPass() const;
    void SetCurrentPass(int value);
    void ChangePassInPref(int value);
    bool CheckHaveAnyPass() const;
    bool ComparePassWithValue(int value) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

// A static event whose listeners are filed under their owners, so a counter that goes is not
// called again.
template <class... Args>
class CurrencyEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(const engine::Object* owner, Handler h) {
        Unsubscribe(owner);
        _list.push_back({owner, owner ? owner->Life() : nullptr, std::move(h)});
    }
    void Unsubscribe(const engine::Object* owner) {
        std::erase_if(_list, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool HasSubscribers() const { return !_list.empty(); }
    void Invoke(Args... args) {
        auto copy = _list;
        for (auto& e : copy)
            if (!e.life || e.life->alive) e.handler(args...);
    }
    void Clear() { _list.clear(); }

private:
    struct Entry {
        const engine::Object* owner;
        std::shared_ptr<engine::ObjectLife> life;
        Handler handler;
    };
    std::vector<Entry> _list;
};

class CurrencyController {
public:
    static constexpr int DEFAULT_CURRENCY = 15;

    static inline CurrencyEvent<> onBalanceReduce;
    static inline CurrencyEvent<int> onBallanceIncreased;

    static int GetBalance();
    static void SetBalance(int value);
    static void CreditBalance(int value);
    static bool DebitBalance(int value);
};

// The coin counter: counts up when coins arrive, pulses when they are spent.
class CurrencyBallance : public engine::Script {
public:
    engine::Ref<engine::Text> textGold;
    engine::Ref<engine::Image> imageGold;

    void UpdateBalance();
    void OnBalanceReduce();
    void OnBallanceIncreased(int value);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountUp(int value);
    engine::Routine Pulse(float time);
};

// Bound in the scene to set the stocks directly.
class SetHint : public engine::Script {
public:
    void SetHintValue(int value);
    void SetPassWithValue(int value);

    static void Register(engine::TypeRegistry& r);
};
