#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "view/social/SocialRoutes.h"

#include <vector>

class BaseUIScrollView;
class ChatItem;
namespace pb {
class msg_chatMsg;
}
namespace vela::ui {
class Layout;
}

// The hall's chat strip: the newest chat message as one compact line, and
// a button that unfolds the chat panel. One for the program's run (the
// mediator keeps it); it takes the chat panel's place while that is folded.
// Main thread only.
class MiniChatView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kLineWidth = 370;

    static MiniChatView* create() { return vela::vlCreate<MiniChatView>(); }
    ~MiniChatView() override;
    const char* viewName() const override { return SocialRoutes::kMiniChatView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kHall; }
    bool init() override;
    void onEnter() override;

    // Shows the message in place of the one shown; one that does not decode leaves the strip empty.
    void onChatMessage(const pb::msg_chatMsg& message);
    // The line shown, or null.
    ChatItem* shownLine() const { return shown; }

private:
    ChatItem* getIdleItem();
    void updateChatItemByPositionY();
    int linesHeight() const;

    std::vector<ChatItem*> itemPool;  // retained
    ChatItem* shown = nullptr;
    BaseUIScrollView* scrollView = nullptr;
    vela::ui::Layout* listLayout = nullptr;
};
