#pragma once
// Protected storage in the desktop's Secret Service (GNOME Keyring, KWallet and others), through
// libsecret's asynchronous calls.
//
// libsecret finishes its calls on a GLib main context. This backend gives them a context of its
// own, made the thread's default while a call starts and while Pump iterates it without blocking,
// so nothing waits on D-Bus inside a frame and every callback runs on the main thread.
//
// Items are stored in the default collection under the schema "tankdice.ProtectedValue" with one
// attribute, "key", and the label "tankdice: <key>".
//
// Points of attention:
// - With no session bus, no Secret Service or a keyring that stays locked, calls fail (some only
//   after D-Bus's own timeout of about 25 s); callers treat that as "not available".
// - Destroying the backend cancels its pending calls; their callbacks are not run.
// - Do not destroy the backend from inside one of its callbacks.

#include "Engine/Storage/ProtectedStorage.h"

#include <memory>

namespace Engine::Storage {

class SecretServiceStorage final : public ProtectedStorage {
public:
    SecretServiceStorage();
    ~SecretServiceStorage() override;

    void Read(std::string_view key, ProtectedCallback done) override;
    void Write(std::string_view key, std::string value, ProtectedCallback done) override;
    void Delete(std::string_view key, ProtectedCallback done) override;
    void Pump() override;
    [[nodiscard]] bool HasPendingCalls() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace Engine::Storage
