/*
 * Feeds the server's sign-in data into SignInData and tells the views to refresh. Configurations,
 * records and the state of today's prize arrive in separate replies, each with its own handler,
 * and are read back from SignInData when a prize is gained. That last step joins them: the reply's
 * total count picks the prize from the month's configurations, so these must have arrived before
 * it for the drop to show anything.
 */
#include "model/proxy/SignInProxy.h"

#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SignInData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "pb/signIn.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

namespace {

// The drop starts this far above the centre.
constexpr float kDropRise = 160;

// OK has no row since the handler deals with it before the lookup; a code without a row shows no
// alert.
constexpr ProxyReplies::ResultAlert kGainAlerts[] = {
    {pb::msg_gainSignInPrizeRes::BAG_FULL, "BAG_FULL"},
    {pb::msg_gainSignInPrizeRes::FAILED, "PRIZE_GAINED_FAILED"},
};

}  // namespace

// Subscribing in the constructor means that replies are handled only once getInstance has been
// called for the first time.
SignInProxy::SignInProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::SIGN_IN_CONFIGS, VL_CALLFUNCO_SELECTOR(SignInProxy::onGetSignInConfigs)},
                  {pb::SIGN_IN_RECORDS, VL_CALLFUNCO_SELECTOR(SignInProxy::onGetSignInRecord)},
                  {pb::GAIN_SIGN_IN_PRIZE, VL_CALLFUNCO_SELECTOR(SignInProxy::onGainSignInPrizeRes)},
                  {pb::GAIN_SIGN_IN_PRIZE_RECORD, VL_CALLFUNCO_SELECTOR(SignInProxy::onGetSignInPrizeGainRecord)},
              });
}

void SignInProxy::sendGainSignInPrizeReq()
{
    NetConnection::getInstance()->sendMessage(pb::GAIN_SIGN_IN_PRIZE);
}

void SignInProxy::onGetSignInConfigs(vela::VLObject* object)
{
    pb::msg_signInConfigs reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_signInConfigs")) {
        return;
    }
    // Configurations are handed over one at a time and nothing is cleared here first. No
    // notification follows, so a view that is already open is not told.
    for (const pb::SignInConfigDef& config : reply.configs()) {
        SignInData::getInstance()->setSignInConfig(config);
    }
}

void SignInProxy::onGetSignInRecord(vela::VLObject* object)
{
    // Taken down before the parse, so a reply without a body, which ends the method early, does
    // not leave the view up.
    ModelViews::current().hideBlockingView();
    pb::msg_signInRecords reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_signInRecords")) {
        return;
    }
    for (long long stamp : reply.signinrecords()) {
        SignInData::getInstance()->setSignInRecord(stamp);
    }
    SocialNotices::kRefreshSignInRecord.post();
}

void SignInProxy::onGetSignInPrizeGainRecord(vela::VLObject* object)
{
    pb::msg_gainSignInPrizeRecords reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainSignInPrizeRecords")) {
        return;
    }
    // The server's value replaces the flag in both directions, so it can also clear one set by
    // onGainSignInPrizeRes.
    SignInData::getInstance()->setTodayPrizeGained(reply.isgained());
    SocialNotices::kRefreshSignInPrizeGainRecord.post();
}

void SignInProxy::onGainSignInPrizeRes(vela::VLObject* object)
{
    pb::msg_gainSignInPrizeRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainSignInPrizeRes")) {
        return;
    }
    if (reply.res() != pb::msg_gainSignInPrizeRes::OK) {
        ProxyReplies::alertResult(kGainAlerts, reply.res());
        return;
    }
    SignInData::getInstance()->setTodayPrizeGained(true);
    pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
    // An absent field would read as its default, so the presence checks keep the stored time and
    // count from being overwritten by it.
    if (reply.has_signintime()) {
        self->set_lastsignintime(reply.signintime());
    }
    if (reply.has_totalsignintimes()) {
        self->set_totalsignintimes(reply.totalsignintimes());
    }
    vela::VLLog("SignInProxy::onGainSignInPrizeRes---->lastsignintime:%s totalsignintimes:%d",
                TimeData::getInstance()->getTimeStringByStamp(static_cast<int32_t>(self->lastsignintime())).c_str(),
                self->totalsignintimes());
    ProxyReplies::showAlertOf("PRIZE_GAINED_SUCCEED");
    // Posted after the flag and the character record are updated, so observers that read them see
    // the new state.
    SocialNotices::kRefreshSignInPrizeGainRecord.post();
    // Without its count the reply does not say which prize it gave: the
    // count kept would drop the one gained before.
    if (reply.has_totalsignintimes()) {
        dropPrize(reply.totalsignintimes());
    }
}

void SignInProxy::dropPrize(int totalSignInTimes) const
{
    PrizeDrop drop;
    // tm_mon counts from 0, so March is 2 and becomes month 3, the form in which the month is
    // asked for here.
    const int month = TimeData::getInstance()->getNowTime()->tm_mon + 1;
    const std::vector<SignInPrizeInfo>* prizes = SignInData::getInstance()->getSignInPrizesByMonth(month);
    // A month without prizes gives a null pointer, replaced by an empty list. The conditional
    // yields a temporary copy, which the range-for keeps alive until the loop ends.
    for (const SignInPrizeInfo& prize : prizes ? *prizes : std::vector<SignInPrizeInfo>()) {
        // The position is matched with the total count: a total of 7 takes the prize at position
        // 7, and the first match ends the search. Goods are added only for a template id other
        // than 0.
        if (prize.position == totalSignInTimes) {
            drop.add(PopupNotices::DropItem::GOLD, prize.gold);
            drop.add(PopupNotices::DropItem::MONEY, prize.money);
            if (prize.goodsTemplateId != 0) {
                drop.addGoods(prize.goodsTemplateId, prize.goodsCount);
            }
            break;
        }
    }
    // Runs also when no prize matched, with nothing added to the drop.
    drop.play(kDropRise);
}
