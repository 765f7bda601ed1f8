/*
 * Default behaviour of the friend mark: a raise only writes a log line.
 */
#include "model/data/SocialMarks.h"

#include "platform/VLCommon.h"

void SocialMarks::raiseFriendMark()
{
    vela::VLLog("no reminders: the friend mark is not raised");
}
