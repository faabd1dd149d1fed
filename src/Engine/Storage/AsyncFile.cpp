#include "Engine/Storage/AsyncFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace Engine::Storage {

namespace {

std::string Reason(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

// What the worker thread hands back. The task keeps one reference, the thread the other, so a
// dropped task leaves the thread a live place to write into.
template <class Result>
struct Handoff {
    std::atomic<bool> done{false};
    Result result;
};

template <class Result, class Work>
Engine::Core::Task<Result> OnWorker(Work work)
{
    auto handoff = std::make_shared<Handoff<Result>>();
    std::thread([handoff, work = std::move(work)]() mutable {
        handoff->result = work();
        handoff->done.store(true, std::memory_order_release);
    }).detach();
    // The result always comes back in a later frame, even when the worker beats the caller to
    // this line (a missing file fails at once): a caller that drops the task in the frame that
    // started it must never see it continue.
    co_await Engine::Core::NextFrame{};
    Engine::Core::WaitUntil finished([handoff] { return handoff->done.load(std::memory_order_acquire); });
    co_await finished;
    co_return std::move(handoff->result);
}

} // namespace

FileRead ReadAllBytes(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    FileRead read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        read.Failure = Reason("open", errno);
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.Failure = Reason("stat", errno);
        ::close(fd);
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.Failure = "open: not a regular file";
        ::close(fd);
        return read;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        read.Failure = "read: the file is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return read;
    }
    read.Bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            read.Failure = Reason("read", errno);
            read.Bytes.clear();
            ::close(fd);
            return read;
        }
        if (got == 0)
            break;
        if (read.Bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            read.Failure = "read: the file is larger than " + std::to_string(maxBytes) + " bytes";
            read.Bytes.clear();
            ::close(fd);
            return read;
        }
        read.Bytes.insert(read.Bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    read.Ok = true;
    return read;
}

Engine::Core::Task<FileRead> ReadAllBytesAsync(std::filesystem::path path, std::uintmax_t maxBytes)
{
    return OnWorker<FileRead>([path = std::move(path), maxBytes] { return ReadAllBytes(path, maxBytes); });
}

Engine::Core::Task<AtomicWriteResult> WriteAllBytesAsync(std::filesystem::path path, std::vector<std::uint8_t> bytes)
{
    return OnWorker<AtomicWriteResult>([path = std::move(path), bytes = std::move(bytes)] {
        return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

} // namespace Engine::Storage
