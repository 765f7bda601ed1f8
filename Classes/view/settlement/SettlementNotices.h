#pragma once

#include "seams/Notice.h"

// The battle settlement's notices.
namespace SettlementNotices {
// The award strip of a won battle is filled (the rookie guide waits for it).
inline constexpr Notice<> kOnPVETreasureBoxOpened{"OnPVETreasureBoxOpened"};
}  // namespace SettlementNotices
