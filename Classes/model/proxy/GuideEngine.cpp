/*
 * Supplies the answers given while no guide is installed: both bool methods return false, and the
 * other calls change nothing, with a log line for main-line progress alone.
 */
#include "model/proxy/GuideEngine.h"

#include "platform/VLCommon.h"

bool GuideEngine::checkMainLineGuideCondition(const std::string& key, const std::string&)
{
    vela::VLLog("no guide installed: %s skipped", key.c_str());
    return false;
}

bool GuideEngine::isActived() const
{
    return false;
}

void GuideEngine::setPassedMainLineGuideInfo(int progress)
{
    vela::VLLog("no guide installed: progress %d skipped", progress);
}

void GuideEngine::setPassedIndependentGuideInfo(const std::string&) {}

void GuideEngine::refreshGuide() {}

void GuideEngine::resumeGuide() {}
