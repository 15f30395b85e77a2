#pragma once
// An on/off control; toggles in a group keep at most one on.

#include <vector>

#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    // Sends onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    BoundEventOf<bool> onValueChanged;

    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

    static void Register(TypeRegistry& r);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool _isOn = true;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Behaviour {
public:
    // Off: one toggle is always on, clicking it again keeps it on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    static void Register(TypeRegistry& r);

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    // A member switched on: the others go off.
    void NotifyToggleOn(Toggle* t, bool notify);

    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
