// The libsecret backend against a real D-Bus: without a session bus (always), and against a private
// session with an unlocked keyring (the SecretServiceIntegration test of ctest, which sets
// TANKDICE_SECRET_SERVICE_TEST; skipped otherwise).

#include "Engine/Core/Log.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/ProtectedValue.h"
#include "Engine/Storage/SecretServiceStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

// GLib keeps its type system, main contexts and D-Bus worker until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0\nleak:libgobject-2.0\nleak:libgio-2.0\nleak:libsecret-1\n";
}

using namespace Engine::Storage;

namespace {

// Pumps like the frame loop until `done` holds. D-Bus answers in real time, so this spins (never
// sleeps) with a generous guard against a service that never answers.
template <class Done>
bool PumpUntil(ProtectedStorage& storage, Done&& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        storage.Pump();
        std::this_thread::yield();
    }
    return true;
}

ProtectedResult Call(ProtectedStorage& storage, const std::function<void(ProtectedCallback)>& start)
{
    std::optional<ProtectedResult> result;
    start([&](ProtectedResult r) { result = std::move(r); });
    EXPECT_FALSE(result.has_value()) << "a callback ran inside its call";
    EXPECT_TRUE(PumpUntil(storage, [&] { return result.has_value(); }));
    return result.value_or(ProtectedResult{});
}

bool IntegrationRun() { return std::getenv("TANKDICE_SECRET_SERVICE_TEST") != nullptr; }

TEST(SecretServiceStorage, WithoutASessionBusTheTokenIsHeldForTheRunAndLoggedOnce)
{
    if (IntegrationRun())
        GTEST_SKIP() << "needs the process without a session bus";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tankdice-no-bus", 1);
    Engine::Core::ScopedLogCapture log;
    SecretServiceStorage storage;
    MemoryPreferences plain;
    ProtectedValue token("auth_token", plain, storage);
    ASSERT_TRUE(PumpUntil(storage, [&] { return token.IsReady(); }));
    token.Set("secret-token-value");
    ASSERT_TRUE(PumpUntil(storage, [&] { return !token.Syncing(); }));

    EXPECT_TRUE(token.HeldForRunOnly());
    EXPECT_EQ(token.Get(), "secret-token-value");
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_NE(log.Entries()[0].Text.find("Protected storage is not available ("), std::string::npos);
    EXPECT_NE(log.Entries()[0].Text.find("\"auth_token\" is kept for this run only"), std::string::npos);
    EXPECT_EQ(log.Entries()[0].Text.find("secret-token-value"), std::string::npos);
}

TEST(SecretServiceIntegration, StoresReadsMovesAndDeletes)
{
    if (!IntegrationRun())
        GTEST_SKIP() << "runs under dbus-run-session with gnome-keyring (ctest SecretServiceIntegration)";
    const std::string key = "tankdice-test-" + std::to_string(::getpid());
    SecretServiceStorage storage;

    auto read = Call(storage, [&](ProtectedCallback done) { storage.Read(key, std::move(done)); });
    ASSERT_TRUE(read.Ok) << read.Failure;
    EXPECT_EQ(read.Value, std::nullopt);

    auto write = Call(storage, [&](ProtectedCallback done) { storage.Write(key, "first \xd8\xb3 token", std::move(done)); });
    ASSERT_TRUE(write.Ok) << write.Failure;
    read = Call(storage, [&](ProtectedCallback done) { storage.Read(key, std::move(done)); });
    EXPECT_EQ(read.Value, "first \xd8\xb3 token");

    {
        // An old plain copy is moved only when nothing is stored, so clear first.
        ASSERT_TRUE(Call(storage, [&](ProtectedCallback done) { storage.Delete(key, std::move(done)); }).Ok);
        MemoryPreferences plain;
        plain.SetString(key, "plain-copy");
        Engine::Core::ScopedLogCapture log;
        ProtectedValue token(key, plain, storage);
        ASSERT_TRUE(PumpUntil(storage, [&] { return token.IsReady() && !token.Syncing(); }));
        EXPECT_EQ(token.Get(), "plain-copy");
        EXPECT_FALSE(plain.HasKey(key));
        EXPECT_FALSE(token.HeldForRunOnly());
        EXPECT_TRUE(log.Contains("Moved"));
    }
    read = Call(storage, [&](ProtectedCallback done) { storage.Read(key, std::move(done)); });
    EXPECT_EQ(read.Value, "plain-copy");

    ASSERT_TRUE(Call(storage, [&](ProtectedCallback done) { storage.Delete(key, std::move(done)); }).Ok);
    read = Call(storage, [&](ProtectedCallback done) { storage.Read(key, std::move(done)); });
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Value, std::nullopt);
    // Deleting what is not there is no failure.
    EXPECT_TRUE(Call(storage, [&](ProtectedCallback done) { storage.Delete(key, std::move(done)); }).Ok);
}

TEST(SecretServiceIntegration, DestroyingTheBackendWithCallsOutRunsNoCallback)
{
    if (!IntegrationRun())
        GTEST_SKIP() << "runs under dbus-run-session with gnome-keyring (ctest SecretServiceIntegration)";
    bool called = false;
    {
        SecretServiceStorage storage;
        storage.Read("tankdice-test-gone", [&](ProtectedResult) { called = true; });
    }
    EXPECT_FALSE(called);
}

} // namespace
