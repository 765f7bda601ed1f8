/*
 * Counts pause requests and passes each change of the count on through showPause. That sets the
 * dimming first and then calls the observer, both after the count has its new value. Requests
 * nest: two pauses and one continue leave the count at 1 and the battle paused.
 */
#include "battle/BattleControl.h"

#include "battle/BattlePresentation.h"
#include "battle/base/sync_processor/StateWriter.h"

namespace {
BattleControl* s_battleControl = nullptr;
}  // namespace

BattleControl* BattleControl::getInstance()
{
    if (!s_battleControl) {
        s_battleControl = new BattleControl();
    }
    return s_battleControl;
}

void BattleControl::destroyInstance()
{
    delete s_battleControl;
    s_battleControl = nullptr;
}

void BattleControl::init(CBattleLayer* layer)
{
    pauseCount = 0;
    battle = layer;
    showPause();
}

void BattleControl::finish()
{
    // The count stays (the next init resets it); the dimming goes with the battle.
    BattlePresentation::current().setDimmed(false);
    battle = nullptr;
}

void BattleControl::showPause() const
{
    BattlePresentation::current().setDimmed(isPaused());
    if (pauseObserver) {
        pauseObserver();
    }
}

void BattleControl::setPauseCount(int count)
{
    pauseCount = count > 0 ? count : 0;
    showPause();
}

void BattleControl::triggerSkillPause()
{
    ++pauseCount;
    showPause();
}

void BattleControl::triggerSkillContinue()
{
    // A continue without a matching pause leaves 0, so the next pause still counts from 0 to 1.
    if (pauseCount > 0) {
        --pauseCount;
    }
    showPause();
}

void BattleControl::writeState(CStateWriter& writer) const
{
    writer.field("pauseCount", pauseCount);
}
