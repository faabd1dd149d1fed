#pragma once
// An RGBA8 picture in memory, rows from the top, and reading and writing it as PNG.
//
// Screenshots from the window or the offscreen target arrive bottom-up from OpenGL; the renderer
// flips them before handing them out, so every Image in the engine is top-down.

#include "Engine/Core/Math.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine::Platform {

using Engine::Core::Color32;

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    [[nodiscard]] bool Empty() const { return width == 0 || height == 0; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    [[nodiscard]] std::vector<std::uint8_t>& Pixels() { return pixels; }

    // Out-of-range coordinates read as transparent black and ignore writes.
    [[nodiscard]] Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 color);

    void FlipVertically();

    // Takes ownership of tightly packed RGBA rows (top-down); a buffer of the wrong size gives an
    // empty image rather than reading past its end.
    static Image FromRgba(int width, int height, std::vector<std::uint8_t> rgba);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG held in memory into RGBA rows; an empty image when the bytes are not a picture
// (or one larger than 8192 pixels a side), never a crash.
[[nodiscard]] Image DecodePng(std::span<const std::uint8_t> bytes);

// Writes the image as PNG. The file is written under a temporary name and renamed into place, so a
// reader never sees half a picture. Gives an error text, empty on success.
[[nodiscard]] std::string WritePng(const Image& image, const std::filesystem::path& path);

} // namespace Engine::Platform
