/*
 * The default Activate does nothing, so a trap that reacts overrides it.
 */
#include "Match/Views/Traps/TrapView.h"

namespace Views::Traps {

Engine::Core::Task<void> TrapView::Activate() { co_return; }

} // namespace Views::Traps
