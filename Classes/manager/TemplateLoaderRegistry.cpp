#include "manager/TemplateLoaderRegistry.h"

void TemplateLoaderRegistry::setLoader(Step step, Loader loader)
{
    if (loader) {
        loaders_[step] = std::move(loader);
    } else {
        loaders_.erase(step);
    }
}

void TemplateLoaderRegistry::runAll(const std::string& prefix) const
{
    // A copy, so that a loader may change the registry while it runs.
    const std::map<Step, Loader> loaders = loaders_;
    for (const auto& [step, loader] : loaders) {
        loader(prefix);
    }
}
