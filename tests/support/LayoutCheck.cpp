#include "LayoutCheck.h"

#include "DesignBoxes.h"
#include "PictureWords.h"
#include "ViewStage.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTexture2D.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <utility>

namespace vela::test {
namespace {

// How far a box may pass another's edge, in design points, before it counts: the round-off of placing.
constexpr float kSlack = 3.0f;
const VLRect kScreen(0, 0, 1280, 720);

struct Shown {
    ui::Widget* widget;
    std::string path;    // the names from the view down, for the report
    VLRect box;          // in the design area
    VLRect seen;         // the part of it that clipping panels above leave
    ui::Widget* parent;  // the nearest widget above with a size, or null
    bool text;
};

bool inside(const VLRect& inner, const VLRect& outer)
{
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           right(inner) <= right(outer) + kSlack && top(inner) <= top(outer) + kSlack;
}

std::string describe(const VLRect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", r.origin.x, r.origin.y, right(r), top(r));
    return text;
}

// A text widget's words, or null for a widget of no text.
const char* textOf(ui::Widget* widget)
{
    if (auto* label = dynamic_cast<ui::Label*>(widget)) {
        return label->getStringValue();
    }
    if (auto* label = dynamic_cast<ui::LabelBMFont*>(widget)) {
        return label->getStringValue();
    }
    if (auto* label = dynamic_cast<ui::LabelAtlas*>(widget)) {
        return label->getStringValue();
    }
    return nullptr;
}

// A widget's box: its text's for a text widget, a panel's from its origin, else its size around its anchor
// (as each takes touches).
VLRect boxOf(ui::Widget* widget)
{
    VLNode* renderer = widget->getVirtualRenderer();
    if (textOf(widget) && renderer && renderer != widget) {
        return worldBox(widget, renderer->boundingBox());
    }
    const VLSize size = widget->getSize();
    if (dynamic_cast<ui::Layout*>(widget)) {
        return worldBox(widget, VLRect(0, 0, size.width, size.height));  // a panel's box from its node's origin
    }
    const VLPoint anchor = widget->getAnchorPoint();
    return worldBox(widget, VLRect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height));
}

// A widget that has no name in the report: its class, and its parent's.
std::string unnamed(VLNode* node)
{
    const auto className = [](VLNode* of) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*of).name(), nullptr, nullptr, &status);
        std::string readable = status == 0 && name ? name : typeid(*of).name();
        std::free(name);
        return readable;
    };
    return "(a " + className(node) + (node->getParent() ? " in a " + className(node->getParent()) : "") + ")";
}

// Whether the node is drawn with its children: visible, and enabled if a widget.
bool drawn(VLNode* node)
{
    auto* widget = dynamic_cast<ui::Widget*>(node);
    return node->isVisible() && (!widget || widget->isEnabled());
}

// Every shown widget under the node, in the tree's order, with what clips it.
void collect(VLNode* node, const std::string& path, const VLRect& clip, ui::Widget* sizedParent,
             std::vector<Shown>& shown)
{
    if (!drawn(node)) {
        return;
    }
    std::string here = path;
    VLRect within = clip;
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (widget) {
        // A layout's own root and the unnamed containers say nothing in a report.
        const std::string name = widget->getName();
        if (!name.empty() && name != "root" && name != "default") {
            here = path.empty() ? name : path + "/" + name;
        }
        const VLRect box = boxOf(widget);
        const char* text = textOf(widget);
        const std::optional<VLRect> seen = intersection(box, clip);
        if (seen && box.size.width > 0 && box.size.height > 0 && (!text || *text)) {
            shown.push_back({widget, here.empty() ? unnamed(node) : here, box, *seen, sizedParent, text != nullptr});
        }
        if (auto* layout = dynamic_cast<ui::Layout*>(widget); layout && layout->isClippingEnabled()) {
            within = intersection(box, clip).value_or(VLRect());
        }
        if (widget->getSize().width > 0 && widget->getSize().height > 0) {
            sizedParent = widget;
        }
    }
    VLArray* children = node->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        collect(static_cast<VLNode*>(children->objectAtIndex(at)), here, within, sizedParent, shown);
    }
}

// The shown widgets under the node that hold the focus (what a press gives, and a tab's selection).
void collectFocused(VLNode* node, std::vector<ui::Widget*>& focused)
{
    if (!node->isVisible()) {
        return;
    }
    if (auto* widget = dynamic_cast<ui::Widget*>(node); widget && widget->isFocused()) {
        focused.push_back(widget);
    }
    VLArray* children = node->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        collectFocused(static_cast<VLNode*>(children->objectAtIndex(at)), focused);
    }
}

// What a press gave the focus to: a widget focused after it and not before, or null.
ui::Widget* newlyFocused(const std::vector<ui::Widget*>& before, const std::vector<ui::Widget*>& after)
{
    for (ui::Widget* widget : after) {
        if (std::find(before.begin(), before.end(), widget) == before.end()) {
            return widget;
        }
    }
    return nullptr;
}

bool isAncestor(VLNode* above, VLNode* node)
{
    for (VLNode* parent = node->getParent(); parent; parent = parent->getParent()) {
        if (parent == above) {
            return true;
        }
    }
    return false;
}

// A text drawn twice, a few points apart, is its own shadow or outline.
bool shadowOf(const Shown& a, const Shown& b)
{
    return a.text && b.text && !std::strcmp(textOf(a.widget), textOf(b.widget)) &&
           std::abs(a.box.origin.x - b.box.origin.x) <= kSlack && std::abs(a.box.origin.y - b.box.origin.y) <= kSlack;
}

bool listed(const std::vector<StackedOnPurpose>& stacked, const std::string& view, const char* a, const char* b)
{
    return std::any_of(stacked.begin(), stacked.end(), [&](const StackedOnPurpose& pair) {
        return view == pair.view && ((!std::strcmp(a, pair.first) && !std::strcmp(b, pair.second)) ||
                                     (!std::strcmp(b, pair.first) && !std::strcmp(a, pair.second)));
    });
}

using Faults = std::vector<std::string>;

// A button's shown title: its text and its box in the design area, or none.
std::optional<std::pair<std::string, VLRect>> titleOf(ui::Widget* widget)
{
    auto* button = dynamic_cast<ui::Button*>(widget);
    VLArray* children = button ? button->VLNode::getChildren() : nullptr;  // its renderers, not its widgets
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        auto* title = dynamic_cast<VLLabelTTF*>(static_cast<VLNode*>(children->objectAtIndex(at)));
        if (title && title->isVisible() && title->getString() && *title->getString()) {
            return std::make_pair(std::string(title->getString()), worldBox(button, title->boundingBox()));
        }
    }
    return std::nullopt;
}

// Widgets outside the screen; texts, and the lists that hold rows (unless the list and its parent are listed),
// outside their parents; button titles wider or taller than their buttons.
void placementFaults(const std::vector<Shown>& shown, const std::string& viewName,
                     const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    for (const Shown& one : shown) {
        if (!inside(one.seen, kScreen)) {
            faults.push_back(one.path + " " + describe(one.seen) + " is outside the screen");
        }
        if (one.text && one.parent && !inside(one.box, boxOf(one.parent))) {
            faults.push_back(one.path + " \"" + textOf(one.widget) + "\" " + describe(one.box) +
                             " is outside its parent " + one.parent->getName() + " " + describe(boxOf(one.parent)));
        }
        if (dynamic_cast<ui::ScrollView*>(one.widget) && one.parent && !inside(one.box, boxOf(one.parent)) &&
            !listed(stacked, viewName, one.widget->getName(), one.parent->getName())) {
            faults.push_back(one.path + " " + describe(one.box) + ", a list, is outside its parent " +
                             one.parent->getName() + " " + describe(boxOf(one.parent)));
        }
        if (const auto title = titleOf(one.widget); title && !inside(title->second, one.box)) {
            faults.push_back(one.path + "'s title \"" + title->first + "\" " + describe(title->second) +
                             " is outside its button " + describe(one.box));
        }
    }
}

bool textOrButton(const Shown& one)
{
    return one.text || dynamic_cast<ui::Button*>(one.widget);
}

// Texts and buttons over each other, but a widget's own and the pairs listed.
void overlapFaults(const std::vector<Shown>& shown, const std::string& viewName,
                   const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; textOrButton(shown[a]) && b < shown.size(); ++b) {
            const Shown &first = shown[a], &second = shown[b];
            if (!textOrButton(second) || isAncestor(first.widget, second.widget) ||
                isAncestor(second.widget, first.widget)) {
                continue;
            }
            const std::optional<VLRect> over = intersection(first.seen, second.seen);
            if (over && over->size.width > kSlack && over->size.height > kSlack && !shadowOf(first, second) &&
                !listed(stacked, viewName, first.widget->getName(), second.widget->getName())) {
                faults.push_back(first.path + " " + describe(first.seen) + " and " + second.path + " " +
                                 describe(second.seen) + " lie over each other");
            }
        }
    }
}

// The words a shown widget prints and where: a text's, or a button's title (its own label, at its centre);
// none for the rest.
std::optional<std::pair<std::string, VLRect>> wordsOf(const Shown& one)
{
    if (one.text) {
        return std::make_pair(std::string(textOf(one.widget)), one.seen);
    }
    auto* button = dynamic_cast<ui::Button*>(one.widget);
    // The title is a node of the button's own, not one of its widgets.
    VLArray* children = button && *button->getTitleText() ? button->VLNode::getChildren() : nullptr;
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* title = dynamic_cast<VLLabelTTF*>(static_cast<VLNode*>(children->objectAtIndex(at)))) {
            const std::optional<VLRect> seen = intersection(worldBox(button, title->boundingBox()), one.seen);
            return seen ? std::make_optional(std::make_pair(std::string(button->getTitleText()), *seen)) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Texts and buttons' titles that a picture drawn after them (later in the tree, as the stage drew it) lies
// over: it covers them.
void coverFaults(const std::vector<Shown>& shown, const std::string& viewName,
                 const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    for (size_t a = 0; a < shown.size(); ++a) {
        const std::optional<std::pair<std::string, VLRect>> words = wordsOf(shown[a]);
        for (size_t b = a + 1; words && b < shown.size(); ++b) {
            const Shown &text = shown[a], &picture = shown[b];
            if (!dynamic_cast<ui::ImageView*>(picture.widget) || isAncestor(picture.widget, text.widget) ||
                isAncestor(text.widget, picture.widget)) {
                continue;
            }
            const std::optional<VLRect> over = intersection(words->second, picture.seen);
            if (over && over->size.width > kSlack && over->size.height > kSlack &&
                !listed(stacked, viewName, text.widget->getName(), picture.widget->getName())) {
                faults.push_back(picture.path + " " + describe(picture.seen) + " covers " + text.path + " \"" +
                                 words->first + "\" " + describe(words->second));
            }
        }
    }
}

// Shown buttons that a press at their centre does not reach; each press is cancelled.
void pressFaults(ViewStage& stage, const std::vector<Shown>& shown, const std::string& viewName,
                 const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    for (const Shown& one : shown) {
        auto* button = dynamic_cast<ui::Button*>(one.widget);
        if (!button || !button->isEnabled() || !button->isTouchEnabled() || button->isFocused()) {
            continue;
        }
        const VLPoint centre = ViewStage::centreOf(button);
        if (!one.seen.containsPoint(centre) || !kScreen.containsPoint(centre)) {
            continue;
        }
        VLNode* scene = VLDirector::sharedDirector()->getRunningScene();
        std::vector<ui::Widget*> before, after;
        collectFocused(scene, before);
        stage.press(centre);
        const bool reached = button->isFocused();
        collectFocused(scene, after);
        ui::Widget* taker = reached ? nullptr : newlyFocused(before, after);
        stage.cancel();
        if (!reached && !listed(stacked, viewName, button->getName(), taker ? taker->getName() : "")) {
            faults.push_back(
                one.path + " at (" + std::to_string(int(centre.x)) + ", " + std::to_string(int(centre.y)) +
                ") takes no press: " +
                (taker ? std::string(taker->getName()) + " over it takes it" : "another view's layer takes it"));
        }
    }
}

// Whether the widget draws something of its own: a picture, a bar, a text, a panel's colour or picture; and
// it and the widgets above it are not faded out.
bool drawsOver(ui::Widget* widget)
{
    bool draws = textOf(widget) || dynamic_cast<ui::Button*>(widget) || dynamic_cast<ui::ImageView*>(widget) ||
                 dynamic_cast<ui::LoadingBar*>(widget);
    if (auto* layout = dynamic_cast<ui::Layout*>(widget)) {
        const VLSize picture = layout->getBackGroundImageTextureSize();
        draws =
            (layout->getBackGroundColorType() != ui::LAYOUT_COLOR_NONE && layout->getBackGroundColorOpacity() > 0) ||
            (picture.width > 0 && picture.height > 0);
    }
    for (VLNode* node = widget; draws && node; node = node->getParent()) {
        if (auto* above = dynamic_cast<ui::Widget*>(node); above && above->getOpacity() == 0) {
            return false;
        }
    }
    return draws;
}

// The scene's nodes in the order they are drawn: the children of negative depth before their parent, the rest
// after it, each group by depth and then by arrival.
void drawOrder(VLNode* node, std::vector<VLNode*>& order)
{
    if (!drawn(node)) {
        return;
    }
    std::vector<VLNode*> children;
    VLArray* list = node->VLNode::getChildren();
    for (unsigned int at = 0; list && at < list->count(); ++at) {
        children.push_back(static_cast<VLNode*>(list->objectAtIndex(at)));
    }
    std::stable_sort(children.begin(), children.end(), [](VLNode* a, VLNode* b) {
        return a->getZOrder() < b->getZOrder() ||
               (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
    });
    auto child = children.begin();
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child) {
        drawOrder(*child, order);
    }
    order.push_back(node);
    for (; child != children.end(); ++child) {
        drawOrder(*child, order);
    }
}

// Whether any text is shown under the node: a plate that carries a caption or a figure.
bool carriesText(VLNode* node)
{
    VLArray* children = node->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        auto* child = static_cast<VLNode*>(children->objectAtIndex(at));
        auto* widget = dynamic_cast<ui::Widget*>(child);
        if (child->isVisible() && ((widget && textOf(widget) && *textOf(widget)) || carriesText(child))) {
            return true;
        }
    }
    return false;
}

std::optional<VLRect> opaqueBox(VLNode* node);
ui::Widget* widgetAt(VLNode* node);

// Shown texts and buttons that something drawn after them lies over, where a press at their centre cannot
// tell (what lies over them takes no touches): any widget of another view, or a plate of the view's own that
// carries a text of its own (a caption's or a figure's plate over another widget's words).
void coveredFaults(VLNode* view, const std::vector<Shown>& shown, const std::string& viewName,
                   const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    std::vector<VLNode*> order;
    drawOrder(VLDirector::sharedDirector()->getRunningScene(), order);
    const auto viewAt = std::find(order.begin(), order.end(), view);
    if (viewAt == order.end()) {
        return;
    }
    std::vector<Shown> over;
    for (auto node = viewAt + 1; node != order.end(); ++node) {
        auto* widget = dynamic_cast<ui::Widget*>(*node);
        if (isAncestor(view, *node)) {
            continue;
        }
        // A picture or plate of another view outside its widgets (a tip's frame, a map's sprite) hides as well.
        if (const std::optional<VLRect> opaque = widgetAt(*node) ? std::nullopt : opaqueBox(*node)) {
            over.push_back({nullptr, unnamed(*node), *opaque, *opaque, nullptr, false});
        }
        if (!widget || !drawsOver(widget)) {
            continue;
        }
        const VLRect box = boxOf(widget);
        if (box.size.width > 0 && box.size.height > 0) {
            over.push_back({widget, widget->getName()[0] ? widget->getName() : unnamed(widget), box, box, nullptr,
                            textOf(widget) != nullptr});
        }
    }
    const auto drawnAt = [&order](VLNode* node) { return std::find(order.begin(), order.end(), node); };
    for (const Shown& one : shown) {
        if (!textOrButton(one)) {
            continue;
        }
        const auto oneAt = drawnAt(one.widget);
        const auto under = [&](const Shown& cover) {
            const std::optional<VLRect> both = intersection(one.seen, cover.seen);
            return both && both->size.width > kSlack && both->size.height > kSlack;
        };
        const auto plateOver = [&](const Shown& plate) {
            return !textOrButton(plate) && drawnAt(plate.widget) > oneAt && !isAncestor(plate.widget, one.widget) &&
                   !isAncestor(one.widget, plate.widget) && drawsOver(plate.widget) && carriesText(plate.widget) &&
                   under(plate) && !listed(stacked, viewName, one.widget->getName(), plate.widget->getName());
        };
        if (auto cover = std::find_if(over.begin(), over.end(), under); cover != over.end()) {
            faults.push_back(one.path + " " + describe(one.seen) + " lies under " + cover->path + " " +
                             describe(cover->box) + " of another view");
        } else if (auto plate = std::find_if(shown.begin(), shown.end(), plateOver); plate != shown.end()) {
            faults.push_back(one.path + " " + describe(one.seen) + " lies under " + plate->path + " " +
                             describe(plate->seen) + ", drawn after it");
        }
    }
}

// The nearest widget at or above the node, or null.
ui::Widget* widgetAt(VLNode* node)
{
    for (; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

// The box of what the node draws in the design area when it hides all under it: a picture of no clear pixel,
// or a plate of solid colour, at full opacity and under no faded-out widget; none for the rest.
std::optional<VLRect> opaqueBox(VLNode* node)
{
    auto* sprite = dynamic_cast<VLSprite*>(node);
    auto* plate = dynamic_cast<VLLayerColor*>(node);
    const bool opaque =
        (sprite && sprite->getTexture() && sprite->getTexture()->isOpaque() && sprite->getDisplayedOpacity() == 255) ||
        (plate && plate->getDisplayedOpacity() == 255);
    for (VLNode* above = node; opaque && above; above = above->getParent()) {
        if (auto* widget = dynamic_cast<ui::Widget*>(above); widget && widget->getOpacity() == 0) {
            return std::nullopt;
        }
    }
    const VLSize size = node->getContentSize();
    if (!opaque || size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    // A clipping panel draws nothing of its children outside it: a list's row scrolled past its edge covers
    // nothing there.
    std::optional<VLRect> box = worldBox(node, VLRect(0, 0, size.width, size.height));
    for (VLNode* above = node->getParent(); box && above; above = above->getParent()) {
        if (auto* layout = dynamic_cast<ui::Layout*>(above); layout && layout->isClippingEnabled()) {
            const VLSize clip = layout->getSize();
            box = intersection(*box, worldBox(layout, VLRect(0, 0, clip.width, clip.height)));
        }
    }
    return box;
}

bool overlaps(const VLRect& a, const VLRect& b)
{
    const std::optional<VLRect> over = intersection(a, b);
    return over && over->size.width > kSlack && over->size.height > kSlack;
}

// Whether both nodes show one texture: a picture laid over a copy of itself hides nothing of it.
bool sameTexture(VLNode* a, VLNode* b)
{
    auto *first = dynamic_cast<VLSprite*>(a), *second = dynamic_cast<VLSprite*>(b);
    return first && second && first->getTexture() == second->getTexture();
}

// A word drawn twice, is its own shadow, or two pictures of one word laid on each other.
bool twice(const PictureWord& a, const PictureWord& b)
{
    return a.word == b.word && std::abs(a.box.origin.x - b.box.origin.x) <= kSlack &&
           std::abs(a.box.origin.y - b.box.origin.y) <= kSlack;
}

const char* ownerName(const PictureWord& word)
{
    return word.owner ? word.owner->getName() : "";
}

// Words drawn into the view's pictures that are cut (by a clipping panel above, the screen's edge or the part
// of its picture shown), that a text, a button's title or another picture's word lies over, or that an opaque
// picture or plate drawn after them covers (of the view or another), unless `stacked` lists the pair.
void pictureWordFaults(VLNode* view, const std::vector<Shown>& shown, const std::string& viewName,
                       const std::vector<StackedOnPurpose>& stacked, Faults& faults)
{
    const std::vector<PictureWord> words = pictureWords(view);
    if (words.empty()) {
        return;
    }
    std::vector<VLNode*> order;
    drawOrder(VLDirector::sharedDirector()->getRunningScene(), order);
    for (size_t a = 0; a < words.size(); ++a) {
        const PictureWord& word = words[a];
        const std::string named = word.path + "'s word \"" + word.word + "\" " + describe(word.box);
        if (!inside(word.box, word.seen) || !inside(word.box, kScreen)) {
            faults.push_back(named + " is cut to " + describe(word.seen));
        }
        for (const Shown& one : shown) {
            const auto text = wordsOf(one);
            if (text && overlaps(text->second, word.seen) &&
                !listed(stacked, viewName, one.widget->getName(), ownerName(word))) {
                faults.push_back(one.path + " \"" + text->first + "\" " + describe(text->second) + " lies over " +
                                 named);
            }
        }
        for (size_t b = a + 1; b < words.size(); ++b) {
            if (words[b].picture != word.picture && overlaps(words[b].seen, word.seen) && !twice(words[b], word) &&
                !listed(stacked, viewName, ownerName(words[b]), ownerName(word))) {
                faults.push_back(words[b].path + "'s word \"" + words[b].word + "\" " + describe(words[b].box) +
                                 " and " + named + " lie over each other");
            }
        }
        for (auto node = std::find(order.begin(), order.end(), word.picture); node != order.end(); ++node) {
            const std::optional<VLRect> cover = opaqueBox(*node);
            if (*node == word.picture || isAncestor(word.picture, *node) || !cover || !overlaps(*cover, word.seen) ||
                sameTexture(*node, word.picture)) {
                continue;
            }
            ui::Widget* coverer = widgetAt(*node);
            if (!listed(stacked, viewName, coverer ? coverer->getName() : "", ownerName(word))) {
                faults.push_back(named + " lies under " +
                                 (coverer && *coverer->getName() ? std::string(coverer->getName()) : unnamed(*node)) +
                                 " " + describe(*cover) + ", drawn after it");
                break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> layoutFaults(ViewStage& stage, VLNode* view, const std::string& viewName,
                                      const std::vector<StackedOnPurpose>& stacked, bool coveredTexts)
{
    std::vector<Shown> shown;
    collect(view, "", VLRect(-1e6f, -1e6f, 2e6f, 2e6f), nullptr, shown);
    Faults faults;
    placementFaults(shown, viewName, stacked, faults);
    overlapFaults(shown, viewName, stacked, faults);
    if (coveredTexts) {
        coverFaults(shown, viewName, stacked, faults);
    }
    coveredFaults(view, shown, viewName, stacked, faults);
    pictureWordFaults(view, shown, viewName, stacked, faults);
    pressFaults(stage, shown, viewName, stacked, faults);
    for (std::string& fault : faults) {
        fault = viewName + ": " + fault;
    }
    return faults;
}

}  // namespace vela::test
