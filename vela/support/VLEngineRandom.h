#pragma once

namespace vela {

// Random numbers for the engine's own use, kept apart from the process-wide
// rand()/srand() sequence: particle systems draw from that sequence, and a
// game that seeds it must see the same particles whatever else the engine
// picks at random. The generator is seeded once, on first use. Main thread only.

// A value in [0, 1).
float vlEngineRandom01();

}  // namespace vela
