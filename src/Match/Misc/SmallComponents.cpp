#include "Match/Misc/LockRotation.h"
#include "Match/Misc/ParticleDestroyer.h"
#include "Match/Misc/ParticleDisabler.h"
#include "Match/Misc/RotateOverTime.h"

namespace Misc {

void RotateOverTime::Update() {}
void LockRotation::LateUpdate() {}
void ParticleDestroyer::OnEnable() {}
void ParticleDisabler::OnEnable() {}

} // namespace Misc
