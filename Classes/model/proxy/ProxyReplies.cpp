#include "model/proxy/ProxyReplies.h"

#include "manager/LanguageManager.h"
#include "model/ViewHooks.h"

void ProxyReplies::showAlertOf(const char* key)
{
    ViewHooks::shared().showAlert(LanguageManager::translate(key));
}
