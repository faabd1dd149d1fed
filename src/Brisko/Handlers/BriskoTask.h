#pragma once
// The registry's entry for one handler, and the handler table's row for one handler class.

#include "Brisko/Handlers/Listener.h"
#include "Engine/Json/Json.h"

#include <boost/core/type_name.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brisko::Handlers {

struct BriskoTask {
    // The name of T, the payload type.
    std::string ResponseType;
    // Reads a payload text into T and calls the handler's OnMessageReceived. Throws
    // std::invalid_argument when the payload cannot be read.
    std::function<Engine::Core::Task<void>(const std::string& message, std::string_view eventName)> Method;
    // The handler instance on which Method calls.
    std::shared_ptr<ListenerBase> object;
};

// One handler class of the table: its full name and how to make its instance (Config run).
struct ListenerType {
    std::string FullName;
    std::function<BriskoTask()> Create;
};

// Reads a payload as the handlers receive it: the empty text is JSON null, keys without regard
// to case. A failure names the event, the position and the reason, never the payload text
// (payloads carry login and purchase tokens).
template <class T>
[[nodiscard]] T ReadPayload(const std::string& message, std::string_view eventName)
{
    try {
        if (message.empty())
            return Engine::Json::FromValue<T>(boost::json::value(nullptr), Engine::Json::KeyMatch::IgnoreCase);
        return Engine::Json::Read<T>(message, Engine::Json::KeyMatch::IgnoreCase);
    } catch (const Engine::Json::JsonError& failure) {
        std::string text = "Brisko: cannot read the payload of " + std::string(eventName);
        if (!failure.Position().empty())
            text += " at " + failure.Position();
        throw std::invalid_argument(text + ": " + failure.Reason());
    }
}

template <class Handler>
[[nodiscard]] ListenerType ListenerTypeOf()
{
    using T = typename Handler::ResponseType;
    static_assert(std::is_base_of_v<Listener<T>, Handler>, "a handler derives from Listener<T>");
    return ListenerType{
        boost::core::type_name<Handler>(),
        [] {
            auto handler = std::make_shared<Handler>();
            handler->Config();
            Handler* raw = handler.get();
            return BriskoTask{
                boost::core::type_name<T>(),
                [raw](const std::string& message, std::string_view eventName) {
                    return raw->OnMessageReceived(ReadPayload<T>(message, eventName));
                },
                std::move(handler),
            };
        },
    };
}

} // namespace Brisko::Handlers
