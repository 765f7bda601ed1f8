#pragma once

// Column-major 4x4 matrices and 3-/4-component vectors for the GL matrix
// stacks and the camera. Element (row r, column c) of a matrix is
// mat[c * 4 + r]; the translation lies in mat[12..14]. Each function writes
// its result to the first argument and returns it.

namespace vela {

struct kmMat4 {
    float mat[16];
};

struct kmVec3 {
    float x, y, z;
};

struct kmVec4 {
    float x, y, z, w;
};

inline float kmSQR(float s)
{
    return s * s;
}
// The module's own constant 0.017453, slightly below pi / 180.
inline float kmDegreesToRadians(float degrees)
{
    return degrees * 0.017453f;
}

kmMat4* kmMat4Identity(kmMat4* out);
// Stops the process when out and in are the same matrix.
kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* in);
// a x b; out may be a or b.
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);
// Null, out untouched, when m is singular.
kmMat4* kmMat4Inverse(kmMat4* out, const kmMat4* m);
kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z);
kmMat4* kmMat4Scaling(kmMat4* out, float x, float y, float z);
// Right-handed rotation about a unit axis.
kmMat4* kmMat4RotationAxisAngle(kmMat4* out, const kmVec3* axis, float radians);
// Null, out untouched, for a zero depth range, field of view or aspect.
kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovYDegrees, float aspect, float zNear, float zFar);
kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float zNear,
                                     float zFar);
kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up);

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z);
kmVec4* kmVec4Fill(kmVec4* out, float x, float y, float z, float w);
kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* in);
float kmVec3Length(const kmVec3* v);
// A zero vector gives non-numbers.
kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* in);
kmVec3* kmVec3Cross(kmVec3* out, const kmVec3* a, const kmVec3* b);
kmVec3* kmVec3Subtract(kmVec3* out, const kmVec3* a, const kmVec3* b);
// m x v.
kmVec4* kmVec4Transform(kmVec4* out, const kmVec4* v, const kmMat4* m);
// m x (v, 1), divided by the resulting w.
kmVec3* kmVec3TransformCoord(kmVec3* out, const kmVec3* v, const kmMat4* m);

}  // namespace vela
