// The login session's handlers of the player's record: the player info
// after each login, the fortune, avatar and single-value updates, the
// switches, the gold and action-power exchanges, level-ups with the modules
// they open, and the action-power recovery countdown.
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "manager/LanguageManager.h"
#include "manager/LocalConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/exchange.pb.h"
#include "pb/fashion.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"
#include "utils/StringUtils.h"

#include <utility>

namespace {

// Upper bound on the entries kept under kGoldRecordKey, counting the one just added:
// recordGoldExchange drops the oldest ones until at most 10 are left, then appends.
constexpr int kGoldRecordEntries = 11;
constexpr int kGoldDropRise = 240;

// The modules a character level opens, in the order they are asked for.
constexpr std::pair<int, const char*> kLevelModules[] = {
    {1, "PVE"}, {9, "PVPFindOpponentMode"}, {10, "PVPTutorialMode"}, {7, "RankSports"}, {10, "TranscripCorpseMode"},
};

// Parses the reply as the message and hands it on; nothing when it is not one.
template <typename Message, typename Apply>
void applyReply(vela::VLObject* object, const char* name, Apply apply)
{
    // The message lives only for this call, so the callable must copy what it wants to keep. The
    // assignments and setters in the handlers below do that.
    Message reply;
    if (ProxyReplies::parseBody(object, reply, name)) {
        apply(reply);
    }
}

// Points into the record PlayerInfoData holds, not at a copy: a setter called through it changes
// what the rest of the game reads, and the caller must not delete it.
pb::CharDef* charDef()
{
    return PlayerInfoData::getInstance()->mutableCharDef();
}

// The item ids of the first of the six compared avatar slots whose template changed; empty when none did.
std::pair<std::string, std::string> changedAvatarSlot(const pb::AvatarInfo& was, const pb::AvatarInfo& now)
{
    using Info = pb::AvatarInfo;
    // Pairs the getter that decides whether a slot changed with the getter of the item id to
    // report. A new slot needs both getters, of the same slot, in one row.
    struct Slot {
        int32_t (Info::*templateId)() const;
        const std::string& (Info::*itemId)() const;
    };
    static const Slot kSlots[] = {
        {&Info::hairtemplateid, &Info::hair},
        {&Info::hattemplateid, &Info::hat},
        {&Info::clothestemplateid, &Info::clothes},
        {&Info::facetrinkettemplateid, &Info::facetrinket},
        {&Info::faceexpressiontemplateid, &Info::faceexpression},
        {&Info::backtrinkettemplateid, &Info::backtrinket},
    };
    // Table order decides which change is reported: if hat and clothes differ together, only the
    // hat's pair comes back. Since template ids are compared, swapping one item for another of the
    // same template counts as no change.
    for (const Slot& slot : kSlots) {
        if ((was.*slot.templateId)() != (now.*slot.templateId)()) {
            return {(was.*slot.itemId)(), (now.*slot.itemId)()};
        }
    }
    return {};
}

}  // namespace

// Replaces the whole user and character records, so any value changed locally since the last
// player info is overwritten. The copy comes first because the module check, the power refresh and
// the recovery countdown further down all read the stored record. An unreadable reply leaves
// everything as it was.
void LoginManager::onGetPlayerInfo(vela::VLObject* object)
{
    pb::msg_playerInfo reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_playerInfo")) {
        return;
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    *player->mutableUserDef() = reply.user();
    *player->mutableCharDef() = reply.char_();
    LocalConfigManager::sharedLocalConfigManager()->setCharId(reply.char_().charid());
    TimeData* time = TimeData::getInstance();
    vela::VLLog("LoginManager::onGetPlayerInfo---->nowtime:%s lastsignintime:%s", time->getNowTimeString().c_str(),
                time->getTimeStringByStamp(static_cast<int32_t>(reply.char_().lastsignintime())).c_str());
    // Needs the level just stored. The same check runs again on level messages, so a module whose
    // request had no effect is asked for again later.
    activateModuleByCharacterLevel();
    for (const pb::CharacterShareDef& share : reply.sharelist()) {
        CActivityProxy::getInstance()->addShareRecord(&share);
    }
    ManagerNotices::kUpdatePlayerInfo.post();
    AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);
    AlertProxy::getInstance()->refreshGeneralSkillAndStar("");
    startRecoverCountdown();
    ModelViews::current().preloadArmatures();
    const auto zone = ZoneManager::getInstance()->getZone(zoneId);
    // The lookup's result is taken only if it carries the very id asked for. For a zone that is
    // not listed, the opening time keeps its former value.
    if (zone && zone->zoneId == zoneId) {
        time->m_zoneOpenTime = zone->createTime2;
    }
}

// The message carries totals, not differences: each of the four values is overwritten, so handling
// the same message twice gives the same record.
void LoginManager::onUpdateCharacterFortuneInfo(vela::VLObject* object)
{
    pb::msg_updateFortune reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_updateFortune")) {
        return;
    }
    pb::CharDef* record = charDef();
    // Must be read before the setters below, since the record is changed in place and the old
    // amount would be gone by the time it is compared.
    const int32_t goldBefore = record->gold();
    record->set_money(reply.money());
    record->set_voucher(reply.voucher());
    record->set_gold(reply.gold());
    record->set_rechargetotalmoney(reply.rechargetotalmoney());
    vela::VLLog("LoginManager::onUpdateCharacterFortuneInfo---->money<%d> gold<%d> rechargetotalmoney(%d)",
                record->money(), record->gold(), record->rechargetotalmoney());
    ModelNotices::kUpdatePlayerFortuneInfo.post();
    // The two alert counts are worked out again only when the gold moved. A change of money or
    // voucher alone posts the notice above and stops there.
    if (record->gold() != goldBefore) {
        AlertProxy::getInstance()->updateCharMoneyCount();
        AlertProxy::getInstance()->updateGeneralUpgradeSkillCount();
    }
}

void LoginManager::onGetAvatarInfo(vela::VLObject* object)
{
    // The timing ends and the blocking view goes before the body is parsed, so an unreadable reply
    // cannot leave the player stuck behind the view.
    LogManager::instance()->recordEndTimeStamp(GoodsProxy::kEquipFashionTiming);
    ModelViews::current().hideBlockingView();
    pb::msg_avatarInfo reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_avatarInfo")) {
        return;
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    // The stored avatar has to be compared before it is overwritten below; afterwards both sides
    // would be equal and no slot would show as changed.
    const auto [oldItem, newItem] = changedAvatarSlot(player->getAvatarInfo(), reply.info());
    // Both item notices go out even when no compared slot changed, then with empty strings, so
    // observers must accept an empty id. They are posted while PlayerInfoData still holds the old
    // avatar; the notice after the assignment is the one to read the new avatar on.
    ModelNotices::kUpdatePlayerAvatarInfoOldItemId.post(vela::VLString::create(oldItem));
    ModelNotices::kUpdatePlayerAvatarInfoNewItemId.post(vela::VLString::create(newItem));
    *player->mutableAvatarInfo() = reply.info();
    ManagerNotices::kUpdatePlayerAvatarInfo.post();
}

void LoginManager::onGetFightingPowerRes(vela::VLObject* object)
{
    applyReply<pb::msg_fightingPower>(object, "msg_fightingPower", [](const pb::msg_fightingPower& reply) {
        *PlayerInfoData::getInstance()->mutableFightingPower() = reply.power();
        ManagerNotices::kUpdatePlayerInfo.post();
    });
}

// Takes the server's action power as the new total. The recovery timer and its countdown are left
// alone: sendRecoverActionPower restarts those when it sends the request, not when the answer
// comes.
void LoginManager::onUpdateActionPower(vela::VLObject* object)
{
    vela::VLLog("LoginManager::onUpdateActionPower---->%s", TimeData::getInstance()->getNowTimeString().c_str());
    applyReply<pb::msg_updateActionPower>(object, "msg_updateActionPower", [](const pb::msg_updateActionPower& reply) {
        charDef()->set_actionpower(reply.actionpower());
        ManagerNotices::kUpdatePlayerInfo.post();
    });
}

void LoginManager::onUpdateRankSportsExp(vela::VLObject* object)
{
    applyReply<pb::msg_updateRankSportsExp>(object, "msg_updateRankSportsExp",
                                            [](const pb::msg_updateRankSportsExp& reply) {
                                                charDef()->set_ranksportsexp(reply.ranksportsexp());
                                                ManagerNotices::kUpdatePlayerInfo.post();
                                            });
}

void LoginManager::onUpdatePrestige(vela::VLObject* object)
{
    applyReply<pb::msg_updatePrestige>(object, "msg_updatePrestige", [](const pb::msg_updatePrestige& reply) {
        charDef()->set_prestige(reply.prestige());
        ManagerNotices::kUpdatePlayerInfo.post();
    });
}

// Unlike the other single values, this one posts its own notice instead of the general player info
// one, so only observers of the reset count hear of it.
void LoginManager::onUpdateStreetRushFreeTimes(vela::VLObject* object)
{
    applyReply<pb::msg_updateStreetRushFreeTimes>(object, "msg_updateStreetRushFreeTimes",
                                                  [](const pb::msg_updateStreetRushFreeTimes& reply) {
                                                      charDef()->set_freeresetstreetrushtimes(reply.times());
                                                      ModelNotices::kResetStreetRushCount.post();
                                                  });
}

void LoginManager::sendGetUserData()
{
    NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_USER_DATA);
}

// Does not touch the local switch. The query sent right after the update brings back the server's
// values, and onGetPlayerUserData stores those, so the record follows what the server holds rather
// than what was asked for.
void LoginManager::sendUpdatePlayerUserDataReq(bool forbidPush)
{
    pb::msg_playerUserData request;
    request.set_forbidpush(forbidPush);
    NetConnection::getInstance()->sendMessage(pb::UPDATE_PLAYER_USER_DATA, request);
    sendGetUserData();
}

void LoginManager::sendForbidInviteBattleReq(bool forbidInvite)
{
    // Only the field set: the server leaves the push switch as it stands.
    pb::msg_playerUserData request;
    request.set_forbidinvitebattle(forbidInvite);
    NetConnection::getInstance()->sendMessage(pb::UPDATE_PLAYER_USER_DATA, request);
    sendGetUserData();
}

void LoginManager::onGetPlayerUserData(vela::VLObject* object)
{
    pb::msg_playerUserData reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_playerUserData")) {
        return;
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    // The message says what is forbidden and the player data says what is allowed, hence the
    // negations: forbidpush true stores notifications as disabled.
    player->setNotificationEnabled(!reply.forbidpush());
    player->setBattleInviteAllowed(!reply.forbidinvitebattle());
    if (player->isBattleInviteAllowed()) {
        vela::VLLog("player is can invited to fighing -------------------");
    }
    ModelNotices::kUpdateUserSetupData.post();
}

// The blocking view stays up until onExchangeGoldRes takes it down, which keeps the player from
// asking again while an exchange is pending.
void LoginManager::sendExchangeGoldReq()
{
    NetConnection::getInstance()->sendMessage(pb::EXCHANGE_GOLD);
    ModelViews::current().showBlockingView();
    vela::VLLog("LoginManager::sendExchangeGoldReq");
}

void LoginManager::sendExchangeSinewReq()
{
    NetConnection::getInstance()->sendMessage(pb::EXCHANGE_ACTION_POWER);
    ModelViews::current().showBlockingView();
}

// Only sends the three amounts; the local record stays unchanged here. New totals enter it through
// onUpdateCharacterFortuneInfo.
void LoginManager::sendDebugCreateFortuneReq(int gold, int money, int voucher)
{
    pb::msg_debugChangeFortune request;
    request.set_gold(gold);
    request.set_money(money);
    request.set_voucher(voucher);
    NetConnection::getInstance()->sendMessage(pb::DEBUG_CHANGE_FORTUNE, request);
}

// Counts the exchange, shows the drop and records it, but does not add the gold to the record: the
// totals come with the fortune message. Adding the amount here as well would put a second writer
// on the same value.
void LoginManager::onExchangeGoldRes(vela::VLObject* object)
{
    vela::VLLog("LoginManager::onExchangeGoldRes");
    // Comes before the parse and the result check so that a refusal or an unreadable reply frees
    // the screen too.
    ModelViews::current().hideBlockingView();
    pb::msg_exchangeGold reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_exchangeGold")) {
        return;
    }
    // A refused exchange shows its reason and ends here, with the exchange count and the stored
    // record of exchanges untouched.
    if (reply.res() != pb::msg_exchangeGold::OK) {
        ProxyReplies::alertResult(
            {{pb::msg_exchangeGold::LACK_MONEY, "LACK_MONEY"}, {pb::msg_exchangeGold::FAILED, "EXCHANGE_FAILED"}},
            reply.res());
        return;
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    charDef()->set_exchangegoldtimes(charDef()->exchangegoldtimes() + 1);
    // The reply gives only the multiplier; the base comes from the player data. With a base of
    // 1000, rate 1 gives 1000 and rate 2 gives 2000.
    const int amount = reply.rate() * player->moneyToGoldExchangeNumberEveryTime(false);
    PrizeDrop drop;
    drop.add(PopupNotices::DropItem::GOLD, amount);
    drop.play(kGoldDropRise);
    recordGoldExchange(reply.rate(), amount);
    // The flag tells observers whether the exchange was multiplied: false at rate 1, true from
    // rate 2 up.
    ModelNotices::kUpdateExchangeGoldCountInfo.post(vela::VLBool::create(reply.rate() > 1));
    ProxyReplies::showAlertOf("EXCHANGE_SUCCEED");
}

// Keeps the latest exchanges in the user defaults as "rate,amount" entries, each closed by "|",
// oldest first. Rate 2 with amount 2000 is appended as "2,2000|". Readers of the key depend on
// this layout.
void LoginManager::recordGoldExchange(int rate, int amount)
{
    vela::VLUserDefault* defaults = vela::VLUserDefault::sharedUserDefault();
    std::vector<std::string> entries;
    StringUtils::StringSplit(defaults->getStringForKey(kGoldRecordKey), '|', entries);
    // A loop rather than a single removal, so a stored list that is longer than the bound is also
    // cut down to size.
    while (entries.size() >= static_cast<size_t>(kGoldRecordEntries)) {
        entries.erase(entries.begin());
    }
    entries.push_back(std::to_string(rate) + "," + std::to_string(amount));
    std::string record;
    for (const std::string& entry : entries) {
        record += entry + "|";
    }
    defaults->setStringForKey(kGoldRecordKey, record);
}

// Works like the gold exchange with one difference: the reply carries the new action power itself,
// so it is stored here directly as a total, and the player info notice goes out last, when both
// values are in place.
void LoginManager::onExchangeSinewRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_exchangeActionPower reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_exchangeActionPower")) {
        return;
    }
    if (reply.res() != pb::msg_exchangeActionPower::OK) {
        ProxyReplies::alertResult({{pb::msg_exchangeActionPower::LACK_MONEY, "LACK_MONEY"},
                                   {pb::msg_exchangeActionPower::FAILED, "EXCHANGE_FAILED"}},
                                  reply.res());
        return;
    }
    charDef()->set_exchangeactionpowertimes(charDef()->exchangeactionpowertimes() + 1);
    ModelNotices::kUpdateBuySinewCountInfo.post();
    charDef()->set_actionpower(reply.actionpower());
    ProxyReplies::showAlertOf("EXCHANGE_SUCCEED");
    ManagerNotices::kUpdatePlayerInfo.post();
}

// Experience is taken from each readable message, while the level-up steps run only when the level
// rises. A message with the same or a lower level leaves the stored level alone, so a repeated one
// does not celebrate twice.
void LoginManager::onUpgradeCharLevelInfo(vela::VLObject* object)
{
    pb::msg_updateCharLevel reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_updateCharLevel")) {
        return;
    }
    pb::CharDef* record = charDef();
    record->set_curexp(reply.curexp());
    record->set_nextlevelexp(reply.nextlevelexp());
    if (record->level() < reply.level()) {
        // Stored before the notices, the soldier check and the power refresh, so that whatever
        // reads the record from them finds the new level.
        record->set_level(reply.level());
        if (ModelViews::current().isInHall()) {
            PopupNotices::kShowLevelUpPopup.post();
        } else {
            ModelNotices::kCharacterLevelUp.post();
        }
        // Looks for a soldier that opens at exactly the new level and whose VIP level the player
        // has. One match is enough to set the mark, hence the break. At level 12, a soldier
        // needing 12 counts and one needing 10 does not; a needed level of 0 means no level opens
        // it.
        for (const pb::SoldierTemplateDef* soldier : SoldierData::getInstance()->getSoldiersTemplate()) {
            if (soldier->needcharacterlevel() != 0 && soldier->needviplevel() <= record->viplevel() &&
                soldier->needcharacterlevel() == reply.level()) {
                SoldierData::getInstance()->setNewSoldierMarked(true);
                break;
            }
        }
        AbilityData::getInstance()->refreshCharacterPowerDef(true, FIGHTING_REFRESH_ALL);
        AlertProxy::getInstance()->refreshGeneralSkillAndStar("");
        if (RookieGuideData::getInstance()->isIndependentGuidePassed("first_fight")) {
            // The callback fetches the instance when the animation ends instead of holding this
            // one, so it does not call into a session destroyed in the meantime.
            ModelViews::current().playFullScreenAnimation(
                "Animation/dengjitisheng", 0, 120, [] { getInstance()->onCharacterLevelUpAnimationCompleted(); });
        }
    }
    activateModuleByCharacterLevel();
    ManagerNotices::kUpdatePlayerInfo.post();
}

void LoginManager::onCharacterLevelUpAnimationCompleted()
{
    ModelNotices::kCharacterLevelUp.post();
    PopupNotices::kShowEvaluatePanel.post();
}

// Asks the server for modules but does not mark them active itself; until RookieGuideData reports
// a module as active, each call sends its request again.
void LoginManager::activateModuleByCharacterLevel()
{
    const int level = charDef()->level();
    // The table is not sorted by level, so the loop must go through all rows and not stop at the
    // first level out of reach. At level 8 it passes over 9 and 10, yet still asks for RankSports,
    // which needs 7.
    for (const auto& [needed, module] : kLevelModules) {
        if (level >= needed && !RookieGuideData::getInstance()->isModuleActived(module)) {
            RookieGuideProxy::getInstance()->sendAcivateModuleReq(module);
        }
    }
}

// Works out the seconds until the next recovery from the last one. If that was 100 seconds ago,
// -100 + 300 leaves 200; if it was 500 seconds ago, the result of -200 is raised to 0 and the
// timer gets 1.
void LoginManager::startRecoverCountdown()
{
    pb::CharDef* record = charDef();
    const int32_t now = TimeData::getInstance()->getNowTimeStamp();
    if (record->lastrecoveractionpowertime() < 0) {
        // A negative time stands for no usable last recovery. Setting it to 299 seconds ago makes
        // the countdown below come out as 1, so the first request goes out almost at once.
        record->set_lastrecoveractionpowertime(now - (kRecoverSeconds - 1));
    }
    recoverActionPowerCountdown = static_cast<int32_t>(record->lastrecoveractionpowertime()) - now + kRecoverSeconds;
    vela::VLLog("LoginManager::onGetPlayerInfo---->recoverActionPowerCountdown:%d", recoverActionPowerCountdown);
    // A recovery already due goes out at the next tick: a timer of 0 ticks would never fire.
    recoverActionPowerCountdown = std::max(recoverActionPowerCountdown, 0);
    TimerManager::sharedTimerManager()->addTimer("RecoverActionPower", this,
                                                 static_cast<vela::SEL_CallFunc>(&LoginManager::sendRecoverActionPower),
                                                 std::max(recoverActionPowerCountdown, 1), true);
}

// Runs once per tick of the per-second timer that sendRecoverActionPower adds. From 1 it goes down
// to 0 and posts, so observers do see the 0; the tick after that removes the timer.
void LoginManager::onUpdateRecoverActionPowerCountdown()
{
    if (recoverActionPowerCountdown < 1) {
        TimerManager::sharedTimerManager()->removeTimer(perSecondTimerName());
        return;
    }
    --recoverActionPowerCountdown;
    ModelNotices::kUpdateActionPowerCountdown.post();
}

void LoginManager::sendRecoverActionPower()
{
    vela::VLLog("LoginManager::sendRecoverActionPower---->time:%s",
                TimeData::getInstance()->getNowTimeString().c_str());
    NetConnection::getInstance()->sendMessage(pb::RECOVER_ACTION_POWER);
    // The countdown starts over on sending, without waiting for the answer, and must be back at
    // 300 before the per-second timer runs, since a value below 1 would make that timer remove
    // itself.
    recoverActionPowerCountdown = kRecoverSeconds;
    TimerManager* timers = TimerManager::sharedTimerManager();
    // The first interval was whatever remained of the running period, for example 200 seconds.
    // From here on the timer has to use the full 300, or it would go on at the shorter pace.
    timers->updateTimer("RecoverActionPower", kRecoverSeconds, true);
    // Added again each time because the per-second handler removes its timer once the countdown
    // has run out.
    timers->addTimer(perSecondTimerName(), this,
                     static_cast<vela::SEL_CallFunc>(&LoginManager::onUpdateRecoverActionPowerCountdown), 1, true);
}
