#pragma once

#include <cstddef>

// The bytes the game's own C++ allocations hold: the live blocks of the
// global operator new (replaced in the client program, CountingNew.cpp),
// except those asked for by code in the libraries the GL context brought in
// (the driver and its shader compiler), whose heap belongs with the driver's
// resident memory. The start benchmark sets it against the decoded textures.
// Any thread may allocate; the marks are set on the main thread.
namespace GameHeap {

// Remembers the shared objects loaded so far as the program's own; call
// before the GL view is made.
void markProgramLibraries();
// Every shared object loaded since markProgramLibraries is the GL driver's
// from now on; call once the view is up.
void markDriverLibraries();

// Live bytes of the blocks counted as the game's (0 where the program's
// operator new is not the counting one, as in the tests).
size_t gameBytes();

// For the counting operator new: whether a block asked for from `caller`
// counts, and the live bytes that change by `bytes`.
bool counts(const void* caller);
void add(size_t bytes);
void remove(size_t bytes);

}  // namespace GameHeap
