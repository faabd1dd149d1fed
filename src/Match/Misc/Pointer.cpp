#include "Match/Misc/Pointer.h"

namespace Misc {

void Pointer::SetTarget(Engine::Core::Transform* /*newTarget*/, Engine::Core::Color /*color*/) {}
void Pointer::Hide() {}
void Pointer::Update() {}

} // namespace Misc
