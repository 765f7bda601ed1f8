#include "model/login/LoginManager.h"

#include "common/ConfigManager.h"
#include "manager/ViewManager.h"
#include "model/data/TimeData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"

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
        instance_->release();
        instance_ = nullptr;
    }
}

LoginManager::LoginManager()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::VERIFY_USER, VL_CALLFUNCO_SELECTOR(LoginManager::onVerifyUser)},
                  {pb::LOGIN, VL_CALLFUNCO_SELECTOR(LoginManager::onLogin)},
                  {pb::CREATE_CHARACTER, VL_CALLFUNCO_SELECTOR(LoginManager::onCreateCharacter)},
              });
}

void LoginManager::setAccount(const std::string& user, const std::string& token)
{
    account = user;
    loginToken = token;
}

void LoginManager::sendVerifyMsg(bool reconnect)
{
    pb::msg_verifyUser verify;
    verify.set_username(reconnect ? verifiedUsername : account);
    verify.set_debuguser(false);
    verify.set_channel(ConfigManager::getInstance()->getChannelName());
    verify.set_token(loginToken);
    verify.set_reconnect(reconnect);
    NetConnection::getInstance()->sendMessage(pb::VERIFY_USER, verify);
}

void LoginManager::onVerifyUser(vela::VLObject* object)
{
    ViewManager::showAsynchronousBlockView(false);
    pb::msg_verifyUserRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_verifyUserRes")) {
        return;
    }
    if (!reply.ok()) {
        // The server keeps a refused connection unverified: close it, so that entering again opens a new one.
        vela::VLLog("login: the account was refused");
        NetConnection::getInstance()->close();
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
    ViewManager::showAsynchronousBlockView(true);
    vela::VLUserDefault::sharedUserDefault()->setIntegerForKey(kLastLoginZoneKey, zoneId);
}

void LoginManager::onLogin(vela::VLObject* object)
{
    ViewManager::showAsynchronousBlockView(false);
    pb::msg_loginRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_loginRes")) {
        return;
    }
    loginCode = reply.code();
    vela::VLLog("login: zone %d answered %d", zoneId, loginCode);
    if (reply.code() == pb::msg_loginRes::OK) {
        // The server's clock is 64 bits; its low 32 bits are seconds as ours.
        const int32_t serverTime = static_cast<int32_t>(reply.servertime());
        TimeData::getInstance()->setOffset(serverTime - TimeData::getLocalTimeStamp(nullptr));
        reconnectToken = reply.reconnect_token();
    }
}

void LoginManager::sendCreateCharacterMsg(int gender, const std::string& name)
{
    VL_RETURN_IF(!pb::Gender_IsValid(gender), , "login: no gender %d", gender);
    pb::msg_createCharacterReq create;
    create.set_gender(static_cast<pb::Gender>(gender));
    create.set_charname(name);
    NetConnection::getInstance()->sendMessage(pb::CREATE_CHARACTER, create);
    ViewManager::showAsynchronousBlockView(true);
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
    ViewManager::showAsynchronousBlockView(false);
}
