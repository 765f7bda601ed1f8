/*
 * Takes the server's soldier and tattoo messages into SoldierData and tells the views what
 * changed. The constructor ties each message id to one handler. A handler parses the reply, writes
 * to SoldierData and then posts its notices, so a view that reads the data on a notice finds the
 * new values. Handlers that take down the blocking view do so before parsing, because the early
 * returns after a failed parse would otherwise leave it up. Pointers from getSoldier and
 * getSoldierTattoo are edited in place, so a handler needs no second call to store the change.
 */
#include "model/proxy/SoldierProxy.h"

#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "pb/soldier.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <utility>

namespace {

using UpgradeReply = pb::msg_upgradeSoldierRes;

// One optional increment of an upgrade reply and where the level keeps it.
struct Increment {
    // The three pointers of a row must name the same field. All getters share one signature and so
    // do all setters, so the compiler accepts a row that mixes two fields.
    bool (UpgradeReply::*has)() const;
    int32_t (UpgradeReply::*value)() const;
    void (pb::SoldierLevelDef::*set)(int32_t);
};

// A further increment of the upgrade reply needs only a row here, as copyLevel walks the whole
// table.
constexpr Increment kIncrements[] = {
    {&UpgradeReply::has_attackinc, &UpgradeReply::attackinc, &pb::SoldierLevelDef::set_attackinc},
    {&UpgradeReply::has_defenceinc, &UpgradeReply::defenceinc, &pb::SoldierLevelDef::set_defenceinc},
    {&UpgradeReply::has_walkspeedinc, &UpgradeReply::walkspeedinc, &pb::SoldierLevelDef::set_walkspeedinc},
    {&UpgradeReply::has_conscribespeedinc, &UpgradeReply::conscribespeedinc,
     &pb::SoldierLevelDef::set_conscribespeedinc},
    {&UpgradeReply::has_evadeinc, &UpgradeReply::evadeinc, &pb::SoldierLevelDef::set_evadeinc},
    {&UpgradeReply::has_critinc, &UpgradeReply::critinc, &pb::SoldierLevelDef::set_critinc},
    {&UpgradeReply::has_firstattackinc, &UpgradeReply::firstattackinc, &pb::SoldierLevelDef::set_firstattackinc},
};

// The increments the reply carries; those it lacks stay as they were.
void copyLevel(const UpgradeReply& reply, pb::SoldierLevelDef& level)
{
    // The presence check matters because the getter of an absent field returns the field's
    // default, which would overwrite the kept increment. A reply that carries only attackinc 12
    // sets attackinc to 12 and leaves defenceinc and the others alone.
    for (const Increment& increment : kIncrements) {
        if ((reply.*increment.has)()) {
            (level.*increment.set)((reply.*increment.value)());
        }
    }
}

}  // namespace

SoldierProxy::SoldierProxy()
{
    // An id that is not in this list reaches no handler of this class. Ids whose handler ends in
    // onIgnoredReply are listed as well, but change nothing.
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::SOLDIER_TEMPLATES, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTemplates)},
                  {pb::CHARACTER_SOLDIERS, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetCharacterSoldiers)},
                  {pb::CHANGE_WAR_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onChangeWarSoldierRes)},
                  {pb::FIRE_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onDeleteSoldierRes)},
                  {pb::UPGRADE_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onSoldierUpgradeRes)},
                  {pb::STRENGTHEN_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onSoldierStrengthenRes)},
                  {pb::CARVING_TEMPLATES, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTattooTemplates)},
                  {pb::CARVING_TYPES, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTattooTypes)},
                  {pb::CARVING_COSTS, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTattooCost)},
                  {pb::CARVING_PENS, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTattooPens)},
                  {pb::BUY_CARVING_PEN, VL_CALLFUNCO_SELECTOR(SoldierProxy::onUpgradeTattooPenRes)},
                  {pb::SOLDIER_CARVINGS, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierTattoos)},
                  {pb::CARVE_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onTattooSoldierRes)},
                  {pb::LOCK_CARVING_CELL, VL_CALLFUNCO_SELECTOR(SoldierProxy::onLockTattooCellRes)},
                  {pb::UNLOCK_CARVING_CELL, VL_CALLFUNCO_SELECTOR(SoldierProxy::onUnlockTattooCellRes)},
                  {pb::OPEN_CARVING_CELL_COSTS, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetOpenTattooCellCost)},
                  {pb::OPEN_CARVING_CELL, VL_CALLFUNCO_SELECTOR(SoldierProxy::onOpenTattooCellRes)},
                  {pb::SOLDIER_BAG_INFO, VL_CALLFUNCO_SELECTOR(SoldierProxy::onGetSoldierBagInfo)},
                  {pb::UPDATE_SOLDIER_BAG_COUNT, VL_CALLFUNCO_SELECTOR(SoldierProxy::onIgnoredReply)},
                  {pb::BREAK_DOWN_SOLDIER, VL_CALLFUNCO_SELECTOR(SoldierProxy::onSplitSoldierRes)},
                  {pb::UPGRADE_SOLDIER_QUALITY, VL_CALLFUNCO_SELECTOR(SoldierProxy::onSoldierBreakthroughRes)},
                  {pb::SWAP_SOLDIER_ABILITY, VL_CALLFUNCO_SELECTOR(SoldierProxy::onSoldierExchangeRes)},
              });
}

void SoldierProxy::sendBatchRequest()
{
    // Soldier templates and tattoo templates have handlers above but are not part of this batch.
    for (int id : {pb::CHARACTER_SOLDIERS, pb::CARVING_TYPES, pb::CARVING_ACTIVATE_CONFIGS, pb::SOLDIER_CARVINGS,
                   pb::CARVING_PENS, pb::CARVING_COSTS, pb::OPEN_CARVING_CELL_COSTS, pb::SOLDIER_BAG_INFO}) {
        NetConnection::getInstance()->sendMessage(id);
    }
}

// Changes nothing locally: the war soldier in SoldierData moves only when onChangeWarSoldierRes
// receives an OK.
void SoldierProxy::sendChangeWarSoldier(const std::string& soldierId)
{
    pb::msg_changeWarSoldierReq request;
    request.set_soldierid(soldierId);
    NetConnection::getInstance()->sendMessage(pb::CHANGE_WAR_SOLDIER, request);
    // Stays up until onChangeWarSoldierRes hides it, which that handler does for every reply,
    // readable or not.
    ModelViews::current().showBlockingView();
}

// Stores the templates one by one and posts no notice, so views are not told of their arrival.
void SoldierProxy::onGetSoldierTemplates(vela::VLObject* object)
{
    pb::msg_soldierTemplates reply;
    if (ProxyReplies::parseReply(object, reply, "msg_soldierTemplates")) {
        for (const pb::SoldierTemplateDef& soldier : reply.templates()) {
            SoldierData::getInstance()->setSoldierTemplate(soldier);
        }
    }
}

void SoldierProxy::onGetCharacterSoldiers(vela::VLObject* object)
{
    // The player's soldiers, each replacing the one held under its id.
    pb::msg_characterSoldiers reply;
    // A reply that cannot be parsed leaves the held soldiers alone and posts nothing.
    if (!ProxyReplies::parseReply(object, reply, "msg_characterSoldiers")) {
        return;
    }
    for (const pb::CharacterSoldierDef& soldier : reply.soldiers()) {
        SoldierData::getInstance()->setSoldier(soldier);
    }
    // Posted once after the loop, not per soldier, so listeners see the whole message applied. A
    // message without soldiers still posts it. Held soldiers that the message does not name are
    // not removed here.
    ManagerNotices::kUpdateSoldierList.post();
}

void SoldierProxy::onChangeWarSoldierRes(vela::VLObject* object)
{
    // Comes first because the reply may fail to parse or carry a result that is handled by neither
    // branch below, and the view has to go in those cases too.
    ModelViews::current().hideBlockingView();
    pb::msg_changeWarSoldierRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_changeWarSoldierRes")) {
        return;
    }
    // Only OK refreshes the list. FAILED shows its alert and leaves the data alone, and another
    // result passes without a sign to the player.
    if (reply.res() == pb::msg_changeWarSoldierRes::OK) {
        // Without the id the war soldier stays as it was.
        if (reply.has_warsoldierid()) {
            SoldierData::getInstance()->setWarSoldier(reply.warsoldierid());
        }
        ManagerNotices::kUpdateSoldierList.post();
        ProxyReplies::showAlertOf("SOLDIER_JOIN_BATTLE_SUCCEED");
    } else if (reply.res() == pb::msg_changeWarSoldierRes::FAILED) {
        ProxyReplies::showAlertOf("SOLDIER_JOIN_BATTLE_FAILED");
    }
}

void SoldierProxy::onDeleteSoldierRes(vela::VLObject* object)
{
    pb::msg_fireSoldierRes reply;
    // The soldier goes only on a readable reply with OK. Any other outcome is silent: no alert, no
    // notice and no change of the data.
    if (ProxyReplies::parseReply(object, reply, "msg_fireSoldierRes") && reply.res() == pb::msg_fireSoldierRes::OK) {
        SoldierData::getInstance()->removeSoldier(reply.soldierid());
        ManagerNotices::kUpdateSoldierList.post();
    }
}

// Applies an upgrade in steps that do not depend on each other: the experience if it is sent, the
// level if it rose, and the increments that are sent.
void SoldierProxy::onSoldierUpgradeRes(vela::VLObject* object)
{
    // Stamped before the reply is parsed, so failed and unreadable replies get their end time as
    // well.
    LogManager::instance()->recordEndTimeStamp("SoldierUpgrade");
    ModelViews::current().hideBlockingView();
    pb::msg_upgradeSoldierRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeSoldierRes")) {
        return;
    }
    if (reply.result() == pb::msg_upgradeSoldierRes::FAILED) {
        ProxyReplies::showAlertOf("SOLDIER_UPGRADE_FAILED");
        // A failed upgrade changes no soldier here, yet the list is told to refresh.
        ManagerNotices::kUpdateSoldierList.post();
        return;
    }
    if (reply.result() != pb::msg_upgradeSoldierRes::OK) {
        return;
    }
    // For a soldier that is not held the whole block is skipped, but the list notice below is
    // still posted.
    if (pb::CharacterSoldierDef* soldier = SoldierData::getInstance()->getSoldier(reply.soldierid())) {
        // Fields the reply lacks stay as they were.
        if (reply.has_curlevelexp()) {
            soldier->set_curlevelexp(reply.curlevelexp());
        }
        // The level only rises here. With level 7 held, a reply with level 8 sets 8 and shows the
        // success alert, while a reply that still says 7 only brings experience and increments,
        // without the alert. A jump from 7 to 9 gives one notice, not two.
        if (soldier->level() < reply.level()) {
            soldier->set_level(reply.level());
            // The level is kept twice, in the soldier and in its level info, and both have to be
            // set together to agree.
            soldier->mutable_levelinfo()->set_level(reply.level());
            ModelNotices::kSoldierLevelUp.post();
            ProxyReplies::showAlertOf("SOLDIER_UPGRADE_SUCCEED");
        }
        // Stands outside the level check, so increments sent without a level-up are taken as well.
        copyLevel(reply, *soldier->mutable_levelinfo());
    }
    ManagerNotices::kUpdateSoldierList.post();
}

// Merges the source soldiers into the destination soldier. On OK the destination takes the new
// strengthen level and experience and the sources leave SoldierData; a failed merge may still
// bring experience but removes nobody.
void SoldierProxy::onSoldierStrengthenRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_strengthenSoldierRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_strengthenSoldierRes")) {
        return;
    }
    SoldierData* data = SoldierData::getInstance();
    // Looked up before the switch because both FAILED and OK write to it. It is null when the
    // destination is not held, so each use is guarded.
    pb::CharacterSoldierDef* soldier = data->getSoldier(reply.destsoldierid());
    switch (reply.result()) {
    // Nothing was merged: the alert is all that happens, without a list refresh.
    case pb::msg_strengthenSoldierRes::LACK_GOLD:
        ProxyReplies::showAlertOf("LACK_GOLD");
        return;
    case pb::msg_strengthenSoldierRes::FAILED:
        // Experience is written only when the reply carries it, since the getter's default would
        // otherwise replace the kept value.
        if (soldier && reply.has_curstrengthenlevelexp()) {
            soldier->set_curstrengthenlevelexp(reply.curstrengthenlevelexp());
        }
        ManagerNotices::kUpdateSoldierList.post();
        ProxyReplies::showAlertOf("SOLDIER_MERGE_FAILED");
        return;
    case pb::msg_strengthenSoldierRes::OK:
        break;
    // An unknown result must not reach the code below, which removes the source soldiers.
    default:
        return;
    }
    // A reference into the reply, valid as long as the reply is. If the reply lacks the level
    // info, this is the message's default instance, which is why the writes below ask
    // has_strengthenlevelinfo first.
    const pb::SoldierStrengthenLevelDef& info = reply.strengthenlevelinfo();
    vela::VLLog(
        "SoldierProxy::onSoldierStrengthenRes:---->res.strengthenlevelinfo().strengthenlevel():%d "
        "res.curstrengthenlevelexp():%d",
        info.strengthenlevel(), reply.curstrengthenlevelexp());
    if (soldier) {
        // Has to be compared before the copy below, which overwrites the held level. With level 3
        // held and 4 in the reply, the info is replaced and the level-up notice goes out; with 4
        // in both, only the experience can change.
        if (soldier->strengthenlevelinfo().strengthenlevel() < info.strengthenlevel()) {
            if (reply.has_strengthenlevelinfo()) {
                *soldier->mutable_strengthenlevelinfo() = info;
            }
            ModelNotices::kSoldierStrengthenLevelUp.post();
        }
        // A reply without the level or the experience leaves them as they were.
        if (reply.has_strengthenlevelinfo()) {
            // The soldier keeps the strengthen level as a field of its own beside the info, so it
            // is set separately.
            soldier->set_strengthenlevel(info.strengthenlevel());
        }
        if (reply.has_curstrengthenlevelexp()) {
            soldier->set_curstrengthenlevelexp(reply.curstrengthenlevelexp());
        }
    }
    // Runs even when the destination is not held, since the OK means the sources are used up. It
    // comes after the last use of the soldier pointer, so a removal cannot disturb the writes
    // above.
    for (const std::string& source : reply.sourcesoldierids()) {
        data->removeSoldier(source);
    }
    ManagerNotices::kUpdateSoldierList.post();
    ProxyReplies::showAlertOf("SOLDIER_MERGE_SUCCEED");
}

void SoldierProxy::onGetSoldierTattooTemplates(vela::VLObject* object)
{
    pb::msg_carvingTemplates reply;
    if (ProxyReplies::parseReply(object, reply, "msg_carvingTemplates")) {
        // Templates are handed over one at a time, and no notice follows.
        for (const pb::CarvingTemplateDef& tattoo : reply.templates()) {
            SoldierData::getInstance()->setSoldierTattooTemplate(tattoo);
        }
    }
}

void SoldierProxy::onGetSoldierTattooTypes(vela::VLObject* object)
{
    pb::msg_carvingTypes reply;
    if (ProxyReplies::parseReply(object, reply, "msg_carvingTypes")) {
        // Like the templates, the types go in singly and without a notice.
        for (const pb::CarvingTypeDef& type : reply.types()) {
            SoldierData::getInstance()->setSoldierTattooType(type);
        }
    }
}

void SoldierProxy::onGetSoldierTattooCost(vela::VLObject* object)
{
    pb::msg_carvingCosts reply;
    if (ProxyReplies::parseReply(object, reply, "msg_carvingCosts")) {
        // Costs go over as one list built from the reply's range, in the reply's order. An empty
        // reply hands over an empty list.
        SoldierData::getInstance()->setSoldierTattooCosts({reply.costs().begin(), reply.costs().end()});
    }
}

void SoldierProxy::onGetSoldierTattooPens(vela::VLObject* object)
{
    pb::msg_carvingPens reply;
    if (ProxyReplies::parseReply(object, reply, "msg_carvingPens")) {
        // The pens too are passed whole in a single call, even when there are none.
        SoldierData::getInstance()->setSoldierTattooPens({reply.pens().begin(), reply.pens().end()});
    }
}

void SoldierProxy::onGetSoldierTattoos(vela::VLObject* object)
{
    pb::msg_soldierCarvings reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_soldierCarvings")) {
        return;
    }
    // Each cell carries its own soldier id and position, so one message can hold the cells of
    // several soldiers.
    for (const pb::SoldierCarving& cell : reply.carvings()) {
        SoldierData::getInstance()->setSoldierTattoo(cell);
    }
    // One notice for the whole message, after the last cell is stored.
    ModelNotices::kUpdateSoldierTattoo.post();
}

// Does the shared work of the lock and unlock handlers, which post their notice only when this
// returns true. The new status follows from which message arrived: lock true gives LOCKED, false
// gives UNLOCKED. The reply itself only says which cell is meant.
bool SoldierProxy::setTattooCellStatus(vela::VLObject* object, bool lock)
{
    // The lock and unlock replies carry the same two fields.
    pb::msg_lockCarvingCellRes reply;
    if (!ProxyReplies::parseReply(object, reply, lock ? "msg_lockCarvingCellRes" : "msg_unlockCarvingCellRes")) {
        return false;
    }
    // Cells are kept for soldiers the player does not hold too; only a held soldier's cell changes.
    SoldierData* data = SoldierData::getInstance();
    // The soldier is asked for first, so the cell of a soldier that is not held gives null even if
    // the cell exists.
    pb::SoldierCarving* cell =
        data->getSoldier(reply.soldierid()) ? data->getSoldierTattoo(reply.soldierid(), reply.pos()) : nullptr;
    VL_RETURN_FALSE_IF(!cell, "no tattoo cell %d of a held soldier %s", reply.pos(), reply.soldierid().c_str());
    cell->set_status(lock ? pb::LOCKED : pb::UNLOCKED);
    return true;
}

void SoldierProxy::onLockTattooCellRes(vela::VLObject* object)
{
    // Hidden whatever the outcome, as setTattooCellStatus may refuse the reply.
    ModelViews::current().hideBlockingView();
    if (setTattooCellStatus(object, true)) {
        ModelNotices::kUpdateSoldierTattoo.post();
    }
}

void SoldierProxy::onUnlockTattooCellRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    // A refused reply changes no cell, so there is nothing for the views to redraw.
    if (setTattooCellStatus(object, false)) {
        ModelNotices::kUpdateSoldierTattoo.post();
    }
}

void SoldierProxy::onGetOpenTattooCellCost(vela::VLObject* object)
{
    pb::msg_openCarvingCellCosts reply;
    if (ProxyReplies::parseReply(object, reply, "msg_openCarvingCellCosts")) {
        // Handed over as a whole list, in the order of the reply.
        SoldierData::getInstance()->setOpenTattooCellCosts({reply.costs().begin(), reply.costs().end()});
    }
}

// Stores a newly opened cell on OK. Every other result leaves the cells alone, and the known ones
// each show their own alert.
void SoldierProxy::onOpenTattooCellRes(vela::VLObject* object)
{
    pb::msg_openCarvingCellRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_openCarvingCellRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_openCarvingCellRes::OK:
        // Guards the store below: without the check, the default cell of the message would be
        // stored as if it had been opened. The empty second argument is the return value, as the
        // handler returns void.
        VL_RETURN_IF(!reply.has_carving(), , "an opened tattoo cell without its cell");
        SoldierData::getInstance()->setSoldierTattoo(reply.carving());
        ModelNotices::kUpdateSoldierTattoo.post();
        // Opening a cell concerns two listeners, the tattoo view and the tattoo shop, and each has
        // its own notice.
        ModelNotices::kUpdateSoldierTattooShop.post();
        break;
    case pb::msg_openCarvingCellRes::FAILED:
        ProxyReplies::showAlertOf("TATTOO_CELL_OPEN_FAILED");
        break;
    case pb::msg_openCarvingCellRes::LACK_GOLD:
        ProxyReplies::showAlertOf("LACK_GOLD");
        break;
    case pb::msg_openCarvingCellRes::SOLDIER_LEVEL_NOT_SATISFILED:
        ProxyReplies::showAlertOf("LACK_SOLDIER_LEVEL");
        break;
    default:
        break;
    }
}

void SoldierProxy::onGetSoldierBagInfo(vela::VLObject* object)
{
    pb::msg_soldierBagInfo reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_soldierBagInfo")) {
        return;
    }
    // Both values are written without a presence check, so a field the message lacks sets its
    // default here.
    SoldierData::getInstance()->setTotalBagCount(reply.totalbagcount());
    SoldierData::getInstance()->setUnlockBagMoneyPrice(reply.unlockbagmoneyprice());
    ModelNotices::kUpdateSoldierBag.post();
}

// Swaps the templates of two held soldiers after the server's OK, then stamps the time of the swap
// on the character.
void SoldierProxy::onSoldierExchangeRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_swapSoldierAbilityRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_swapSoldierAbilityRes")) {
        return;
    }
    if (reply.res() == pb::msg_swapSoldierAbilityRes::FAILED) {
        ProxyReplies::showAlertOf("SOLDIER_EXCHANGE_FAILED");
        return;
    }
    if (reply.res() != pb::msg_swapSoldierAbilityRes::OK) {
        return;
    }
    pb::CharacterSoldierDef* first = SoldierData::getInstance()->getSoldier(reply.soldierid1());
    pb::CharacterSoldierDef* second = SoldierData::getInstance()->getSoldier(reply.soldierid2());
    // The server swapped and counts the swap either way: only the local swap needs both soldiers.
    if (first && second) {
        // Only the template ids change places; level, experience and the soldier ids stay where
        // they are. With templates 101 and 205, the first soldier ends with 205 and the second
        // with 101. The first id is saved because the next line overwrites it.
        const int32_t templateId = first->templateid();
        first->set_templateid(second->templateid());
        second->set_templateid(templateId);
    } else {
        vela::VLLog("swap of soldiers %s and %s: not both held", reply.soldierid1().c_str(),
                    reply.soldierid2().c_str());
    }
    // Set after the local swap and also when that was skipped. The time is TimeData's current
    // stamp, not a value from the reply.
    PlayerInfoData::getInstance()->mutableCharDef()->set_lastswapsoldierabilitytime(
        static_cast<int64_t>(TimeData::getInstance()->getNowTimeStamp()));
    ManagerNotices::kUpdateSoldierList.post();
    ModelNotices::kSoldierExchangeSucceed.post();
    ProxyReplies::showAlertOf("SOLDIER_EXCHANGE_SUCCEED");
}
