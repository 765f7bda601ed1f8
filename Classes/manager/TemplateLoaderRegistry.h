#pragma once

#include <functional>
#include <map>
#include <string>

// The loaders of the template tables, one per step of the order in which
// start-up loads them. The data owners of the model and the battle put their
// loader in their step; parseAllTemplateData runs the steps in order,
// whatever an earlier one did. Main thread only.
//
//     registry.setLoader(TemplateLoaderRegistry::GOODS, [](const std::string& prefix) { ... });
class TemplateLoaderRegistry {
public:
    // The steps, in the order of loading; each names its owner's tables.
    enum Step {
        GOODS = 1,                // goods types, templates and the rank shop
        SOLDIERS,                 // soldier templates
        GENERALS,                 // generals, their levels, stars and bonds
        EQUIPMENT,                // equipment templates, qualities, strengthening, gems
        PVE,                      // the PVE map and the tables that hang off it
        TASKS,                    // task items
        SIGN_IN,                  // sign-in prizes
        SOCIAL,                   // share records (loads nothing)
        SKILLS,                   // skills, states, innate abilities, anger skills
        ACTIVITIES,               // activity prizes and types
        BATTLE_FRAME_ANIMATIONS,  // "battle/skill/skill.xml", read as stored
        BATTLE_CONFIG,            // cities, bullets, battle definitions, ...
    };
    // Called with the folder prefix of the tables ("dbc/").
    using Loader = std::function<void(const std::string& prefix)>;

    // Puts the step's loader in place of any earlier one; an empty loader clears it.
    void setLoader(Step step, Loader loader);
    bool hasLoader(Step step) const { return loaders.count(step) != 0; }
    // Runs every loader that is in place, in step order.
    void runAll(const std::string& prefix) const;

private:
    std::map<Step, Loader> loaders;
};
