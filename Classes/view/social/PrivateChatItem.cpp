/*
 * Sets up the button and keeps its own copy of the partner, so the caller's may go.
 */
#include "view/social/PrivateChatItem.h"

bool PrivateChatItem::init(const PrivateChatTarget& partner)
{
    if (!vela::ui::Button::init()) {
        return false;
    }
    chatPartner = partner;
    loadTextureNormal(kPicture);
    setTitleFontSize(kTitleFontSize);
    setTitleText(partner.charName);
    setTouchEnabled(true);
    return true;
}
