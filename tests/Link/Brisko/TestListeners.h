/*
 * Supplies the link tests with message handlers that keep what they receive in static members, one
 * vector for each pair of payload type and event name. TestTable hands five of them to a registry,
 * and a test then reads the vectors directly. The statics outlive a test, so ClearReceived has to
 * run before the next one starts.
 */
#pragma once
// Handlers of the tests: each records what it received, so a test sees which handler ran with
// what payload.

#include "Link/Brisko/Handlers/ListenersManager.h"
#include "GameCore/Shared/DTO/TurnData.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

template <class T, const char* EventName>
class RecordingListener final : public Brisko::Handlers::Listener<T> {
public:
    void Config() override { this->Name = EventName; }
    Engine::Core::Task<void> OnMessageReceived(T response) override
    {
        values.push_back(response);
        co_return;
    }
    // Static, so a test can read the values without reaching the instance that handled the
    // message.
    static inline std::vector<T> values;
};

// Named arrays, because a string literal cannot be a template argument.
inline constexpr char E5[] = "e5";
inline constexpr char E3[] = "e3";
inline constexpr char E14[] = "e14";
inline constexpr char E39[] = "e39";

// Registered in this order, so their ids are 4, 5, 6, 7, 8.
using TurnListener = RecordingListener<GameCore::Shared::DTO::TurnChangeData, E14>;
using TextListener = RecordingListener<std::optional<std::string>, E5>;
using BoolListener = RecordingListener<bool, E3>;
using NamesListener = RecordingListener<std::vector<std::string>, E39>;

class FailingListener final : public Brisko::Handlers::Listener<int> {
public:
    void Config() override { Name = "e55"; }
    Engine::Core::Task<void> OnMessageReceived(int) override
    {
        ++calls;
        throw std::runtime_error("the coin counter is broken");
        // Never reached, but it makes the function a coroutine, so the exception goes to the
        // Task's promise instead of leaving the call itself.
        co_return;
    }
    static inline int calls = 0;
};

class NamelessListener final : public Brisko::Handlers::Listener<int> {
public:
    void Config() override {}
    Engine::Core::Task<void> OnMessageReceived(int) override { co_return; }
};

inline void ClearReceived()
{
    TurnListener::values.clear();
    TextListener::values.clear();
    BoolListener::values.clear();
    NamesListener::values.clear();
    FailingListener::calls = 0;
}

inline std::vector<Brisko::Handlers::ListenerType> TestTable()
{
    using Brisko::Handlers::ListenerTypeOf;
    return {ListenerTypeOf<TurnListener>(), ListenerTypeOf<TextListener>(), ListenerTypeOf<BoolListener>(),
        ListenerTypeOf<NamesListener>(), ListenerTypeOf<FailingListener>()};
}

} // namespace Testing
