#pragma once

#include "cocoa/VLObject.h"
#include "pb/goods.pb.h"

#include <map>
#include <vector>

// The client's own reminders (red points). So far it holds the bag
// button's switch, which the goods requests turn on, and the gem stock
// that the gem reminder and the gem-inlay views read: the gem goods
// templates (second type 3001) grouped by gem type 1..8 (the attribute a gem
// raises: attack, defence, conscribe, walk speed, crit, anti-crit, evade,
// hit) and a bag count per gem template. The stock is built once from the
// goods table on first use; counts change only when a single template is
// counted again. Main thread only.
class AlertProxy : public vela::VLObject {
public:
    static AlertProxy* getInstance();

    // Forgets the stock and its counts (a fresh login, tests).
    void clearPlayerState();

    // A copy of the stock by gem type, building it first when needed; all
    // eight types are keys once built.
    std::map<int, std::vector<pb::GoodsTemplateDef*>> getGemTypeGoodsList();
    // The counted bag stock of the template; 0 when never counted. Never builds.
    int getGemCount(int templateId) const;
    // Some gem of `gems` above `level` is in the bag; `gemType` is not read.
    bool bagHaveHighLevelGem(int gemType, int level, const std::vector<pb::GoodsTemplateDef*>& gems) const;
    // Some gem of `gems` is in the bag; `gemType` is not read.
    bool bagHaveSameTypeGoods(int gemType, const std::vector<pb::GoodsTemplateDef*>& gems) const;

    // The bag button shows its red point while on; the hall turns it off.
    bool bagRemindOn = true;
    bool gemListValid = false;
    std::map<int, std::vector<pb::GoodsTemplateDef*>> gemsByType;
    std::map<int, int> gemCounts;

private:
    AlertProxy() = default;

    void buildGemStock();
};
