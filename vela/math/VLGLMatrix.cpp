/*
 * Keeps three global matrix stacks and a pointer to the selected one, on whose top the load,
 * multiply, push and pop calls work. Nearly every entry point first runs the lazy set-up, so no
 * explicit initialisation is needed; popping is the exception. Freeing returns the module to its
 * state before set-up.
 */
#include "math/VLGLMatrix.h"

#include "platform/VLAssert.h"

#include <initializer_list>

namespace vela {

km_mat4_stack modelview_matrix_stack;
km_mat4_stack projection_matrix_stack;
km_mat4_stack texture_matrix_stack;

namespace {

km_mat4_stack* current_stack = nullptr;
bool initialized = false;

void lazyInitialize()
{
    if (initialized) {
        return;
    }
    kmMat4 identity;
    kmMat4Identity(&identity);
    for (km_mat4_stack* stack : {&modelview_matrix_stack, &projection_matrix_stack, &texture_matrix_stack}) {
        km_mat4_stack_initialize(stack);
        km_mat4_stack_push(stack, &identity);
    }
    current_stack = &modelview_matrix_stack;
    initialized = true;
}

km_mat4_stack* stackForMode(unsigned int mode)
{
    switch (mode) {
    case kmGLModelViewMode:
        return &modelview_matrix_stack;
    case kmGLProjectionMode:
        return &projection_matrix_stack;
    case kmGLTextureMode:
        return &texture_matrix_stack;
    default:
        return nullptr;
    }
}

// Also the first use of the stacks when a transform comes before any other call.
void multiplyTop(const kmMat4* m)
{
    lazyInitialize();
    // kmMat4Multiply copies its operands first, so the top can be both operand and result. With m
    // on the right, the latest transform acts on a point first: translate, then scale, scales the
    // point before moving it.
    kmMat4Multiply(current_stack->topMatrix, current_stack->topMatrix, m);
}

}  // namespace

void kmGLMatrixMode(unsigned int mode)
{
    lazyInitialize();
    km_mat4_stack* stack = stackForMode(mode);
    VL_ASSERT(stack != nullptr, "Invalid matrix mode specified");
    current_stack = stack;
}

void kmGLPushMatrix()
{
    lazyInitialize();
    km_mat4_stack_push(current_stack, current_stack->topMatrix);
}

void kmGLPopMatrix()
{
    // Before set-up and after kmGLFreeAll current_stack is null, so this check must precede the
    // item count.
    VL_ASSERT(initialized, "Cannot Pop empty matrix stack");
    // The bottom matrix must stay: without it the stack has no top to read.
    VL_ASSERT(current_stack->item_count > 1, "Cannot pop the bottom matrix");
    km_mat4_stack_pop(current_stack);
}

void kmGLLoadIdentity()
{
    lazyInitialize();
    kmMat4Identity(current_stack->topMatrix);
}

void kmGLLoadMatrix(const kmMat4* m)
{
    lazyInitialize();
    // m must not be the top matrix itself, as kmMat4Assign asserts that its pointers differ.
    kmMat4Assign(current_stack->topMatrix, m);
}

void kmGLMultMatrix(const kmMat4* m)
{
    multiplyTop(m);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 translation;
    multiplyTop(kmMat4Translation(&translation, x, y, z));
}

void kmGLRotatef(float angleDegrees, float x, float y, float z)
{
    kmVec3 axis = {x, y, z};
    kmMat4 rotation;
    multiplyTop(kmMat4RotationAxisAngle(&rotation, &axis, kmDegreesToRadians(angleDegrees)));
}

void kmGLScalef(float x, float y, float z)
{
    kmMat4 scaling;
    multiplyTop(kmMat4Scaling(&scaling, x, y, z));
}

void kmGLGetMatrix(unsigned int mode, kmMat4* out)
{
    lazyInitialize();
    // Reads a stack without selecting it. Unlike kmGLMatrixMode, it passes over an unknown mode
    // silently, so out then holds whatever the caller put there.
    if (km_mat4_stack* stack = stackForMode(mode)) {
        kmMat4Assign(out, stack->topMatrix);
    }
}

void kmGLFreeAll()
{
    km_mat4_stack_release(&modelview_matrix_stack);
    km_mat4_stack_release(&projection_matrix_stack);
    km_mat4_stack_release(&texture_matrix_stack);
    initialized = false;
    current_stack = nullptr;
}

}  // namespace vela
