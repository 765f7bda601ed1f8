#include "math/VLMatrixStack.h"

#include "platform/VLAssert.h"

#include <algorithm>

namespace vela {

namespace {
constexpr int kInitialCapacity = 30;
constexpr int kCapacityIncrement = 50;
}  // namespace

void km_mat4_stack_initialize(km_mat4_stack* stack)
{
    stack->capacity = kInitialCapacity;
    stack->item_count = 0;
    stack->topMatrix = nullptr;
    stack->slots = std::make_unique<kmMat4[]>(kInitialCapacity);
}

void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* m)
{
    stack->topMatrix = &stack->slots[stack->item_count];
    kmMat4Assign(stack->topMatrix, m);
    ++stack->item_count;
    // Grow as soon as the storage is full, so the next push has its slot.
    if (stack->item_count >= stack->capacity) {
        auto grown = std::make_unique<kmMat4[]>(stack->capacity + kCapacityIncrement);
        std::copy(stack->slots.get(), stack->slots.get() + stack->item_count, grown.get());
        stack->slots = std::move(grown);
        stack->capacity += kCapacityIncrement;
        stack->topMatrix = &stack->slots[stack->item_count - 1];
    }
}

void km_mat4_stack_pop(km_mat4_stack* stack)
{
    VL_ASSERT(stack->item_count > 0, "Cannot pop an empty stack");
    --stack->item_count;
    // An emptied stack has no top; pointing below the storage would let the
    // next read or write run off its start.
    stack->topMatrix = stack->item_count > 0 ? &stack->slots[stack->item_count - 1] : nullptr;
}

void km_mat4_stack_release(km_mat4_stack* stack)
{
    stack->slots.reset();
    stack->capacity = 0;
    stack->item_count = 0;
    stack->topMatrix = nullptr;
}

}  // namespace vela
