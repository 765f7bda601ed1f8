#pragma once

#include "manager/TemplateLoaderRegistry.h"

// Puts the model's table owners in their steps of the start-up template
// loading: the general tables (GENERALS) and the skill tables (SKILLS).
// Called once before DataManager::parseAllTemplateData. Main thread only.
void registerModelTableLoaders(TemplateLoaderRegistry& registry);
