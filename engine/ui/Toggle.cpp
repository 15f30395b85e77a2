/*
 * Keeps each toggle's state in step with its check mark and with the other members of its group. A
 * toggle going on stores its state and tells the group, which switches the rest off; a toggle
 * going off first checks that the group lets it. Toggle and group refer to each other, so SetGroup
 * and OnDestroy update the group's list as well as the toggle's own reference.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

void Toggle::Start() {
    // A group named in a file is joined once everything is loaded.
    if (_group) {
        ToggleGroup* g = _group.get();
        // Cleared first because SetGroup returns at once for the group already held, and the
        // toggle would never enter the group's list.
        _group = nullptr;
        SetGroup(g);
    }
    RefreshGraphic();
}

void Toggle::OnDestroy() {
    if (_group) _group->Remove(this);
    Selectable::OnDestroy();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (_group == g) return;
    if (_group) _group->Remove(this);
    _group = g;
    if (g) {
        g->Add(this);
        // A toggle that joins while on wins over the earlier members, so of several loaded as on,
        // the last to join stays on.
        if (_isOn) g->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    // The last one on in a group that must keep one stays on.
    if (!on && _group && !_group->allowSwitchOff && _group->ActiveToggles().size() <= 1 &&
        _group->isActiveAndEnabled())
        return;
    _isOn = on;
    // The others go off and send their events before this toggle sends its own, so its handlers
    // find the group already settled.
    if (on && _group) _group->NotifyToggleOn(this, notify);
    RefreshGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::RefreshGraphic() {
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Register(TypeRegistry& r) {
    r.Add<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    // A reference can be empty, so it is tested before use.
    for (auto& t : _toggles)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last one; the
    // caller's setting is put back afterwards.
    allowSwitchOff = true;
    // Loops over a copy because handlers may make toggles join or leave, which changes the list.
    for (auto& t : std::vector<Ref<Toggle>>(_toggles))
        if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Add(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    // Empty references are dropped along the way.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Raw() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (auto& t : std::vector<Ref<Toggle>>(_toggles)) {
        if (!t || t.get() == on || !t->isOn()) continue;
        // Written directly rather than through Set, so the rule about keeping one on is not
        // consulted.
        t->_isOn = false;
        t->RefreshGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(TypeRegistry& r) {
    r.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace engine
