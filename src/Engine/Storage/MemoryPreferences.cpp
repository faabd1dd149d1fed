/*
 * Holds the preferences in a sorted map and decides which writes count as changes. SetString and
 * SetFloat first refuse values that could not be stored and read back; all setters then go through
 * Put, which checks the key, stores the value and calls Changed, the hook on which FilePreferences
 * hangs its saving. The typed getters share Find, where a missing key and a key of another type
 * look alike.
 */
#include "Engine/Storage/MemoryPreferences.h"

#include "Engine/Core/Log.h"

#include <cmath>

namespace Engine::Storage {

// Decodes each sequence to its code point, since the bit patterns alone would let bad forms
// through. For E2 82 AC the lead gives 2, then 0x82, then 0x20AC, which is at least 0x800 and
// accepted. Empty text is valid.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text, and keeps the reads below in range.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused.
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

template <class T>
const T* MemoryPreferences::Find(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    // The value is not named: some texts stored here are private (the player's deck, identities).
    if (!IsValidUtf8(value)) {
        Core::Log::Warning("Preference \"" + std::string(key) + "\" not written: its text is not valid UTF-8");
        return;
    }
    Put(key, std::string(value));
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void MemoryPreferences::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        Core::Log::Warning("Preference \"" + std::string(key) + "\" not written: the value is not a finite number");
        return;
    }
    Put(key, value);
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void MemoryPreferences::DeleteKey(std::string_view key)
{
    auto it = values.find(key);
    if (it == values.end())
        return;
    values.erase(it);
    // Deleting an absent key returned earlier, so it causes no save.
    Changed();
}

void MemoryPreferences::Put(std::string_view key, PreferenceValue value)
{
    // Checked here once for the three setters.
    if (!IsValidUtf8(key)) {
        Core::Log::Warning("Preference not written: its key is not valid UTF-8");
        return;
    }
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        // Variants of different types are unequal, so writing int 1 over float 1.0 is a change.
        if (it->second == value)
            return;
        it->second = std::move(value);
    }
    Changed();
}

} // namespace Engine::Storage
