#pragma once

#include "math/VLMatrixStack.h"

// The three process-wide matrix stacks (model-view, projection, texture) in
// the manner of the fixed-function GL pipeline. The director loads the
// projection, nodes multiply their transforms onto the model-view top while
// drawing, and shader programs read the tops for their uniforms. Set up
// lazily: the first call that needs them gives every stack one identity
// matrix and selects model-view. Main thread only; misuse stops the process.

namespace vela {

constexpr unsigned int kmGLModelViewMode = 5888;
constexpr unsigned int kmGLProjectionMode = 5889;
constexpr unsigned int kmGLTextureMode = 5890;

extern km_mat4_stack modelview_matrix_stack;
extern km_mat4_stack projection_matrix_stack;
extern km_mat4_stack texture_matrix_stack;

void kmGLMatrixMode(unsigned int mode);
// Pushes a copy of the current top.
void kmGLPushMatrix();
// Stops the process before set-up and when it would pop a bottom matrix.
void kmGLPopMatrix();
void kmGLLoadIdentity();
void kmGLLoadMatrix(const kmMat4* m);
// top = top x m.
void kmGLMultMatrix(const kmMat4* m);
// These three need the stacks already set up (the director does it).
void kmGLTranslatef(float x, float y, float z);
void kmGLRotatef(float angleDegrees, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// Copies the top of mode's stack; out is left alone for an unknown mode.
void kmGLGetMatrix(unsigned int mode, kmMat4* out);
// Frees the stacks; the next call that sets up starts again from identities.
void kmGLFreeAll();

}  // namespace vela
