#pragma once

#include "math/VLMatrix.h"

#include <memory>

// A growable stack of matrices, the storage behind the GL matrix stacks.

namespace vela {

struct km_mat4_stack {
    int capacity = 0;                 // matrices the storage holds
    int item_count = 0;               // matrices on the stack
    kmMat4* topMatrix = nullptr;      // the top, null while the stack is empty
    std::unique_ptr<kmMat4[]> slots;  // bottom first
};

// Room for 30 matrices, none on the stack.
void km_mat4_stack_initialize(km_mat4_stack* stack);
// Copies m on top; the storage grows by 50 matrices when it fills up.
void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* m);
// Stops the process on an empty stack. Popping the last matrix leaves the
// stack empty with a null top.
void km_mat4_stack_pop(km_mat4_stack* stack);
// Frees the storage and zeroes the fields.
void km_mat4_stack_release(km_mat4_stack* stack);

}  // namespace vela
