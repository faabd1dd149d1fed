/*
 * Passes each token operation on to one slot shared by the whole process. The operations reach it
 * through OpenSlot, which opens it when needed, so a call after Close opens a new slot over the
 * current stores.
 */
#include "Services/AuthToken.h"

#include "Utilities/PreferenceKeys.h"

#include <memory>

namespace {

std::unique_ptr<Engine::Storage::ProtectedValue>& Slot()
{
    static std::unique_ptr<Engine::Storage::ProtectedValue> slot;
    return slot;
}

Engine::Storage::ProtectedValue& OpenSlot()
{
    AuthToken::Open();
    return *Slot();
}

} // namespace

void AuthToken::Open()
{
    // A slot already opened over other stores is kept.
    if (!Slot())
        Open(Engine::Storage::Preferences::Current(), Engine::Storage::ProtectedStorage::Current());
}

void AuthToken::Open(Engine::Storage::Preferences& plain, Engine::Storage::ProtectedStorage& storage)
{
    // The new value is built before the old one is destroyed, so both exist for a moment.
    Slot() = std::make_unique<Engine::Storage::ProtectedValue>(
        std::string(Utilities::PreferenceKeys::AuthToken.Name), plain, storage);
}

void AuthToken::Close() { Slot().reset(); }

bool AuthToken::IsReady() { return OpenSlot().IsReady(); }

bool AuthToken::Has() { return OpenSlot().Has(); }

std::optional<std::string> AuthToken::Get() { return OpenSlot().Get(); }

void AuthToken::Set(std::string token) { OpenSlot().Set(std::move(token)); }

void AuthToken::Delete() { OpenSlot().Delete(); }

Engine::Core::Subscription AuthToken::WhenReady(std::function<void()> action)
{
    auto& slot = OpenSlot();
    // Here the action runs inside this call, before the caller holds the returned subscription.
    if (slot.IsReady()) {
        action();
        return {};
    }
    return slot.Ready.Subscribe(std::move(action));
}
