/*
 * Shared helpers of the proxies' reply handlers: they unpack message bodies, show translated
 * alerts and find where drop effects start. Both parse functions log a failure under the given
 * name and return false, on which a handler should leave its data alone.
 */
#include "model/proxy/ProxyReplies.h"

#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"

void ProxyReplies::showAlertOf(const char* key)
{
    ModelViews::current().showAlert(LanguageManager::translate(key));
}

vela::VLPoint ProxyReplies::visibleCentre()
{
    vela::VLViewHost* host = vela::VLViewHost::current();
    VL_RETURN_IF(!host || !host->getOpenGLView(), vela::VLPoint(), "no view: the drop effect starts at the origin");
    const vela::VLSize size = host->getOpenGLView()->getVisibleSize();
    return vela::VLPoint(size.width / 2, size.height / 2);
}

bool ProxyReplies::parseReply(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name)
{
    VL_RETURN_FALSE_IF(!parseChecked(NetConnection::bodyOf(object), &reply), "parse %s failed!", name);
    return true;
}

bool ProxyReplies::parseBody(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name)
{
    // Stops a reply without a body before parsing, for handlers whose kept data an empty message
    // would overwrite.
    VL_RETURN_FALSE_IF(!NetConnection::bodyOf(object), "no body for %s", name);
    return parseReply(object, reply, name);
}
