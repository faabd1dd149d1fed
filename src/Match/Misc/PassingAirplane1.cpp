#include "Match/Misc/PassingAirplane1.h"

namespace Misc {

void PassingAirplane1::Start() {}
void PassingAirplane1::Update() {}

} // namespace Misc
