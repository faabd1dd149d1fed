// PNG bytes in memory: an encoded picture decodes to the same pixels, and bytes that are no
// picture give a reason instead of one.
#include "Engine/Platform/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Platform;

TEST(PngCodingTest, EncodedBytesDecodeToTheSamePixels)
{
    Image image(5, 3, {10, 20, 30, 255});
    // The last pixel of the 5 by 3 picture differs from the fill in all four channels, so shuffled
    // channels, a lost alpha or mixed-up rows would fail the comparison.
    image.Set(4, 2, {250, 0, 128, 64});
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    ASSERT_FALSE(bytes.empty());
    const PngDecode decoded = TryDecodePng(bytes);
    ASSERT_TRUE(decoded) << decoded.Failure;
    EXPECT_EQ(decoded.Picture.Width(), 5);
    EXPECT_EQ(decoded.Picture.Height(), 3);
    EXPECT_EQ(decoded.Picture.Pixels(), image.Pixels());
    EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(PngCodingTest, BytesThatAreNoPictureGiveTheirReason)
{
    std::vector<std::uint8_t> truncated = EncodePng(Image(64, 64, {1, 2, 3, 255}));
    // The first half still begins with a valid PNG signature, so the decoder has to get past that
    // check and report damage, not a foreign format.
    truncated.resize(truncated.size() / 2);
    const std::string text = "not a picture at all";
    const struct {
        const char* Case;
        std::vector<std::uint8_t> Bytes;
        const char* Reason;
    } cases[] = {
        {"empty", {}, "no bytes"},
        {"text", {text.begin(), text.end()}, "not a PNG picture"},
        {"cut in half", truncated, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const PngDecode decoded = TryDecodePng(c.Bytes);
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(decoded.Picture.Empty());
        // Looking for a fragment leaves the rest of the message free to change. DecodePng must
        // refuse the same bytes, though it returns no reason.
        EXPECT_NE(decoded.Failure.find(c.Reason), std::string::npos) << decoded.Failure;
        EXPECT_TRUE(DecodePng(c.Bytes).Empty());
    }
}

} // namespace
