// The login token's slot: the move from the plain preferences, deletion from both places, the
// run-only fallback, and that the token never reaches the log.

#include "Engine/Core/Log.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Engine/Storage/ProtectedValue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine::Storage;

namespace {

constexpr const char* Token = "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXBsYXllcg.sig";
constexpr const char* Key = "auth_token";

class ProtectedValueTests : public ::testing::Test {
protected:
    ~ProtectedValueTests() override
    {
        // Whatever a test did, no line it logged may carry a token.
        for (const auto& text : log.Texts()) {
            EXPECT_EQ(text.find(Token), std::string::npos) << text;
            EXPECT_EQ(text.find("second-token"), std::string::npos) << text;
        }
    }

    ProtectedValue& Open()
    {
        value = std::make_unique<ProtectedValue>(Key, plain, storage);
        return *value;
    }
    // Delivers storage calls until none is left, as the frame loop would over a few frames.
    void Settle()
    {
        for (int frame = 0; frame < 20 && storage.HasPendingCalls(); ++frame)
            storage.Pump();
        ASSERT_FALSE(storage.HasPendingCalls());
    }
    [[nodiscard]] std::size_t LinesContaining(std::string_view fragment) const
    {
        std::size_t count = 0;
        for (const auto& text : log.Texts())
            count += text.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    Engine::Core::ScopedLogCapture log;
    MemoryPreferences plain;
    MemoryProtectedStorage storage;
    std::unique_ptr<ProtectedValue> value;
};

TEST_F(ProtectedValueTests, IsNotReadyUntilTheStorageAnswers)
{
    storage.Put(Key, Token);
    auto& token = Open();
    int readyCount = 0;
    auto subscription = token.Ready.Subscribe([&] { ++readyCount; });
    EXPECT_FALSE(token.IsReady());
    EXPECT_FALSE(token.Has());
    Settle();
    EXPECT_TRUE(token.IsReady());
    EXPECT_EQ(token.Get(), Token);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(storage.CallCount(), 1U); // a stored value is only read, never rewritten
}

TEST_F(ProtectedValueTests, MovesAPlainCopyIntoTheProtectedStorage)
{
    plain.SetString(Key, Token);
    plain.SetString("guid", "device");
    auto& token = Open();
    Settle();
    EXPECT_EQ(token.Get(), Token);
    EXPECT_EQ(storage.Peek(Key), Token);
    EXPECT_FALSE(plain.HasKey(Key));
    EXPECT_EQ(plain.GetString("guid"), "device");
    EXPECT_EQ(LinesContaining("Moved \"auth_token\" from the plain preferences into the protected storage"), 1U);
    EXPECT_FALSE(token.HeldForRunOnly());
}

TEST_F(ProtectedValueTests, TheProtectedValueWinsOverAStalePlainCopy)
{
    storage.Put(Key, Token);
    plain.SetString(Key, "stale-plain");
    auto& token = Open();
    Settle();
    EXPECT_EQ(token.Get(), Token);
    EXPECT_EQ(storage.Peek(Key), Token);
    EXPECT_FALSE(plain.HasKey(Key));
}

TEST_F(ProtectedValueTests, DeleteRemovesTheValueFromBothPlaces)
{
    storage.Put(Key, Token);
    auto& token = Open();
    Settle();
    plain.SetString(Key, "written-by-an-old-build");
    token.Delete();
    EXPECT_FALSE(token.Has());
    EXPECT_FALSE(plain.HasKey(Key));
    Settle();
    EXPECT_EQ(storage.Peek(Key), std::nullopt);
}

TEST_F(ProtectedValueTests, ChangesMadeBeforeTheReadReturnAreNewerThanItsValue)
{
    storage.Put(Key, Token);
    auto& token = Open();
    token.Set("second-token");
    EXPECT_TRUE(token.IsReady());
    Settle();
    EXPECT_EQ(token.Get(), "second-token");
    EXPECT_EQ(storage.Peek(Key), "second-token");

    auto& other = Open();
    other.Delete();
    Settle();
    EXPECT_FALSE(other.Has());
    EXPECT_EQ(storage.Peek(Key), std::nullopt);
}

TEST_F(ProtectedValueTests, TheStorageEndsWithTheLatestOfQuickChanges)
{
    auto& token = Open();
    Settle();
    token.Set(Token);
    token.Delete();
    token.Set("second-token");
    storage.Pump(); // the first write returns; the rest was folded into one more call
    token.Delete();
    Settle();
    EXPECT_EQ(storage.Peek(Key), std::nullopt);
    token.Set(Token);
    Settle();
    EXPECT_EQ(storage.Peek(Key), Token);
    EXPECT_LE(storage.CallCount(), 5U);
}

TEST_F(ProtectedValueTests, WithoutAStorageTheValueIsHeldForTheRunAndLoggedOnce)
{
    storage.SetAvailable(false);
    auto& token = Open();
    Settle();
    EXPECT_TRUE(token.IsReady());
    EXPECT_FALSE(token.Has());
    token.Set(Token);
    Settle();
    token.Set("second-token");
    token.Delete();
    token.Set(Token);
    Settle();
    EXPECT_EQ(token.Get(), Token);
    EXPECT_TRUE(token.HeldForRunOnly());
    EXPECT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(LinesContaining("Protected storage is not available (no protected storage in this run): "
                              "\"auth_token\" is kept for this run only"),
              1U);
    // Never in the clear as a way out.
    EXPECT_FALSE(plain.HasKey(Key));
}

TEST_F(ProtectedValueTests, WithoutAStorageAPlainCopyIsUsedAndLeftForTheNextRun)
{
    storage.SetAvailable(false);
    plain.SetString(Key, Token);
    auto& token = Open();
    Settle();
    EXPECT_EQ(token.Get(), Token);
    EXPECT_EQ(plain.GetString(Key), Token);
    EXPECT_EQ(log.Entries().size(), 1U);

    // A later run with the storage back moves it.
    storage.SetAvailable(true);
    auto& later = Open();
    Settle();
    EXPECT_EQ(later.Get(), Token);
    EXPECT_EQ(storage.Peek(Key), Token);
    EXPECT_FALSE(plain.HasKey(Key));
}

TEST_F(ProtectedValueTests, AStorageThatComesBackTakesTheNextChange)
{
    storage.SetAvailable(false);
    auto& token = Open();
    Settle();
    storage.SetAvailable(true);
    token.Set(Token);
    Settle();
    EXPECT_FALSE(token.HeldForRunOnly());
    EXPECT_EQ(storage.Peek(Key), Token);
}

TEST_F(ProtectedValueTests, CallsReturningAfterTheValueIsGoneAreDropped)
{
    plain.SetString(Key, Token);
    Open();
    storage.Pump(); // the read returns and the move's write goes out
    value.reset();
    Settle();
    EXPECT_EQ(storage.Peek(Key), Token);
    EXPECT_TRUE(plain.HasKey(Key)); // nobody saw the write succeed, so the copy stays to be moved again
}

} // namespace
