#pragma once
// The frame-rate label of development runs: "FPS: " with two decimals, measured over about a
// second, in a rectangle given as fractions of the screen, on the scene's screen canvas (drawn by
// the app over the board). Setting it up asks for 60 frames a second.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Platform/Geometry.h"

#include <string>

namespace Engine::UI {
class Label;
}

namespace Match {
class ScreenCanvas;
}

class ShowFPS final : public Engine::Core::Component {
public:
    float xOffsetPercent = 0.01f;
    float yOffsetPercent = 0.01f;
    float widthPercent = 0.15f;
    float heightPercent = 0.05f;
    float fontSizePercent = 0.03f;
    // Where the label is drawn; set with the scene.
    Engine::Core::Ref<Match::ScreenCanvas> canvas;

    [[nodiscard]] float Fps() const { return fps; }
    [[nodiscard]] std::string Text() const;
    // Pixels, y from the top.
    [[nodiscard]] Engine::Platform::Rect LabelRect(Engine::Platform::Size screen) const;
    // fontSizePercent x screen height, halves to even.
    [[nodiscard]] int FontSize(Engine::Platform::Size screen) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Place();

    float timer = 0;
    int frames = 0;
    float fps = 0;
    Engine::UI::Label* label = nullptr;
};
