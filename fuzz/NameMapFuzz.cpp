// Reads arbitrary text as an event name map, as the client reads the server's map at the
// handshake and the server reads the client's. A map that reads must write and read back the same.

#include "Protocol/Brisko/Core/NameMap.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Brisko::Core::NameMap map = Brisko::Core::NameMap::FromJson(text);
        if (Brisko::Core::NameMap::FromJson(map.ToJson()) != map)
            std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
