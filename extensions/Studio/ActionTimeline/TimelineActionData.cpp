#include "Studio/ActionTimeline/TimelineActionData.h"

namespace vela::studio::timeline {

TimelineActionData* TimelineActionData::create(int actionTag)
{
    TimelineActionData* data = new TimelineActionData();
    data->init(actionTag);
    data->autorelease();
    return data;
}

bool TimelineActionData::init(int actionTag)
{
    _actionTag = actionTag;
    return true;
}

}  // namespace vela::studio::timeline
