#pragma once
// The login token ("auth_token"): held in the protected storage, never in the plain preferences,
// never written to a log line. See Engine::Storage::ProtectedValue for the rules: the move of a copy
// an old installation left in the plain preferences, deletion from both places, and the run-only
// fallback when the desktop has no Secret Service.
//
// One token slot serves the whole run. The first use opens it over the installed stores
// (Preferences::Current, ProtectedStorage::Current); the settings component opens it at start-up
// so that the read is done by the time the start-up decision asks. Reading takes a few frames:
// Has() is false until IsReady(), so the start-up decision waits with WhenReady.

#include "Engine/Core/Event.h"
#include "Engine/Storage/ProtectedValue.h"

#include <functional>
#include <optional>
#include <string>

class AuthToken {
public:
    // Opens the slot over the installed stores, unless it is open.
    static void Open();
    // Opens the slot over these stores, closing any open one (tests).
    static void Open(Engine::Storage::Preferences& plain, Engine::Storage::ProtectedStorage& storage);
    // Forgets the slot; the stored token stays stored (tests).
    static void Close();

    [[nodiscard]] static bool IsReady();
    [[nodiscard]] static bool Has();
    [[nodiscard]] static std::optional<std::string> Get();
    static void Set(std::string token);
    static void Delete();

    // Runs `action` once the token is known: at once if it is already (the subscription is then
    // empty), else when it becomes known while the subscription lives.
    [[nodiscard]] static Engine::Core::Subscription WhenReady(std::function<void()> action);
};
