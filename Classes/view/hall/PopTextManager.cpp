/*
 * Shows each attribute change in a PopAttribute layer of its own, created anew per call.
 */
#include "view/hall/PopTextManager.h"

#include "manager/SceneManager.h"
#include "view/hall/PopAttribute.h"

#include <climits>

PopTextManager* PopTextManager::sharedPopTextManager()
{
    static PopTextManager* const instance = new PopTextManager();
    return instance;
}

void PopTextManager::popAttributeText(std::vector<int> types, std::vector<int> values)
{
    PopAttribute* pop = PopAttribute::create();
    if (!pop) {
        return;
    }
    // The layer joins the scene first, because popAttributeTxt may ask isHeldBack, which finds
    // nothing without a parent.
    SceneManager::getInstance()->addToRunSceneCommon(pop, INT_MAX);
    pop->popAttributeTxt(types, values);
}
