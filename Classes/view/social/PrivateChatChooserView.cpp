/*
 * Lets the player pick a private chat partner from one of two lists. Each list is read from
 * IMData, reduced to pairs of id and name, and handed to fill, which builds the background and the
 * scroll view on first use and afterwards only replaces the entries. A tapped entry and a stray
 * touch both end in finish, which tells the listener and then closes the view.
 */
#include "view/social/PrivateChatChooserView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "pb/im.pb.h"
#include "utils/Centring.h"

using namespace vela;

namespace {

constexpr const char* kChooserListBackground = "ui/chat_view/private_chat_list_bg.png";
constexpr float kChooserListX = 594;
constexpr float kChooserListY = 282;
const VLSize kChooserListSize(172, 242);

}  // namespace

bool PrivateChatChooserView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority) ||
        !loadLayout("ui/private_chat_chooser.json", viewDepth().widgetPriority()) ||
        !onTap("button_recent", [this] { showRecentPartners(); }) ||
        !onTap("button_online_friend", [this] { showOnlineFriends(); })) {
        return false;
    }
    const float visibleHeight = VLDirector::sharedDirector()->getVisibleSize().height;
    // Half of the height beyond 720 is added, so the place relative to the screen's middle stays
    // the same: a height of 720 gives y 190, 800 gives 230.
    layoutRoot()->setPosition(VLPoint(248, (visibleHeight - 720) / 2 + 190));
    return true;
}

void PrivateChatChooserView::onEnter()
{
    BaseTouchLayer::onEnter();
    // This puts the online friends in the list even if the recent partners were showing.
    observe(SocialNotices::kUpdateFriendList, [this] { showOnlineFriends(); });
}

bool PrivateChatChooserView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The touch group sees each touch first: this one landed on no widget of it.
    finish(nullptr);
    return true;
}

void PrivateChatChooserView::showRecentPartners()
{
    std::vector<PrivateChatTarget> partners;
    for (const ChatObjectData* partner : IMData::getInstance()->getRecentPrivateChatObjects()) {
        partners.push_back({partner->charId, partner->charName});
    }
    fill(partners);
}

void PrivateChatChooserView::showOnlineFriends()
{
    std::vector<PrivateChatTarget> friends;
    for (const pb::ImPlayerInfo* online : IMData::getInstance()->getOnlineFriends()) {
        friends.push_back({online->charid(), online->charname()});
    }
    fill(friends);
}

void PrivateChatChooserView::fill(const std::vector<PrivateChatTarget>& partners)
{
    // The background and the scroll view are made together, so this one check covers both.
    if (!names) {
        // A touchable background, so that a touch on it between the names keeps the chooser open.
        listLayout = ui::Layout::create();
        listLayout->setBackGroundImage(kChooserListBackground);
        listLayout->setTouchEnabled(true);
        // Known only once the image is set. It gives the layout its size and centres it: a picture
        // of 200 by 260 lands at (494, 152).
        const VLSize around = listLayout->getBackGroundImageTextureSize();
        listLayout->setSize(around);
        // Centred beside the buttons, outside the layout's own frame: in the touch group with it.
        listLayout->setPosition(VLPoint(kChooserListX - around.width / 2, kChooserListY - around.height / 2));
        layoutGroup()->addWidget(listLayout);
        names = ui::ScrollView::create();
        names->setAnchorPoint(VLPoint(0, 0));
        names->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
        names->setBounceEnabled(true);
        names->setTouchEnabled(true);
        names->setSize(kChooserListSize);
        names->setPosition(centredIn(around, kChooserListSize));
        listLayout->addChild(names);
    }
    names->removeAllChildren();
    std::vector<PrivateChatItem*> entries;
    for (const PrivateChatTarget& partner : partners) {
        PrivateChatItem* entry = PrivateChatItem::create(partner);
        if (!entry) {
            continue;
        }
        // The entry is a child of the list while it can be tapped, so the captured pointer is
        // valid then.
        TouchRelay::onTap(entry, this, [this, entry] { finish(entry); });
        entries.push_back(entry);
    }
    // The first entry's height stands for all, as they share one picture; an empty list must not
    // reach front().
    const float entryHeight = entries.empty() ? 0 : entries.front()->getSize().height;
    // Each entry brings its gap: three of height 40 need 3 * (40 + 2) = 126.
    const float inner = static_cast<float>(entries.size()) * (entryHeight + kItemGap);
    names->setInnerContainerSize(VLSize(kChooserListSize.width, inner));
    for (size_t i = 0; i < entries.size(); ++i) {
        const VLSize size = entries[i]->getSize();
        // Rows hang from the top of the container, whose height is read back from the scroll view.
        // In one 242 high, entries of 40 have their centres at 222 and 180.
        entries[i]->setPosition(VLPoint(size.width / 2, names->getInnerContainerSize().height -
                                                            static_cast<float>(i) * (size.height + kItemGap) -
                                                            size.height / 2));
        names->addChild(entries[i]);
    }
}

// Null means that nothing was chosen; the listener is called then too and has to check for it.
void PrivateChatChooserView::finish(const PrivateChatItem* chosen)
{
    // The chooser and its entries stay alive while the listener runs.
    retain();
    if (listener) {
        listener(chosen);
    }
    close();
    // May free the chooser, so no member may be used after it.
    release();
}
