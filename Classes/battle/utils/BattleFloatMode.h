#pragma once

// Whether the process computes with tiny floats as every client does: the
// processor's flush-to-zero and denormals-are-zero modes (on x86 the MXCSR
// bits, on AArch64 FPCR's FZ) turn results and operands below the smallest
// normal double into zero. A start-up of fast maths (crtfastmath.o, which a
// link with -ffast-math pulls in) sets them for the whole process, so one
// client's battle would go otherwise than the others'. A battle reads them
// at its start and does not start with either set.
namespace BattleFloatMode {

// False when flush-to-zero or denormals-are-zero is set on this thread.
bool keepsSubnormals();

}  // namespace BattleFloatMode
