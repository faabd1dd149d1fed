/*
 * Keeps RGBA pictures as one block of bytes, row after row, and converts them from and to PNG with
 * the stb libraries, whose code is compiled in here with internal linkage. Decoded pixels pass
 * through FromRgba, so the size check there covers them too. Failures come back as an empty image
 * or an error text, not as exceptions from stb.
 */
#include "Engine/Platform/Image.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace Engine::Platform {

Image::Image(int w, int h, Color32 fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0)
{
    // Widened before multiplying, so large sides do not overflow int.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Image Image::FromRgba(int w, int h, std::vector<std::uint8_t> rgba)
{
    Image image;
    // A 2 by 3 picture needs exactly 2 * 3 * 4 = 24 bytes.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return image;
    image.width = w;
    image.height = h;
    image.pixels = std::move(rgba);
    return image;
}

Color32 Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Four bytes per pixel: in a picture 10 wide, x 3 and y 2 give (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Image::Set(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    pixels[i + 3] = color.a;
}

void Image::FlipVertically()
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from both ends inwards. With height 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
}

Image DecodePng(std::span<const std::uint8_t> bytes)
{
    constexpr int Largest = 8192;
    // stb takes the length as an int, so a longer buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    const int length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads only the header, so an oversized picture is turned down before memory for its pixels
    // is allocated.
    if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0 || w <= 0 || h <= 0 || w > Largest || h > Largest)
        return {};
    // The final 4 makes stb expand grey or RGB pictures to RGBA; channels still receives the count
    // stored in the PNG.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (decoded == nullptr)
        return {};
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    std::vector<std::uint8_t> rgba(decoded, decoded + size);
    stbi_image_free(decoded);
    return Image::FromRgba(w, h, std::move(rgba));
}

std::string WritePng(const Image& image, const std::filesystem::path& path)
{
    if (image.Empty())
        return "cannot write an empty picture";
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    // Appending the suffix keeps the temporary file in the target's own directory, so the rename
    // does not have to cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int written = stbi_write_png(temporary.c_str(), image.Width(), image.Height(), 4, image.Pixels().data(),
                                       image.Width() * 4);
    if (written == 0) {
        std::filesystem::remove(temporary, error);
        return "could not write " + temporary.string();
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "could not move the picture to " + path.string() + ": " + error.message();
    }
    return {};
}

} // namespace Engine::Platform
