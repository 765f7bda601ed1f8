#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"

#include <string>

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// One opponent of a matched battle in its settlement: avatar, level, name
// and a button that sends a friend request once (disabled from the start
// for a friend, and after the request whatever the answer). Main thread only.
class OpponentInfoItem : public vela::ui::ImageView {
public:
    static OpponentInfoItem* create() { return vela::vlCreate<OpponentInfoItem>(); }
    bool init() override;

    void setId(const std::string& charId);
    void setName(const char* name);
    void setLevel(int level);
    void setAvatar(const char* file);
    void onTouchButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    vela::ui::Button* addFriendButton() const { return button; }
    const std::string& getId() const { return charId; }

private:
    vela::ui::Button* button = nullptr;
    vela::ui::ImageView* avatar = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    std::string charId;
};
