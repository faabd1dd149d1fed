/*
 * Swaps a file-backed store in as the current preferences and keeps the one it replaced for the
 * destructor.
 */
#include "Services/UserPreferences.h"

#include "Engine/Core/Log.h"

UserPreferences::UserPreferences() : UserPreferences(Engine::Storage::FilePreferences::DefaultPath()) {}

UserPreferences::UserPreferences(const std::optional<std::filesystem::path>& path)
{
    if (!path) {
        Engine::Core::Log::Warning("No home folder is known: preferences are kept for this run only");
        return;
    }
    file = std::make_unique<Engine::Storage::FilePreferences>(*path);
    previous = Engine::Storage::Preferences::Install(file.get());
}

UserPreferences::~UserPreferences()
{
    // Runs before the members are destroyed, so the file store is still alive while it is being
    // replaced.
    if (file)
        Engine::Storage::Preferences::Install(previous);
}
