/*
 * Builds and answers from the gem stock, and decides whether a toolbar module shows its red point.
 * The stock is built lazily by getGemTypeGoodsList, and the bag checks read its stored counts
 * without building it. Module reminders combine a switch per module with a question to the data
 * behind it.
 */
#include "model/proxy/AlertProxy.h"

#include "model/data/GoodsData.h"
#include "model/data/TaskData.h"

namespace {

// buildGemStock makes keys 1 to this number, so the types given by gemTypeOf must stay within it.
constexpr int kGemTypes = 8;

// The gem type of a gem: the first attribute above 0, in this order; 0 for none.
int gemTypeOf(const pb::GoodsTemplateDef& gem)
{
    // List order decides, not the type number: a gem raising both walk speed and conscribe speed
    // is type 4, not 3.
    const std::pair<int32_t, int> attributes[] = {
        {gem.attack(), 1},   {gem.defence(), 2},      {gem.walkspeed(), 4}, {gem.conscribespeed(), 3},
        {gem.critrate(), 5}, {gem.anticritrate(), 6}, {gem.hitrate(), 8},   {gem.evaderate(), 7},
    };
    for (auto [value, type] : attributes) {
        if (value > 0) {
            return type;
        }
    }
    return 0;
}

}  // namespace

// Frees the general records, so pointers obtained from them die here. The five module switches
// keep their values.
void AlertProxy::clearPlayerState()
{
    generalRecords.clear();
    equipBtnRedPoint = false;
    equipBtnRedPointValid = false;
    gemListValid = false;
    gemsByType.clear();
    gemCounts.clear();
}

std::map<int, std::vector<pb::GoodsTemplateDef*>> AlertProxy::getGemTypeGoodsList()
{
    if (!gemListValid) {
        buildGemStock();
    }
    return gemsByType;
}

void AlertProxy::buildGemStock()
{
    std::map<int, std::vector<pb::GoodsTemplateDef*>> stock;
    // Indexing creates the empty list, so a type without gems still has its key.
    for (int type = 1; type <= kGemTypes; ++type) {
        stock[type];
    }
    GoodsData* goods = GoodsData::getInstance();
    for (pb::GoodsTemplateDef* gem : goods->getGoodsTemplatesBySecondType(pb::FASHION_GEM)) {
        // A gem with no attribute above 0 joins no list, but its count is still stored below.
        if (const int type = gemTypeOf(*gem)) {
            stock[type].push_back(gem);
        }
        gemCounts[gem->templateid()] = goods->getCharacterGoodsCountByTemplateId(gem->templateid(), true);
    }
    for (auto& [type, gems] : stock) {
        // Lists are built aside and replace the old ones, so building again does not append
        // duplicates.
        gemsByType[type] = std::move(gems);
    }
    gemListValid = true;
}

// Until the stock is built this gives 0 for templates never counted, so both bag checks below
// answer false.
int AlertProxy::getGemCount(int templateId) const
{
    auto found = gemCounts.find(templateId);
    return found == gemCounts.end() ? 0 : found->second;
}

bool AlertProxy::bagHaveHighLevelGem(int, int level, const std::vector<pb::GoodsTemplateDef*>& gems) const
{
    for (const pb::GoodsTemplateDef* gem : gems) {
        // Strictly above: for level 3, a level 3 gem in the bag does not count, a level 4 one
        // does.
        if (gem->level() > level && getGemCount(gem->templateid()) > 0) {
            return true;
        }
    }
    return false;
}

bool AlertProxy::bagHaveSameTypeGoods(int, const std::vector<pb::GoodsTemplateDef*>& gems) const
{
    for (const pb::GoodsTemplateDef* gem : gems) {
        if (getGemCount(gem->templateid()) > 0) {
            return true;
        }
    }
    return false;
}

bool AlertProxy::isModuleRemindShown(RemindModule module)
{
    // Each switch is tested first, so a module that is off costs no search of its data.
    switch (module) {
    case kFriendModule:
        return friendRemindOn && getFriendRemindFlag();
    case kTaskModule:
        return taskRemindOn && (TaskData::getInstance()->taskHasNewPrize(pb::TASK_TYPE_STORY) ||
                                TaskData::getInstance()->taskHasNewPrize(pb::TASK_TYPE_DAILY));
    case kBagModule:
        return bagRemindOn && isShowBagBtnRedPoint();
    case kGeneralModule:
        return generalRemindOn && getAllGeneralRemindFlag();
    case kEquipModule:
        return equipRemindOn && isShowEquipBtnRedPoint();
    }
    return false;
}

// Only the switch changes; the news itself stays, and shows again once the switch is set back on.
void AlertProxy::consumeModuleRemind(RemindModule module)
{
    switch (module) {
    case kFriendModule:
        friendRemindOn = false;
        break;
    case kTaskModule:
        taskRemindOn = false;
        break;
    case kBagModule:
        bagRemindOn = false;
        break;
    case kGeneralModule:
        generalRemindOn = false;
        break;
    case kEquipModule:
        equipRemindOn = false;
        break;
    }
}
