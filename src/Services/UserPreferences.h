#pragma once
// The shipped client's preferences: the file store of the user's data folder, installed as
// Preferences::Current() for as long as this object lives. main makes one before anything reads
// a preference.
//
// The file's own rules hold (FilePreferences.h): a damaged file is logged, kept aside as
// "prefs.json.damaged-<UTC time>" and the run starts from empty preferences, which are saved
// again at the first change. Without a home folder there is no file: the in-memory store stays,
// with one warning, and nothing outlives the run.

#include "Engine/Storage/FilePreferences.h"

#include <filesystem>
#include <memory>
#include <optional>

class UserPreferences {
public:
    // The file at FilePreferences::DefaultPath().
    UserPreferences();
    // The given file, or none (tests).
    explicit UserPreferences(const std::optional<std::filesystem::path>& file);
    // Puts the previous store back; the file store saves once more if its last save failed.
    ~UserPreferences();
    UserPreferences(const UserPreferences&) = delete;
    UserPreferences& operator=(const UserPreferences&) = delete;

    // The installed file store, or null when the run keeps its preferences in memory.
    [[nodiscard]] const Engine::Storage::FilePreferences* File() const { return file.get(); }

private:
    std::unique_ptr<Engine::Storage::FilePreferences> file;
    Engine::Storage::Preferences* previous = nullptr;
};
