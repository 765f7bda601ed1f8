/*
 * Checks that the friends button follows the requests and gifts stored in IMData. Data goes in
 * through the IMData setters, which reach AlertProxy through the installed seams, and the answers
 * are read back from the proxy.
 */
#include "model/ModelSeams.h"
#include "model/data/IMData.h"
#include "model/proxy/AlertProxy.h"

#include <gtest/gtest.h>

namespace {

pb::ImPlayerInfo player(const char* id)
{
    pb::ImPlayerInfo info;
    info.set_charid(id);
    info.set_charname(id);
    info.set_gender(pb::BOY);
    info.set_level(1);
    return info;
}

class AlertProxyFriendsTest : public testing::Test {
protected:
    void SetUp() override
    {
        IMData::destroyInstance();
        installModelSeams();
    }
    void TearDown() override
    {
        withdrawModelSeams();
        IMData::destroyInstance();
        AlertProxy::destroyInstance();
    }
    // Looked up on every call, since TearDown destroys the instance and a stored reference would
    // dangle.
    AlertProxy& alerts() { return *AlertProxy::getInstance(); }
};

TEST_F(AlertProxyFriendsTest, PendingRequestsAndUngainedGiftsOfFriendsLightTheFriendsButton)
{
    IMData* data = IMData::getInstance();
    EXPECT_FALSE(alerts().getFriendRemindFlag());

    data->setFriendInfo(player("f"));
    pb::SendGiftLogDef log;
    log.set_fromcharid("f");
    log.set_tocharid("me");
    log.set_actionpower(2);
    log.set_time(1);
    // Cleared by hand so that the raised mark below can only come from storing the gift.
    alerts().setFriendRemindOn(false);
    data->setSendGiftLog(log);
    EXPECT_TRUE(alerts().isFriendRemindOn());  // the store raised the button's mark
    EXPECT_TRUE(alerts().isFriendGiftRedPoint());
    EXPECT_FALSE(alerts().isFriendRequestRedPoint());
    EXPECT_TRUE(alerts().getFriendRemindFlag());

    // Storing the same gift as gained stops it from counting.
    log.set_isgained(true);
    data->setSendGiftLog(log);
    EXPECT_FALSE(alerts().getFriendRemindFlag());

    data->setFriendRequestInfo(player("r"));
    EXPECT_TRUE(alerts().isFriendRequestRedPoint());
    EXPECT_TRUE(alerts().getFriendRemindFlag());
}

}  // namespace
