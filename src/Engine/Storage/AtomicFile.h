#pragma once
// Replacing a small file so that a crash or a failed call at any moment leaves either the old
// contents or the new ones, never a mix or an empty file.
//
// The new text goes to a temporary file beside the target ("<name>.tmp-XXXXXX", mode 0600), is
// written in full with write(2) (so no user-space buffer is left to flush) and synced with fsync,
// then renamed over the target, and the folder is synced so that the rename itself survives a
// power loss. On failure the temporary file is removed and the target is left as it was. A crash
// can leave a temporary file behind; RemoveUnfinishedWrites clears them.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Storage {

enum class AtomicWriteStep { CreateFolder, CreateTemporary, Write, Sync, Close, Rename, SyncFolder };

// Asked before each step; true makes the step fail as if the system call had reported an I/O
// error. Lets tests stop a write at any step.
using AtomicWriteFault = std::function<bool(AtomicWriteStep)>;

struct AtomicWriteResult {
    bool Ok = true;
    // The failed step and the system's reason, for a log line.
    std::string Failure;
    explicit operator bool() const { return Ok; }
};

[[nodiscard]] AtomicWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                                    const AtomicWriteFault& fault = {});

// Removes temporary files that writes to `target` left behind when the process died mid-write.
// Gives the number removed.
std::size_t RemoveUnfinishedWrites(const std::filesystem::path& target);

} // namespace Engine::Storage
