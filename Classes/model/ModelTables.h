#pragma once

#include "manager/TemplateLoaderRegistry.h"

// Puts the model's table owners in their steps of the start-up template
// loading: goods (GOODS), soldiers (SOLDIERS), generals (GENERALS),
// equipment (EQUIPMENT) and skills (SKILLS); installs the lookups between
// the model's parts (installModelSeams).
// Called once before DataManager::parseAllTemplateData. Main thread only.
void registerModelTableLoaders(TemplateLoaderRegistry& registry);
