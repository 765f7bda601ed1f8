#include "battle/view/BattleScreen.h"

#include "battle/view/BattleDimming.h"

BattleScreen::BattleScreen() = default;

BattleScreen::~BattleScreen() = default;

void BattleScreen::showOn(vela::VLNode* mapLayer)
{
    dimming = mapLayer ? std::make_unique<BattleDimming>(mapLayer) : nullptr;
}

void BattleScreen::setDimmed(bool dimmed)
{
    if (dimming) {
        dimming->setDimmed(dimmed);
    }
}
