/*
 * Turns an owner's ability ids into list rows and keeps those rows current. updateGeneralId stores
 * the owner and its star level, refreshItemList collects the ids and builds the rows, and
 * refreshInfos then hands the rows their data, so the three run in that order. The row pointers in
 * items and the ids in innateIds share an index, which is how a row is given the ability before
 * it. Notices and the countdown reach the rows through subscriptions and a timer that last from
 * onEnter to onExit.
 */
#include "view/general/CharacterInnateAbility.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "pb/innate_ability.pb.h"
#include "platform/VLCommon.h"
#include "view/general/CharacterInnateAbilityItem.h"

using namespace vela;

namespace {

constexpr const char* kInnateLayout = "ui/character_innate_ability.json";
const char* const kCountdownKey = "innateCountdown";

}  // namespace

bool CharacterInnateAbility::init(const std::string& id)
{
    if (!Widget::init() || !layout.loadInto(this, "CharacterInnateAbility", kInnateLayout) ||
        !(listView = layout.find<ui::ListView>("innate_list"))) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    // Comes last because it ends in refreshItemList, which uses listView without a null test.
    updateGeneralId(id);
    return true;
}

void CharacterInnateAbility::onEnter()
{
    Widget::onEnter();
    // Both hire notices end in one handler, which matches on the ability id alone; the row it
    // finds then reads its own owner's hire time from the model.
    observations.push_back(ModelNotices::kHireInnateAbilitySucceed.observe(
        [this](const pb::HireInnateAbilityInfo* info) { hireInnateSuccess(info); }));
    observations.push_back(ModelNotices::kGeneralHireInnateAbilitySuccess.observe(
        [this](const pb::HireInnateAbilityInfo* info) { hireInnateSuccess(info); }));
    observations.push_back(ModelNotices::kRefurbishPlayerInnateAbilitySucceed.observe(
        [this](const pb::msg_refurbishPlayerInnateAbilityRes* reply) { refreshInnateSuccess(reply); }));
    schedule([this](float) { onSecondTimer(); }, 1.0f, kCountdownKey);
}

void CharacterInnateAbility::onExit()
{
    Widget::onExit();
    // onEnter adds the subscriptions anew on each entry, so without this a second entry would
    // leave two of each.
    observations.clear();
    unschedule(kCountdownKey);
}

void CharacterInnateAbility::updateGeneralId(const std::string& id)
{
    generalId = id;
    if (generalId.empty()) {
        starLevel = PlayerInfoData::getInstance()->getCharDef().starlevel();
    } else {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
        // A general the model does not know gives star level 0 here and no rows in
        // refreshItemList.
        starLevel = general ? general->starlevel() : 0;
    }
    refreshItemList();
}

void CharacterInnateAbility::refreshItemList()
{
    innateIds.clear();
    if (generalId.empty()) {
        const pb::CharDef& c = PlayerInfoData::getInstance()->getCharDef();
        for (int id : {c.star1innateabilityid(), c.star2innateabilityid(), c.star3innateabilityid(),
                       c.star4innateabilityid(), c.star5innateabilityid()}) {
            addInnateId(id);
        }
    } else {
        GeneralData2* generals = GeneralData2::getInstance();
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
        if (const pb::GeneralTemplateDef2* t =
                general ? generals->getGeneralTemplate(general->templateid()) : nullptr) {
            for (int id : {t->innateability1id(), t->innateability2id(), t->innateability3id(), t->innateability4id(),
                           t->innateability5id()}) {
                addInnateId(id);
            }
        }
    }
    // The list holds the rows, so after this the pointers in items must not be used; items is
    // emptied before new rows go in.
    listView->removeAllItems();
    listView->jumpToTop();
    items.clear();
    for (size_t i = 0; i < innateIds.size(); ++i) {
        CharacterInnateAbilityItem* row = CharacterInnateAbilityItem::create();
        VL_RETURN_IF(!row, , "CharacterInnateAbility: a row of %s failed", generalId.c_str());
        listView->pushBackCustomItem(row);
        items.push_back(row);
    }
    refreshInfos();
}

void CharacterInnateAbility::addInnateId(int id)
{
    // Dropped ids leave no gap: 11, 0, 13 become 11, 13, and the row of 13 then needs 11.
    if (id >= 1) {
        innateIds.push_back(id);
    }
}

// Each ability needs the one listed before it.
void CharacterInnateAbility::refreshInfos()
{
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->updateInfo(generalId, starLevel, i == 0 ? 0 : innateIds[i - 1], innateIds[i]);
    }
}

// The hired ability's row, and the next, whose hire it may open.
void CharacterInnateAbility::hireInnateSuccess(const pb::HireInnateAbilityInfo* info)
{
    if (!info) {
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->getInnateAbilityId() == info->innateabilityid()) {
            items[i]->refreshItem();
            if (i + 1 < items.size()) {
                items[i + 1]->refreshItem();
            }
            return;
        }
    }
}

void CharacterInnateAbility::refreshInnateSuccess(const pb::msg_refurbishPlayerInnateAbilityRes* reply)
{
    // A general's row may carry the same ability id as the leader's, so the reply is ignored while
    // a general is shown.
    if (!reply || !generalId.empty()) {
        return;
    }
    for (CharacterInnateAbilityItem* row : items) {
        if (row->getInnateAbilityId() == reply->oldinnateabilityid()) {
            // The setter only stores the id; refreshItem must follow to show the new ability's
            // name, text and state.
            row->setInnateAbilityId(reply->newinnateabilityid());
            row->refreshItem();
            return;
        }
    }
}

void CharacterInnateAbility::onSecondTimer()
{
    // The tick goes to all rows; one without a running hire returns at once.
    for (CharacterInnateAbilityItem* row : items) {
        row->onSecond();
    }
}
