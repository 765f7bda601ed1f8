#include "manager/TemplateLoaderRegistry.h"

void TemplateLoaderRegistry::setLoader(Step step, Loader loader)
{
    if (loader) {
        loaders[step] = std::move(loader);
    } else {
        loaders.erase(step);
    }
}

void TemplateLoaderRegistry::runAll(const std::string& prefix) const
{
    // A copy, so that a loader may change the registry while it runs.
    const std::map<Step, Loader> running = loaders;
    for (const auto& [step, loader] : running) {
        loader(prefix);
    }
}
