#pragma once
// Protected storage held in memory, for tests and headless runs. Calls finish on the next Pump,
// as the real backend's would; an unavailable storage fails every call, as a desktop without a
// Secret Service does.

#include "Engine/Storage/ProtectedStorage.h"

#include <functional>
#include <map>
#include <vector>

namespace Engine::Storage {

class MemoryProtectedStorage final : public ProtectedStorage {
public:
    void Read(std::string_view key, ProtectedCallback done) override;
    void Write(std::string_view key, std::string value, ProtectedCallback done) override;
    void Delete(std::string_view key, ProtectedCallback done) override;
    void Pump() override;
    [[nodiscard]] bool HasPendingCalls() const override { return !pending.empty(); }

    // Takes effect for calls delivered from now on.
    void SetAvailable(bool value) { available = value; }
    [[nodiscard]] bool Available() const { return available; }
    // What is stored, without a call: for tests.
    [[nodiscard]] std::optional<std::string> Peek(std::string_view key) const;
    void Put(std::string_view key, std::string value) { items.insert_or_assign(std::string(key), std::move(value)); }
    [[nodiscard]] std::size_t CallCount() const { return calls; }

private:
    void Queue(std::function<ProtectedResult()> action, ProtectedCallback done);

    std::map<std::string, std::string, std::less<>> items;
    std::vector<std::function<void()>> pending;
    bool available = true;
    std::size_t calls = 0;
};

} // namespace Engine::Storage
