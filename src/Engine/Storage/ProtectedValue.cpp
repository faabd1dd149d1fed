/*
 * Keeps a text in memory and brings the storage in line with it, one call at a time. The
 * constructor starts a read, and OnRead settles the first value unless a change came earlier.
 * Change bumps a generation number, and Sync sends whatever is current when no call is out.
 * OnSynced records which generation was sent and calls Sync again, which picks up changes made
 * meanwhile.
 */
#include "Engine/Storage/ProtectedValue.h"

#include "Engine/Core/Log.h"

namespace Engine::Storage {

ProtectedValue::ProtectedValue(std::string key, Preferences& plain, ProtectedStorage& storage)
    : key(std::move(key)), plain(plain), storage(storage)
{
    // The parameter was moved from, so the key is taken from the member.
    storage.Read(this->key, Guarded([this](ProtectedResult result) { OnRead(std::move(result)); }));
}

ProtectedValue::~ProtectedValue() = default;

ProtectedCallback ProtectedValue::Guarded(std::function<void(ProtectedResult)> handler)
{
    // The weak reference does not keep alive in existence, so a handler that uses this is skipped
    // after destruction.
    return [weak = std::weak_ptr<ProtectedValue*>(alive), handler = std::move(handler)](ProtectedResult result) {
        if (!weak.expired())
            handler(std::move(result));
    };
}

void ProtectedValue::OnRead(ProtectedResult result)
{
    readDone = true;
    if (!result.Ok)
        ReportUnavailable(result.Failure);
    // A value set or deleted here while the read was out is newer than whatever the read found.
    if (!changedHere) {
        const bool plainCopy = plain.HasKey(key);
        if (result.Ok && result.Value) {
            value = std::move(result.Value);
            if (plainCopy) {
                plain.DeleteKey(key);
                Core::Log::Info("Deleted the plain-preferences copy of \"" + key + "\"; the protected one is kept");
            }
        } else if (plainCopy) {
            value = plain.GetString(key);
            if (result.Ok) {
                movingPlainCopy = true;
                // Makes Sync write the plain value; after a failed read the two numbers stay equal
                // and nothing is sent.
                ++generation;
            }
        }
    }
    MarkReady();
    Sync();
}

void ProtectedValue::MarkReady()
{
    if (ready)
        return;
    ready = true;
    Ready.Invoke();
}

void ProtectedValue::Set(std::string newValue) { Change(std::move(newValue)); }

void ProtectedValue::Delete() { Change(std::nullopt); }

void ProtectedValue::Change(std::optional<std::string> newValue)
{
    value = std::move(newValue);
    changedHere = true;
    movingPlainCopy = false;
    // A plain copy is stale now (or is to go), and a new value is never written in the clear.
    plain.DeleteKey(key);
    ++generation;
    MarkReady();
    Sync();
}

// Example: Set A makes generation 1 and sends it; Set B meanwhile makes it 2 and returns here
// early. When A ends, sentGeneration 1 differs from 2, so B goes out.
void ProtectedValue::Sync()
{
    // The first call is the read; changes wait for it so that they reach the storage after it.
    if (!readDone || callOut || sentGeneration == generation)
        return;
    const std::uint64_t sending = generation;
    const bool moving = movingPlainCopy;
    callOut = true;
    auto done = Guarded([this, sending, moving](ProtectedResult result) { OnSynced(sending, moving, std::move(result)); });
    if (value)
        storage.Write(key, *value, std::move(done));
    else
        storage.Delete(key, std::move(done));
}

void ProtectedValue::OnSynced(std::uint64_t sent, bool movedPlainCopy, ProtectedResult result)
{
    callOut = false;
    // Recorded for a failed call too, so a failure is not retried until the next change.
    sentGeneration = sent;
    if (!result.Ok) {
        ReportUnavailable(result.Failure);
    } else {
        heldForRunOnly = false;
        // A change during the move clears movingPlainCopy and has already deleted the plain copy.
        if (movedPlainCopy && movingPlainCopy && plain.HasKey(key)) {
            plain.DeleteKey(key);
            movingPlainCopy = false;
            Core::Log::Info("Moved \"" + key + "\" from the plain preferences into the protected storage");
        }
    }
    Sync();
}

void ProtectedValue::ReportUnavailable(const std::string& reason)
{
    heldForRunOnly = true;
    if (unavailableReported)
        return;
    unavailableReported = true;
    Core::Log::Warning("Protected storage is not available (" + reason + "): \"" + key +
                       "\" is kept for this run only");
}

} // namespace Engine::Storage
