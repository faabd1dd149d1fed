/*
 * Turns libsecret's asynchronous calls into callbacks delivered from Pump. A started call gets a
 * heap record that travels through libsecret as user data and is listed in pending until its GLib
 * callback ends it. That callback moves the caller's function and the outcome to finished, and
 * Pump later runs them. Starting and iterating both happen with the backend's own context as
 * thread default, so completions arrive while that context is iterated.
 */
#include "Engine/Storage/SecretServiceStorage.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine::Storage {
namespace {

const SecretSchema& Schema()
{
    // Static, so the address given to libsecret stays valid while a call is out. The null name at
    // index 1 ends the attribute list.
    static const SecretSchema schema = [] {
        SecretSchema value{};
        value.name = "tankdice.ProtectedValue";
        value.flags = SECRET_SCHEMA_NONE;
        value.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        value.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return value;
    }();
    return schema;
}

// How many sources one Pump dispatches at most, so a flood of D-Bus traffic cannot hold a frame.
constexpr int MaximumDispatchesPerPump = 64;

// Runs its scope with the backend's context as the thread's default, which is where libsecret and
// GDBus deliver the steps and the end of every call started there.
class ThreadDefault {
public:
    // Push and pop must pair on the same thread in nested order, which the scope object keeps on
    // early returns too.
    explicit ThreadDefault(GMainContext* context) : context(context) { g_main_context_push_thread_default(context); }
    ~ThreadDefault() { g_main_context_pop_thread_default(context); }
    ThreadDefault(const ThreadDefault&) = delete;
    ThreadDefault& operator=(const ThreadDefault&) = delete;

private:
    GMainContext* context;
};

// Counts the backends alive in the process; it is a plain int, so they must be created and
// destroyed on one thread.
int& LiveBackends()
{
    static int count = 0;
    return count;
}

} // namespace

struct SecretServiceStorage::Impl {
    // Start creates the record and the completion callback frees it through Adopt; pending only
    // borrows the pointer.
    struct Call {
        Impl* owner;
        GCancellable* cancellable;
        ProtectedCallback done;
    };

    GMainContext* context = g_main_context_new();
    std::vector<Call*> pending;
    std::vector<std::pair<ProtectedCallback, ProtectedResult>> finished;
    bool closing = false;

    Call* Start(ProtectedCallback done)
    {
        auto* call = new Call{this, g_cancellable_new(), std::move(done)};
        pending.push_back(call);
        return call;
    }

    // Takes the call back from libsecret, whatever its outcome; gives null when its backend is gone.
    static std::unique_ptr<Call, void (*)(Call*)> Adopt(gpointer data)
    {
        return {static_cast<Call*>(data), [](Call* call) {
                    g_object_unref(call->cancellable);
                    delete call;
                }};
    }

    // Must run while the record is alive, since it is found in pending by its address. When the
    // backend is closing, the caller's function is dropped with the record.
    static void Finish(Call& call, ProtectedResult result)
    {
        Impl* owner = call.owner;
        if (owner == nullptr)
            return;
        std::erase(owner->pending, &call);
        if (!owner->closing)
            owner->finished.emplace_back(std::move(call.done), std::move(result));
    }

    // Takes ownership of the error: the message is copied before the error is freed.
    static ProtectedResult FromError(GError* error)
    {
        ProtectedResult result;
        result.Failure = error != nullptr && error->message != nullptr ? error->message : "no answer";
        if (error != nullptr)
            g_error_free(error);
        return result;
    }

    static void LookupDone(GObject*, GAsyncResult* asyncResult, gpointer data)
    {
        auto call = Adopt(data);
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_finish(asyncResult, &error);
        ProtectedResult result;
        if (error != nullptr) {
            result = FromError(error);
        } else {
            // Ok with no Value means nothing is stored under the key, which callers can tell apart
            // from a failure.
            result.Ok = true;
            if (secret != nullptr)
                result.Value = std::string(secret);
        }
        if (secret != nullptr)
            secret_password_free(secret);
        Finish(*call, std::move(result));
    }

    static void ChangeDone(GObject*, GAsyncResult* asyncResult, gpointer data, bool store)
    {
        auto call = Adopt(data);
        GError* error = nullptr;
        if (store)
            secret_password_store_finish(asyncResult, &error);
        else
            secret_password_clear_finish(asyncResult, &error); // false with no error: nothing was stored
        ProtectedResult result;
        if (error != nullptr)
            result = FromError(error);
        else
            result.Ok = true;
        Finish(*call, std::move(result));
    }
    static void StoreDone(GObject* source, GAsyncResult* asyncResult, gpointer data)
    {
        ChangeDone(source, asyncResult, data, true);
    }
    static void ClearDone(GObject* source, GAsyncResult* asyncResult, gpointer data)
    {
        ChangeDone(source, asyncResult, data, false);
    }
};

SecretServiceStorage::SecretServiceStorage() : impl(std::make_unique<Impl>()) { ++LiveBackends(); }

SecretServiceStorage::~SecretServiceStorage()
{
    // Set before the context is iterated, so Finish drops the callbacks instead of queueing them.
    impl->closing = true;
    {
        ThreadDefault scope(impl->context);
        for (auto* call : impl->pending)
            g_cancellable_cancel(call->cancellable);
        // Cancelled calls still end through their callbacks; give them a bounded chance to.
        for (int i = 0; i < 1000 && !impl->pending.empty(); ++i)
            if (!g_main_context_iteration(impl->context, FALSE))
                break;
    }
    // A null owner makes a late Finish return before it touches the destroyed Impl; the null
    // context skips the unref below.
    if (!impl->pending.empty()) {
        // A call that has not ended keeps its record and the context, which it may still reach.
        for (auto* call : impl->pending)
            call->owner = nullptr;
        impl->context = nullptr;
    }
    // The libsecret service connection is shared by the process, so only the last backend drops
    // it.
    if (--LiveBackends() == 0)
        secret_service_disconnect();
    if (impl->context != nullptr)
        g_main_context_unref(impl->context);
}

void SecretServiceStorage::Read(std::string_view key, ProtectedCallback done)
{
    const std::string name(key);
    ThreadDefault scope(impl->context);
    auto* call = impl->Start(std::move(done));
    secret_password_lookup(&Schema(), call->cancellable, &Impl::LookupDone, call, "key", name.c_str(), nullptr);
}

void SecretServiceStorage::Write(std::string_view key, std::string value, ProtectedCallback done)
{
    const std::string name(key);
    // The C string passed on would end at the first NUL: a value of "ab", NUL, "cd" would be
    // stored as "ab". The failure goes through finished, so the callback still runs from Pump and
    // not in here.
    if (value.find('\0') != std::string::npos) {
        impl->finished.emplace_back(std::move(done),
                                    ProtectedResult{false, std::nullopt, "the value holds a NUL character"});
        return;
    }
    const std::string label = "tankdice: " + name;
    ThreadDefault scope(impl->context);
    auto* call = impl->Start(std::move(done));
    // libsecret copies the value before this returns.
    secret_password_store(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), call->cancellable,
                          &Impl::StoreDone, call, "key", name.c_str(), nullptr);
}

void SecretServiceStorage::Delete(std::string_view key, ProtectedCallback done)
{
    const std::string name(key);
    ThreadDefault scope(impl->context);
    auto* call = impl->Start(std::move(done));
    secret_password_clear(&Schema(), call->cancellable, &Impl::ClearDone, call, "key", name.c_str(), nullptr);
}

void SecretServiceStorage::Pump()
{
    if (!impl->pending.empty()) {
        ThreadDefault scope(impl->context);
        // FALSE means do not wait, so the loop ends as soon as nothing is ready; work beyond 64
        // dispatches waits for the next Pump.
        for (int i = 0; i < MaximumDispatchesPerPump; ++i)
            if (!g_main_context_iteration(impl->context, FALSE))
                break;
    }
    // Callbacks run outside GLib's dispatch, so they may start new calls freely.
    auto due = std::move(impl->finished);
    // The list is emptied before the callbacks run: a Write refused inside one of them appends
    // here without disturbing the loop, and the next Pump delivers it.
    impl->finished.clear();
    for (auto& [done, result] : due)
        if (done)
            done(std::move(result));
}

bool SecretServiceStorage::HasPendingCalls() const { return !impl->pending.empty() || !impl->finished.empty(); }

} // namespace Engine::Storage
