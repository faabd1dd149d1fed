// The handler table: every handler of a server event, in the order the registry numbers them.
// Each row is one class of this folder; add a handler here when it is written.
#include "Brisko/Handlers/ListenersManager.h"

namespace Brisko::Handlers {

std::span<const ListenerType> AppListenerTable()
{
    static const std::vector<ListenerType> table = {};
    return table;
}

} // namespace Brisko::Handlers
