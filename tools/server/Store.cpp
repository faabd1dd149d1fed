#include "server/Store.h"

namespace Server {

const std::vector<std::string>& ClientToServerEvents()
{
    static const std::vector<std::string> names = {
        "e1", "e2", "e3", "e4", "e5", "e23", "e29", "e33", "e35", "e36", "e37", "e38", "e39", "e40", "e41", "e50",
        "e51", "e53", "e54", "e58", "e59", "e60", "e61", "e62", "e71", "e72", "e73", "e81", "e90", "e91", "e100",
        "e101", "e102",
    };
    return names;
}

} // namespace Server
