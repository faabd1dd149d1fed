#pragma once
// The frame-rate label of development builds: "FPS: " with two decimals, measured over about a
// second, in a rectangle given as fractions of the screen. The app's immediate drawing pass asks
// every live label for its text and rectangle (Labels()).

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Geometry.h"

#include <string>
#include <vector>

class ShowFPS final : public Engine::Core::Component {
public:
    float xOffsetPercent = 0.01f;
    float yOffsetPercent = 0.01f;
    float widthPercent = 0.15f;
    float heightPercent = 0.05f;
    float fontSizePercent = 0.03f;

    [[nodiscard]] float Fps() const { return fps; }
    [[nodiscard]] std::string Text() const;
    // Pixels, y from the top.
    [[nodiscard]] Engine::Platform::Rect LabelRect(Engine::Platform::Size screen) const;
    // fontSizePercent x screen height, halves to even.
    [[nodiscard]] int FontSize(Engine::Platform::Size screen) const;

    [[nodiscard]] static std::vector<ShowFPS*> Labels();

protected:
    void Start() override;
    void Update() override;

private:
    float timer = 0;
    int frames = 0;
    float fps = 0;
};
