#pragma once

// The texts of the confirm boxes the code under test asked for, in order,
// in place of the tips' boxes (none is shown, no answer comes).
//
//     RecordedBoxes boxes;
//     SeamStandIn<ConfirmBoxPresenter> presenter{boxes};
#include "manager/WealthSeams.h"

#include <string>
#include <vector>

namespace vela::test {

class RecordedBoxes : public ConfirmBoxPresenter {
public:
    VLNode* showAlertBox(const std::string& text, VLObject*, ConfirmBoxAnswer) override
    {
        texts.push_back(text);
        return nullptr;
    }
    std::vector<std::string> texts;
};

}  // namespace vela::test
