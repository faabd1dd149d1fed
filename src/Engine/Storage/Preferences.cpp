/*
 * Forwards Current and Install to the same Installed type, so both work on one slot, with
 * MemoryPreferences as its fallback.
 */
#include "Engine/Storage/Preferences.h"

#include "Engine/Storage/MemoryPreferences.h"

namespace Engine::Storage {

using InstalledPreferences = Engine::Core::Installed<Preferences, MemoryPreferences>;

Preferences& Preferences::Current() { return InstalledPreferences::Current(); }

Preferences* Preferences::Install(Preferences* store) { return InstalledPreferences::Install(store); }

} // namespace Engine::Storage
