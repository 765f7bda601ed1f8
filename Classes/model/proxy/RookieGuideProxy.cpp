/*
 * Keeps the tutorial state in step with the server: unlocks and passed guides are stored locally
 * first and then sent, while main line progress is stored when a reply brings it. Both message ids
 * lead to onUpdateGuideInfo, which splits a reply into progress, guides and modules and gives each
 * to its take method. The counter of unanswered requests links sending and receiving, so a new
 * request must raise it once and its reply must pass through that handler.
 */
#include "model/proxy/RookieGuideProxy.h"

#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"

#include <cstdlib>

// The strings go unchanged to isModuleActived and to the observers, so their spelling is data and
// must match on both sides. A module missing here is never announced. The size is fixed in the
// header: with fewer names the rest would be null pointers.
const char* const RookieGuideProxy::kModules[27] = {
    "MainTask",
    "DailyTask",
    "PVE",
    "PVP",
    "BagPanel",
    "CharacterSkill",
    "MallPanel",
    "SoldierPanel",
    "SoldierUpgrade",
    "SoldierTattoo",
    "SoldierMerge",
    "GeneralPanel",
    "GeneralAwaken",
    "Friend",
    "ManufacturePanel",
    "PVPFindOpponentMode",
    "PVPTutorialMode",
    "FashionPanel",
    "CardShopPanel",
    "SignInPanel",
    "GemEnchase",
    "DrawGeneralCard",
    "RankPanel",
    "RankSports",
    "TranscripCorpseMode",
    "TranscripGeneralBattleMode",
    "TranscripBossRushMode",
};

// Subscribing happens here and not at login, so the handlers exist from the first getInstance call
// on and are registered once. The connection observer is kept in the same vector, which ties its
// captured this to the proxy's life.
RookieGuideProxy::RookieGuideProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::GET_NEWCOMER_GUIDE, VL_CALLFUNCO_SELECTOR(RookieGuideProxy::onUpdateGuideInfo)},
                  {pb::UPDATE_NEWCOMER_GUIDE, VL_CALLFUNCO_SELECTOR(RookieGuideProxy::onUpdateGuideInfo)},
              });
    // A new connection answers nothing the last one was asked.
    replies.push_back(NetNotices::kServerConnected.observe([this] { unanswered = 0; }));
}

void RookieGuideProxy::sendGetGuideInfoReq()
{
    sceneChoiceDue = true;
    m_bGuideInfoReceived = false;
    ++unanswered;
    NetConnection::getInstance()->sendMessage(pb::GET_NEWCOMER_GUIDE);
}

// The single way out for an update: it pairs the count and the blocking view with the message, and
// onUpdateGuideInfo undoes both.
void RookieGuideProxy::sendGuide(const pb::msg_newcomerGuide& message)
{
    ++unanswered;
    NetConnection::getInstance()->sendMessage(pb::UPDATE_NEWCOMER_GUIDE, message);
    ModelViews::current().showBlockingView();
}

void RookieGuideProxy::sendAcivateModuleReq(const std::string& module)
{
    vela::VLLog("RookieGuideProxy::sendAcivateModuleReq==> module:<%s>", module.c_str());
    pb::msg_newcomerGuide message;
    message.set_param(RookieGuideData::getInstance()->activateModule(module));
    sendGuide(message);
}

void RookieGuideProxy::sendSaveGuideInfoReq(const std::string& info, bool mainLine)
{
    RookieGuideData* data = RookieGuideData::getInstance();
    pb::msg_newcomerGuide message;
    if (mainLine) {
        // Compared as text with the stored progress: at 7, "7" is dropped and "8" is sent. Sending
        // stores nothing, so a second "8" before the reply goes out again.
        if (info == std::to_string(data->getCurrentGuideProgress())) {
            return;
        }
        message.set_progress(info);
    } else {
        // Saved first, so that the list read on the next line already holds this guide.
        data->saveIndependentGuideInfo(info);
        message.set_guide(data->getCurrentPassedIndependentGuide());
    }
    sendGuide(message);
}

void RookieGuideProxy::onUpdateGuideInfo(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    // The server answers in order: a reply with requests still behind it
    // predates what the client unlocked or passed since, and would roll
    // those lists back (a new character's default modules under the guide
    // request sent before them). A reply that does not parse answered one too.
    unanswered = unanswered > 0 ? unanswered - 1 : 0;
    // Login sends one request (1) and an unlock follows (2). The first reply leaves 1, so its
    // guides and modules are skipped; the second leaves 0 and is taken whole.
    const bool latest = unanswered == 0;
    pb::msg_newcomerGuide reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_newcomerGuide")) {
        return;
    }
    // Progress is taken from older replies too: the client does not advance it when sending, so
    // there is no local change to undo.
    if (reply.has_progress()) {
        takeProgress(reply.progress());
    }
    if (reply.has_guide() && latest) {
        takeGuides(reply.guide());
    }
    if (reply.has_param() && latest) {
        takeModules(reply.param());
    }
}

void RookieGuideProxy::takeProgress(const std::string& progress)
{
    vela::VLLog("RookieGuideProxy::onUpdateGuideInfo mainLineGuide:<%s>", progress.c_str());
    // Text without a leading number gives 0, which chooses the interlude; 1 and above choose the
    // hall.
    const int step = std::atoi(progress.c_str());
    RookieGuideData::getInstance()->setMainLineGuideProgress(step);
    ModelReactions& guide = ModelReactions::current();
    // A running guide keeps its own step; only an idle tutorial takes the server's.
    if (!guide.isGuideRunning()) {
        guide.setPassedMainLineGuide(step);
    }
    if (sceneChoiceDue) {
        sceneChoiceDue = false;
        ModelViews::current().replaceScene(step < 1 ? SceneNames::kInterlude : SceneNames::kHall);
    }
    guide.refreshGuide();
    m_bGuideInfoReceived = true;
    ++progressTaken;
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
}

void RookieGuideProxy::takeGuides(const std::string& guides)
{
    vela::VLLog("RookieGuideProxy::onUpdateGuideInfo independentGuide:<%s>", guides.c_str());
    RookieGuideData::getInstance()->setCurrentPassedIndependentGuideInfo(guides);
    ModelReactions::current().setPassedIndependentGuides(guides);
    ModelReactions::current().refreshGuide();
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
}

void RookieGuideProxy::takeModules(const std::string& modules)
{
    RookieGuideData* data = RookieGuideData::getInstance();
    // A copy, because the next line replaces the stored list. A shorter list is merely logged as a
    // roll back and still taken.
    const std::string old = data->getCurrentActivedModule();
    data->setCurrentActivedModule(modules);
    if (modules.size() < old.size()) {
        vela::VLLog("actived module roll back==>old:%s new:%s", old.c_str(), modules.c_str());
    }
    // Posted for each active module in the table at every list taken, not just for new ones, so
    // observers must bear repeats.
    for (const char* module : kModules) {
        if (data->isModuleActived(module)) {
            SocialNotices::kActivateModule.post(module);
        }
    }
}
