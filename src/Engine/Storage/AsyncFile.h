#pragma once
// Reading and writing whole files without stalling the frame loop.
//
// The system calls run on a thread of their own; the awaiting task resumes on the main thread at
// the first frame after they end (a WaitUntil, so the frame loop must be stepping). Dropping the
// task while the work runs lets the work finish on its thread and throws its result away: nothing
// resumes into a freed owner. Only the path and the bytes cross to the other thread.
//
// Writes are atomic (AtomicFile.h): the file holds the old bytes or the new ones, never a part.

#include "Engine/Core/Task.h"
#include "Engine/Storage/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Storage {

struct FileRead {
    bool Ok = false;
    std::vector<std::uint8_t> Bytes;
    // The system's reason ("No such file or directory", ...), with the step that failed.
    std::string Failure;
    explicit operator bool() const { return Ok; }
};

// The whole file. Files above `maxBytes` are a failure (they are not read).
[[nodiscard]] Engine::Core::Task<FileRead> ReadAllBytesAsync(std::filesystem::path path,
                                                             std::uintmax_t maxBytes = 64 * 1024 * 1024);

// Replaces the file with `bytes` atomically, creating its folder when missing.
[[nodiscard]] Engine::Core::Task<AtomicWriteResult> WriteAllBytesAsync(std::filesystem::path path,
                                                                       std::vector<std::uint8_t> bytes);

// The same reads and writes on the calling thread, for the worker and for callers that may block.
[[nodiscard]] FileRead ReadAllBytes(const std::filesystem::path& path, std::uintmax_t maxBytes = 64 * 1024 * 1024);

} // namespace Engine::Storage
