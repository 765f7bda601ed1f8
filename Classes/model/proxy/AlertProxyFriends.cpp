/*
 * Answers the friend reminders straight from IMData's lists of requests and gifts to gain, keeping
 * no cached state.
 */
#include "model/data/IMData.h"
#include "model/proxy/AlertProxy.h"

bool AlertProxy::isFriendRequestRedPoint()
{
    return !IMData::getInstance()->getFriendRequests().empty();
}

bool AlertProxy::isFriendGiftRedPoint()
{
    return !IMData::getInstance()->getGainGiftFriends().empty();
}

bool AlertProxy::getFriendRemindFlag()
{
    return isFriendRequestRedPoint() || isFriendGiftRedPoint();
}
