#include "Match/Utilities/TransparentScreenshot.h"

namespace Utilities {

void TransparentScreenshot::Start() {}
void TransparentScreenshot::Capture() {}

} // namespace Utilities
