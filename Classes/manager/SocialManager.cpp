#include "manager/SocialManager.h"

namespace {
SocialManager* s_instance = nullptr;
}  // namespace

SocialManager* SocialManager::getInstance()
{
    if (!s_instance) {
        s_instance = new SocialManager();
    }
    return s_instance;
}

void SocialManager::destroyInstance()
{
    vlReleaseNull(s_instance);
}

void SocialManager::parseJsonData(std::string) {}
