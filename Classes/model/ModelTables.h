#pragma once

#include "manager/TemplateLoaderRegistry.h"

// Puts the model's table owners in their steps of the start-up template
// loading: goods (GOODS), soldiers (SOLDIERS), generals (GENERALS),
// equipment (EQUIPMENT), tasks (TASKS), sign-in prizes (SIGN_IN),
// skills (SKILLS) and the activity centre (ACTIVITIES). The start-up calls
// it (GameStartup::registerTableLoaders), before
// DataManager::parseAllTemplateData. Main thread only.
void registerModelTableLoaders(TemplateLoaderRegistry& registry);
