/*
 * Checks that a batch node keeps one quad per sprite in its texture atlas, in depth-first drawing
 * order, and draws them all with a single call. Sprites carry an id in their vertex colour, so a
 * quad read from the atlas can be traced to its sprite. The central test makes random changes to a
 * tree, mirrors them in a separate model, and compares order, slots, ids and corners after a
 * visit. The others take fixed scenes and check pixels, geometry updates, index helpers, growth,
 * refusals, blending and the choice of shader program. Most changes reach the quads at the next
 * visit, so the tests visit before reading geometry.
 */
#include "sprite_nodes/VLSpriteBatchNode.h"

#include "cocoa/VLArray.h"
#include "shaders/VLGLProgram.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureAtlas.h"

#include "OffscreenFramebuffer.h"
#include "SpriteTestSupport.h"

#include <algorithm>
#include <map>
#include <random>

namespace vela {
namespace {

using test::SpriteGLTest;

// Supplies an opaque white 4 x 4 sheet and sprites that cover it whole, so with the anchor in the
// middle a sprite's bottom left corner lies 2 units left of and below its position.
class VLSpriteBatchNodeTest : public SpriteGLTest {
protected:
    void SetUp() override
    {
        SpriteGLTest::SetUp();
        sheet = textureOf(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4);
        // The random-tree test pops the autorelease pool after each seed and then goes on using
        // the sheet, so the fixture needs a reference of its own.
        sheet->retain();
    }
    void TearDown() override
    {
        sheet->release();
        SpriteGLTest::TearDown();
    }

    // A sprite whose vertex colour names it: red and green hold id.
    VLSprite* spriteWithId(unsigned int id)
    {
        VLSprite* sprite = VLSprite::createWithTexture(sheet, VLRect(0, 0, 4, 4));
        sprite->setOpacityModifyRGB(false);
        // Id 300 becomes red 44 and green 1, and idOfQuad turns that back into 44 + 1 * 256 = 300.
        // Each channel is one byte, so ids from 65536 on would no longer be unique.
        sprite->setColor(vlc3(id % 256, id / 256, 9));
        return sprite;
    }

    // One corner is enough, because the sprite's colour is the same at all four.
    static unsigned int idOfQuad(const vlV3F_C4B_T2F_Quad& quad) { return quad.tl.colors.r + quad.tl.colors.g * 256u; }

    // Lists the slot each sprite believes it has, in the order of the batch's own descendant list.
    // A result of 0, 1, 2 means that the two records agree.
    static std::vector<unsigned int> slotsOf(VLSpriteBatchNode* batch)
    {
        std::vector<unsigned int> slots;
        for (VLObject* object : *batch->getDescendants()) {
            slots.push_back(static_cast<VLSprite*>(object)->getAtlasIndex());
        }
        return slots;
    }

    VLTexture2D* sheet = nullptr;
};

// The test's own record of the tree: z-order and order of arrival of each
// sprite, and who is whose child, kept beside the engine's.
struct TreeModel {
    struct Entry {
        // Either the batch node or another sprite in the model.
        VLNode* parent;
        int z;
        // Breaks ties between siblings of equal z; the lower number is drawn first.
        unsigned long arrival;
        unsigned int id;
    };
    std::map<VLSprite*, Entry> entries;
    // Goes up with each addition and each real change of z, so no two entries share an arrival
    // number.
    unsigned long clock = 0;

    void added(VLSprite* sprite, VLNode* parent, int z, unsigned int id) { entries[sprite] = {parent, z, ++clock, id}; }
    void reordered(VLSprite* sprite, int z)
    {
        Entry& e = entries[sprite];
        // Asking for the z a sprite already has must not move it among its equals. A real change
        // puts it last: with A and B both at z 0, moving A to 1 and back to 0 leaves A drawn after
        // B.
        if (e.z != z) {
            e.z = z;
            e.arrival = ++clock;
        }
    }
    // Forgets the sprite and, by recursion, everything below it, as removing a node takes its
    // subtree along.
    void removed(VLSprite* sprite)
    {
        entries.erase(sprite);
        for (auto it = entries.begin(); it != entries.end();) {
            // The recursive call erases entries and may invalidate the iterator, so the scan
            // starts again from the beginning. It ends because each restart leaves at least one
            // entry fewer.
            it = (it->second.parent == sprite) ? (removed(it->first), entries.begin()) : std::next(it);
        }
    }
    std::vector<VLSprite*> childrenOf(VLNode* parent) const
    {
        std::vector<VLSprite*> kids;
        for (const auto& [sprite, e] : entries) {
            if (e.parent == parent) {
                kids.push_back(sprite);
            }
        }
        // The map is ordered by address, which says nothing about drawing, so the order comes
        // wholly from this sort. Arrival numbers are unique, so no two siblings compare equal and
        // a stable sort is not needed.
        std::sort(kids.begin(), kids.end(), [this](VLSprite* a, VLSprite* b) {
            const Entry& ea = entries.at(a);
            const Entry& eb = entries.at(b);
            return ea.z != eb.z ? ea.z < eb.z : ea.arrival < eb.arrival;
        });
        return kids;
    }
    // Depth-first drawing order: negative children, the node, the rest.
    void drawingOrder(VLNode* node, bool isBatch, std::vector<VLSprite*>* out) const
    {
        const std::vector<VLSprite*> kids = childrenOf(node);
        // The children are sorted by z, so this one position splits them into those drawn before
        // the node and those drawn after it. A node p with children x at -1 and y at 2 yields x,
        // p, y.
        auto firstNonNegative =
            std::find_if(kids.begin(), kids.end(), [this](VLSprite* s) { return entries.at(s).z >= 0; });
        for (auto it = kids.begin(); it != firstNonNegative; ++it) {
            drawingOrder(*it, false, out);
        }
        // The batch node has no quad of its own. It is the starting node only, so the recursive
        // calls pass false and the cast below meets nothing but sprites.
        if (!isBatch) {
            out->push_back(static_cast<VLSprite*>(node));
        }
        for (auto it = firstNonNegative; it != kids.end(); ++it) {
            drawingOrder(*it, false, out);
        }
    }
};

// Where a point of the sprite's own space lands in the batch node's space,
// or (0, 0) when it or a sprite above it is hidden.
VLPoint expectedCorner(VLSprite* sprite, VLSpriteBatchNode* batch, VLPoint point)
{
    // Climbs from the sprite and stops below the batch node, whose own transform is left out
    // because the quads are stored in its space.
    for (VLNode* node = sprite; node != batch; node = node->getParent()) {
        if (!node->isVisible()) {
            return VLPointZero;
        }
        point = VLPointApplyAffineTransform(point, node->nodeToParentTransform());
    }
    return point;
}

// Random trees under a batch node, random z-orders, reorders, moves, hiding
// and removals: after every visit the atlas must hold each sprite's quad in
// depth-first drawing order, with one draw call.
TEST_F(VLSpriteBatchNodeTest, KeepsTheAtlasInDrawingOrderThroughRandomTreeChanges)
{
    // Fixed seeds make each run repeat the same changes, and the trace names the seed and slot of
    // a failure.
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // Room for 4 quads only, so a larger tree forces the atlas to grow while its order is
        // being maintained.
        VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet, 4);
        TreeModel model;
        std::vector<VLSprite*> live;
        unsigned int nextId = 1;

        for (int step = 0; step < 150; ++step) {
            // Of the ten values, 0 to 4 add a sprite, 5 and 6 reorder, 7 moves and turns, 8
            // toggles visibility and 9 removes. An empty tree can only be added to.
            const int op = live.empty() ? 0 : pick(0, 9);
            if (op <= 4) {
                // About one new sprite in three goes directly under the batch node, the others
                // under a random live sprite, which gives deep trees. The test for an empty list
                // comes first, so pick is not called with an upper bound of -1.
                VLNode* parent = live.empty() || pick(0, 2) == 0 ? static_cast<VLNode*>(batch)
                                                                 : live[pick(0, static_cast<int>(live.size()) - 1)];
                VLSprite* sprite = spriteWithId(nextId);
                sprite->setPosition(VLPoint(static_cast<float>(pick(-20, 20)), static_cast<float>(pick(-20, 20))));
                const int z = pick(-2, 2);
                parent->addChild(sprite, z);
                model.added(sprite, parent, z, nextId++);
                live.push_back(sprite);
            } else {
                VLSprite* sprite = live[pick(0, static_cast<int>(live.size()) - 1)];
                if (op <= 6) {
                    const int z = pick(-2, 2);
                    sprite->getParent()->reorderChild(sprite, z);
                    model.reordered(sprite, z);
                } else if (op == 7) {
                    sprite->setPosition(VLPoint(static_cast<float>(pick(-20, 20)), 3));
                    sprite->setRotation(static_cast<float>(pick(0, 3) * 30));
                } else if (op == 8) {
                    sprite->setVisible(!sprite->isVisible());
                } else {
                    sprite->removeFromParentAndCleanup(true);
                    model.removed(sprite);
                    // The removal took the whole subtree, so every sprite the model no longer
                    // knows leaves the list, not just the chosen one.
                    live.erase(std::remove_if(live.begin(), live.end(),
                                              [&model](VLSprite* s) { return !model.entries.count(s); }),
                               live.end());
                }
            }
            // Visits happen after steps 4, 9, 14 and so on, so up to five changes of different
            // kinds pile up before the batch has to sort them out.
            if (step % 5 != 4) {
                continue;
            }
            const unsigned int draws = g_uNumberOfDraws;
            batch->visit();
            // Hidden sprites keep their quads, so even a tree with nothing visible costs its one
            // call; an empty batch costs none.
            EXPECT_EQ(g_uNumberOfDraws, draws + (live.empty() ? 0 : 1));

            std::vector<VLSprite*> expected;
            model.drawingOrder(batch, true, &expected);
            VLArray* descendants = batch->getDescendants();
            // Both counts are asserted first, because the loop below indexes the descendants and
            // the quads by the expected size.
            ASSERT_EQ(descendants->count(), expected.size());
            ASSERT_EQ(batch->getTextureAtlas()->getTotalQuads(), expected.size());
            const vlV3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
            for (unsigned int i = 0; i < expected.size(); ++i) {
                SCOPED_TRACE(i);
                ASSERT_EQ(descendants->objectAtIndex(i), expected[i]);
                ASSERT_EQ(expected[i]->getAtlasIndex(), i);
                // The slot number alone would not show a quad left behind in a move; the id proves
                // that the vertex data went along with the sprite.
                ASSERT_EQ(idOfQuad(quads[i]), model.entries.at(expected[i]).id);
                // The offset position is where the quad's bottom left corner lies in the sprite's
                // own space.
                const VLPoint corner = expectedCorner(expected[i], batch, expected[i]->getOffsetPosition());
                ASSERT_NEAR(quads[i].bl.vertices.x, corner.x, 1e-3);
                ASSERT_NEAR(quads[i].bl.vertices.y, corner.y, 1e-3);
            }
        }
        VLPoolManager::sharedPoolManager()->pop();
    }
}

// Three sprites over one pixel: what is drawn last shows.
TEST_F(VLSpriteBatchNodeTest, DrawsAllSpritesWithOneCallInTreeOrder)
{
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    VLSprite* parent = spriteWithId(0);
    parent->setColor(vlc3(255, 0, 0));
    VLSprite* behind = spriteWithId(0);
    behind->setColor(vlc3(0, 255, 0));
    VLSprite* front = spriteWithId(0);
    front->setColor(vlc3(0, 0, 255));
    parent->setPosition(VLPoint(32, 32));
    // The parent becomes 16 pixels wide, from 24 to 40. A child at its middle with scale 2 is 4 *
    // 2 * 4 = 32 pixels wide, from 16 to 48, so all three cover pixel (32, 32).
    parent->setScale(4);
    behind->setPosition(VLPoint(2, 2));
    front->setPosition(VLPoint(2, 2));
    batch->addChild(parent);
    // The front child is added first, so the order checked below must come from z and not from
    // arrival.
    parent->addChild(front, 2);
    parent->addChild(behind, -1);
    // Each child covers the whole parent, so only the order decides.
    for (VLSprite* child : {behind, front}) {
        child->setScale(2);
    }

    unsigned int draws = g_uNumberOfDraws;
    batch->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(slotsOf(batch), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(batch->getDescendants()->objectAtIndex(0), behind);
    EXPECT_EQ(batch->getDescendants()->objectAtIndex(2), front);
    EXPECT_TRUE(pixelIs(32, 32, 0, 0, 255));

    front->setVisible(false);
    clear();
    batch->visit();
    // With the front sprite gone the red parent shows, since the green one at z -1 lies beneath
    // it.
    EXPECT_TRUE(pixelIs(32, 32, 255, 0, 0));
    EXPECT_EQ(front->getAtlasIndex(), 2u);

    // At z 3 the green sprite moves past both its parent and the hidden sibling at z 2, so the
    // parent takes slot 0.
    parent->reorderChild(behind, 3);
    clear();
    draws = g_uNumberOfDraws;
    batch->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_TRUE(pixelIs(32, 32, 0, 255, 0));
    EXPECT_EQ(batch->getDescendants()->objectAtIndex(0), parent);
}

TEST_F(VLSpriteBatchNodeTest, HiddenSpriteKeepsItsSlotWithAnEmptyQuadAndHidesItsChildren)
{
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    VLSprite* parent = spriteWithId(1);
    VLSprite* child = spriteWithId(2);
    parent->setPosition(VLPoint(10, 10));
    batch->addChild(parent);
    parent->addChild(child);
    // The first visit gives both quads real corners, so the zeros checked later must come from the
    // hiding.
    batch->visit();
    parent->setVisible(false);
    batch->visit();
    const vlV3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    for (unsigned int i : {0u, 1u}) {
        for (const vlV3F_C4B_T2F* v : {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br}) {
            EXPECT_EQ(v->vertices.x, 0);
            EXPECT_EQ(v->vertices.y, 0);
        }
    }
    EXPECT_EQ(slotsOf(batch), (std::vector<unsigned int>{0, 1}));

    parent->setVisible(true);
    batch->visit();
    // The parent's corner is at 10 - 2 = 8. The child sits on that corner with its own middle, so
    // its corner is at 8 - 2 = 6.
    EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[1].bl.vertices.x, 6);
}

// Every change that moves a batched sprite's corners reaches its quad.
TEST_F(VLSpriteBatchNodeTest, GeometryChangesReachTheQuad)
{
    // From position (10, 10) the corner starts at (8, 8). Scales 2 and 3 move it to 10 - 2 * 2 = 6
    // and 10 - 2 * 3 = 4. A content size of 8 puts the anchor 4 units in, giving 10 - 4 = 6, while
    // the quad still starts at the sprite's origin.
    struct {
        const char* name;
        void (*change)(VLSprite*);
        VLPoint corner;
    } cases[] = {
        {"position", [](VLSprite* s) { s->setPosition(VLPoint(20, 10)); }, {18, 8}},
        {"own origin", [](VLSprite* s) { s->ignoreAnchorPointForPosition(true); }, {10, 10}},
        {"two scales", [](VLSprite* s) { s->setScale(2, 3); }, {6, 4}},
        {"content size", [](VLSprite* s) { s->setContentSize(VLSize(8, 8)); }, {6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
        VLSprite* sprite = spriteWithId(1);
        sprite->setPosition(VLPoint(10, 10));
        batch->addChild(sprite);
        batch->visit();
        ASSERT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.vertices.x, 8);
        c.change(sprite);
        batch->visit();
        EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.vertices.x, c.corner.x);
        EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.vertices.y, c.corner.y);
    }
}

// The plain node setters, with no sprite code between them and the hook:
// each change reaches the sprite's quad at the next visit, and setting the
// value it already has leaves the sprite clean.
TEST_F(VLSpriteBatchNodeTest, NodeSettersRedrawTheBatchedSpriteAndRepeatsLeaveItClean)
{
    struct Case {
        const char* what;
        // Runs before the sprite joins the batch, so its effect is already part of the first quad;
        // showing a sprite needs this, as it has to start hidden.
        void (*setup)(VLNode*);
        // Sets fixed values rather than adding to the present ones, so a second call is a true
        // repeat.
        void (*set)(VLNode*);
    };
    auto none = [](VLNode*) {};
    const Case cases[] = {
        {"moved", none, [](VLNode* n) { n->setPosition(20, 12); }},
        {"moved along x", none, [](VLNode* n) { n->setPositionX(20); }},
        {"moved along y", none, [](VLNode* n) { n->setPositionY(20); }},
        {"scaled", none, [](VLNode* n) { n->setScale(2); }},
        {"scaled along x", none, [](VLNode* n) { n->setScaleX(2); }},
        {"scaled along y", none, [](VLNode* n) { n->setScaleY(2); }},
        {"scaled per axis", none, [](VLNode* n) { n->setScale(2, 3); }},
        {"rotated", none, [](VLNode* n) { n->setRotation(30); }},
        {"rotated x", none, [](VLNode* n) { n->setRotationX(30); }},
        {"rotated y", none, [](VLNode* n) { n->setRotationY(30); }},
        {"skewed x", none, [](VLNode* n) { n->setSkewX(20); }},
        {"skewed y", none, [](VLNode* n) { n->setSkewY(20); }},
        {"anchored", none, [](VLNode* n) { n->setAnchorPoint(vlp(0, 0)); }},
        {"resized", none, [](VLNode* n) { n->setContentSize(VLSize(8, 8)); }},
        {"own origin", none, [](VLNode* n) { n->ignoreAnchorPointForPosition(true); }},
        {"raised", none, [](VLNode* n) { n->setVertexZ(3); }},
        {"hidden", none, [](VLNode* n) { n->setVisible(false); }},
        {"shown", [](VLNode* n) { n->setVisible(false); }, [](VLNode* n) { n->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
        VLSprite* sprite = spriteWithId(1);
        sprite->setPosition(VLPoint(10, 10));
        c.setup(sprite);
        batch->addChild(sprite);
        batch->visit();
        // A copy and not a reference, because the next visit overwrites the quad in place.
        const vlV3F_C4B_T2F_Quad before = batch->getTextureAtlas()->getQuads()[0];

        c.set(sprite);
        EXPECT_TRUE(sprite->isDirty());
        batch->visit();
        const vlV3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[0];
        // The quad stays 4 x 4 in the sprite's own space even in the resized case, since content
        // size moves the anchor and not the picture. The order must match that of the two vertex
        // arrays below.
        const VLPoint corners[] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
        const vlV3F_C4B_T2F* vertices[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
        const vlV3F_C4B_T2F* old[] = {&before.bl, &before.br, &before.tl, &before.tr};
        bool moved = false;
        for (int i = 0; i < 4; ++i) {
            const VLPoint expected = expectedCorner(sprite, batch, corners[i]);
            EXPECT_NEAR(vertices[i]->vertices.x, expected.x, 1e-3);
            EXPECT_NEAR(vertices[i]->vertices.y, expected.y, 1e-3);
            EXPECT_EQ(vertices[i]->vertices.z, sprite->isVisible() ? sprite->getVertexZ() : 0);
            // Depth counts as well: raising a sprite changes z and leaves x and y as they were.
            moved = moved || vertices[i]->vertices.x != old[i]->vertices.x ||
                    vertices[i]->vertices.y != old[i]->vertices.y || vertices[i]->vertices.z != old[i]->vertices.z;
        }
        EXPECT_TRUE(moved);

        // The visit has to clear the dirty flag first, otherwise the check after the repeated call
        // would say nothing about that call.
        EXPECT_FALSE(sprite->isDirty());
        c.set(sprite);
        EXPECT_FALSE(sprite->isDirty());
    }
}

TEST_F(VLSpriteBatchNodeTest, SortsByZAtTheNextVisitAndClosesGapsOnRemoval)
{
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    VLSprite* sprites[3] = {spriteWithId(3), spriteWithId(1), spriteWithId(2)};
    for (VLSprite* sprite : sprites) {
        // The id doubles as z-order, so the sprites arrive with z 3, 1 and 2.
        batch->addChild(sprite, static_cast<int>(idOfQuad(sprite->getQuad())));
    }
    // Until the visit the slots follow the order of arrival; sorting is put off so that many
    // additions cost one sort.
    EXPECT_EQ(slotsOf(batch), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(sprites[0]->getAtlasIndex(), 0u);
    batch->visit();
    EXPECT_EQ(sprites[0]->getAtlasIndex(), 2u);
    EXPECT_EQ(sprites[1]->getAtlasIndex(), 0u);
    EXPECT_EQ(sprites[2]->getAtlasIndex(), 1u);

    // The sprite is read after its removal, so the test keeps its own reference.
    sprites[1]->retain();
    batch->removeChild(sprites[1], true);
    // Removal closes the gap at once, in the slot numbers and in the quads, without waiting for a
    // visit.
    EXPECT_EQ(sprites[2]->getAtlasIndex(), 0u);
    EXPECT_EQ(sprites[0]->getAtlasIndex(), 1u);
    EXPECT_EQ(idOfQuad(batch->getTextureAtlas()->getQuads()[0]), 2u);
    // Back to standalone: its own space, no slot.
    EXPECT_EQ(sprites[1]->getBatchNode(), nullptr);
    EXPECT_EQ(sprites[1]->getAtlasIndex(), kVLSpriteIndexNotInitialized);
    // The corner is back in the sprite's own space, where the top right of a 4 x 4 quad is at 4.
    EXPECT_FLOAT_EQ(sprites[1]->getQuad().tr.vertices.x, 4);
    sprites[1]->release();
}

// The index helpers that labels and tile layers place sprites with.
TEST_F(VLSpriteBatchNodeTest, IndexHelpersFollowTheDrawingOrder)
{
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    VLSprite* a = spriteWithId(1);
    VLSprite* below = spriteWithId(2);
    VLSprite* above = spriteWithId(3);
    VLSprite* b = spriteWithId(4);
    batch->addChild(a, 0);
    batch->addChild(b, 1);
    a->addChild(below, -1);
    a->addChild(above, 1);
    batch->visit();
    // The drawing order is below, a, above, b in slots 0 to 3, so the subtree of a runs from 0 to
    // 2.
    EXPECT_EQ(batch->lowestAtlasIndexInChild(a), 0u);
    EXPECT_EQ(batch->highestAtlasIndexInChild(a), 2u);
    // A child comes right after the last slot of the sibling before it: the subtree of a ends at
    // 2, so b gets 3. The child "above" has only "below" before it, at a negative z, so it follows
    // its parent: 1 + 1 = 2.
    EXPECT_EQ(batch->atlasIndexForChild(b, 1), 3u);
    EXPECT_EQ(batch->atlasIndexForChild(above, 1), 2u);
    // Spoils every slot number, so the values checked next must come from the rebuild.
    for (VLSprite* sprite : {a, below, above, b}) {
        sprite->setAtlasIndex(99);
    }
    // Returns the next free slot, which is 4 after numbering four sprites from 0; the batch node
    // itself uses none.
    EXPECT_EQ(batch->rebuildIndexInOrder(batch, 0), 4u);
    EXPECT_EQ(below->getAtlasIndex(), 0u);
    EXPECT_EQ(a->getAtlasIndex(), 1u);
    EXPECT_EQ(b->getAtlasIndex(), 3u);

    // Inserting moves the later quads up.
    VLSprite* inserted = spriteWithId(5);
    batch->insertChild(inserted, 1);
    EXPECT_EQ(below->getAtlasIndex(), 0u);
    // The sprite a moves from slot 1 to 2, and the id check shows that its quad moved with it.
    EXPECT_EQ(a->getAtlasIndex(), 2u);
    EXPECT_EQ(idOfQuad(batch->getTextureAtlas()->getQuads()[2]), 1u);
    EXPECT_EQ(batch->getDescendants()->objectAtIndex(1), inserted);

    // Tiles: a transformed quad at a given slot, even past the used ones,
    // and a child without a quad of its own.
    VLSpriteBatchNode* tiles = VLSpriteBatchNode::createWithTexture(sheet);
    VLSprite* tile = spriteWithId(6);
    tile->setPosition(VLPoint(10, 10));
    tiles->insertQuadFromSprite(tile, 5);
    // Writing to slot 5 of an empty atlas makes the total 6, so the count runs up to the highest
    // slot used and not the number of tiles placed.
    EXPECT_EQ(tiles->getTextureAtlas()->getTotalQuads(), 6u);
    EXPECT_FLOAT_EQ(tiles->getTextureAtlas()->getQuads()[5].bl.vertices.x, 8);
    EXPECT_EQ(tiles->addSpriteWithoutQuad(tile, 5, 7), tiles);
    EXPECT_EQ(tiles->getChildByTag(7), tile);
    // The tile becomes a child that can be found by its tag, and is listed once although its slot
    // is 5.
    EXPECT_EQ(tiles->getDescendants()->count(), 1u);
}

TEST_F(VLSpriteBatchNodeTest, AtlasGrowsByAThirdFromTheDefaultCapacity)
{
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet, 0);
    // A requested capacity of 0 is replaced by the default.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    for (unsigned int i = 0; i < 30; ++i) {
        batch->addChild(spriteWithId(i));
    }
    // The thirtieth sprite no longer fits in 29 slots. The atlas grows once, to 30 plus a third,
    // which is 40.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30u);

    // The last step stops at the atlas's limit; past it sprites are refused.
    VLSpriteBatchNode* full = VLSpriteBatchNode::createWithTexture(sheet, VLTextureAtlas::kMaxQuads - 4);
    for (unsigned int i = 0; i < VLTextureAtlas::kMaxQuads; ++i) {
        full->addChild(spriteWithId(i));
    }
    EXPECT_EQ(full->getTextureAtlas()->getCapacity(), VLTextureAtlas::kMaxQuads);
    // Parent and child need two slots and the removal below frees one, so the whole subtree must
    // be refused, with no half of it left in the batch.
    VLSprite* parent = spriteWithId(1);
    parent->addChild(spriteWithId(2));
    full->removeChildAtIndex(0, true);
    full->addChild(parent);
    EXPECT_EQ(full->getChildrenCount(), VLTextureAtlas::kMaxQuads - 1);
    EXPECT_EQ(parent->getBatchNode(), nullptr);
    EXPECT_EQ(full->getTextureAtlas()->getTotalQuads(), VLTextureAtlas::kMaxQuads - 1);

    // Empty batches draw nothing.
    batch->removeAllChildrenWithCleanup(true);
    const unsigned int draws = g_uNumberOfDraws;
    batch->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws);
}

TEST_F(VLSpriteBatchNodeTest, RefusesWhatItCannotDrawInsteadOfFailingLater)
{
    EXPECT_EQ(VLSpriteBatchNode::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(VLSpriteBatchNode::create("/no/such/sheet.png"), nullptr);

    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    // Setting a null texture changes nothing; the batch keeps the sheet it had.
    batch->setTexture(nullptr);
    EXPECT_EQ(batch->getTexture(), sheet);
    // Nodes without a quad, also below a sprite.
    batch->addChild(VLNode::create());
    // The plain node is hidden one level down, so the whole subtree has to be checked before any
    // of it is added.
    VLSprite* holder = spriteWithId(1);
    holder->addChild(VLNode::create());
    batch->addChild(holder);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);

    // A sprite that outlives its batch node is standalone again.
    VLSprite* survivor = spriteWithId(1);
    survivor->retain();
    batch->retain();
    batch->addChild(survivor);
    // Popping the pool drops the autoreleased references, which leaves the test's own reference as
    // the last one on the batch. The release below therefore destroys it while the survivor lives
    // on.
    VLPoolManager::sharedPoolManager()->pop();
    batch->release();
    EXPECT_EQ(survivor->getBatchNode(), nullptr);
    EXPECT_EQ(survivor->getTextureAtlas(), nullptr);
    // With the batch destroyed, these setters must work on the sprite alone and not reach for the
    // old atlas.
    survivor->setColor(vlc3(1, 2, 3));
    survivor->setPosition(VLPoint(5, 5));
    survivor->release();
}

TEST_F(VLSpriteBatchNodeTest, StraightAlphaSticksWhenAPremultipliedTextureFollows)
{
    ASSERT_FALSE(sheet->hasPremultipliedAlpha());
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet);
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));

    test::TempDir dir;
    VLTexture2D* premultiplied =
        VLTextureCache::sharedTextureCache()->addImage(dir.write("p.png", whitePng(2, 2)).c_str());
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->hasPremultipliedAlpha());
    // Changing the texture leaves the blend function as it was chosen at creation; a new batch
    // made from the same texture gets GL_ONE instead.
    batch->setTexture(premultiplied);
    EXPECT_EQ(batch->getTexture(), premultiplied);
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
    EXPECT_EQ(VLSpriteBatchNode::createWithTexture(premultiplied)->getBlendFunc().src, static_cast<uint32_t>(GL_ONE));
}

// Untinted sprites over an opaque sheet draw by the program without the
// vertex colour and without blending; that, and every way out of it, must
// draw exactly what the same sprites draw one by one.
TEST_F(VLSpriteBatchNodeTest, DrawsExactlyWhatItsSpritesDrawAlone)
{
    struct Case {
        const char* name;
        uint8_t alpha;              // of every texel of the sheet
        void (*change)(VLSprite*);  // to the second sprite, before the first visit
        void (*then)(VLSprite*);    // and after it, before the visit compared
        const char* program;        // that the batch leaves in use
    } cases[] = {
        {"untinted, opaque", 255, nullptr, nullptr, kVLShader_PositionTexture},
        {"untinted, translucent texels", 128, nullptr, nullptr, kVLShader_PositionTexture},
        {"one tinted", 255, [](VLSprite* s) { s->setColor(vlc3(255, 128, 0)); }, nullptr,
         kVLShader_PositionTextureColor},
        {"one faded", 255, [](VLSprite* s) { s->setOpacity(100); }, nullptr, kVLShader_PositionTextureColor},
        {"tinted, then white again", 255, [](VLSprite* s) { s->setColor(vlc3(9, 9, 9)); },
         [](VLSprite* s) { s->setColor(vlc3(255, 255, 255)); }, kVLShader_PositionTexture},
    };
    test::OffscreenFramebuffer target(kSize, kSize);
    ASSERT_TRUE(target.isComplete());
    // The cleared target, kept to prove at the end that something was drawn at all.
    const std::vector<uint8_t> empty = target.pixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba(8 * 8 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            // Each channel gets a varied value, wrapped to a byte, so a wrong texture coordinate
            // shows up as a wrong colour: byte 8, the red of the third texel, is 8 * 37 = 296,
            // stored as 40.
            rgba[i] = i % 4 == 3 ? c.alpha : static_cast<uint8_t>(i * 37);
        }
        VLTexture2D* texels = textureOf(rgba, 8, 8);
        // Four sprites of 4 x 4 texels each, each over the one before, the
        // same in the batch and alone.
        auto place = [&](VLNode* parent, std::vector<VLSprite*>* sprites) {
            for (int i = 0; i < 4; ++i) {
                // The four sprites take the four quarters of the sheet: i = 3 gives the one at (4,
                // 4).
                VLSprite* sprite = VLSprite::createWithTexture(texels, VLRect(i % 2 * 4.0f, i / 2 * 4.0f, 4, 4));
                sprite->setPosition(VLPoint(10.0f + i * 3, 20.0f + i * 2));
                parent->addChild(sprite);
                sprites->push_back(sprite);
            }
        };
        VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(texels);
        VLNode* alone = VLNode::create();
        std::vector<VLSprite*> batched;
        std::vector<VLSprite*> single;
        place(batch, &batched);
        place(alone, &single);
        // The batch is visited twice in every case, also where there is nothing to change, and the
        // clear before each visit leaves only the last picture. The last case thus draws tinted
        // first and must return to the program without vertex colour.
        for (auto step : {c.change, c.then}) {
            if (step) {
                step(batched[1]);
                step(single[1]);
            }
            glClear(GL_COLOR_BUFFER_BIT);
            batch->visit();
        }
        GLint program = 0;
        // Read before the single sprites are drawn, as they put programs of their own in use.
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(static_cast<GLuint>(program),
                  VLShaderCache::sharedShaderCache()->programForKey(c.program)->getProgram());
        const std::vector<uint8_t> ours = target.pixels();
        glClear(GL_COLOR_BUFFER_BIT);
        alone->visit();
        const std::vector<uint8_t> reference = target.pixels();
        size_t differing = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            differing += ours[i] != reference[i];
        }
        EXPECT_EQ(differing, 0u);
        // Two blank pictures would also be equal, so the reference has to differ from the cleared
        // target.
        EXPECT_TRUE(reference != empty) << "the sprites drew";
    }
}

}  // namespace
}  // namespace vela
