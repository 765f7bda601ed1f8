#include "model/proxy/ProxyReplies.h"

#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"

void ProxyReplies::showAlertOf(const char* key)
{
    ModelViews::current().showAlert(LanguageManager::translate(key));
}

bool ProxyReplies::parseReply(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name)
{
    VL_RETURN_FALSE_IF(!parseChecked(NetConnection::bodyOf(object), &reply), "parse %s failed!", name);
    return true;
}

bool ProxyReplies::parseBody(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name)
{
    VL_RETURN_FALSE_IF(!NetConnection::bodyOf(object), "no body for %s", name);
    return parseReply(object, reply, name);
}
