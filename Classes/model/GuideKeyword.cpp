/*
 * Hands the keyword's pointer on as it is, without copying.
 */
#include "model/GuideKeyword.h"

#include "model/ModelNotices.h"

void postGuideKeyword(const char* keyword)
{
    ModelNotices::kCheckGuideConditionWithKeyword.post(keyword);
}
