/*
 * Draws points, lines, polygons, circles and curves straight from vertex arrays in client memory.
 * Each shape function builds or forwards an array of VLPoint and ends in drawArrays() or
 * drawPointArray(), which share prepare() for the program, colour and position attribute. The
 * colour and point size are file-level state, read at the moment of drawing, so the setters affect
 * later calls only. Curves and circles are sampled into temporary arrays that must outlive the GL
 * call.
 */
#include "draw_nodes/VLDrawingPrimitives.h"

#include "actions/VLPointArray.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLQuadBatch.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace vela {

// The position attribute is read as two tightly packed floats a vertex, so extra bytes in VLPoint
// would shift each vertex after the first.
static_assert(sizeof(VLPoint) == sizeof(vlVertex2F), "points are drawn as vertices");

namespace {

bool s_bInitialized = false;
VLGLProgram* s_pShader = nullptr;
int s_nColorLocation = -1;
int s_nPointSizeLocation = -1;
vlColor4F s_tColor = {1.0f, 1.0f, 1.0f, 1.0f};
float s_fPointSize = 1.0f;

// The common start of every primitive: the program with its matrices and
// the colour, and the position attribute pointed at the caller's vertices.
void prepare(const vlColor4F& color, const void* vertices)
{
    // Comes before the program and attributes change, so that quads batched earlier are drawn
    // first and with their own state.
    vlGLFlushQuadBatch();
    lazy_init();
    s_pShader->use();
    s_pShader->setUniformsForBuiltins();
    // Four floats are read from the address of r, so r, g, b and a must lie next to each other in
    // that order.
    s_pShader->setUniformLocationWith4fv(s_nColorLocation, &color.r, 1);
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position);
    // GL keeps only the address here and reads the vertices in glDrawArrays, so the array must
    // stay alive until then.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices));
}

void drawArrays(GLenum mode, const void* vertices, unsigned int count, const vlColor4F& color)
{
    prepare(color, vertices);
    VL_CHECK_GL(glDrawArrays(mode, 0, static_cast<GLsizei>(count)));
    ++g_uNumberOfDraws;
}

void drawPointArray(const VLPoint* points, unsigned int count)
{
    prepare(s_tColor, points);
    // Set after prepare(), because a uniform goes to the program in use.
    s_pShader->setUniformLocationWith1f(s_nPointSizeLocation, s_fPointSize);
    VL_CHECK_GL(glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count)));
    ++g_uNumberOfDraws;
}

// Samples `segments` equal steps of t from 0 and ends exactly on `last`.
template <typename Curve>
void drawCurve(unsigned int segments, const VLPoint& last, Curve curve)
{
    // Returns before 1.0f / segments is computed; a single segment gives a straight line from
    // curve(0) to last.
    VL_RETURN_IF(segments == 0, , "a curve needs at least one segment");
    std::vector<VLPoint> vertices(segments + 1);
    float t = 0;
    for (unsigned int i = 0; i < segments; ++i) {
        vertices[i] = curve(t);
        t += 1.0f / segments;
    }
    // Adding 1 / segments repeatedly gathers rounding error, so the end point is stored, not
    // computed. With 4 segments the curve is sampled at 0, 0.25, 0.5 and 0.75, and last becomes
    // the fifth vertex.
    vertices[segments] = last;
    drawArrays(GL_LINE_STRIP, vertices.data(), segments + 1, s_tColor);
}

}  // namespace

void lazy_init()
{
    if (s_bInitialized) {
        return;
    }
    // The program is retained because it is kept in a static across calls, until vlDrawFree().
    vlSetRetained(s_pShader, VLShaderCache::sharedShaderCache()->programForKey(kVLShader_Position_uColor));
    s_nColorLocation = glGetUniformLocation(s_pShader->getProgram(), "u_color");
    s_nPointSizeLocation = glGetUniformLocation(s_pShader->getProgram(), "u_pointSize");
    s_bInitialized = true;
}

void vlDrawFree()
{
    vlReleaseNull(s_pShader);
    // Without this reset lazy_init() would return early and prepare() would use the null program.
    s_bInitialized = false;
}

void vlDrawPoint(const VLPoint& point)
{
    drawPointArray(&point, 1);
}

void vlDrawPoints(const VLPoint* points, unsigned int numberOfPoints)
{
    drawPointArray(points, numberOfPoints);
}

void vlDrawLine(const VLPoint& origin, const VLPoint& destination)
{
    const VLPoint vertices[2] = {origin, destination};
    drawArrays(GL_LINES, vertices, 2, s_tColor);
}

// Draws the outline as four separate lines, so one rectangle adds 4 to the draw count.
void vlDrawRect(VLPoint origin, VLPoint destination)
{
    vlDrawLine(VLPoint(origin.x, origin.y), VLPoint(destination.x, origin.y));
    vlDrawLine(VLPoint(destination.x, origin.y), VLPoint(destination.x, destination.y));
    vlDrawLine(VLPoint(destination.x, destination.y), VLPoint(origin.x, destination.y));
    vlDrawLine(VLPoint(origin.x, destination.y), VLPoint(origin.x, origin.y));
}

void vlDrawSolidRect(VLPoint origin, VLPoint destination, vlColor4F color)
{
    // The corners go round the outline, as a fan needs: it fills triangles 0-1-2 and 0-2-3.
    const VLPoint vertices[4] = {origin, VLPoint(destination.x, origin.y), destination,
                                 VLPoint(origin.x, destination.y)};
    vlDrawSolidPoly(vertices, 4, color);
}

void vlDrawSolidPoly(const VLPoint* poli, unsigned int numberOfPoints, vlColor4F color)
{
    drawArrays(GL_TRIANGLE_FAN, poli, numberOfPoints, color);
}

void vlDrawPoly(const VLPoint* vertices, unsigned int numOfVertices, bool closePolygon)
{
    // A loop adds the edge from the last vertex back to the first: 4 vertices give 4 edges closed
    // and 3 open.
    drawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, numOfVertices, s_tColor);
}

void vlDrawCircle(const VLPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY)
{
    VL_RETURN_IF(segments == 0, , "a circle needs at least one segment");
    // Room for segments + 1 rim points, the last repeating the first to close the outline, and the
    // centre. With 4 segments that is 6 points, of which 5 are drawn, or 6 with the line to the
    // centre.
    auto* vertices = static_cast<VLPoint*>(std::calloc(segments + 2, sizeof(VLPoint)));
    if (!vertices) {
        return;
    }
    // A full turn in radians divided by the number of segments.
    const float coef = 6.2831855f / segments;
    for (unsigned int i = 0; i <= segments; ++i) {
        const float a = coef * i + angle;
        vertices[i] = VLPoint(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    vertices[segments + 1] = center;
    drawArrays(GL_LINE_STRIP, vertices, segments + (drawLineToCenter ? 2 : 1), s_tColor);
    std::free(vertices);
}

void vlDrawQuadBezier(const VLPoint& origin, const VLPoint& control, const VLPoint& destination, unsigned int segments)
{
    // The weights of the three points add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    drawCurve(segments, destination, [&](float t) {
        const float u = 1 - t;
        return origin * (u * u) + control * (2 * u * t) + destination * (t * t);
    });
}

void vlDrawCubicBezier(const VLPoint& origin, const VLPoint& control1, const VLPoint& control2,
                       const VLPoint& destination, unsigned int segments)
{
    // At t = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125.
    drawCurve(segments, destination, [&](float t) {
        const float u = 1 - t;
        return origin * powf(u, 3) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
               destination * (t * t * t);
    });
}

void vlDrawCardinalSpline(VLPointArray* config, float tension, unsigned int segments)
{
    VL_RETURN_IF(!config || config->count() == 0, , "no control points to draw");
    VL_RETURN_IF(segments == 0, , "a spline needs at least one segment");
    const unsigned int count = config->count();
    std::vector<VLPoint> vertices(segments + 1);
    const float deltaT = 1.0f / count;
    for (unsigned int i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / segments;
        unsigned int p;
        float lt;
        // At the very end dt / deltaT would give count, one past the last point, so the last index
        // is used with a local position of 1.
        if (dt == 1) {
            p = count - 1;
            lt = 1;
        } else {
            // Splits dt into a control point and the position after it. With 4 points and 8
            // segments, i = 3 gives dt = 0.375, so p = 1 and lt = 0.5.
            p = static_cast<unsigned int>(dt / deltaT);
            lt = (dt - deltaT * p) / deltaT;
        }
        // For p = 0 the index p - 1 wraps round, and near the end p + 1 and p + 2 pass the last
        // point, so the lookup has to accept indices outside the array.
        VLPoint pp0 = config->getControlPointAtIndex(p - 1);
        VLPoint pp1 = config->getControlPointAtIndex(p);
        VLPoint pp2 = config->getControlPointAtIndex(p + 1);
        VLPoint pp3 = config->getControlPointAtIndex(p + 2);
        vertices[i] = vlCardinalSplineAt(pp0, pp1, pp2, pp3, tension, lt);
    }
    drawArrays(GL_LINE_STRIP, vertices.data(), segments + 1, s_tColor);
}

void vlDrawCatmullRom(VLPointArray* points, unsigned int segments)
{
    vlDrawCardinalSpline(points, 0.5f, segments);
}

void vlDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    s_tColor = {r, g, b, a};
}

void vlDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    s_tColor = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void vlPointSize(GLfloat pointSize)
{
    // The scale factor is applied when the size is set, so a later change of the factor does not
    // alter the stored size.
    s_fPointSize = pointSize * vlContentScaleFactor();
}

}  // namespace vela
