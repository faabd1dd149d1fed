#pragma once
// The preferences store held in memory: the headless backend, and the table FilePreferences saves.

#include "Engine/Storage/Preferences.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Engine::Storage {

// The alternatives are the three types a key can hold; the index is the type's identity.
using PreferenceValue = std::variant<std::string, std::int32_t, float>;
using PreferenceTable = std::map<std::string, PreferenceValue, std::less<>>;

class MemoryPreferences : public Preferences {
public:
    MemoryPreferences() = default;
    explicit MemoryPreferences(PreferenceTable initial) : values(std::move(initial)) {}

    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    [[nodiscard]] const PreferenceTable& Values() const { return values; }

protected:
    // Called after every change of the table (a write of the value a key already holds is none).
    virtual void Changed() {}
    void ReplaceAll(PreferenceTable table) { values = std::move(table); }

private:
    void Put(std::string_view key, PreferenceValue value);
    template <class T>
    [[nodiscard]] const T* Find(std::string_view key) const;

    PreferenceTable values;
};

// Whether the text is well-formed UTF-8 (what the JSON file can hold).
[[nodiscard]] bool IsValidUtf8(std::string_view text);

} // namespace Engine::Storage
