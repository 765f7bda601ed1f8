#pragma once

#include <cstddef>
#include <cstdlib>

// Plain malloc'd arrays for vertex and index data handed to GL.

namespace vela {

// count uninitialised elements, or null when the memory cannot be had.
template <typename T>
T* vlAllocateArray(size_t count)
{
    return static_cast<T*>(std::malloc(count * sizeof(T)));
}

// Frees the array and nulls the pointer.
template <typename T>
void vlFreeNull(T*& pointer)
{
    std::free(pointer);
    pointer = nullptr;
}

}  // namespace vela
