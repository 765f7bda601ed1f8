#include "model/login/LoginManager.h"

LoginManager* LoginManager::instance_ = nullptr;

LoginManager* LoginManager::getInstance()
{
    if (!instance_) {
        instance_ = new LoginManager();
    }
    return instance_;
}

void LoginManager::destroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}
