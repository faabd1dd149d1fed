/*
 * Takes small pictures through a PNG file on disk and back, then feeds the decoder damaged input.
 * Both tests write with WritePng, load the raw bytes through ReadAll and pass them to DecodePng,
 * which answers bad input with an empty picture.
 */
#include "Engine/Platform/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using Engine::Platform::DecodePng;
using Engine::Platform::Image;

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecodePng, ReadsBackWhatWritePngWrote)
{
    Image picture(3, 2, {10, 20, 30, 255});
    // One half-transparent pixel in the last column of the second row breaks the even fill, so a
    // flipped row order or a lost alpha would show in the comparison.
    picture.Set(2, 1, {200, 100, 50, 128});
    const auto path = std::filesystem::path(::testing::TempDir()) / "decode-png" / "picture.png";
    ASSERT_EQ(Engine::Platform::WritePng(picture, path), "");
    const Image decoded = DecodePng(ReadAll(path));
    ASSERT_EQ(decoded.Width(), 3);
    ASSERT_EQ(decoded.Height(), 2);
    EXPECT_EQ(decoded.Pixels(), picture.Pixels()) << "rows top-down, alpha kept";
}

TEST(DecodePng, BadBytesGiveAnEmptyPicture)
{
    Image picture(4, 4, {1, 2, 3, 255});
    const auto path = std::filesystem::path(::testing::TempDir()) / "decode-png" / "cut.png";
    ASSERT_EQ(Engine::Platform::WritePng(picture, path), "");
    auto bytes = ReadAll(path);
    bytes.resize(bytes.size() / 2);
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_TRUE(DecodePng(bytes).Empty()) << "cut short";
    EXPECT_TRUE(DecodePng(text).Empty());
    EXPECT_TRUE(DecodePng({}).Empty());
}

} // namespace
