#include "model/proxy/PaymentProxy.h"

#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/GoodsData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <utility>

namespace {

constexpr int kRechargeLevels = 12;

constexpr ProxyReplies::ResultAlert kBuyAlerts[] = {
    {pb::msg_buyGoodsRes::OK, "GOODS_BUY_SUCCEED"},
    {pb::msg_buyGoodsRes::FAILED, "GOODS_BUY_FAILED"},
    {pb::msg_buyGoodsRes::BAG_FULL, "BAG_FULL"},
    {pb::msg_buyGoodsRes::LACK_MONEY, "LACK_MONEY"},
    {pb::msg_buyGoodsRes::SOLDIER_BAG_FULL, "SOLDIER_BAG_FULL"},
};

// A refused renewal says so; one that went through is shown by the money the server's push takes.
constexpr ProxyReplies::ResultAlert kRenewRefusals[] = {
    {pb::msg_renewItemRes::FAILED, "GOODS_BUY_FAILED"},
    {pb::msg_renewItemRes::LACK_MONEY, "LACK_MONEY"},
};

// Flag n (1 to 12) of the record: its field number is n.
void setRechargeLevel(pb::msg_firstRechargePrizeGainRecord& record, int level)
{
    const google::protobuf::FieldDescriptor* field = record.GetDescriptor()->FindFieldByNumber(level);
    record.GetReflection()->SetBool(&record, field, true);
}

bool rechargeLevel(const pb::msg_firstRechargePrizeGainRecord& record, int level)
{
    return record.GetReflection()->GetBool(record, record.GetDescriptor()->FindFieldByNumber(level));
}

}  // namespace

PaymentProxy::PaymentProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this,
        {
            {pb::RECHARGE_CONFIGS, VL_CALLFUNCO_SELECTOR(PaymentProxy::onGetRechargeConfig)},
            {pb::BUY_GOODS, VL_CALLFUNCO_SELECTOR(PaymentProxy::onBuyGoodsRes)},
            {pb::RENEW_ITEM, VL_CALLFUNCO_SELECTOR(PaymentProxy::onRenewGoodsRes)},
            {pb::FIRST_RECHARGE_PRIZE_GAIN_RECORD, VL_CALLFUNCO_SELECTOR(PaymentProxy::onGetFirstRechargeRecordRes)},
            {pb::RECHARGE_OK, VL_CALLFUNCO_SELECTOR(PaymentProxy::onUpdateRechargeRecord)},
        });
}

void PaymentProxy::sendBatchRequest()
{
    NetConnection::getInstance()->sendMessage(pb::RECHARGE_CONFIGS);
    NetConnection::getInstance()->sendMessage(pb::FIRST_RECHARGE_PRIZE_GAIN_RECORD);
}

void PaymentProxy::sendBuyGoodsReq(int templateId, pb::RenewType renewType, int count)
{
    pb::msg_buyGoodsReq request;
    request.set_templateid(templateId);
    request.set_renewtype(renewType);
    request.set_count(count);
    NetConnection::getInstance()->sendMessage(pb::BUY_GOODS, request);
    ModelViews::current().showBlockingView();
}

void PaymentProxy::sendRenewGoodsReq(std::string itemId, pb::RenewType renewType)
{
    pb::msg_renewItemReq request;
    request.set_itemid(std::move(itemId));
    request.set_renewtype(renewType);
    NetConnection::getInstance()->sendMessage(pb::RENEW_ITEM, request);
    ModelViews::current().showBlockingView();
}

void PaymentProxy::onGetRechargeConfig(vela::VLObject* object)
{
    // The list arrives whole at each login and replaces the kept one; a reply
    // without a body would empty the recharge page, so it is ignored.
    pb::msg_rechargeConfigs reply;
    if (ProxyReplies::parseBody(object, reply, "msg_rechargeConfigs")) {
        GoodsData::getInstance()->setRechargeConfigs({reply.configs().begin(), reply.configs().end()});
    }
}

void PaymentProxy::onBuyGoodsRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_buyGoodsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyGoodsRes")) {
        return;
    }
    ProxyReplies::alertResult(kBuyAlerts, reply.res());
}

void PaymentProxy::onRenewGoodsRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_renewItemRes reply;
    if (ProxyReplies::parseReply(object, reply, "msg_renewItemRes")) {
        ProxyReplies::alertResult(kRenewRefusals, reply.res());
    }
}

void PaymentProxy::onGetFirstRechargeRecordRes(vela::VLObject* object)
{
    // Only a whole record replaces the kept one: a reply without a body, or
    // one that leaves a level out, would show first-recharge bonuses again.
    pb::msg_firstRechargePrizeGainRecord record;
    if (!ProxyReplies::parseBody(object, record, "msg_firstRechargePrizeGainRecord")) {
        return;
    }
    GoodsData::getInstance()->setFirstRechargeRecord(record);
    for (int level = 1; level <= kRechargeLevels; ++level) {
        vela::VLLog("firstRechargeRecord---->level %d:%d", level, rechargeLevel(record, level) ? 1 : 0);
    }
}

void PaymentProxy::onUpdateRechargeRecord(vela::VLObject* object)
{
    // A notice without a body is ignored: it tells of no credited recharge.
    pb::msg_rechargeOk reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_rechargeOk")) {
        return;
    }
    const int level = reply.firstrechargelevel();
    if (reply.has_firstrechargelevel() && level >= 1 && level <= kRechargeLevels) {
        pb::msg_firstRechargePrizeGainRecord record = GoodsData::getInstance()->getFirstRechargeRecord();
        setRechargeLevel(record, level);
        GoodsData::getInstance()->setFirstRechargeRecord(record);
    }
    ModelNotices::kUpdateFirstRechargeRecord.post();
    ProxyReplies::showAlertOf("RECHARGE_SUCCEED");
}
