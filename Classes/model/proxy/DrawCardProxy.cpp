/*
 * Carries the card draw from request to effect. The constructor ties the record and draw replies
 * to their handlers. A draw request notes its mode and closes canDraw; its reply opens canDraw
 * again, turns the drawn goods into cards and posts them with that mode. The record reply goes
 * into PlayerInfoData, its count of free normal draws set to 0 when the last one was not today.
 * Views must test canDraw themselves, since the sender does not.
 */
#include "model/proxy/DrawCardProxy.h"

#include "manager/AudioManager.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/draw_card.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Compared with a goods template's second type; goods of another second type complete no general.
constexpr int kGeneralCard = 5010;

// A stamp the 32-bit clock can hold; others read as 0 (no date).
int32_t clockStamp(int64_t stamp)
{
    // 2147483647 still fits; 2147483648 or -1 becomes 0 instead of being changed by the narrowing
    // cast.
    const bool fits = stamp >= 0 && stamp <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(stamp) : 0;
}

// The template of the general the card completes at this count, 0 for none.
int32_t completedGeneral(const pb::DrawCardItem& item)
{
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item.templateid());
    if (!goods || goods->secondtypeid() != kGeneralCard) {
        return 0;
    }
    // The count must equal the general's activation count exactly: with 10 needed, 10 names the
    // general, while 9 and 11 both give 0.
    const pb::GeneralTemplateDef2* general =
        GeneralData2::getInstance()->getGeneralTemplateByCardTemplateId(item.templateid());
    // A general the player holds already is shown too: the draw's activation reply notes it as not new, and
    // its show carries the mark of a general held before.
    return general && item.count() == general->activategoodstemplatecount() ? general->templateid() : 0;
}

}  // namespace

DrawCardProxy::DrawCardProxy()
{
    NetConnection* connection = NetConnection::getInstance();
    replies = connection->observeMessages(
        this, {
                  {pb::GET_DRAW_CARD_RECORD, VL_CALLFUNCO_SELECTOR(DrawCardProxy::onGetDrawCardRecordRes)},
                  {pb::DRAW_CARD, VL_CALLFUNCO_SELECTOR(DrawCardProxy::onDrawCardRes)},
              });
    disconnected = NetNotices::kServerDisconnected.observe([this] { canDraw = true; });
}

void DrawCardProxy::clearPlayerState()
{
    canDraw = true;
    lastDrawAdvanced = false;
}

void DrawCardProxy::sendBatchRequest()
{
    NetConnection::getInstance()->sendMessage(pb::GET_DRAW_CARD_RECORD);
}

void DrawCardProxy::sendDrawCardReq(bool advanced, bool tenTimes)
{
    // Kept for onDrawCardRes, which takes the mode of the effect from here and not from the reply.
    lastDrawAdvanced = advanced;
    pb::msg_drawCardReq request;
    request.set_drawtype(advanced ? pb::ADVANCED_MODE : pb::NORMAL_MODE);
    request.set_tentimes(tenTimes);
    NetConnection::getInstance()->sendMessage(pb::DRAW_CARD, request);
    ModelViews::current().showBlockingView();
    canDraw = false;
}

void DrawCardProxy::onGetDrawCardRecordRes(vela::VLObject* object)
{
    pb::DrawCardRecord record;
    if (!ProxyReplies::parseReply(object, record, "DrawCardRecord")) {
        return;
    }
    const TimeData* time = TimeData::getInstance();
    vela::VLLog("DrawCardProxy::onGetDrawCardRecordRes---->lastNormalFreeTime:%s",
                time->getTimeStringByStamp(clockStamp(record.lastfreetimenormalmode())).c_str());
    vela::VLLog("DrawCardProxy::onGetDrawCardRecordRes---->lastAdvanceFreeTime:%s",
                time->getTimeStringByStamp(clockStamp(record.lastfreetimeadvancedmode())).c_str());
    // Logged ahead of the reset below, so the log shows the count as the server sent it.
    vela::VLLog("DrawCardProxy::onGetDrawCardRecordRes---->todayfreetimesnormalmode:%d",
                record.todayfreetimesnormalmode());
    // The free normal draws count for the day of the last one only.
    if (!time->isSameDay(clockStamp(record.lastfreetimenormalmode()))) {
        record.set_todayfreetimesnormalmode(0);
    }
    // Stored before the notice, so that an observer reading PlayerInfoData finds the new record.
    PlayerInfoData::getInstance()->setDrawCardRecord(record);
    ManagerNotices::kRefreshDrawCardRecordInfo.post();
}

void DrawCardProxy::onDrawCardRes(vela::VLObject* object)
{
    // Released before the reply is read, so that an unreadable or refused draw also lets the
    // player draw again.
    canDraw = true;
    ModelViews::current().hideBlockingView();
    pb::msg_drawCardRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_drawCardRes")) {
        return;
    }
    if (reply.res() != pb::msg_drawCardRes::OK) {
        return;
    }
    std::vector<CardInfoStruct> cards;
    std::vector<int32_t> completed;
    for (const pb::DrawCardItem& item : reply.items()) {
        CardInfoStruct card;
        card.templateId = item.templateid();
        card.count = item.count();
        card.showAsItemCell = true;
        vela::VLLog("DrawCardProxy::onDrawCardRes---->templateId:%d", card.templateId);
        // The completed list holds non-zero templates only, so a card that completes no general
        // matches nothing in it and keeps its 0.
        card.generalTemplateId = completedGeneral(item);
        // A ten-draw may bring a general's souls twice: the first completes it, the second is souls only.
        if (std::find(completed.begin(), completed.end(), card.generalTemplateId) != completed.end()) {
            card.generalTemplateId = 0;
        } else if (card.generalTemplateId != 0) {
            completed.push_back(card.generalTemplateId);
        }
        cards.push_back(card);
        // The prefix takes 16 characters, an int at most 11 and the terminator one: 28 of the 48.
        char keyword[48];
        std::snprintf(keyword, sizeof keyword, "DRAW_CARD_GOODS_%d", item.templateid());
        postGuideKeyword(keyword);
    }
    // A local passed by address: an observer that needs the draw after the post must copy it.
    const PopupNotices::CardDraw draw{lastDrawAdvanced, cards};
    PopupNotices::kShowDrawCardEffect.post(&draw);
    AudioManager::sharedAudioManager()->playSound("sound/notbattle/sound/flash/chouka.mp3");
}
