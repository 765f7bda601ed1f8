#pragma once

#include "cocoa/VLObject.h"

#include <vector>

// Puts the attribute-change pop-up (PopAttribute) over the running scene:
// each call makes a new one, above every other view. The one instance lives
// as long as the process. Main thread only.
//
//     PopTextManager::sharedPopTextManager()->popAttributeText({1, -1}, {120, 350});
class PopTextManager : public vela::VLObject {
public:
    static PopTextManager* sharedPopTextManager();

    // Parallel lists of attribute kinds (pb::AttributeType, -1 fighting power) and the amounts gained.
    void popAttributeText(std::vector<int> types, std::vector<int> values);

private:
    PopTextManager() = default;
};
