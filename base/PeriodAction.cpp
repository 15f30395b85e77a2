/*
 * Start seeds a stored time on the first appearance and then checks once; later checks happen only
 * when UpdateAction is called.
 */
#include "base/PeriodAction.h"

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"

void PeriodAction::Start() {
    // With a period of 3600, a start of 60 and the time at 10000, 6460 is stored, and the action
    // falls due at 10060.
    if (!CPlayerPrefs::HasKey(actionName + "_time")) {
        // Backdated by one period so the first run falls due startInSeconds from now.
        CUtils::SetActionTime(actionName,
                              CUtils::GetCurrentTime() - periodInSeconds + startInSeconds);
    }
    UpdateAction();
}

void PeriodAction::UpdateAction() {
    if (!CUtils::IsActionAvailable(actionName, periodInSeconds, true)) return;
    // Recorded before the response runs, so the time it takes does not delay the next period.
    CUtils::SetActionTime(actionName);
    onActionReached.Invoke();
}

void PeriodAction::Register(engine::TypeRegistry& r) {
    r.Add<PeriodAction>("PeriodAction")
        .Field("actionName", &PeriodAction::actionName)
        .Field("periodInSeconds", &PeriodAction::periodInSeconds)
        .Field("startInSeconds", &PeriodAction::startInSeconds)
        .Field("onActionReached", &PeriodAction::onActionReached)
        .Method("UpdateAction", &PeriodAction::UpdateAction);
}
