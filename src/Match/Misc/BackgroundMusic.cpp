#include "Match/Misc/BackgroundMusic.h"

namespace Misc {

void BackgroundMusic::Play() {}
void BackgroundMusic::OnVolumeChange() {}
void BackgroundMusic::OnMuteChange(bool /*isMute*/) {}
void BackgroundMusic::Start() {}
void BackgroundMusic::OnDestroy() {}

} // namespace Misc
