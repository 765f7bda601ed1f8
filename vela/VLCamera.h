#pragma once

#include "cocoa/VLObject.h"
#include "math/VLMatrix.h"

#include <string>

namespace vela {

// A node's look-at camera: eye, centre and up vector, and the look-at
// matrix built from them when one of them changed. The node that owns it
// applies it after its own transform; in its default state it changes
// nothing. Camera actions move it, transitions restore() it.
class VLCamera : public VLObject {
public:
    VLCamera();

    // Both reset to the defaults; init always answers true.
    bool init();
    void restore();

    // Multiplies the look-at matrix onto the current GL matrix stack.
    void locate();

    void setEyeXYZ(float x, float y, float z);
    void setCenterXYZ(float x, float y, float z);
    void setUpXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;
    void getCenterXYZ(float* x, float* y, float* z) const;
    void getUpXYZ(float* x, float* y, float* z) const;

    void setDirty(bool value) { dirty = value; }
    bool isDirty() const { return dirty; }

    // The default eye z: the single-precision machine epsilon, 2^-23.
    static float getZEye();

    std::string description() const;

private:
    kmVec3 eye;
    kmVec3 center;
    kmVec3 up;
    bool dirty = false;
    kmMat4 lookupMatrix;
};

}  // namespace vela
