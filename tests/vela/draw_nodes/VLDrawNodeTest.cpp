#include "draw_nodes/VLDrawNode.h"

#include "WindowDrawTest.h"

#include <cstdint>

namespace vela::test {
namespace {

constexpr vlColor4F kRed = {1, 0, 0, 1};
constexpr vlColor4F kGreen = {0, 1, 0, 1};
constexpr vlColor4F kClear = {0, 0, 1, 0};

// Shows the buffer's bookkeeping.
class ProbedDrawNode : public VLDrawNode {
public:
    using VLDrawNode::bufferCapacity;
    using VLDrawNode::bufferCount;
};

class VLDrawNodeTest : public WindowDrawTest {
protected:
    ProbedDrawNode* probe()
    {
        auto* node = new ProbedDrawNode();
        node->init();
        node->autorelease();
        return node;
    }
};

TEST_F(VLDrawNodeTest, GrowsItsBufferByShapes)
{
    ProbedDrawNode* node = probe();
    EXPECT_EQ(node->bufferCapacity, 512u);
    EXPECT_EQ(node->bufferCount, 0u);
    for (int i = 0; i < 85; ++i) {
        node->drawDot(VLPoint(4, 4), 1, kRed);
    }
    EXPECT_EQ(node->bufferCount, 510u);
    node->drawDot(VLPoint(4, 4), 1, kRed);
    EXPECT_EQ(node->bufferCapacity, 1024u);

    // 9n - 6 vertices a polygon, whether or not it has a border.
    VLPoint square[] = {VLPoint(8, 8), VLPoint(8, 24), VLPoint(24, 24), VLPoint(24, 8)};
    VLPoint triangle[] = {VLPoint(0, 0), VLPoint(0, 10), VLPoint(10, 0)};
    const struct {
        VLPoint* vertices;
        unsigned int count;
        float width;
        vlColor4F border;
        unsigned int added;
    } cases[] = {
        {square, 4, 0, kGreen, 30},
        {square, 4, 2, kGreen, 30},
        {square, 4, 5, kClear, 30},
        {triangle, 3, 1, kGreen, 21},
        {square, 2, 1, kGreen, 0},
        {square, 1, 1, kGreen, 0},
        {square, 0, 1, kGreen, 0},
        {nullptr, 4, 1, kGreen, 0},
        // More vertices than a node holds: refused before any vertex is read.
        {triangle, 1u << 29, 1, kGreen, 0},
    };
    for (const auto& c : cases) {
        const unsigned int before = node->bufferCount;
        node->drawPolygon(c.vertices, c.count, kRed, c.width, c.border);
        EXPECT_EQ(node->bufferCount - before, c.added) << c.count << " vertices, border " << c.width;
    }

    // Counts past the limit, or ones that overflow, leave the buffer as it is.
    for (size_t count : {size_t{1} << 24, size_t{UINT32_MAX}, SIZE_MAX}) {
        EXPECT_FALSE(node->ensureCapacity(count)) << count;
        EXPECT_EQ(node->bufferCapacity, 1024u) << count;
    }
    EXPECT_TRUE(node->ensureCapacity(6));

    node->clear();
    EXPECT_EQ(node->bufferCount, 0u);
    EXPECT_EQ(node->bufferCapacity, 1024u);
    const unsigned int draws = g_uNumberOfDraws;
    node->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(pixel(16, 16).r, 0);  // cleared: nothing drawn
}

TEST_F(VLDrawNodeTest, BordersAreBandsAroundTheEdgeAndDotsAreDiscs)
{
    VLDrawNode* node = VLDrawNode::create();
    // An opaque green border 2 wide: the band runs 2 units either side of each edge.
    VLPoint bordered[] = {VLPoint(6, 6), VLPoint(6, 16), VLPoint(16, 16), VLPoint(16, 6)};
    node->drawPolygon(bordered, 4, kRed, 2, kGreen);
    node->visit();
    EXPECT_EQ(pixel(3, 10).g, 0);    // outside the band
    EXPECT_EQ(pixel(4, 10).g, 255);  // band, outside the edge
    EXPECT_EQ(pixel(7, 10).g, 255);  // band, inside the edge
    EXPECT_EQ(pixel(8, 10).r, 255);  // fill
    EXPECT_EQ(pixel(8, 10).g, 0);
    EXPECT_EQ(pixel(4, 4).g, 255);  // the mitred corner, on the diagonal

    // A clear border draws none: the fill reaches half a unit beyond the
    // outline, in its own colour. Counter-clockwise order does the same.
    node->clear();
    VLPoint plain[] = {VLPoint(19.9f, 20), VLPoint(28.1f, 20), VLPoint(28.1f, 28), VLPoint(19.9f, 28)};
    node->drawPolygon(plain, 4, kRed, 5, kClear);
    // A dot shows as a disc: its square's corners stay empty.
    node->drawDot(VLPoint(8, 24), 6, kGreen);
    glClear(GL_COLOR_BUFFER_BIT);
    node->visit();
    EXPECT_EQ(pixel(19, 24).r, 255);  // 19.5 lies within half a unit of 19.9
    EXPECT_EQ(pixel(18, 24).r, 0);
    EXPECT_EQ(pixel(28, 24).r, 255);
    EXPECT_EQ(pixel(29, 24).r, 0);
    EXPECT_EQ(pixel(8, 24).g, 255);
    EXPECT_EQ(pixel(3, 24).g, 255);  // 4.5 from the centre
    EXPECT_EQ(pixel(3, 19).g, 0);    // in the square's corner, 6.4 from the centre

    // The whole picture, anti-aliased edges included.
    node->drawPolygon(bordered, 4, vlColor4F{0.5f, 0.5f, 0, 0.5f}, 1, vlColor4F{0, 0, 1, 1});
    VLPoint sliver[] = {VLPoint(20, 4), VLPoint(24, 14), VLPoint(29, 6)};
    node->drawPolygon(sliver, 3, kGreen, 0.5f, vlColor4F{1, 1, 1, 0.5f});
    glClear(GL_COLOR_BUFFER_BIT);
    node->visit();
    expectGolden("vela/draw_nodes/golden/draw_node.png");
}

}  // namespace
}  // namespace vela::test
