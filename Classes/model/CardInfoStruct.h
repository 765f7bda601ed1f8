#pragma once

#include <cstdint>

// One drawn card as the draw effect view shows it.
struct CardInfoStruct {
    int32_t templateId = 0;  // goods template of the drawn item
    int32_t count = 0;
    // True: shown as an item cell (icon in its quality frame); false: as a card picture.
    bool showAsItemCell = false;
    // Non-zero when the card completes a general: that general's template
    // id; the view shows the new-general panel and sets it back to 0.
    int32_t generalTemplateId = 0;
};
