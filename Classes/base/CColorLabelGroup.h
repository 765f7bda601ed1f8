#pragma once

#include "base/ColorLabelGroup.h"

// The PVP matching screen's line of a player's invitation with one coloured run; its plain text takes the size
// setDefSize gives, from the next layout on. Main thread only.
//
//     CColorLabelGroup* line = CColorLabelGroup::create("");
//     line->setDefSize(20);
//     line->parseStringIntoGroups(text.c_str());
class CColorLabelGroup : public ColorLabelGroup {
public:
    static CColorLabelGroup* create(const char* text) { return vela::vlCreate<CColorLabelGroup>(text); }
    void setDefSize(int size) { setPlainFontSize(size); }
};
