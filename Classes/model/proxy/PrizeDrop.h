#pragma once

#include "model/PopupNotices.h"

#include <string>
#include <vector>

namespace pb {
class PrizeDef;
}

// The prize-drop effect of a gained prize: the parts queued in the order
// the caller gives, played once over everything (it takes every touch
// first) from the centre of the visible area, raised by `rise` points.
// Parts below 1 and goods whose template the goods table lacks are left out.
//
//     PrizeDrop drop;
//     drop.add(PopupNotices::DropItem::GOLD, 20);
//     drop.addGoods(templateId, 2);
//     drop.play();
class PrizeDrop {
public:
    void add(PopupNotices::DropItem::Kind kind, int amount);
    // Goods by template: its name, its icon and its quality.
    void addGoods(int templateId, int count);
    // Goods shown as given.
    void addGoods(const std::string& name, const std::string& iconFile, int count, int quality);
    // Experience, gold, money, action points, arena experience (when
    // `withArenaExperience`), then each goods item.
    void addPrize(const pb::PrizeDef& prize, bool withArenaExperience);
    void play(float rise = 0) const;

    const std::vector<PopupNotices::DropItem>& items() const { return dropItems; }

private:
    std::vector<PopupNotices::DropItem> dropItems;
};
