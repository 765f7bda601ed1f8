/*
 * Makes the one instance on the first request and releases it in destroyInstance; parseJsonData
 * leaves its argument unused.
 */
#include "manager/SocialManager.h"

namespace {
SocialManager* s_socialManager = nullptr;
}  // namespace

SocialManager* SocialManager::getInstance()
{
    if (!s_socialManager) {
        s_socialManager = new SocialManager();
    }
    return s_socialManager;
}

void SocialManager::destroyInstance()
{
    vlReleaseNull(s_socialManager);
}

void SocialManager::parseJsonData(std::string) {}
