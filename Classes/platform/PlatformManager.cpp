/*
 * Connects the game with the store, the device and the server. Logins go out through SdkWrapper,
 * and their results are kept in platformUID and firmLogin, which isLogin reads according to the
 * channel. A purchase runs in two halves: payProduct checks and sends the order request, then
 * onRecharge, called when the reply arrives, prices the product again and opens the store payment.
 * The statistics report is built from fresh device readings, and closeGame gives such a report
 * time to leave before the process exits.
 */
#include "platform/PlatformManager.h"

#include "VLDirector.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"
#include "platform/SdkWrapper.h"
#include "platform/SystemHelper.h"
#include "platform/VLCommon.h"
#include "platform/VLDevice.h"
#include "platform/VLFileUtils.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"
#include "tips/TipsManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

using namespace vela;

namespace {

PlatformManager* s_platformManager = nullptr;

void writeMember(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key, const std::string& value)
{
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

}  // namespace

PlatformManager* PlatformManager::getInstance()
{
    if (!s_platformManager) {
        s_platformManager = new PlatformManager();
    }
    return s_platformManager;
}

void PlatformManager::destroyInstance()
{
    vlReleaseNull(s_platformManager);
}

// The device texts are read once and kept, so network holds the connection type at construction;
// statisticsBody asks VLDevice again instead. mac and line1Number are not set here and start
// empty.
PlatformManager::PlatformManager()
    : deviceId(VLDevice::getIDFV()),
      deviceModel(VLDevice::getModel()),
      network(networkText(VLDevice::getNetworkType())),
      systemVersion(VLDevice::getSystemVersion())
{
    recharge = NetConnection::getInstance()->observeMessage(pb::RECHARGE, this,
                                                            VL_CALLFUNCO_SELECTOR(PlatformManager::onRecharge));
}

bool PlatformManager::isDebugVersion()
{
    return GAME_DEBUG_VERSION;
}

std::string PlatformManager::networkText(int kind)
{
    return kind == 1 ? "WIFI" : kind == 2 ? "GSM" : "";
}

std::string PlatformManager::createUUID()
{
    return SystemHelper::createUUID();
}

bool PlatformManager::isKavrineZQLPlatform()
{
    return ConfigManager::getInstance()->getChannelName().find(kFirmChannel) != std::string::npos;
}

// On the firm's channel only the open id counts, so a platform user id or a session token does not
// make the player logged in there. On other channels either one is enough.
bool PlatformManager::isLogin() const
{
    if (isKavrineZQLPlatform()) {
        return !firmLogin.openId.empty();
    }
    return !platformUID.empty() || !getLoginToken().empty();
}

// The session id is held by SdkWrapper and is not touched here, so off the firm's channel isLogin
// stays true while that token is non-empty.
void PlatformManager::forgetLogin()
{
    platformUID.clear();
    firmLogin = {};
}

std::string PlatformManager::getLoginToken() const
{
    return SdkWrapper::getInstance()->getSessionId();
}

std::string PlatformManager::getPlatformLoginUID() const
{
    return ConfigManager::getInstance()->getChannelName() + "_" + platformUID;
}

void PlatformManager::platformLogin(const std::string& params)
{
    SdkWrapper::getInstance()->login(params);
}

void PlatformManager::kavrineAutoLogin()
{
    ViewManager::showAsynchronousBlockView(true);
    platformLogin("{\"platform\":\"kavrine\"}");
}

void PlatformManager::socialLogin(const char* kind)
{
    ViewManager::showAsynchronousBlockView(true);
    // With kind "vb" the text is {"platform":"vb"}, or {"platform":"vb", "switchAccount":true}
    // when a switch was asked for. kind goes in unescaped, so it must need no JSON escaping.
    const std::string platformMember = std::string("{\"platform\":\"") + kind + "\"";
    platformLogin(platformMember + (switchingAccount ? ", \"switchAccount\":true}" : "}"));
    // Cleared only after the text was built from it, so that one login carries the request and the
    // next does not.
    switchingAccount = false;
}

int PlatformManager::productAmount(const std::string& productId)
{
    ConfigManager* config = ConfigManager::getInstance();
    if (productId == "monthCardVip") {
        return config->monthCardVipPrice;
    }
    if (productId == "permanentVip") {
        return config->permanentVipPrice;
    }
    // Other ids are tier numbers: "3" looks up tier 3, while text that does not start with a
    // number becomes 0 in atoi. A tier that is not found gives -1, which keeps it apart from an
    // amount of 0.
    const pb::RechargeConfig* tier = GoodsData::getInstance()->getRechargeConfig(std::atoi(productId.c_str()));
    return tier ? tier->money() : -1;
}

int PlatformManager::checkedAmount(const std::string& productId)
{
    const int amount = productAmount(productId);
    if (amount < 0) {
        TipsManager::showAlert(LanguageManager::translate("PRODUCT_CONFIG_EXCEPTION"));
    }
    return amount;
}

// Closed payments are tested before the product, so the player then sees only the closing text.
// The amount found here just decides whether to ask; it is not sent to the server.
void PlatformManager::payProduct(const std::string& productId)
{
    ConfigManager* config = ConfigManager::getInstance();
    if (config->isClosePay == 1) {
        TipsManager::showAlertBox(config->closePayTips, nullptr, nullptr, TipsManager::kConfirmCaption, true,
                                  TipsManager::kCancelCaption, nullptr);
        return;
    }
    if (checkedAmount(productId) >= 0) {
        requestOrderId(productId);
    }
}

void PlatformManager::requestOrderId(const std::string& productId)
{
    pb::msg_rechargeReq request;
    request.set_productid(productId);
    NetConnection::getInstance()->sendMessage(pb::RECHARGE, request);
}

// Nothing is remembered from requestOrderId, so the product and the order id both come from the
// reply. A reply marked FAILED ends here with no alert.
void PlatformManager::onRecharge(VLObject* body)
{
    pb::msg_rechargeRes reply;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(body), &reply), , "parse msg_rechargeRes failed!");
    if (reply.res() == pb::msg_rechargeRes::FAILED) {
        return;
    }
    // Without an order the store would take a payment no server order records.
    VL_RETURN_IF(!reply.has_orderid() || reply.orderid().empty(), , "a recharge reply without an order id: no payment");
    const int amount = checkedAmount(reply.productid());
    // Must come before the division below: -1 / 10 is 0 in integer arithmetic, so a product
    // without an amount would otherwise reach the store at price 0.
    if (amount < 0) {
        return;
    }
    const std::string name = ConfigManager::getInstance()->getProductName(reply.productid());
    // An amount of 60 is paid as 6; the integer division drops a remainder, so 68 would give 6 as
    // well.
    SdkWrapper::getInstance()->pay(reply.orderid(), name, amount / 10);
    // The money comes with the server's recharge notice, once the store has confirmed the payment.
    TipsManager::showAlert(LanguageManager::translate("RECHARGE_WAITING_FOR_STORE"));
}

std::string PlatformManager::statisticsBody(int reportType) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writeMember(writer, "appkey", kStatisticsAppKey);
    writeMember(writer, "channel", ConfigManager::getInstance()->getChannelName() + "_iPhone");
    writeMember(writer, "deviceModel", VLDevice::getModel());
    writeMember(writer, "deviceId", VLDevice::getIDFV());
    writeMember(writer, "systemVersion", VLDevice::getSystemVersion());
    writeMember(writer, "network", networkText(VLDevice::getNetworkType()));
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    // Before the user record has an id, the three player members are left out altogether rather
    // than sent empty. The level goes as text, like the other values.
    if (!player->getUserDef().userid().empty()) {
        writeMember(writer, "uid", player->getUserDef().userid());
        writeMember(writer, "charId", player->getCharDef().charid());
        writeMember(writer, "level", std::to_string(player->getCharDef().level()));
    }
    writeMember(writer, "reportType", std::to_string(reportType));
    writer.EndObject();
    return buffer.GetString();
}

void PlatformManager::reportStatisticsInfo(int reportType)
{
    const std::string& url = ConfigManager::getInstance()->statisticsUrl;
    VLDevice::postStatisticsInfo(url.c_str(), statisticsBody(reportType).c_str());
}

std::string PlatformManager::getMyAssetsPath() const
{
    return VLFileUtils::sharedFileUtils()->getWritablePath();
}

std::string PlatformManager::getUPdateConfigFilePath() const
{
    return getMyAssetsPath() + ConfigHost::kUpdateConfigName;
}

bool PlatformManager::updateConfigFileField(const std::string& key, const std::string& value)
{
    return ConfigManager::getInstance()->host().updateConfigFileField(key, value);
}

void PlatformManager::openWirelessSetting()
{
    gameLogD("PlatformManager", "openWirelessSetting: this platform has no network settings to open");
}

bool PlatformManager::openUrl(const std::string& url)
{
    return SystemHelper::openUrl(url);
}

void PlatformManager::gameLog(const std::string& level, const std::string& tag, const std::string& message)
{
    VLLog("[%s] %s: %s", level.c_str(), tag.c_str(), message.c_str());
}

void PlatformManager::closeGame(int status)
{
    gameLogD("PlatformManager", "closeGame => 1");
    // A set function replaces everything below, including the wait for reports, and control
    // returns to the caller; without one, closeGame does not return.
    if (processEnd) {
        processEnd(status);
        return;
    }
    if (VLDirector* director = VLDirector::existingDirector()) {
        director->end();
    }
    // A report posted just before (the login scene's exit report) leaves first.
    VLDevice::finishStatisticsPosts(kReportWaitMillis);
    gameLogD("PlatformManager", "closeGame => 3 (status " + std::to_string(status) + ")");
    std::exit(status);
}

void PlatformManager::onCloseGame(VLObject*, ConfirmBoxResultType)
{
    closeGame(0);
}

void PlatformManager::onPlatformUserLogout()
{
    TipsManager::showAlertBox(LanguageManager::translate("LOGOUT_TIP"), this,
                              confirmBoxMember(this, CONFIRM_BOX_SELECTOR(PlatformManager::onCloseGame)),
                              TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}
