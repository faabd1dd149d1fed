#pragma once
// One secret text (the login token) kept in the protected storage under a key, remembered for the
// run so that it can be read at once.
//
// At creation it reads the protected storage; IsReady() turns true (and Ready is raised) once the
// value is known, or as soon as it is set or deleted here. Until then Has() is false, so callers
// that decide on the value wait for readiness first.
//
// Rules:
// - A copy that an earlier installation left in the plain preferences under the same key is moved:
//   when the protected storage holds none, the plain copy is written there and deleted from the
//   plain store once that write succeeded. When the protected storage holds a value, a plain copy
//   is a stale clear-text leftover and is deleted.
// - Delete removes the value from both places.
// - When the protected storage does not answer, the value is held for this run only, and one log
//   line says so (at the first failure, never again for this value). A plain copy is then left
//   where it is, so the next run can still move it. Every later change still tries the storage.
// - The value itself never reaches a log line.
//
// Changes go to the storage one call at a time, in order; a change made while a call is out is
// sent when it returns, so the storage always ends with the latest value.

#include "Engine/Core/Event.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/ProtectedStorage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Storage {

class ProtectedValue {
public:
    // Starts reading at once. Both stores must outlive this object.
    ProtectedValue(std::string key, Preferences& plain, ProtectedStorage& storage);
    ~ProtectedValue();
    ProtectedValue(const ProtectedValue&) = delete;
    ProtectedValue& operator=(const ProtectedValue&) = delete;

    [[nodiscard]] const std::string& Key() const { return key; }
    [[nodiscard]] bool IsReady() const { return ready; }
    // Raised once, when the value becomes known.
    Core::Event<> Ready;

    [[nodiscard]] bool Has() const { return value.has_value(); }
    [[nodiscard]] const std::optional<std::string>& Get() const { return value; }
    void Set(std::string newValue);
    void Delete();

    // True once the storage has failed to answer and the value lives in memory only.
    [[nodiscard]] bool HeldForRunOnly() const { return heldForRunOnly; }
    // True while a call to the storage is out or a change waits to be sent.
    [[nodiscard]] bool Syncing() const { return callOut || sentGeneration != generation; }

private:
    void OnRead(ProtectedResult result);
    void MarkReady();
    void Change(std::optional<std::string> newValue);
    void Sync();
    void OnSynced(std::uint64_t sent, bool movingPlainCopy, ProtectedResult result);
    void ReportUnavailable(const std::string& reason);
    [[nodiscard]] ProtectedCallback Guarded(std::function<void(ProtectedResult)> handler);

    std::string key;
    Preferences& plain;
    ProtectedStorage& storage;
    std::optional<std::string> value;
    bool readDone = false;
    bool ready = false;
    bool changedHere = false;
    bool callOut = false;
    bool movingPlainCopy = false;
    bool heldForRunOnly = false;
    bool unavailableReported = false;
    std::uint64_t generation = 0;
    std::uint64_t sentGeneration = 0;
    // Calls that return after this object is gone find it expired.
    std::shared_ptr<ProtectedValue*> alive = std::make_shared<ProtectedValue*>(this);
};

} // namespace Engine::Storage
