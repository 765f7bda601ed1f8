/*
 * Keeps the player's prize mails and handles the exchange of CD keys. The list reply fills
 * m_prizeMails, keyed by mail id; reading marks a mail there, and a successful claim shows its
 * prize and removes it. Claiming raises a blocking view that the reply handler takes down, so the
 * two must stay paired. The CD-key exchange touches none of this state and ends in a notice or an
 * alert.
 */
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

namespace {

// A prize id alone is enough, as is any single amount above 0 or one goods item; a mail with none
// of these is plain text to the reminder.
bool carriesPrize(const pb::PlayerPrizeMailDef& mail)
{
    const pb::PrizeDef& prize = mail.prize();
    return mail.prizeid() > 0 || prize.prizeexp() > 0 || prize.prizegold() > 0 || prize.prizemoney() > 0 ||
           prize.prizevoucher() > 0 || prize.prizeactionpoint() > 0 || prize.prizeranksportsexp() > 0 ||
           prize.prizegoodsitems_size() > 0;
}

// Success is handled before this table is searched, and a result not listed here falls back to
// "CDKEY_FAILED".
constexpr ProxyReplies::ResultAlert kExchangeAlerts[] = {
    {pb::msg_exchangeCDKeyRes::EXPIRE, "CDKEY_EXPIRE"},
    {pb::msg_exchangeCDKeyRes::NOT_EXIST, "CDKEY_NOT_EXIST"},
    {pb::msg_exchangeCDKeyRes::ALREADY_EXCHANGED_SAME_TYPE, "CDKEY_ALREADY_EXCHANGED_SAME_TYPE"},
};

}  // namespace

void CActivityProxy::sendGetPrizeMailListMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GET_PRIZE_MAIL_LIST);
}

// The held copy is marked read at once, without waiting for a reply. An id not held is still sent.
// The id must not be null, since strings are built from it.
void CActivityProxy::sendReadMailMsg(const char* mailId)
{
    pb::msg_readPrizeMailReq request;
    request.add_mailid(mailId);
    NetConnection::getInstance()->sendMessage(pb::READ_PRIZE_MAIL, request);
    auto held = m_prizeMails.find(mailId);
    if (held != m_prizeMails.end()) {
        held->second.set_isread(true);
    }
}

void CActivityProxy::sendGainMailPrizeMsg(const char* mailId)
{
    pb::msg_gainMailPrizeReq request;
    request.set_mailid(mailId);
    NetConnection::getInstance()->sendMessage(pb::GAIN_MAIL_PRIZE, request);
    // Stays up until onGainMailPrize hides it.
    ModelViews::current().showBlockingView();
}

void CActivityProxy::sendExchangeCDKeyMsg(const char* code)
{
    pb::msg_exchangeCDKeyReq request;
    request.set_cdkey(code);
    NetConnection::getInstance()->sendMessage(pb::EXCHANGE_CDKEY, request);
}

bool CActivityProxy::isCanGainPrizeMail() const
{
    for (const auto& [id, mail] : m_prizeMails) {
        if (carriesPrize(mail) && !mail.isgainprize()) {
            return true;
        }
    }
    return false;
}

// The pointer leads into m_prizeMails, so it is good only until that mail is erased, as a
// successful claim does. If several mails share the prize id, the first one found is returned.
pb::PlayerPrizeMailDef* CActivityProxy::getPrizeMailByPrizeId(unsigned int prizeId)
{
    for (auto& [id, mail] : m_prizeMails) {
        // Without the presence check, a mail that has no prize id would match a search for 0.
        if (mail.has_prizeid() && static_cast<unsigned int>(mail.prizeid()) == prizeId) {
            return &mail;
        }
    }
    return nullptr;
}

void CActivityProxy::onGetPrizeMailList(vela::VLObject* object)
{
    pb::msg_getPrizeMailListRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_getPrizeMailListRes")) {
        return;
    }
    // Merges by id: a mail already held is replaced whole, its read mark included, and held mails
    // absent from the reply stay.
    for (const pb::PlayerPrizeMailDef& mail : reply.maillist()) {
        m_prizeMails[mail.mailid()].CopyFrom(mail);
    }
    SocialNotices::kActivityNewPrizeMail.post(vela::VLBool::create(true));
}

void CActivityProxy::onGainMailPrize(vela::VLObject* object)
{
    // Comes before parsing so that every exit below leaves the screen usable.
    ModelViews::current().hideBlockingView();
    pb::msg_gainMailPrizeRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainMailPrizeRes")) {
        return;
    }
    if (reply.result() == pb::msg_gainMailPrizeRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
        return;
    }
    if (reply.result() != pb::msg_gainMailPrizeRes::SUCCEED) {
        ProxyReplies::showAlertOf("GAIN_FAILED");
        return;
    }
    // A reply without a mail id is treated like one naming a mail not held: no drop, no notice.
    auto held = reply.has_mailid() ? m_prizeMails.find(reply.mailid()) : m_prizeMails.end();
    VL_RETURN_IF(held == m_prizeMails.end(), , "no prize mail %s", reply.mailid().c_str());
    PrizeDrop drop;
    // The goods shown come from the held mail, not from the reply, so this must run before the
    // erase. After the erase the iterator is dead, which is why the notice takes the id from the
    // reply.
    drop.addPrize(held->second.prize(), true);
    drop.play();
    m_prizeMails.erase(held);
    SocialNotices::kActivityGainMailPrize.post(vela::VLString::create(reply.mailid()));
}

void CActivityProxy::onExchangeCDKey(vela::VLObject* object)
{
    pb::msg_exchangeCDKeyRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_exchangeCDKeyRes")) {
        return;
    }
    if (reply.result() == pb::msg_exchangeCDKeyRes::SUCCEED) {
        SocialNotices::kActivityExchangeCDKeySucceed.post();
        return;
    }
    for (const ProxyReplies::ResultAlert& alert : kExchangeAlerts) {
        if (alert.res == reply.result()) {
            ProxyReplies::showAlertOf(alert.key);
            return;
        }
    }
    ProxyReplies::showAlertOf("CDKEY_FAILED");
}
