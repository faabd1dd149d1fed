#pragma once
// The registry's entry for one handler, and the handler table's row for one handler class.

#include "Link/Brisko/Handlers/Listener.h"
#include "Protocol/Brisko/Handlers/ReadPayload.h"

#include <boost/core/type_name.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brisko::Handlers {

struct BriskoTask {
    // The name of T, the payload type.
    std::string ResponseType;
    // Reads a payload text into T and calls the handler's OnMessageReceived. Throws
    // Engine::Core::InputError when the payload cannot be read.
    std::function<Engine::Core::Task<void>(std::string_view message, std::string_view eventName)> Method;
    // The handler instance on which Method calls.
    std::shared_ptr<ListenerBase> object;
};

// One handler class of the table: its full name and how to make its instance (Config run).
struct ListenerType {
    std::string FullName;
    std::function<BriskoTask()> Create;
};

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
                [raw](std::string_view message, std::string_view eventName) {
                    return raw->OnMessageReceived(ReadPayload<T>(message, eventName));
                },
                std::move(handler),
            };
        },
    };
}

} // namespace Brisko::Handlers
