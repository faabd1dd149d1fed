#pragma once
// UTF-8 helpers for shaping and for editing text fields. Invalid sequences decode to U+FFFD, so text
// from players or the server can never make a reader step outside its buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Text {

[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

// Byte offset of the code point after / before `offset` (clamped to the text).
[[nodiscard]] std::size_t NextCodePoint(std::string_view text, std::size_t offset);
[[nodiscard]] std::size_t PreviousCodePoint(std::string_view text, std::size_t offset);
[[nodiscard]] std::size_t CodePointCount(std::string_view text);
// Byte offset of the code point with the given index (the text's size past the end).
[[nodiscard]] std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index);

enum class TextDirection { Auto, LeftToRight, RightToLeft };

// Direction of the first strongly directional character, Auto when there is none (digits only).
[[nodiscard]] TextDirection DetectDirection(std::string_view text);

} // namespace Engine::Text
