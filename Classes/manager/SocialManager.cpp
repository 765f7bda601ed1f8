#include "manager/SocialManager.h"

SocialManager* SocialManager::getInstance()
{
    static SocialManager* shared = new SocialManager();
    return shared;
}

void SocialManager::parseJsonData(std::string) {}
