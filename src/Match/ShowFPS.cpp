#include "Match/ShowFPS.h"

std::string ShowFPS::Text() const { return {}; }
Engine::Platform::Rect ShowFPS::LabelRect(Engine::Platform::Size /*screen*/) const { return {}; }
int ShowFPS::FontSize(Engine::Platform::Size /*screen*/) const { return 0; }
std::vector<ShowFPS*> ShowFPS::Labels() { return {}; }
void ShowFPS::Start() {}
void ShowFPS::Update() {}
