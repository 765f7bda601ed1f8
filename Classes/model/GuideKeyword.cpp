#include "model/GuideKeyword.h"

#include "model/proxy/ProxyReplies.h"

void postGuideKeyword(const char* keyword)
{
    ProxyReplies::post("CHECK_GUIDE_CONDITION_WITH_KEYWORD", ProxyReplies::textPayload(keyword));
}
