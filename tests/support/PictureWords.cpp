/*
 * Finds the words that the pictures under a node show by matching their textures with a table of
 * word boxes, not by reading pixels. The table is parsed once and keyed by picture path; each call
 * pairs its entries with the textures in the cache at that moment. A Walk then goes down the tree,
 * narrowing the clip at clipping layouts, and maps the boxes of each sprite's texture from picture
 * pixels through the node's space to the world.
 */
#include "PictureWords.h"

#include "DesignBoxes.h"
#include "TempDir.h"
#include "TestPaths.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <map>

namespace vela::test {
namespace {

// A word of a picture as the table gives it: its box in the picture's pixels, from its lower left.
struct TableWord {
    std::string word;
    VLRect box;
};
using Table = std::map<std::string, std::vector<TableWord>>;

// Parsed on the first call and kept for the process, so a file that is no table is reported once,
// in the test that asks first.
const Table& table()
{
    static const Table read = [] {
        Table words;
        rapidjson::Document document;
        document.Parse(readFile(sourceDir() + "/res/standin_words.json").c_str());
        EXPECT_TRUE(document.IsObject()) << "res/standin_words.json is no table of words";
        for (auto entry = document.IsObject() ? document.MemberBegin() : document.MemberEnd();
             entry != document.MemberEnd(); ++entry) {
            // Each word is an array of the text, x, y, width and height, in that order.
            for (const auto& word : entry->value.GetArray()) {
                words[entry->name.GetString()].push_back(
                    {word[0].GetString(),
                     VLRect(word[1].GetFloat(), word[2].GetFloat(), word[3].GetFloat(), word[4].GetFloat())});
            }
        }
        return words;
    }();
    return read;
}

// The table's words of each loaded texture: a texture is cached under its file's full path.
std::map<VLTexture2D*, const std::vector<TableWord>*> loadedWords()
{
    std::map<VLTexture2D*, const std::vector<TableWord>*> loaded;
    for (const auto& [path, words] : table()) {
        if (VLTexture2D* texture = VLTextureCache::sharedTextureCache()->textureForKey(path.c_str())) {
            // Points into the static table, which is never changed after parsing, so the pointer
            // stays good.
            loaded[texture] = &words;
        }
    }
    return loaded;
}

// The state of one walk. The loaded textures and the scale are taken when it is made, so a texture
// cached later is not recognised.
struct Walk {
    std::map<VLTexture2D*, const std::vector<TableWord>*> loaded = loadedWords();
    float pixelsAPoint = VLDirector::sharedDirector()->getContentScaleFactor();
    std::vector<PictureWord> words;

    // The words of the texture drawn into `shown` of the node's space, the texture's pixel box `source` (from
    // its top left) stretched over `drawn`.
    void add(VLNode* picture, VLTexture2D* texture, const VLRect& source, const VLRect& drawn, const VLRect& clip,
             ui::Widget* owner, const std::string& path)
    {
        // A texture without an entry has no words, and an empty source would make the scales below
        // divide by zero.
        const auto found = loaded.find(texture);
        if (found == loaded.end() || source.size.width <= 0 || source.size.height <= 0) {
            return;
        }
        const float textureHeight = texture->getContentSizeInPixels().height;
        const float scaleX = drawn.size.width / source.size.width, scaleY = drawn.size.height / source.size.height;
        for (const TableWord& word : *found->second) {
            // From the texture's lower left to the shown part's, and on into the node's space.
            const float fromTop = textureHeight - word.box.origin.y - word.box.size.height - source.origin.y;
            // For a texture 100 high, a word at y 10 and 20 high, and a source starting at 40 and
            // 50 high, fromTop is 100 - 10 - 20 - 40 = 30 and the word's lower edge is 50 - 30 -
            // 20 = 0 above that of the drawn box.
            const VLRect local(drawn.origin.x + (word.box.origin.x - source.origin.x) * scaleX,
                               drawn.origin.y + (source.size.height - fromTop - word.box.size.height) * scaleY,
                               word.box.size.width * scaleX, word.box.size.height * scaleY);
            const VLRect box = worldBox(picture, local);
            // The table covers the whole texture, so a word outside the source rectangle maps
            // outside the drawn box and is dropped here.
            const std::optional<VLRect> shownPart = intersection(local, drawn);
            const std::optional<VLRect> seen =
                shownPart ? intersection(worldBox(picture, *shownPart), clip) : std::nullopt;
            if (seen) {
                words.push_back({word.word, box, *seen, picture, owner, path});
            }
        }
    }

    void visit(VLNode* node, const std::string& path, const VLRect& clip, ui::Widget* owner)
    {
        auto* widget = dynamic_cast<ui::Widget*>(node);
        // Returning here leaves out the whole subtree, whereas a sprite with zero opacity further
        // down loses only its own words.
        if (!node->isVisible() || (widget && (!widget->isEnabled() || widget->getOpacity() == 0))) {
            return;
        }
        std::string here = path;
        VLRect inside = clip;
        if (widget) {
            owner = widget;
            const std::string name = widget->getName();
            // Such a widget still becomes the owner but adds nothing to the path: "root", "shop",
            // an unnamed one and "buy" give "shop/buy".
            if (!name.empty() && name != "root" && name != "default") {
                here = path.empty() ? name : path + "/" + name;
            }
            if (auto* layout = dynamic_cast<ui::Layout*>(widget); layout && layout->isClippingEnabled()) {
                const VLSize size = layout->getSize();
                // Intersecting with the clip from above means nested layouts can only narrow it;
                // without overlap a default VLRect takes its place.
                inside = intersection(worldBox(layout, VLRect(0, 0, size.width, size.height)), clip).value_or(VLRect());
            }
        }
        if (auto* nine = dynamic_cast<extension::VLScale9Sprite*>(node)) {
            // Its parts share one texture, stretched whole over the sprite's size (their slices aside).
            VLArray* children = nine->getChildren();
            auto* batch = children && children->count()
                              ? dynamic_cast<VLSpriteBatchNode*>(static_cast<VLNode*>(children->objectAtIndex(0)))
                              : nullptr;
            if (batch && batch->getTexture()) {
                const VLSize original = nine->getOriginalSize(), size = nine->getContentSize();
                // The original size is in points and the table in pixels, hence the factor; the
                // source is the picture from its top left corner.
                add(nine, batch->getTexture(),
                    VLRect(0, 0, original.width * pixelsAPoint, original.height * pixelsAPoint),
                    VLRect(0, 0, size.width, size.height), inside, owner, here);
            }
            // The children are the slices of this same texture, so walking on would count its
            // words again.
            return;
        }
        if (auto* sprite = dynamic_cast<VLSprite*>(node);
            sprite && sprite->getTexture() && !sprite->isTextureRectRotated() && sprite->getOpacity() > 0) {
            // The rectangle is in points: at a scale factor of 2, a width of 50 is 100 pixels of
            // source drawn over 50 points.
            const VLRect rect = sprite->getTextureRect();
            add(sprite, sprite->getTexture(),
                VLRect(rect.origin.x * pixelsAPoint, rect.origin.y * pixelsAPoint, rect.size.width * pixelsAPoint,
                       rect.size.height * pixelsAPoint),
                VLRect(0, 0, rect.size.width, rect.size.height), inside, owner, here);
        }
        // The qualified call takes the list VLNode itself keeps, past any override in a widget
        // class; it may be null.
        VLArray* children = node->VLNode::getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            visit(static_cast<VLNode*>(children->objectAtIndex(at)), here, inside, owner);
        }
    }
};

}  // namespace

std::vector<PictureWord> pictureWords(VLNode* node)
{
    Walk walk;
    // Starts with a clip from -1e6 to 1e6 on both axes, in effect unbounded, so that only layouts
    // cut words.
    walk.visit(node, "", VLRect(-1e6f, -1e6f, 2e6f, 2e6f), nullptr);
    return walk.words;
}

}  // namespace vela::test
