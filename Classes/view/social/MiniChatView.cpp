/*
 * Turns incoming chat messages into at most one visible line inside a scroll view. Each message
 * empties the layout first, then takes a parentless line from a retained pool, fills it, and fits
 * the layout and the scroll area to its height. Entering the scene replays the end of the message
 * cache through the same path, so the strip does not wait for a new message.
 */
#include "view/social/MiniChatView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "base/BaseUIScrollView.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "view/social/ChatItem.h"
#include "view/social/ChatLines.h"
#include "view/social/SocialViewNotices.h"

#include "platform/VLCommon.h"

#include <algorithm>

using namespace vela;

MiniChatView::~MiniChatView()
{
    // Gives back the reference getIdleItem took for the pool.
    for (ChatItem* line : itemPool) {
        line->release();
    }
}

bool MiniChatView::init()
{
    ui::Widget* frame = nullptr;
    if (!TouchGroup::init() || !loadLayout("ui/mini_chat_view.json") || !bind(frame, "output_text_frame_base") ||
        !onTap("button_unfold", [] { SocialViewNotices::kShowChatView.post(); })) {
        return false;
    }
    setTouchPriority(viewDepth().widgetPriority());
    scrollView = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 600);
    scrollView->setBounceEnabled(true);
    scrollView->setSize(frame->getSize());
    scrollView->setInnerContainerSize(frame->getSize());
    scrollView->setPosition(VLPoint(88, 8));
    listLayout = ui::Layout::create();
    listLayout->setLayoutType(ui::LAYOUT_LINEAR_VERTICAL);
    listLayout->setAnchorPoint(VLPoint(0, 1));
    scrollView->addChild(listLayout);
    setContentSize(layoutRoot()->getSize());
    addWidget(scrollView);
    return true;
}

void MiniChatView::onEnter()
{
    BaseView::onEnter();
    observe(SocialNotices::kPostChatMessage, [this](const pb::msg_chatMsg* message) { onChatMessage(*message); });
    // Cleared here as well, because with an empty cache the loop below never runs and an earlier
    // line would stay.
    listLayout->removeAllChildren();
    shown = nullptr;
    const std::vector<const pb::msg_chatMsg*> cached = IMData::getInstance()->getCachedChatMessage();
    // Five cached messages give indexes 3 and 4, one gives 0, none gives no pass; the min keeps
    // the unsigned subtraction from wrapping. The later message replaces the earlier one.
    for (size_t at = cached.size() - std::min<size_t>(cached.size(), 2); at < cached.size(); ++at) {
        onChatMessage(*cached[at]);
    }
}

void MiniChatView::onChatMessage(const pb::msg_chatMsg& message)
{
    // Leaves the old line without a parent, which marks it idle for getIdleItem; the pool's
    // reference keeps it alive.
    listLayout->removeAllChildren();
    shown = nullptr;
    if (message.type() <= pb::CHAT) {
        ChatItem* line = getIdleItem();
        if (!ChatLines::fillMiniLine(*line, message)) {
            return;
        }
        listLayout->addChild(line);
        shown = line;
        updateChatItemByPositionY();
    }
    const float height = static_cast<float>(linesHeight());
    const VLSize size = scrollView->getSize();
    // The inner container is never lower than the view: in a view 60 high, a line of 40 gives 60
    // and a line of 90 gives 90.
    scrollView->setInnerContainerSize(size.height > height ? size : VLSize(size.width, height));
    scrollView->jumpToTop();
    VLLog("MiniChatView::onChatMessage---->layout children count:%d", shown ? 1 : 0);
}

ChatItem* MiniChatView::getIdleItem()
{
    for (ChatItem* line : itemPool) {
        if (!line->getParent()) {
            return line;
        }
    }
    ChatItem* line = ChatItem::create(kLineWidth, false);
    line->retain();
    itemPool.push_back(line);
    return line;
}

int MiniChatView::linesHeight() const
{
    return shown ? static_cast<int>(shown->getSize().height) : 0;
}

void MiniChatView::updateChatItemByPositionY()
{
    // The list's top at the inner container's top (as tall as the view, or the line when taller), so the
    // line's first row shows whole under the frame's top edge.
    const int height = std::max(linesHeight(), static_cast<int>(scrollView->getSize().height));
    listLayout->setSize(VLSize(scrollView->getSize().width, static_cast<float>(height)));
    // With the anchor at the top left, y is the top edge, so the layout spans from 0 up to its
    // full height.
    listLayout->setPosition(VLPoint(0, listLayout->getSize().height));
}
