#pragma once

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "view/social/SocialViewNotices.h"

#include <string>

// One name of the private chat chooser's list: a button on the entry
// picture, titled with the partner's character name, that keeps the
// partner's character id and name; the chooser hands the tapped entry to
// the chat panel.
//
//     PrivateChatItem* entry = PrivateChatItem::create({"c7", "Ann"});
//     entry->charId();  // "c7"
class PrivateChatItem : public vela::ui::Button {
public:
    static constexpr const char* kPicture = "ui/chat_view/private_chat_item.png";
    static constexpr float kTitleFontSize = 22;

    static PrivateChatItem* create(const PrivateChatTarget& partner)
    {
        return vela::vlCreate<PrivateChatItem>(partner);
    }
    using vela::ui::Button::init;
    virtual bool init(const PrivateChatTarget& partner);

    const std::string& charId() const { return chatPartner.charId; }
    const std::string& charName() const { return chatPartner.charName; }
    const PrivateChatTarget& partner() const { return chatPartner; }

private:
    PrivateChatTarget chatPartner;
};
