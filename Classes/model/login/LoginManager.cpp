#include "model/login/LoginManager.h"

#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PlayerState.h"
#include "model/PopupNotices.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/login/LoginPlatform.h"
#include "model/login/MD5.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/ManufactureProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PVPProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "model/proxy/SignInProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "model/proxy/TaskProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"

#include <chrono>

namespace {

constexpr const char* kDefaultModules = "BagPanel|MallPanel|GeneralPanel|";
// The client reports' point of a character created on this install logged in.
constexpr int kCreatedCharacterFunnelPoint = 3;

}  // namespace

LoginManager* LoginManager::instance_ = nullptr;

LoginManager* LoginManager::getInstance()
{
    if (!instance_) {
        instance_ = new LoginManager();
    }
    return instance_;
}

void LoginManager::destroyInstance()
{
    if (instance_) {
        TimerManager::sharedTimerManager()->removeTimer(instance_->perSecondTimerName());
        instance_->release();
        instance_ = nullptr;
    }
}

LoginManager::LoginManager()
{
    using L = LoginManager;
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::REGISTER, VL_CALLFUNCO_SELECTOR(L::onRegister)},
                  {pb::VERIFY_USER, VL_CALLFUNCO_SELECTOR(L::onVerifyUser)},
                  {pb::LOGIN, VL_CALLFUNCO_SELECTOR(L::onLogin)},
                  {pb::CREATE_CHARACTER, VL_CALLFUNCO_SELECTOR(L::onCreateCharacter)},
                  {pb::LOGIN_IN_OTHER_PLACE, VL_CALLFUNCO_SELECTOR(L::onLoginInOtherPlace)},
                  {pb::GET_PLAYER_INFO, VL_CALLFUNCO_SELECTOR(L::onGetPlayerInfo)},
                  {pb::UPDATE_FORTUNE, VL_CALLFUNCO_SELECTOR(L::onUpdateCharacterFortuneInfo)},
                  {pb::RANDOM_NAME, VL_CALLFUNCO_SELECTOR(L::onGetRandomName)},
                  {pb::AVATAR_INFO, VL_CALLFUNCO_SELECTOR(L::onGetAvatarInfo)},
                  {pb::EXCHANGE_GOLD, VL_CALLFUNCO_SELECTOR(L::onExchangeGoldRes)},
                  {pb::EXCHANGE_ACTION_POWER, VL_CALLFUNCO_SELECTOR(L::onExchangeSinewRes)},
                  {pb::FIGHTING_POWER, VL_CALLFUNCO_SELECTOR(L::onGetFightingPowerRes)},
                  {pb::FB_LOGIN, VL_CALLFUNCO_SELECTOR(L::onFBLoginRes)},
                  {pb::UPDATE_CHAR_LEVEL, VL_CALLFUNCO_SELECTOR(L::onUpgradeCharLevelInfo)},
                  {pb::UPDATE_ACTION_POWER, VL_CALLFUNCO_SELECTOR(L::onUpdateActionPower)},
                  {pb::UPDATE_RANK_SPORTS_EXP, VL_CALLFUNCO_SELECTOR(L::onUpdateRankSportsExp)},
                  {pb::UPDATE_PRESTIGE, VL_CALLFUNCO_SELECTOR(L::onUpdatePrestige)},
                  {pb::GAIN_CARD, VL_CALLFUNCO_SELECTOR(L::onGainCard)},
                  {pb::GET_PLAYER_USER_DATA, VL_CALLFUNCO_SELECTOR(L::onGetPlayerUserData)},
                  {pb::UPDATE_STREET_RUSH_FREE_TIMES, VL_CALLFUNCO_SELECTOR(L::onUpdateStreetRushFreeTimes)},
              });
    TimerManager::sharedTimerManager()->addTimer(
        perSecondTimerName(), this, static_cast<vela::SEL_CallFunc>(&L::onUpdateRecoverActionPowerCountdown), 1, true);
}

std::string LoginManager::perSecondTimerName() const
{
    char name[64];
    std::snprintf(name, sizeof name, "RecoverActionPower_%p", static_cast<const void*>(this));
    return name;
}

void LoginManager::setAccount(const std::string& user, const std::string& token)
{
    storeUser = user;
    loginToken = token;
}

void LoginManager::setAccountLogin(const std::string& name)
{
    accountLogin = true;
    account = name;
}

void LoginManager::setPassword(const char* text, bool encrypt)
{
    password = encrypt ? encryptPassword(text) : std::string(text ? text : "");
}

std::string LoginManager::encryptPassword(const char* text)
{
    if (!text) {
        return {};
    }
    const ConfigManager* config = ConfigManager::getInstance();
    return MD5(config->passwordSaltBefore + text + config->passwordSaltAfter).hexdigest();
}

void LoginManager::sendVerifyMsg(bool reconnect)
{
    // Verifying again after a forced log-off is the player's choice to come back here.
    forcedLogoff = false;
    if (!reconnect) {
        ReconnectServerHelper::getInstance()->forgetLastReconnection();
    }
    pb::msg_verifyUser verify;
    fillVerifyAccount(verify, reconnect);
    verify.set_token(loginToken);
    verify.set_reconnect(reconnect);
    NetConnection::getInstance()->sendMessage(pb::VERIFY_USER, verify);
}

void LoginManager::fillVerifyAccount(pb::msg_verifyUser& verify, bool reconnect) const
{
    const LoginPlatform& platform = LoginPlatform::current();
    const std::string channel = ConfigManager::getInstance()->getChannelName();
    verify.set_debuguser(platform.isDebugVersion());
    if (platform.isDebugVersion()) {
        verify.set_username(account);
        verify.set_channel(channel);
        return;
    }
    const LoginPlatform::FirmLogin firm = platform.firmLogin();
    if (platform.isFirmChannel()) {
        verify.set_username(platform.platformLoginUid() + firm.openId);
        verify.set_channel(channel + "_" + platform.firmLoginPlatform());
    } else {
        verify.set_username(reconnect ? verifiedUsername : storeUser);
        verify.set_channel(channel);
    }
    verify.set_kavrine_openid(firm.openId);
    verify.set_kavrine_pf(firm.pf);
    verify.set_kavrine_pfkey(firm.pfKey);
    verify.set_kavrine_platform(firm.platform);
    verify.set_kavrine_vbaccesstoken(firm.vbAccessToken);
    verify.set_kavrine_vbpaytoken(firm.vbPayToken);
    verify.set_kavrine_yfaccesstoken(firm.yfAccessToken);
    verify.set_kavrine_yfrefreshtoken(firm.yfRefreshToken);
}

void LoginManager::onVerifyUser(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_verifyUserRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_verifyUserRes")) {
        return;
    }
    if (!reply.ok()) {
        // The server keeps a refused connection unverified: close it, so that entering again opens a new one.
        vela::VLLog("login: the account was refused");
        NetConnection* connection = NetConnection::getInstance();
        // The player stays on the scene to try again: no lost-connection box. A reconnection hears the close.
        if (!ReconnectServerHelper::getInstance()->isAwaitingLogin()) {
            connection->setComebackReconnected();
        }
        connection->close();
        ProxyReplies::showAlertOf("VERIFY_FAILED");
        return;
    }
    verifiedUsername = reply.username();
    sendLoginMsg();
}

void LoginManager::sendLoginMsg()
{
    pb::msg_loginReq login;
    login.set_zoneid(zoneId);
    login.set_reconnect_token(reconnectToken);
    NetConnection::getInstance()->sendMessage(pb::LOGIN, login);
    ModelViews::current().showBlockingView();
    vela::VLUserDefault::sharedUserDefault()->setIntegerForKey(kLastLoginZoneKey, zoneId);
}

void LoginManager::onLogin(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_loginRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_loginRes")) {
        return;
    }
    loginCode = reply.code();
    // On the process's monotonic clock, which the start benchmark reads.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    vela::VLLog("login: zone %d answered %d at monotonic %.3f s", zoneId, loginCode, now);
    switch (reply.code()) {
    case pb::msg_loginRes::OK:
        if (!reply.has_servertime()) {
            // Without the server's clock every timed rule would run on the
            // device's: refused as a failed login, so no reconnection waits on it.
            vela::VLLog("login: the reply carries no server time; refused");
            loginCode = pb::msg_loginRes::FAILED;
            showClosingAlert("LOGIN_FAILED");
            break;
        }
        onLoginOk(reply);
        break;
    case pb::msg_loginRes::FAILED:
        showClosingAlert("LOGIN_FAILED");
        break;
    case pb::msg_loginRes::LOCKED:
        showClosingAlert("ACCOUNT_LOCKED");
        break;
    case pb::msg_loginRes::CREATE_CHARACTER:
        ModelViews::current().replaceScene(SceneNames::kCreateCharacter);
        break;
    default:
        break;
    }
}

void LoginManager::onLoginOk(const pb::msg_loginRes& reply)
{
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    const bool resumed = reconnection->isAwaitingLogin();
    if (!resumed) {
        clearModelPlayerState();
    }
    if (!loginAnnounced) {
        loginAnnounced = true;
        PopupNotices::kShowAnnouncement.post(LanguageManager::translate("DEFAULT_CHAT_SYSTEM_TEXT").c_str());
    }
    // The server's clock is 64 bits; its low 32 bits are seconds as ours.
    const int32_t serverTime = static_cast<int32_t>(reply.servertime());
    TimeData* time = TimeData::getInstance();
    time->setOffset(serverTime - TimeData::getLocalTimeStamp(nullptr));
    vela::VLLog("LoginManager::onLogin---->serverTime:%s nowTime:%s", time->getTimeStringByStamp(serverTime).c_str(),
                time->getNowTimeString().c_str());
    reconnectToken = reply.reconnect_token();
    inGame = true;
    if (resumed) {
        reconnection->onReconnectLogin();
    }
    onLoginSuccess();
}

void LoginManager::onLoginSuccess()
{
    sendGetUserData();
    onTimeSyncFinished();
}

void LoginManager::onTimeSyncFinished()
{
    if (ReconnectServerHelper::getInstance()->isReconnectSucceed()) {
        return;  // the session resumed: the server still has what the first requests asked
    }
    TimerManager::sharedTimerManager()->startTimer();
    // The guide's proxy answers its own request: the interlude or, once a login, the hall.
    RookieGuideProxy::getInstance()->sendGetGuideInfoReq();
    NetConnection* connection = NetConnection::getInstance();
    for (int request : {pb::GET_PLAYER_INFO, pb::AVATAR_INFO, pb::PRICE_FACTOR}) {
        connection->sendMessage(request);
    }
    sendStartupRequests();
    ModelViews::current().hideBlockingView();
    if (characterCreated) {
        RookieGuideData::getInstance()->setMainLineGuideProgress(0);
        ModelReactions::current().setPassedMainLineGuide(0);
        LoginPlatform::current().reportRemain(kCreatedCharacterFunnelPoint);
        RookieGuideProxy::getInstance()->sendAcivateModuleReq(kDefaultModules);
        vela::VLLog("sendAcivateModuleReq ---->default:%s", kDefaultModules);
    }
}

void LoginManager::sendStartupRequests()
{
    TaskProxy::getInstance()->sendBatchRequest();
    SignInProxy::getInstance()->sendBatchRequest();
    DrawCardProxy::getInstance()->sendBatchRequest();
    PaymentProxy::getInstance()->sendBatchRequest();
    GoodsProxy::getInstance()->sendBatchRequest();
    IMProxy::getInstance()->sendBatchRequest();
    SoldierProxy::getInstance()->sendBatchRequest();
    ManufactureProxy::getInstance()->sendBatchRequest();
    PVEProxy::getInstance()->init();
    PVPProxy::getInstance()->init();
    CActivityProxy::getInstance()->init();
    CPlayerProxy::getInstance()->init();
    RankProxy::getInstance()->init();
    RankSportsProxy::getInstance()->init();
    CBattleModeProxy::getInstance()->init();
    CBattleModeProxy2::getInstance()->init();
    GeneralProxy2::getInstance()->sendGetCharGenerals();
    EquipProxy::getInstance()->sendGetEquipList();
    CharacterProxy::getInstance()->sendGetBattleFormationConfig();
    CharacterProxy::getInstance()->sendGetHireInnateAbilityInfo();
}

void LoginManager::showClosingAlert(const char* key)
{
    ModelViews::current().showConfirmBox(LanguageManager::translate(key), this,
                                         confirmBoxMember(this, CONFIRM_BOX_SELECTOR(LoginManager::onCloseGame)));
}

void LoginManager::onCloseGame(vela::VLObject*, ConfirmBoxResultType)
{
    ModelViews::current().closeGame();
}

void LoginManager::sendCreateCharacterMsg(int gender, const std::string& name)
{
    VL_RETURN_IF(!pb::Gender_IsValid(gender), , "login: no gender %d", gender);
    pb::msg_createCharacterReq create;
    create.set_gender(static_cast<pb::Gender>(gender));
    create.set_charname(name);
    NetConnection::getInstance()->sendMessage(pb::CREATE_CHARACTER, create);
    ModelViews::current().showBlockingView();
}

void LoginManager::onCreateCharacter(vela::VLObject* object)
{
    pb::msg_createCharacterRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_createCharacterRes")) {
        return;
    }
    if (reply.code() == pb::msg_createCharacterRes::OK) {
        characterCreated = true;
    } else {
        ProxyReplies::showAlertOf(reply.code() == pb::msg_createCharacterRes::CHAR_NAME_WRONGFUL
                                      ? "CHARACTER_NAME_WRONGFUL"
                                      : "CHARACTER_NAME_ALREADY_EXIST");
    }
    ModelViews::current().hideBlockingView();
}

void LoginManager::sendGetRandomName(bool boy)
{
    pb::msg_getRandomNameReq request;
    request.set_boy(boy);
    NetConnection::getInstance()->sendMessage(pb::RANDOM_NAME, request);
    ModelViews::current().showBlockingView();
}

void LoginManager::onGetRandomName(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_getRandomNameRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_getRandomNameRes")) {
        return;
    }
    ModelNotices::kGetRandomName.post(&reply.randomname());
}

void LoginManager::onLoginInOtherPlace(vela::VLObject*)
{
    vela::VLLog("LoginManager::onLoginInOtherPlace");
    forcedLogoff = true;
    loginAnnounced = false;
    inGame = false;
    // The server gave the session to the other login: this token no longer resumes anything.
    reconnectToken.clear();
    ModelViews::current().showConfirmBox(
        LanguageManager::translate("FORCE_LOGOFF_ALERT"), this,
        confirmBoxMember(this, CONFIRM_BOX_SELECTOR(LoginManager::onForceLogoffAlert)));
}

void LoginManager::onForceLogoffAlert(vela::VLObject*, ConfirmBoxResultType)
{
    // The server has moved the session away: a quiet close, so that entering again opens a new connection.
    NetConnection* connection = NetConnection::getInstance();
    connection->setComebackReconnected();
    connection->close();
    // A debug version asks for the account again.
    ModelViews::current().replaceScene(LoginPlatform::current().isDebugVersion() ? SceneNames::kLogin
                                                                                 : SceneNames::kEnterGame);
}
