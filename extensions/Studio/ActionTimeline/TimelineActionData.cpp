#include "Studio/ActionTimeline/TimelineActionData.h"

namespace vela::studio::timeline {

TimelineActionData* TimelineActionData::create(int actionTag)
{
    TimelineActionData* data = new TimelineActionData();
    data->init(actionTag);
    data->autorelease();
    return data;
}

bool TimelineActionData::init(int newActionTag)
{
    actionTag = newActionTag;
    return true;
}

}  // namespace vela::studio::timeline
