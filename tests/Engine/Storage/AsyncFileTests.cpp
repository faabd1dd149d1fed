// Whole files read and written off the main thread; the awaiting task resumes in a frame.
#include "Engine/Storage/AsyncFile.h"
#include "Engine/Storage/XdgFolders.h"

#include "Engine/Storage/TempFolder.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <optional>

namespace {

using namespace Engine::Storage;
using Engine::Core::Task;

// Drives file tasks by stepping frames by hand, since a finished read or write reaches its
// awaiting task only in a frame.
class AsyncFileTest : public Testing::EngineFixture {
protected:
    // Steps frames until the task ends; the worker runs on its own meanwhile, so the bound is the
    // worker's, on a loaded machine, not a time the test measures.
    template <class T>
    T Await(Task<T>& task)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.Done() && std::chrono::steady_clock::now() < giveUp) {
            Frame();
            // Offers the processor to the worker thread, which this loop could otherwise starve on
            // a busy machine.
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.Done());
        return Result(task);
    }
    // Takes the value out of a finished task by awaiting it in a small coroutine. No frame runs in
    // between, so the task has to be done already: only then does the coroutine run to its end
    // within the call and fill the value.
    template <class T>
    static T Result(Task<T>& task)
    {
        std::optional<T> value;
        // The lambda captures nothing: task and target are parameters, which the coroutine keeps
        // in its own frame.
        auto take = [](Task<T>& t, std::optional<T>& out) -> Task<void> { out = co_await t; };
        Task<void> taking = take(task, value);
        return std::move(*value);
    }

    Testing::TempFolder folder;
};

TEST_F(AsyncFileTest, WrittenBytesReadBackInAFolderMadeForThem)
{
    // Zero bytes and 255 show that the data is handled as binary and not cut at a terminator.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0, 7};
    auto writing = WriteAllBytesAsync(folder / "new/deeper/file", bytes);
    // Holds however fast the worker is, because no frame has run yet.
    EXPECT_FALSE(writing.Done()) << "the write waits for a frame";
    const AtomicWriteResult written = Await(writing);
    ASSERT_TRUE(written) << written.Failure;

    auto reading = ReadAllBytesAsync(folder / "new/deeper/file");
    const FileRead read = Await(reading);
    ASSERT_TRUE(read) << read.Failure;
    EXPECT_EQ(read.Bytes, bytes);
    EXPECT_EQ(folder.FileNames().size(), 1u) << "no temporary file is left beside it";
}

TEST_F(AsyncFileTest, FailedReadsSayWhy)
{
    // The unnamed stream is closed at the end of this statement, so all 100 bytes are in the file
    // before a read starts.
    std::ofstream(folder / "big", std::ios::binary) << std::string(100, 'x');
    // The cap of 99 is one byte below the size of the file; the check after the loop reads the
    // same file with a cap of exactly 100.
    const struct {
        const char* Case;
        std::filesystem::path Path;
        std::uintmax_t Cap;
        const char* Reason;
    } cases[] = {
        {"missing", folder / "missing", 1000, "No such file"},
        {"folder", folder.Path(), 1000, "not a regular file"},
        {"over the cap", folder / "big", 99, "larger than 99 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Named, because Await takes the task by reference and steps frames while it is alive.
        auto reading = ReadAllBytesAsync(c.Path, c.Cap);
        const FileRead read = Await(reading);
        EXPECT_FALSE(read);
        EXPECT_TRUE(read.Bytes.empty());
        EXPECT_NE(read.Failure.find(c.Reason), std::string::npos) << read.Failure;
    }
    EXPECT_TRUE(ReadAllBytes(folder / "big", 100)) << "a file of exactly the cap is read";
}

TEST_F(AsyncFileTest, ADroppedTaskNeverResumes)
{
    bool resumed = false;
    // The path is taken by value, so the coroutine owns it across the suspension; the flag is a
    // reference and has to outlive the task.
    auto read = [](std::filesystem::path path, bool& flag) -> Task<void> {
        auto reading = ReadAllBytesAsync(std::move(path));
        (void)co_await reading;
        flag = true;
    };
    {
        // Destroyed at the closing brace, before any frame has run, while the read is still
        // pending.
        Task<void> dropped = read(folder / "missing", resumed);
    }
    // Gives the worker time to finish and the frames a chance to deliver its result. A resumed
    // coroutine would set the flag.
    Frames(50);
    EXPECT_FALSE(resumed);
}

// The XDG variables of one case, put back afterwards.
class ScopedEnvironment {
public:
    // A null value unsets the variable. Only the pointer to the name is kept, so the name has to
    // outlive the object, as a literal does.
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        // Copied into a string before the change, since setenv may invalidate the text getenv
        // returned.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left behind with a value.
    ~ScopedEnvironment()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(XdgFoldersTest, AbsoluteVariablesWinAndOthersFallBackUnderHome)
{
    const struct {
        const char* Data;
        const char* Cache;
        const char* WantData;
        const char* WantCache;
    } cases[] = {
        {"/xdg/data", "/xdg/cache", "/xdg/data/tankdice", "/xdg/cache/tankdice"},
        {nullptr, nullptr, "/home/u/.local/share/tankdice", "/home/u/.cache/tankdice"},
        {"relative/data", "", "/home/u/.local/share/tankdice", "/home/u/.cache/tankdice"},
    };
    // Outside the loop, so every case shares this home folder.
    ScopedEnvironment home("HOME", "/home/u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WantData);
        // Both objects end with each pass, so a case never sees the variables of the one before
        // it.
        ScopedEnvironment data("XDG_DATA_HOME", c.Data);
        ScopedEnvironment cache("XDG_CACHE_HOME", c.Cache);
        EXPECT_EQ(DataFolder(), std::filesystem::path(c.WantData));
        EXPECT_EQ(CacheFolder(), std::filesystem::path(c.WantCache));
    }
}

} // namespace
