#pragma once

#include "manager/TemplateLoaderRegistry.h"

// Puts the model's table owners in their steps of the start-up template
// loading: goods (GOODS), generals (GENERALS), equipment (EQUIPMENT) and
// skills (SKILLS), and installs the lookups between the model's tables.
// Called once before DataManager::parseAllTemplateData. Main thread only.
void registerModelTableLoaders(TemplateLoaderRegistry& registry);
