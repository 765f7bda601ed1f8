#pragma once

#include "pb/soldier.pb.h"

#include <functional>
#include <vector>

// The two soldier-table queries the general, formation and power models
// read: one template by id, and the soldier kinds a player can field in
// template-id order. The soldier data installs them once its table is read;
// until then the queries log and answer null or an empty list. Main thread only.
class SoldierLookup {
public:
    using TemplateById = std::function<const pb::SoldierTemplateDef*(int templateId)>;
    using Kinds = std::function<std::vector<const pb::SoldierTemplateDef*>()>;

    // Null functions uninstall.
    static void install(TemplateById byId, Kinds kinds);

    static const pb::SoldierTemplateDef* getSoldierTemplate(int templateId);
    static std::vector<const pb::SoldierTemplateDef*> getSoldiersTemplate();
};
