#include "Match/DevelopmentTools.h"

void DevelopmentTools::TogglePanelActive() {}
void DevelopmentTools::ResetGame() {}
void DevelopmentTools::Start() {}
void DevelopmentTools::Update() {}
