#pragma once

#include "base/ColorLabelGroup.h"

// The VIP views' line of privilege text with one coloured run, emptied with removeTextNode for the next line
// of a reused group. Main thread only.
//
//     VipColorLabelGroup* line = VipColorLabelGroup::create(LanguageManager::translate("VIP_TEXT_1").c_str());
class VipColorLabelGroup : public ColorLabelGroup {
public:
    static VipColorLabelGroup* create(const char* text) { return vela::vlCreate<VipColorLabelGroup>(text); }
};
