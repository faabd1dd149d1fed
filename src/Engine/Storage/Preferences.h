#pragma once
// The preferences store: a few persistent values (texts, 32-bit integers, floats) by key.
//
// Each key holds one value of one type. Reading a key with another type than it was written with
// gives the default, as a missing key does; writing a key with another type replaces it. All calls
// are for the main thread.
//
// Backends: FilePreferences (one JSON file in the user's data folder, each write saved at once)
// and MemoryPreferences (tests, headless runs). Code reads and writes through Current(), which is
// an in-memory store until the app installs the file store.

#include "Engine/Core/Installed.h"
#include "Engine/Storage/PreferenceKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Storage {

class Preferences {
public:
    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    virtual ~Preferences() = default;

    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    [[nodiscard]] virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    // A text that is not valid UTF-8, or a float that is not finite, is refused with a warning
    // (it could not be stored and read back); the key keeps what it held.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // True whatever the type of the stored value.
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    [[nodiscard]] std::string Get(const StringPreference& key) const { return GetString(key.Name, key.Default); }
    [[nodiscard]] std::int32_t Get(const IntPreference& key) const { return GetInt(key.Name, key.Default); }
    [[nodiscard]] float Get(const FloatPreference& key) const { return GetFloat(key.Name, key.Default); }
    void Set(const StringPreference& key, std::string_view value) { SetString(key.Name, value); }
    void Set(const IntPreference& key, std::int32_t value) { SetInt(key.Name, value); }
    void Set(const FloatPreference& key, float value) { SetFloat(key.Name, value); }
    template <class T>
    [[nodiscard]] bool Has(const PreferenceKey<T>& key) const
    {
        return HasKey(key.Name);
    }
    template <class T>
    void Delete(const PreferenceKey<T>& key)
    {
        DeleteKey(key.Name);
    }

    // The store everything reads; a process-wide in-memory store unless one was installed.
    [[nodiscard]] static Preferences& Current();
    // Installs a store (not owned; nullptr restores the in-memory one). Gives back the previous one.
    static Preferences* Install(Preferences* store);
};

using ScopedPreferences = Engine::Core::ScopedInstall<Preferences>;

} // namespace Engine::Storage
