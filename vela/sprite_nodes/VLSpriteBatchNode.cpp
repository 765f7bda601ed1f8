/*
 * Draws a whole tree of sprites sharing one texture with a single call. The descendants array and
 * the atlas run in parallel: the sprite at position i has atlas index i and its quad in slot i,
 * and the add, remove and sort paths move both together. New sprites are appended at the end, and
 * sortAllChildren later puts the slots into drawing order. On a visit the node sorts first, then
 * draw lets the children refresh their dirty quads, uploads the atlas and issues the call.
 */
#include "sprite_nodes/VLSpriteBatchNode.h"

#include "cocoa/VLArray.h"
#include "math/VLGLMatrix.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"

#include <algorithm>
#include <utility>

namespace vela {

namespace {

// The cast is unchecked; it relies on sprites being the sole kind of node let into these arrays.
VLSprite* spriteAt(VLArray* array, unsigned int index)
{
    return static_cast<VLSprite*>(array->objectAtIndex(index));
}

// The node and all its descendants; 0 when one of them is not a sprite,
// since only sprites have quads.
unsigned int spriteSubtreeSize(VLNode* node)
{
    if (!dynamic_cast<VLSprite*>(node)) {
        return 0;
    }
    unsigned int size = 1;
    if (VLArray* kids = node->getChildren()) {
        for (VLObject* child : *kids) {
            const unsigned int below = spriteSubtreeSize(static_cast<VLNode*>(child));
            // Zero from below is passed straight up, so one foreign node deep in the tree rejects
            // the whole subtree. A sprite with two children, one of which has a child, gives 4.
            if (below == 0) {
                return 0;
            }
            size += below;
        }
    }
    return size;
}

// How many sprites ahead of the one it updates the batch asks for.
constexpr unsigned int kFetchAhead = 4;
constexpr size_t kCacheLineBytes = 64;

// A moved sprite's update reads and writes most of its cache lines, and
// thousands of sprites do not stay in the cache from one frame to the next:
// asking for a later sprite's lines now overlaps its misses with this
// sprite's work, where they would come one after the other.
void fetchAhead(const VLObject* sprite)
{
    const char* bytes = reinterpret_cast<const char*>(sprite);
    for (size_t offset = 0; offset < sizeof(VLSprite); offset += kCacheLineBytes) {
        // The 1 asks for the line with intent to write. A prefetch is a hint and changes no data,
        // so leaving it out would affect speed alone.
        __builtin_prefetch(bytes + offset, 1);
    }
}

}  // namespace

VLSpriteBatchNode::VLSpriteBatchNode() = default;

VLSpriteBatchNode::~VLSpriteBatchNode()
{
    // The array is missing when initialisation failed before creating it.
    if (descendants) {
        // Sprites that outlive the node must not point at its atlas.
        for (VLObject* sprite : *descendants) {
            static_cast<VLSprite*>(sprite)->setBatchNode(nullptr);
        }
        descendants->release();
    }
    vlReleaseNull(textureAtlas);
}

VLSpriteBatchNode* VLSpriteBatchNode::createWithTexture(VLTexture2D* texture, unsigned int capacity)
{
    auto* batch = new VLSpriteBatchNode();
    return vlAutoreleasedIfInit(batch, batch->initWithTexture(texture, capacity));
}

VLSpriteBatchNode* VLSpriteBatchNode::create(const char* file, unsigned int capacity)
{
    auto* batch = new VLSpriteBatchNode();
    return vlAutoreleasedIfInit(batch, batch->initWithFile(file, capacity));
}

bool VLSpriteBatchNode::initWithFile(const char* file, unsigned int capacity)
{
    VL_RETURN_FALSE_IF(!file, "no file name");
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(file);
    VL_RETURN_FALSE_IF(!texture, "cannot load the image %s", file);
    return initWithTexture(texture, capacity);
}

bool VLSpriteBatchNode::init()
{
    // initWithTexture refuses null, so an empty texture object stands in until setTexture supplies
    // a real one. Capacity 0 selects the default.
    auto* texture = new VLTexture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool VLSpriteBatchNode::initWithTexture(VLTexture2D* texture, unsigned int capacity)
{
    VL_RETURN_FALSE_IF(!texture, "no texture");
    if (capacity == 0) {
        capacity = kVLDefaultSpriteBatchCapacity;
    }
    auto* atlas = new VLTextureAtlas();
    const bool ready = atlas->initWithTexture(texture, capacity);
    // The atlas is installed just when it is ready. The setter takes its own reference, so the
    // release below drops the one from new on success and destroys the atlas on failure.
    if (ready) {
        setTextureAtlas(atlas);
    }
    atlas->release();
    VL_RETURN_FALSE_IF(!ready, "no atlas of %u quads", capacity);
    // Starts from the premultiplied setting, because updateBlendFunc changes the value for
    // straight-alpha textures and otherwise leaves it as it is. The atlas must already be set, as
    // its texture is asked.
    blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    updateBlendFunc();
    // Children arrive by the hundred here: no lazy array.
    if (!children) {
        children = new VLArray();
    }
    children->initWithCapacity(capacity);
    if (!descendants) {
        descendants = new VLArray();
    }
    descendants->initWithCapacity(capacity);
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    return true;
}

void VLSpriteBatchNode::setTextureAtlas(VLTextureAtlas* atlas)
{
    if (atlas != textureAtlas) {
        vlSetRetained(textureAtlas, atlas);
    }
}

VLTexture2D* VLSpriteBatchNode::getTexture()
{
    return textureAtlas->getTexture();
}

void VLSpriteBatchNode::setTexture(VLTexture2D* texture)
{
    // updateBlendFunc and draw use the atlas's texture without a null check, so null must not get
    // in.
    VL_RETURN_IF(!texture, , "refusing a null texture");
    textureAtlas->setTexture(texture);
    updateBlendFunc();
}

void VLSpriteBatchNode::updateBlendFunc()
{
    if (!textureAtlas->getTexture()->hasPremultipliedAlpha()) {
        blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

// ---- tree ----

void VLSpriteBatchNode::addChild(VLNode* child, int z, int childTag)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    VL_RETURN_IF(child->getParent(), , "the child already has a parent");
    auto* sprite = dynamic_cast<VLSprite*>(child);
    VL_RETURN_IF(!sprite, , "a batch node takes sprites only");
    // The atlas slots come first: if the atlas cannot grow enough or the subtree holds something
    // other than sprites, the child stays out of the tree as well.
    if (appendChild(sprite)) {
        VLNode::addChild(child, z, childTag);
    }
}

void VLSpriteBatchNode::reorderChild(VLNode* child, int z)
{
    if (child && z != child->getZOrder()) {
        VLNode::reorderChild(child, z);
    }
}

void VLSpriteBatchNode::removeChild(VLNode* child, bool cleanup)
{
    if (!child || !children->containsObject(child)) {
        return;
    }
    // Before the base call, which may release the last reference to the sprite. The check above
    // also guarantees that it is a direct child, so nested sprites have to be removed through
    // their parent.
    removeSpriteFromAtlas(static_cast<VLSprite*>(child));
    VLNode::removeChild(child, cleanup);
}

void VLSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    VL_RETURN_IF(index >= children->count(), , "no child at %u", index);
    removeChild(static_cast<VLNode*>(children->objectAtIndex(index)), cleanup);
}

void VLSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Walks the descendants, so nested sprites are detached too, and does it while the arrays
    // still hold them. Emptying both stores in one go avoids shifting the later indices once per
    // sprite.
    for (VLObject* sprite : *descendants) {
        static_cast<VLSprite*>(sprite)->setBatchNode(nullptr);
    }
    VLNode::removeAllChildrenWithCleanup(cleanup);
    descendants->removeAllObjects();
    textureAtlas->removeAllQuads();
}

void VLSpriteBatchNode::sortAllChildren()
{
    if (!reorderChildDirty) {
        return;
    }
    VLNode::sortAllChildren();
    if (children->count() > 0) {
        // First sorts the levels below, then numbers the slots in a second pass; the numbering
        // relies on sibling lists already being in z order.
        for (VLObject* child : *children) {
            static_cast<VLNode*>(child)->sortAllChildren();
        }
        unsigned int index = 0;
        for (VLObject* child : *children) {
            updateAtlasIndex(static_cast<VLSprite*>(child), &index);
        }
    }
}

// Hands out slots in drawing order: children with negative z, the sprite itself, then the other
// children. Starting at index 5, a sprite with leaf children at z -1, 0 and 2 gives them slots 5,
// 7 and 8 and takes 6 itself.
void VLSpriteBatchNode::updateAtlasIndex(VLSprite* sprite, unsigned int* index)
{
    VLArray* kids = sprite->getChildren();
    if (!kids || kids->count() == 0) {
        placeInAtlas(sprite, index);
        return;
    }
    // Records whether the sprite has had its turn, which comes just before the first child with z
    // of 0 or more.
    bool placed = false;
    for (VLObject* object : *kids) {
        auto* child = static_cast<VLSprite*>(object);
        if (!placed && child->getZOrder() >= 0) {
            placeInAtlas(sprite, index);
            placed = true;
        }
        updateAtlasIndex(child, index);
    }
    // Reached without a turn when the children all have negative z, so the sprite is drawn on top
    // of them.
    if (!placed) {
        placeInAtlas(sprite, index);
    }
}

void VLSpriteBatchNode::placeInAtlas(VLSprite* sprite, unsigned int* index)
{
    const unsigned int old = sprite->getAtlasIndex();
    sprite->setAtlasIndex(*index);
    sprite->setOrderOfArrival(0);
    // Slots below *index are final, so the sprite trades places with whatever holds its new slot.
    // To get C, A, B from A, B, C: C swaps with slot 0, giving C, B, A; A swaps with slot 1,
    // giving C, A, B; B is already in place.
    if (old != *index) {
        swap(old, *index);
    }
    ++*index;
}

void VLSpriteBatchNode::swap(unsigned int oldIndex, unsigned int newIndex)
{
    VLObject** items = descendants->begin();
    vlV3F_C4B_T2F_Quad* quads = textureAtlas->getQuads();
    // Array entry and quad move together to keep position and slot equal. The caller has already
    // given the moving sprite its new index, so just the displaced one is updated here.
    std::swap(items[oldIndex], items[newIndex]);
    std::swap(quads[oldIndex], quads[newIndex]);
    // The sprite that was at newIndex now sits at oldIndex.
    static_cast<VLSprite*>(items[oldIndex])->setAtlasIndex(oldIndex);
}

void VLSpriteBatchNode::visit()
{
    // A hidden node leaves its flags raised, so pending sorting and quad updates happen on the
    // first visit after it is shown.
    if (!visible) {
        return;
    }
    kmGLPushMatrix();
    VLGridBase* capturing = beginGridCapture(true);
    // Must come before draw, whose updates write quads to the slots assigned here. Children get no
    // visit of their own; draw reaches them through updateTransform.
    sortAllChildren();
    transform();
    draw();
    endGridCapture(capturing);
    kmGLPopMatrix();
    orderOfArrival = 0;
}

void VLSpriteBatchNode::draw()
{
    if (textureAtlas->getTotalQuads() == 0) {
        return;
    }
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    // A raw pointer into the child array, so the array must not change while the loop runs.
    VLObject** items = children->begin();
    const unsigned int count = children->count();
    for (unsigned int i = 0; i < count; ++i) {
        // The bound keeps the look-ahead inside the array: with 6 children, steps 0 and 1 fetch
        // sprites 4 and 5 and the later steps fetch nothing. Nested sprites are not fetched ahead.
        if (i + kFetchAhead < count) {
            fetchAhead(items[i + kFetchAhead]);
        }
        static_cast<VLNode*>(items[i])->updateTransform();
    }
    // After the loop, so that the upload contains the quads just recomputed.
    textureAtlas->sendQuads();
    const bool plain = drawsPlain();
    VLGLProgram* program =
        plain ? VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture) : shaderProgram;
    program->use();
    program->setUniformsForBuiltins();
    const bool replaces = plain && blendsOver() && textureAtlas->getTexture()->isOpaque();
    // Opaque texels at full opacity replace what is below them.
    vlGLBlendFunc(replaces ? GL_ONE : blendFunc.src, replaces ? GL_ZERO : blendFunc.dst);
    textureAtlas->drawQuads();
    if (replaces) {
        // What draws next may take the blending it finds (a grid's mesh does).
        vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    }
}

bool VLSpriteBatchNode::drawsPlain()
{
    // The plain shader ignores vertex colours, so it gives the same picture only for untinted
    // quads. A shader program set by the user is kept, hence the comparison with the stock one.
    return textureAtlas->hasOnlyUntintedQuads() &&
           shaderProgram == VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor);
}

bool VLSpriteBatchNode::blendsOver() const
{
    // With a source alpha of 1, both accepted forms weigh the source by 1 and the destination by 1
    // - 1 = 0, which is what GL_ONE and GL_ZERO do without reading the target.
    return (blendFunc.src == GL_SRC_ALPHA || blendFunc.src == GL_ONE) && blendFunc.dst == GL_ONE_MINUS_SRC_ALPHA;
}

// ---- atlas slots ----

bool VLSpriteBatchNode::increaseAtlasCapacity()
{
    // Grows by about a third: 29 becomes 30 * 4 / 3 = 40. The added one lets a capacity of 0 or 1
    // grow as well, to 1 and 2. At the limit the size stays put and the result is false.
    const unsigned int before = textureAtlas->getCapacity();
    // The last step stops at the atlas's limit instead of being refused.
    textureAtlas->resizeCapacity(std::min((before + 1) * 4 / 3, VLTextureAtlas::kMaxQuads));
    return textureAtlas->getCapacity() > before;
}

bool VLSpriteBatchNode::reserveQuads(unsigned int count)
{
    const unsigned long needed = static_cast<unsigned long>(textureAtlas->getTotalQuads()) + count;
    // Repeats the growth step until the quads fit: with 28 in use, a capacity of 29 and 20 more
    // wanted, 48 are needed, and the capacity goes 29, 40, 54.
    while (textureAtlas->getCapacity() < needed) {
        if (!increaseAtlasCapacity()) {
            return false;
        }
    }
    return true;
}

bool VLSpriteBatchNode::appendChild(VLSprite* sprite)
{
    // Counts and reserves for the whole subtree before touching anything, so appendSubtree cannot
    // run out of slots halfway and leave a partly batched tree.
    const unsigned int count = sprite ? spriteSubtreeSize(sprite) : 0;
    VL_RETURN_FALSE_IF(count == 0, "only sprites with sprite children can be batched");
    VL_RETURN_FALSE_IF(!reserveQuads(count), "the atlas cannot hold %u more quads beside %u", count,
                       textureAtlas->getTotalQuads());
    appendSubtree(sprite);
    return true;
}

void VLSpriteBatchNode::appendSubtree(VLSprite* sprite)
{
    // Sprites go to the end whatever their z, so the next visit has to sort them into drawing
    // order.
    reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    descendants->addObject(sprite);
    // The last array position is also the next free slot, as long as array and atlas have equal
    // length.
    const unsigned int index = descendants->count() - 1;
    sprite->setAtlasIndex(index);
    // A copy of the current quad, with vertices still in the sprite's own space; the dirty flag
    // set above has them recomputed before drawing.
    vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    textureAtlas->insertQuad(&quad, index);
    if (VLArray* kids = sprite->getChildren()) {
        for (VLObject* child : *kids) {
            appendSubtree(static_cast<VLSprite*>(child));
        }
    }
}

void VLSpriteBatchNode::removeSpriteFromAtlas(VLSprite* sprite)
{
    // Read before setBatchNode(nullptr), which resets it. A sprite without a slot has the largest
    // 32-bit value, which fails the range check, so no quad is removed for it.
    const unsigned int slot = sprite->getAtlasIndex();
    if (slot < textureAtlas->getTotalQuads()) {
        textureAtlas->removeQuadAtIndex(slot);
    }
    sprite->setBatchNode(nullptr);
    const unsigned int position = descendants->indexOfObject(sprite);
    if (position != kVLInvalidIndex) {
        // This drops the array's reference, and the sprite is still used below, so its parent must
        // hold it until the function returns.
        descendants->removeObjectAtIndex(position);
        for (unsigned int i = position; i < descendants->count(); ++i) {
            VLSprite* later = spriteAt(descendants, i);
            // Closes the gap: after removing slot 2 of 5, the sprites at 3 and 4 get 2 and 3.
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }
    if (VLArray* kids = sprite->getChildren()) {
        for (VLObject* child : *kids) {
            // Each child looks up its own slot afresh, so the shifts made by earlier removals are
            // already accounted for.
            removeSpriteFromAtlas(static_cast<VLSprite*>(child));
        }
    }
}

// Numbers a subtree in drawing order and returns the next free index. It writes indices into the
// sprites without moving quads or array entries. Two passes over the children split them by the
// sign of z.
unsigned int VLSpriteBatchNode::rebuildIndexInOrder(VLNode* parent, unsigned int index)
{
    VLArray* kids = parent->getChildren();
    if (kids) {
        for (VLObject* object : *kids) {
            auto* child = static_cast<VLSprite*>(object);
            if (child->getZOrder() < 0) {
                index = rebuildIndexInOrder(child, index);
            }
        }
    }
    // The batch node itself has no quad and so uses up no index.
    if (parent != this) {
        static_cast<VLSprite*>(parent)->setAtlasIndex(index);
        ++index;
    }
    if (kids) {
        for (VLObject* object : *kids) {
            auto* child = static_cast<VLSprite*>(object);
            if (child->getZOrder() >= 0) {
                index = rebuildIndexInOrder(child, index);
            }
        }
    }
    return index;
}

unsigned int VLSpriteBatchNode::highestAtlasIndexInChild(VLSprite* sprite)
{
    // Follows the last child down to a leaf, the end of the subtree in sibling order; a sprite
    // without children returns its own slot.
    while (sprite->getChildren() && sprite->getChildren()->count() > 0) {
        sprite = static_cast<VLSprite*>(sprite->getChildren()->lastObject());
    }
    return sprite->getAtlasIndex();
}

unsigned int VLSpriteBatchNode::lowestAtlasIndexInChild(VLSprite* sprite)
{
    while (sprite->getChildren() && sprite->getChildren()->count() > 0) {
        sprite = spriteAt(sprite->getChildren(), 0);
    }
    return sprite->getAtlasIndex();
}

// Finds the slot at which a child must be inserted, from its place among its siblings. A sprite
// without a parent, or directly under this node with no sibling before it, gets 0.
unsigned int VLSpriteBatchNode::atlasIndexForChild(VLSprite* sprite, int z)
{
    VLNode* parent = sprite->getParent();
    VLArray* brothers = parent ? parent->getChildren() : nullptr;
    const unsigned int k = brothers ? brothers->indexOfObject(sprite) : kVLInvalidIndex;
    VLSprite* previous = (k != kVLInvalidIndex && k > 0) ? spriteAt(brothers, k - 1) : nullptr;
    if (parent == this || !parent) {
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;
    }
    auto* parentSprite = static_cast<VLSprite*>(parent);
    if (!previous) {
        // A first child with negative z takes the parent's slot, and the insertion then pushes the
        // parent up by one. With the parent at 4, such a child gets 4 and the parent moves to 5.
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    }
    // The first child on the other side of the parent comes directly after it. Continuing the
    // example, a following child at z 2 gets 5 + 1 = 6.
    if ((previous->getZOrder() < 0) != (z < 0)) {
        return parentSprite->getAtlasIndex() + 1;
    }
    return highestAtlasIndexInChild(previous) + 1;
}

void VLSpriteBatchNode::insertChild(VLSprite* sprite, unsigned int index)
{
    VL_RETURN_IF(!sprite || spriteSubtreeSize(sprite) == 0, , "only sprites with sprite children can be batched");
    VL_RETURN_IF(index > descendants->count(), , "atlas index %u is past the %u sprites", index, descendants->count());
    // One slot is enough, because each child reserves its own in the recursion below.
    VL_RETURN_IF(!reserveQuads(1), , "the atlas cannot hold another quad");
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    textureAtlas->insertQuad(&quad, index);
    descendants->insertObject(sprite, index);
    for (unsigned int i = index + 1; i < descendants->count(); ++i) {
        VLSprite* later = spriteAt(descendants, i);
        // Makes room in the numbering: inserting at 2 among 5 sprites turns the old 2, 3 and 4
        // into 3, 4 and 5.
        later->setAtlasIndex(later->getAtlasIndex() + 1);
    }
    if (VLArray* kids = sprite->getChildren()) {
        for (VLObject* object : *kids) {
            auto* child = static_cast<VLSprite*>(object);
            // Asked for one child at a time, since inserting a child with negative z shifts this
            // sprite's own slot.
            insertChild(child, atlasIndexForChild(child, child->getZOrder()));
        }
    }
}

bool VLSpriteBatchNode::insertQuadFromSprite(VLSprite* sprite, unsigned int index)
{
    VL_RETURN_FALSE_IF(!sprite, "no sprite");
    // Two conditions: the slot must exist, and one must be free, because inserting among used
    // quads moves the later ones up.
    while (index >= textureAtlas->getCapacity() || textureAtlas->getTotalQuads() == textureAtlas->getCapacity()) {
        VL_RETURN_FALSE_IF(!increaseAtlasCapacity(), "the atlas cannot hold a quad at %u", index);
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    if (index < textureAtlas->getTotalQuads()) {
        textureAtlas->insertQuad(&quad, index);
    } else {
        // Past the used quads nothing moves; the slot just comes into use.
        textureAtlas->updateQuad(&quad, index);
    }
    sprite->setDirty(true);
    // Done at once because the sprite is not added to the child list here, so draw would not
    // update it. The flag above is needed, as updateTransform skips a clean quad.
    sprite->updateTransform();
    return true;
}

VLSpriteBatchNode* VLSpriteBatchNode::addSpriteWithoutQuad(VLSprite* sprite, unsigned int z, int childTag)
{
    VL_RETURN_NULL_IF(!sprite || sprite->getParent(), "needs a sprite without a parent");
    sprite->setAtlasIndex(z);
    unsigned int position = 0;
    // Looks for the first entry whose index is not below z, which keeps the array ordered by atlas
    // index. Here z serves as both atlas index and z order.
    while (position < descendants->count() && spriteAt(descendants, position)->getAtlasIndex() < z) {
        ++position;
    }
    descendants->insertObject(sprite, position);
    // Calls the base class directly, because this class's addChild would append a quad.
    VLNode::addChild(sprite, static_cast<int>(z), childTag);
    reorderBatch(false);
    return this;
}

}  // namespace vela
