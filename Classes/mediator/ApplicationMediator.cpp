/*
 * Named notices and direct calls come in here and end in a view being put on the running scene or
 * taken off it. Views are of two kinds: kept ones, made on first show and reused, and others made
 * anew for each opening, perhaps from a notice's payload. Both kinds share one set of names, while
 * routes have their own. Registration only stores makers and handlers; a view is built when it is
 * shown or opened. start() must come before any of this, and stop() takes the kept views off the
 * screen and frees them.
 */
#include "mediator/ApplicationMediator.h"

#include "VLDirector.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/DebugHelper.h"
#include "platform/VLCommon.h"

#include <cstring>

using namespace vela;

namespace {

ApplicationMediator* s_applicationMediator = nullptr;

// Swallows every touch ahead of all other handlers while it is on screen.
class TouchMaskLayer : public BaseTouchLayer {
public:
    static TouchMaskLayer* create() { return vlCreate<TouchMaskLayer>(ViewDepths::kMask.touchPriority); }
    const char* viewName() const override { return ApplicationMediator::kTouchMask.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kMask; }
};

void addToScene(VLNode* view, int zOrder)
{
    // Without a running scene the view is left with no parent, which openView reads as failure.
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!running, , "no running scene for the view");
    running->addChild(view, zOrder);
}

}  // namespace

// The slot of one kept view. The depth is a function asked at each showing, so it may differ from
// one to the next.
struct ApplicationMediator::KeptView {
    ViewMaker maker;
    std::function<int()> zOrder;
    VLNode* view = nullptr;  // retained until stop()

    // The slot's own reference ends here; a scene that still has the view as a child holds it
    // separately.
    ~KeptView() { vlReleaseNull(view); }
    bool onScreen() const { return view && view->getParent(); }
};

void ApplicationMediator::start()
{
    VL_RETURN_IF(s_applicationMediator, , "the mediator runs already");
    s_applicationMediator = new ApplicationMediator();
}

void ApplicationMediator::stop()
{
    if (s_applicationMediator) {
        s_applicationMediator->release();
        s_applicationMediator = nullptr;
    }
}

ApplicationMediator* ApplicationMediator::getInstance()
{
    return s_applicationMediator;
}

VLNode* ApplicationMediator::open(Route view)
{
    VL_RETURN_NULL_IF(!s_applicationMediator, "no mediator runs to open %s", view.name);
    return s_applicationMediator->openView(view);
}

ApplicationMediator::ApplicationMediator()
{
    // The mediator registers its own names first, so a feature that asks for one of them later is
    // the one refused.
    keepView(kTouchMask, &TouchMaskLayer::create, ViewDepths::kMask.zOrder);
    route(ManagerNotices::kEnableTouchMask, [this](bool enable) { enableTouchMask(enable); });
    route(DebugHelper::kShowNotice, [] { DebugHelper::show(); });
}

// The mask's switches are logged: a mask left up is a screen that takes no touch.
void ApplicationMediator::enableTouchMask(bool enable)
{
    showKeptView(kTouchMask, enable);
    // Looked up after the switch, so the log shows the mask that was just made. Switching off a
    // mask that was never made logs nothing.
    VLNode* mask = keptView(kTouchMask.name);
    if (enable || mask) {
        VLLog("ApplicationMediator::onEnableTouchMask---->isEnable:%d touchMask:%p", enable ? 1 : 0,
              static_cast<void*>(mask));
    }
}

ApplicationMediator::~ApplicationMediator()
{
    // The scene holds these views too, so releasing the slots alone would leave them on screen.
    // The slots release them afterwards, when the map is destroyed.
    for (auto& entry : kept) {
        if (entry.second->onScreen()) {
            entry.second->view->removeFromParent();
        }
    }
}

bool ApplicationMediator::route(const std::string& name, Handler handler)
{
    VL_RETURN_FALSE_IF(name.empty() || !handler, "no name or handler to route");
    // Only routes are searched: a view may carry the same name as a route.
    if (!takes(name, routes.count(name) != 0)) {
        return false;
    }
    routes.emplace(name, vela::VLNotificationSubscription(name.c_str(), std::move(handler)));
    return true;
}

bool ApplicationMediator::takes(const std::string& name, bool taken)
{
    if (taken) {
        vela::VLLog("%s is registered already: the second registration is refused", name.c_str());
        refused.push_back(name);
    }
    return !taken;
}

bool ApplicationMediator::keepView(Route view, ViewMaker maker, ZOrder zOrder)
{
    const std::string name = view.name;
    VL_RETURN_FALSE_IF(name.empty() || !maker, "no name or maker of a view");
    // Both maps are searched because makeView finds a view of either kind by name alone.
    if (!takes(name, views.count(name) != 0 || kept.count(name) != 0)) {
        return false;
    }
    auto slot = std::make_unique<KeptView>();
    slot->maker = std::move(maker);
    slot->zOrder = std::move(zOrder.at);
    kept.emplace(name, std::move(slot));
    return true;
}

VLNode* ApplicationMediator::keptView(const std::string& name) const
{
    const auto found = kept.find(name);
    return found == kept.end() ? nullptr : found->second->view;
}

bool ApplicationMediator::addPayloadView(Route view, const char* notice, PayloadViewMaker maker)
{
    const std::string name = view.name;
    VL_RETURN_FALSE_IF(name.empty() || !maker, "no name or maker of a view");
    if (!takes(name, views.count(name) != 0 || kept.count(name) != 0)) {
        return false;
    }
    views.emplace(name, PayloadView{notice, std::move(maker)});
    return true;
}

std::vector<std::string> ApplicationMediator::viewNames() const
{
    // Kept views come first, then the others, each group in the order of its map, so the whole
    // list is not sorted.
    std::vector<std::string> names;
    for (const auto& entry : kept) {
        names.push_back(entry.first);
    }
    for (const auto& entry : views) {
        names.push_back(entry.first);
    }
    return names;
}

VLNode* ApplicationMediator::makeView(const std::string& name, const char* notice, VLObject* slot) const
{
    const auto made = views.find(name);
    if (made != views.end()) {
        const char* from = made->second.notice;
        // When either side names no notice the maker gets null, even if a slot was passed: the
        // payload counts only when both name the same notice.
        if (!from || !notice) {
            return made->second.maker(nullptr);
        }
        // The text is compared, since equal names may lie at different addresses.
        VL_RETURN_NULL_IF(std::strcmp(from, notice) != 0, "the view %s is made from the payload of %s, not of %s",
                          name.c_str(), from, notice);
        return made->second.maker(slot);
    }
    const auto keptOne = kept.find(name);
    VL_RETURN_NULL_IF(keptOne == kept.end(), "no view %s is registered: its screen is not built", name.c_str());
    // A fresh view that is not put in the slot, so showKeptView goes on using its own.
    return keptOne->second->maker();
}

VLNode* ApplicationMediator::openNamedView(const std::string& name)
{
    return openView(Route(name.c_str()), nullptr, nullptr);
}

VLNode* ApplicationMediator::openView(Route route, const char* notice, VLObject* slot)
{
    VLNode* view = makeView(route.name, notice, slot);
    VL_RETURN_NULL_IF(!view, "the view %s could not be made", route.name);
    // A node that is no view of the recipe opens among the pop-ups.
    const auto* named = dynamic_cast<const NamedView*>(view);
    addToScene(view, named ? named->viewDepth().zOrder : ViewDepths::kPopup.zOrder);
    // The parent tells whether the view reached a scene; the caller gets null if it did not.
    return view->getParent() ? view : nullptr;
}

VLNode* ApplicationMediator::obtain(KeptView& slot, const std::string& name)
{
    if (!slot.view) {
        VLNode* made = slot.maker();
        VL_RETURN_NULL_IF(!made, "the view %s could not be made", name.c_str());
        // The slot takes its own reference, so the view outlives removeFromParent and can be shown
        // again. After a failed maker the slot stays empty and the next show tries anew.
        vlSetRetained(slot.view, made);
    }
    return slot.view;
}

void ApplicationMediator::showKeptView(Route which, bool shown)
{
    const std::string name = which.name;
    const auto found = kept.find(name);
    VL_RETURN_IF(found == kept.end(), , "no kept view %s", name.c_str());
    KeptView& slot = *found->second;
    // Hiding never makes a view: one that was not shown yet has nothing to take down.
    if (!shown) {
        if (slot.onScreen()) {
            slot.view->removeFromParent();
        }
        return;
    }
    // A second show while a request is still pending keeps the view up.
    VLNode* view = obtain(slot, name);
    // A view that has a parent is not added twice, so it also keeps the depth it was first shown
    // at. Two shows followed by one hide leave it down, as shows are not counted.
    if (view && !view->getParent()) {
        addToScene(view, slot.zOrder());
    }
}
