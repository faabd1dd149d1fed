/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target.
 * Writer::Run takes the steps in a fixed order, each through Step, which turns a failure into a
 * message; the first failure ends the run and the destructor clears up. RemoveUnfinishedWrites
 * finds temporaries left when a process ended before its destructor ran, by the name prefix both
 * sides share.
 */
#include "Engine/Storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine::Storage {
namespace {

// For "save.dat" this gives "save.dat.tmp-". Changing it would hide older leftovers from the
// sweep.
std::string TemporaryPrefix(const std::filesystem::path& target) { return target.filename().string() + ".tmp-"; }

std::string_view StepName(AtomicWriteStep step)
{
    switch (step) {
    case AtomicWriteStep::CreateFolder: return "creating the folder";
    case AtomicWriteStep::CreateTemporary: return "creating the temporary file";
    case AtomicWriteStep::Write: return "writing";
    case AtomicWriteStep::Sync: return "syncing";
    case AtomicWriteStep::Close: return "closing";
    case AtomicWriteStep::Rename: return "renaming over the old file";
    case AtomicWriteStep::SyncFolder: return "syncing the folder";
    }
    return "writing";
}

class Writer {
public:
    Writer(const std::filesystem::path& target, const AtomicWriteFault& fault) : target(target), fault(fault) {}
    // After a failed step the descriptor may still be open and the temporary still on disk. Run
    // resets each member once there is nothing left to release.
    ~Writer()
    {
        if (fd >= 0)
            ::close(fd);
        if (!temporary.empty())
            ::unlink(temporary.c_str());
    }
    // A copy would close the same descriptor and unlink the same file a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    AtomicWriteResult Run(std::string_view contents)
    {
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        if (!Step(AtomicWriteStep::CreateFolder, [&] {
                std::error_code ec;
                std::filesystem::create_directories(folder, ec);
                // The filesystem library reports through ec, while Step builds its message from
                // errno.
                errno = ec.value();
                return !ec;
            }))
            return failure;

        if (!Step(AtomicWriteStep::CreateTemporary, [&] {
                // The temporary sits in the target's own folder because rename cannot move a file
                // between file systems.
                std::string pattern = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
                // mkostemp writes the chosen name over the X's, so it needs a writable,
                // null-terminated buffer.
                std::vector<char> buffer(pattern.begin(), pattern.end());
                buffer.push_back('\0');
                fd = ::mkostemp(buffer.data(), O_CLOEXEC);
                if (fd < 0)
                    return false;
                // Recorded only after creation succeeds, so the destructor never unlinks a file
                // this writer did not make.
                temporary.assign(buffer.data());
                return true;
            }))
            return failure;

        if (!Step(AtomicWriteStep::Write, [&] { return WriteAll(contents); }))
            return failure;
        // The data must reach the disk before the rename; otherwise a power failure could leave
        // the new name on incomplete contents.
        if (!Step(AtomicWriteStep::Sync, [&] { return ::fsync(fd) == 0; }))
            return failure;
        if (!Step(AtomicWriteStep::Close, [&] {
                // Cleared before closing, so that a failed close is not repeated by the destructor
                // on a number that may already belong to another file.
                const int closing = std::exchange(fd, -1);
                return ::close(closing) == 0;
            }))
            return failure;
        if (!Step(AtomicWriteStep::Rename, [&] { return ::rename(temporary.c_str(), target.c_str()) == 0; }))
            return failure;
        // The temporary name is gone now. The target already holds the new contents, so a failure
        // in the next step is reported although the replacement is visible.
        temporary.clear();
        // Without this the rename may be lost on power failure, bringing back the old file.
        if (!Step(AtomicWriteStep::SyncFolder, [&] {
                const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folderFd < 0)
                    return false;
                const bool synced = ::fsync(folderFd) == 0;
                // close may change errno, which must still describe the fsync when Step reads it.
                const int savedErrno = errno;
                ::close(folderFd);
                errno = savedErrno;
                return synced;
            }))
            return failure;
        return {};
    }

private:
    template <class Action>
    bool Step(AtomicWriteStep step, Action&& action)
    {
        bool ok = false;
        // A fault that returns true skips the action and fails the step with EIO. The destructor
        // then cleans up as after a real error.
        if (fault && fault(step))
            errno = EIO;
        else
            ok = action();
        if (!ok)
            failure = AtomicWriteResult{false, std::string(StepName(step)) + ": " + std::strerror(errno)};
        return ok;
    }

    bool WriteAll(std::string_view contents)
    {
        while (!contents.empty()) {
            // write may take only part: 4 of 10 bytes leaves 6 for the next pass. Empty contents
            // skip the loop and give an empty file.
            const ssize_t written = ::write(fd, contents.data(), contents.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            contents.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    // Both are references, so the caller's objects must outlive the writer.
    const std::filesystem::path& target;
    const AtomicWriteFault& fault;
    int fd = -1;
    std::string temporary;
    AtomicWriteResult failure;
};

} // namespace

AtomicWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                      const AtomicWriteFault& fault)
{
    Writer writer(target, fault);
    return writer.Run(contents);
}

std::size_t RemoveUnfinishedWrites(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = TemporaryPrefix(target);
    std::size_t removed = 0;
    std::error_code ec;
    // A missing folder or a failed increment ends the loop without throwing, and the count so far
    // is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // A separate error code keeps one file's failure from ending the sweep. The temporary of a
        // write still in progress matches too, so this must not run alongside a write to the same
        // target.
        if (name.starts_with(prefix) && it->is_regular_file(typeError) && std::filesystem::remove(it->path(), typeError))
            ++removed;
    }
    return removed;
}

} // namespace Engine::Storage
