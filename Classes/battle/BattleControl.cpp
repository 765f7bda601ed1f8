#include "battle/BattleControl.h"

#include "battle/base/sync_processor/StateWriter.h"

namespace {
BattleControl* s_instance = nullptr;
}  // namespace

BattleControl* BattleControl::getInstance()
{
    if (!s_instance) {
        s_instance = new BattleControl();
    }
    return s_instance;
}

void BattleControl::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void BattleControl::init(CBattleLayer* layer, Dimming* view)
{
    finish();
    pauseCount = 0;
    battle = layer;
    dimming = view;
    showPause();
}

void BattleControl::finish()
{
    // The count stays (the next init resets it); the view goes with the battle.
    if (dimming) {
        dimming->setDimmed(false);
    }
    battle = nullptr;
    dimming = nullptr;
}

BattleControl::Dimming::~Dimming()
{
    BattleControl::getInstance()->forgetDimming(this);
}

void BattleControl::forgetDimming(const Dimming* view)
{
    if (dimming == view) {
        dimming = nullptr;
    }
}

void BattleControl::showPause() const
{
    if (dimming) {
        dimming->setDimmed(isPaused());
    }
}

void BattleControl::triggerSkillPause()
{
    ++pauseCount;
    showPause();
}

void BattleControl::triggerSkillContinue()
{
    if (pauseCount > 0) {
        --pauseCount;
    }
    showPause();
}

void BattleControl::writeState(CStateWriter& writer) const
{
    writer.field("pauseCount", pauseCount);
}
