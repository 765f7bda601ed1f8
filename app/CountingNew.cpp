// The client program's global operator new and delete: each block carries a
// header with its size and whether GameHeap counts it, so that the game's
// live heap can be read apart from the GL driver's. The standard library's
// nothrow forms of delete call the plain one.
#include "GameHeap.h"

#include <cstdlib>
#include <new>

namespace {

// Keeps the block after it as aligned as malloc's.
struct alignas(alignof(std::max_align_t)) Header {
    size_t bytes;
    bool counted;
};

// A block for `caller`, counted unless the caller is the GL driver's.
void* allocate(size_t bytes, const void* caller)
{
    const bool counted = GameHeap::counts(caller);
    for (;;) {
        if (auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes))) {
            *header = {bytes, counted};
            if (counted) {
                GameHeap::add(bytes);
            }
            return header + 1;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

}  // namespace

// Each form asks for its own caller: the standard library's forms would name
// the standard library.
void* operator new(size_t bytes)
{
    return allocate(bytes, __builtin_return_address(0));
}

void* operator new[](size_t bytes)
{
    return allocate(bytes, __builtin_return_address(0));
}

void* operator new(size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return allocate(bytes, __builtin_return_address(0));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return allocate(bytes, __builtin_return_address(0));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    if (!block) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->counted) {
        GameHeap::remove(header->bytes);
    }
    std::free(header);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

void operator delete[](void* block) noexcept
{
    operator delete(block);
}

void operator delete[](void* block, size_t) noexcept
{
    operator delete(block);
}
