#include "model/GuideKeyword.h"

#include "support/VLNotificationCenter.h"

void postGuideKeyword(const char* keyword)
{
    vela::VLNotificationCenter::sharedNotificationCenter()->postNotification(
        "CHECK_GUIDE_CONDITION_WITH_KEYWORD", reinterpret_cast<vela::VLObject*>(const_cast<char*>(keyword)));
}
