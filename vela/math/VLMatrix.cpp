/*
 * Implements 4 x 4 matrix and small vector arithmetic on column-major arrays, with vectors as
 * columns multiplied from the right. Results go to the caller's out, which is also returned so
 * that calls can be nested. Inversion and the perspective projection return null instead when they
 * have no result. The builders for translation, scaling, rotation and projection replace out
 * completely rather than multiplying onto it.
 */
#include "math/VLMatrix.h"

#include "platform/VLAssert.h"

#include <cmath>
#include <utility>

namespace vela {

namespace {

float& at(kmMat4& m, int row, int column)
{
    // Columns lie one after another: row 0, column 3, the x translation, is mat[12].
    return m.mat[column * 4 + row];
}

// Gauss-Jordan elimination with full pivoting: inverts m in place, false
// (m then undefined) when a pivot is 0.
bool gaussj(kmMat4& m)
{
    int pivotRows[4];
    int pivotColumns[4];
    // Marks the columns already reduced. As each pivot is moved onto the diagonal, the same flag
    // also rules out the row of that index.
    bool used[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        int pivotRow = -1;
        int pivotColumn = -1;
        // Below any absolute value, so even a 0 is picked and then rejected by the test below. NaN
        // entries never compare greater; if only those remain, pivotColumn stays -1.
        float biggest = -1;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4 && !used[r]; ++c) {
                if (!used[c] && std::fabs(at(m, r, c)) > biggest) {
                    biggest = std::fabs(at(m, r, c));
                    pivotRow = r;
                    pivotColumn = c;
                }
            }
        }
        // Only an exact 0 counts as singular; a tiny pivot is still divided by and yields very
        // large entries.
        if (pivotColumn < 0 || at(m, pivotRow, pivotColumn) == 0) {
            return false;
        }
        used[pivotColumn] = true;
        // Bring the pivot onto the diagonal.
        for (int c = 0; c < 4 && pivotRow != pivotColumn; ++c) {
            std::swap(at(m, pivotRow, c), at(m, pivotColumn, c));
        }
        pivotRows[i] = pivotRow;
        pivotColumns[i] = pivotColumn;
        float inverse = 1 / at(m, pivotColumn, pivotColumn);
        // The inverse is built in the cells that elimination frees. Setting 1 before the scaling
        // leaves the reciprocal here: a pivot of 4 becomes 1 * 0.25.
        at(m, pivotColumn, pivotColumn) = 1;
        for (int c = 0; c < 4; ++c) {
            at(m, pivotColumn, c) *= inverse;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == pivotColumn) {
                continue;
            }
            float factor = at(m, r, pivotColumn);
            // Cleared first for the same reason: the loop then leaves -factor times the reciprocal
            // of the pivot in this cell, which belongs to the inverse.
            at(m, r, pivotColumn) = 0;
            for (int c = 0; c < 4; ++c) {
                at(m, r, c) -= at(m, pivotColumn, c) * factor;
            }
        }
    }
    // Undo the row swaps as column swaps, last first.
    for (int i = 3; i >= 0; --i) {
        // A pivot found at row 2, column 0 had rows 2 and 0 swapped, so columns 2 and 0 of the
        // result are swapped here. The reverse order matters because swaps sharing an index do not
        // commute.
        for (int r = 0; r < 4 && pivotRows[i] != pivotColumns[i]; ++r) {
            std::swap(at(m, r, pivotRows[i]), at(m, r, pivotColumns[i]));
        }
    }
    return true;
}

}  // namespace

kmMat4* kmMat4Identity(kmMat4* out)
{
    *out = kmMat4{};
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1;
    return out;
}

kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* in)
{
    VL_ASSERT(out != in, "You have tried to self-assign!!");
    *out = *in;
    return out;
}

kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b)
{
    // Both operands are read in full first, so out may alias either.
    const kmMat4 left = *a;
    const kmMat4 right = *b;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += left.mat[k * 4 + row] * right.mat[column * 4 + k];
            }
            out->mat[column * 4 + row] = sum;
        }
    }
    return out;
}

kmMat4* kmMat4Inverse(kmMat4* out, const kmMat4* m)
{
    // Working on a copy lets out be m and leaves out untouched when the matrix is singular.
    kmMat4 work = *m;
    if (!gaussj(work)) {
        return nullptr;
    }
    *out = work;
    return out;
}

kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z)
{
    kmMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

kmMat4* kmMat4Scaling(kmMat4* out, float x, float y, float z)
{
    *out = kmMat4{};
    out->mat[0] = x;
    out->mat[5] = y;
    out->mat[10] = z;
    out->mat[15] = 1;
    return out;
}

kmMat4* kmMat4RotationAxisAngle(kmMat4* out, const kmVec3* axis, float radians)
{
    float c = cosf(radians);
    float s = sinf(radians);
    float k = 1 - c;
    kmVec3 n;
    // The axis may have any length but 0, which would make the entries NaN.
    kmVec3Normalize(&n, axis);
    *out = kmMat4{};
    // A positive angle turns counter-clockwise seen from the tip of the axis: 90 degrees about z
    // gives about 1 in mat[1] and -1 in mat[4], taking x to y.
    out->mat[0] = c + k * n.x * n.x;
    out->mat[1] = k * n.x * n.y + s * n.z;
    out->mat[2] = k * n.x * n.z - s * n.y;
    out->mat[4] = k * n.x * n.y - s * n.z;
    out->mat[5] = c + k * n.y * n.y;
    out->mat[6] = k * n.y * n.z + s * n.x;
    out->mat[8] = k * n.x * n.z + s * n.y;
    out->mat[9] = k * n.y * n.z - s * n.x;
    out->mat[10] = c + k * n.z * n.z;
    out->mat[15] = 1;
    return out;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovYDegrees, float aspect, float zNear, float zFar)
{
    float r = kmDegreesToRadians(fovYDegrees / 2);
    float deltaZ = zFar - zNear;
    float s = sinf(r);
    // These are the divisors below; returning here leaves out unchanged.
    if (deltaZ == 0 || s == 0 || aspect == 0) {
        return nullptr;
    }
    float cotangent = static_cast<float>(std::cos(double(r)) / std::sin(double(r)));
    *out = kmMat4{};
    out->mat[0] = cotangent / aspect;
    out->mat[5] = cotangent;
    // Together with the -1 in mat[11], which makes w = -z, this maps the near plane to -1 and the
    // far one to 1. With planes 1 and 3 the entries are -2 and -3: z = -1 gives -1 / 1, z = -3
    // gives 3 / 3.
    out->mat[10] = -(zFar + zNear) / deltaZ;
    out->mat[11] = -1;
    out->mat[14] = -2 * zNear * zFar / deltaZ;
    return out;
}

kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float zNear,
                                     float zFar)
{
    *out = kmMat4{};
    // The bounds of each pair must differ, since their differences are divisors. Left 0 and right
    // 480 give a scale of 2 / 480 and an offset of -1, so x = 480 lands on 1.
    out->mat[0] = 2 / (right - left);
    out->mat[5] = 2 / (top - bottom);
    out->mat[10] = -2 / (zFar - zNear);
    out->mat[12] = -(right + left) / (right - left);
    out->mat[13] = -(top + bottom) / (top - bottom);
    out->mat[14] = -(zFar + zNear) / (zFar - zNear);
    out->mat[15] = 1;
    return out;
}

kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up)
{
    kmVec3 f;
    // eye and center must differ, and up must not be parallel to the line between them, or a zero
    // vector would be normalized.
    kmVec3Normalize(&f, kmVec3Subtract(&f, center, eye));
    kmVec3 u0;
    kmVec3Normalize(&u0, up);
    kmVec3 s;
    kmVec3Normalize(&s, kmVec3Cross(&s, &f, &u0));
    kmVec3 u;
    // Recomputed from s and f because the given up need not be at right angles to the view
    // direction; s and f are unit vectors at right angles, so no normalizing is needed.
    kmVec3Cross(&u, &s, &f);

    kmMat4 view{};
    view.mat[0] = s.x;
    view.mat[4] = s.y;
    view.mat[8] = s.z;
    view.mat[1] = u.x;
    view.mat[5] = u.y;
    view.mat[9] = u.z;
    // Negated because the view looks down -z: from eye (0, 0, 5) towards the origin, the origin
    // ends up at z = -5.
    view.mat[2] = -f.x;
    view.mat[6] = -f.y;
    view.mat[10] = -f.z;
    view.mat[15] = 1;

    kmMat4 translate;
    kmMat4Translation(&translate, -eye->x, -eye->y, -eye->z);
    // The translation is the right operand, so points are moved relative to the eye before they
    // are rotated.
    return kmMat4Multiply(out, &view, &translate);
}

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z)
{
    *out = {x, y, z};
    return out;
}

kmVec4* kmVec4Fill(kmVec4* out, float x, float y, float z, float w)
{
    *out = {x, y, z, w};
    return out;
}

kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* in)
{
    // Copying a vector onto itself is allowed here, unlike in kmMat4Assign.
    if (out != in) {
        *out = *in;
    }
    return out;
}

float kmVec3Length(const kmVec3* v)
{
    return sqrtf(kmSQR(v->x) + kmSQR(v->y) + kmSQR(v->z));
}

kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* in)
{
    // A zero vector has no direction: the scale becomes infinite and the components NaN.
    float scale = 1.0f / kmVec3Length(in);
    *out = {in->x * scale, in->y * scale, in->z * scale};
    return out;
}

// Right-handed, so x cross y is z; swapping a and b flips the sign. The braced value is complete
// before it is stored, so out may be a or b.
kmVec3* kmVec3Cross(kmVec3* out, const kmVec3* a, const kmVec3* b)
{
    *out = {a->y * b->z - b->y * a->z, b->x * a->z - b->z * a->x, a->x * b->y - b->x * a->y};
    return out;
}

kmVec3* kmVec3Subtract(kmVec3* out, const kmVec3* a, const kmVec3* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z};
    return out;
}

kmVec4* kmVec4Transform(kmVec4* out, const kmVec4* v, const kmMat4* m)
{
    const float* e = m->mat;
    // The copy lets out be the same vector as v.
    const kmVec4 in = *v;
    *out = {e[0] * in.x + e[4] * in.y + e[8] * in.z + e[12] * in.w,
            e[1] * in.x + e[5] * in.y + e[9] * in.z + e[13] * in.w,
            e[2] * in.x + e[6] * in.y + e[10] * in.z + e[14] * in.w,
            e[3] * in.x + e[7] * in.y + e[11] * in.z + e[15] * in.w};
    return out;
}

kmVec3* kmVec3TransformCoord(kmVec3* out, const kmVec3* v, const kmMat4* m)
{
    kmVec4 in = {v->x, v->y, v->z, 1};
    kmVec4 result;
    // With w = 1 the translation column takes effect. An affine matrix leaves w at 1, while a
    // perspective one changes it, hence the division; a resulting w of 0 gives no finite point.
    kmVec4Transform(&result, &in, m);
    *out = {result.x / result.w, result.y / result.w, result.z / result.w};
    return out;
}

}  // namespace vela
