// Reads arbitrary bytes as frames, the way both ends of the link do: the client's frame reader and
// dispatch to handlers of every payload kind, and the server's reader of client frames. A frame
// must end in a handled payload or a clear failure, never in a crash or a sanitizer report.

#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Engine/Core/Log.h"
#include "GameCore/Shared/DTO/MatchRecords.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

template <class T, const char* EventName>
class Sink final : public Brisko::Handlers::Listener<T> {
public:
    void Config() override { this->Name = EventName; }
    Engine::Core::Task<void> OnMessageReceived(T) override { co_return; }
};

constexpr char E11[] = "e11";
constexpr char E13[] = "e13";
constexpr char E19[] = "e19";
constexpr char E3[] = "e3";
constexpr char E5[] = "e5";
constexpr char E22[] = "e22";
constexpr char E66[] = "e66";

bool RegisterOnce()
{
    using Brisko::Handlers::ListenerTypeOf;
    namespace Dto = GameCore::Shared::DTO;
    const std::vector table = {
        ListenerTypeOf<Sink<std::optional<Dto::GameData>, E11>>(),
        ListenerTypeOf<Sink<std::vector<std::string>, E13>>(),
        ListenerTypeOf<Sink<Dto::DiceRollData, E19>>(),
        ListenerTypeOf<Sink<bool, E3>>(),
        ListenerTypeOf<Sink<std::optional<std::string>, E5>>(),
        ListenerTypeOf<Sink<boost::json::value, E22>>(),
        ListenerTypeOf<Sink<float, E66>>(),
    };
    Brisko::Handlers::ListenersManager::AddListeners(table);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = RegisterOnce();
    (void)registered;
    static const bool quiet = [] {
        Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    const std::span<const std::uint8_t> bytes(data, size);
    const auto packet = Brisko::Core::Dto::Packet::FromBytes(bytes);
    if (packet.Message.size() >= size && size > 0)
        std::abort(); // the message never includes the id
    Brisko::Handlers::ListenersManager::Dispatch(packet);

    if (const auto frame = Brisko::Core::ReadClientFrame(bytes)) {
        if (frame->Message.find(static_cast<char>(Brisko::Core::Dto::Packet::SignEof)) != std::string::npos)
            std::abort();
    }
    // Escaped text never holds the end byte.
    const std::string escaped = Brisko::Core::EscapeForFrame(std::string_view(reinterpret_cast<const char*>(data), size));
    if (escaped.find(static_cast<char>(Brisko::Core::Dto::Packet::SignEof)) != std::string::npos)
        std::abort();
    return 0;
}
