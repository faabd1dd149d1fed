#pragma once
// The pictures the board's models and effects use, drawn in code (nothing is downloaded): tank
// treads, the ground, soft particles, the radar ring, the tile crack, the turn pointer,
// the shield's cells, the starting line's chequers and the corner marking.
//
// Each is small and drawn once; ModelLibrary registers them in its TextureStore by name.

#include "Engine/Platform/Image.h"

#include <cstdint>

namespace Content::Models::Art {

using Engine::Platform::Image;

[[nodiscard]] Image Treads();
// Fine speckle on near-white, tinted by the material: sand in the desert, snow on ice.
[[nodiscard]] Image Grain(std::uint32_t seed);
[[nodiscard]] Image SoftCircle();
// A soft, lumpy puff for smoke and dust.
[[nodiscard]] Image Puff(std::uint32_t seed);
[[nodiscard]] Image Ring();
[[nodiscard]] Image Crack(std::uint32_t seed);
[[nodiscard]] Image Chevron();
[[nodiscard]] Image HexCells();
[[nodiscard]] Image Chequers();
[[nodiscard]] Image CornerArc();
[[nodiscard]] Image Spark();
[[nodiscard]] Image Star();
[[nodiscard]] Image Shard();
[[nodiscard]] Image Confetti();
// Bright along its middle row, clear at the top and bottom: a trail's cross-section.
[[nodiscard]] Image SoftLine();

} // namespace Content::Models::Art
