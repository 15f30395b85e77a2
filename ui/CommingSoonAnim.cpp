#include "ui/CommingSoonAnim.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {
constexpr const char* kAnimComingSoon = "AnimComingSoon";
}

void CommingSoonAnim::OnEnable() {
    if (!_cmtxt) _cmtxt = GetComponent<engine::Text>();
    if (strs.empty()) return;
    if (!_cmtxt) {
        engine::Debug::LogWarning("CommingSoonAnim on " + name() +
                                  ": no text to show the lines on");
        return;
    }
    // Clears a pending repeat first, so that lines do not advance at double pace.
    CancelInvoke(kAnimComingSoon);
    AnimComingSoon();
    if (time <= 0) {
        engine::Debug::LogWarning("CommingSoonAnim on " + name() + ": step time " +
                                  std::to_string(time) + " s is not above 0, the line stays");
        return;
    }
    // The current line is already shown, so the repeat starts one step later; four lines at 0.25 s
    // make a cycle of one second.
    InvokeRepeating(kAnimComingSoon, time, time);
}

void CommingSoonAnim::OnDisable() { CancelInvoke(kAnimComingSoon); }

void CommingSoonAnim::AnimComingSoon() {
    if (!_cmtxt || strs.empty()) return;
    // The index is a registered field and the list can change, so it is brought back into range
    // before it is used.
    if (_count < 0 || _count >= static_cast<int>(strs.size())) _count = 0;
    _cmtxt->SetText(strs[static_cast<size_t>(_count)]);
    ++_count;
    if (_count >= static_cast<int>(strs.size())) _count = 0;
}

void CommingSoonAnim::Register(engine::TypeRegistry& r) {
    r.Add<CommingSoonAnim>("CommingSoonAnim")
        .Field("time", &CommingSoonAnim::time)
        .Field("strs", &CommingSoonAnim::strs)
        .Field("_cmtxt", &CommingSoonAnim::_cmtxt)
        .Field("_count", &CommingSoonAnim::_count)
        .Method("AnimComingSoon", &CommingSoonAnim::AnimComingSoon);
}
