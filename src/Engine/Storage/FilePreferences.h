#pragma once
// The preferences store of the desktop: one JSON file, by default
// $XDG_DATA_HOME/tankdice/prefs.json (~/.local/share/tankdice/prefs.json when that is unset).
//
// When values reach the disk: every change is saved at once, before the setter returns, through
// WriteFileAtomically. A crash loses nothing that a setter has returned from, and a crash during a
// save leaves the previous file. Writing the value a key already holds saves nothing, so the
// settings written back at every start cost no disk write once stored.
//
// File format (written compactly, keys sorted):
//     {"version":1,"values":{"Settings_SfxVolume":{"float":1.0},"guid":{"string":"..."},
//                            "tutorial":{"int":2}}}
// Each entry names its type, so a key keeps the type it was written with.
//
// Points of attention:
// - A file that cannot be read as this format (not JSON, another shape or version, over 1 MiB,
//   not a regular file, unreadable) is logged, renamed aside to "prefs.json.damaged-<UTC time>"
//   and the store starts empty. Entries that alone are unreadable (unknown type, wrong kind of
//   value, integer out of range) are dropped with a warning naming their keys; the file is kept
//   aside the same way and the readable entries are saved at once.
// - When a damaged file cannot be moved aside, changes are held for the run only: the file is
//   never overwritten with less than it held.
// - A failed save is logged once (and once again when saving works again); the values stay in
//   memory and the next change, or the store's destruction, saves them all.
// - Values are never logged: some are private (device identity, deck).

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/MemoryPreferences.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Storage {

class FilePreferences final : public MemoryPreferences {
public:
    // Loads the file (a missing one is a first run).
    explicit FilePreferences(std::filesystem::path file);
    // Saves once more if the last save failed.
    ~FilePreferences() override;

    // The default file of the current user, or nothing when no home folder is known.
    [[nodiscard]] static std::optional<std::filesystem::path> DefaultPath();

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    // False after a failed save, until a save succeeds.
    [[nodiscard]] bool Saved() const { return !saveFailing; }

    // Makes the chosen steps of later saves fail, to show what a failing disk does.
    void InjectWriteFault(AtomicWriteFault fault) { writeFault = std::move(fault); }

    // The file's text for a table, and the table of a file's text (for tests and tools).
    [[nodiscard]] static std::string Serialize(const PreferenceTable& table);
    struct ParseResult {
        PreferenceTable Values;
        // Empty when the whole text was read; else why not, naming keys and positions only.
        std::string Problem;
        bool WholeFileLost = false;
    };
    [[nodiscard]] static ParseResult Parse(std::string_view text);

protected:
    void Changed() override;

private:
    void Load();
    bool KeepAside(std::string_view reason, bool wholeFileLost);
    void Save();

    std::filesystem::path path;
    AtomicWriteFault writeFault;
    bool saveBlocked = false;
    bool saveFailing = false;
};

} // namespace Engine::Storage
