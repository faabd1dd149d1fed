#pragma once
// The tank choice's pictures drawn from the game's own tank models: tools/tank-renders draws each
// tank type in each seat colour offscreen while the client is built, and the build embeds them
// here under their sprite manifest names ("Tank Renders/RegularTank Red", ...). They take the
// place of the SVG drawings of the same names; where the build machine could not draw offscreen
// the table is empty and the SVG drawings remain.

#include "Engine/UI/Style.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace ResourceObjects {

struct RenderedPicture {
    std::string_view name;
    const unsigned char* png;
    std::size_t size;
};

// The embedded pictures, in the order they were drawn (written by the build).
[[nodiscard]] std::span<const RenderedPicture> RenderedPictures();

// The drawn picture of a manifest name, decoded once and kept for the run; none for a name the
// build drew nothing for. Main thread only.
[[nodiscard]] std::optional<Engine::UI::Sprite> FindRenderedPicture(std::string_view name);

} // namespace ResourceObjects
