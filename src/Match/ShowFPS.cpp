/*
 * Update counts frames and renews the figure about once a second, while Place rewrites the label
 * every frame and so follows changes of screen size or scale. Without a canvas no label is made,
 * but the measuring goes on.
 */
#include "Match/ShowFPS.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/UI/Label.h"
#include "Match/ScreenCanvas.h"

#include <cmath>
#include <cstdio>

std::string ShowFPS::Text() const
{
    // snprintf cuts a longer text to 31 characters instead of overrunning the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.2f", static_cast<double>(fps));
    return text;
}

Engine::Platform::Rect ShowFPS::LabelRect(Engine::Platform::Size screen) const
{
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    return {xOffsetPercent * w, yOffsetPercent * h, widthPercent * w, heightPercent * h};
}

int ShowFPS::FontSize(Engine::Platform::Size screen) const
{
    // At a height of 1080 the default gives 32.4, so 32.
    return static_cast<int>(std::nearbyint(fontSizePercent * static_cast<float>(screen.height)));
}

void ShowFPS::Start()
{
    auto* target = canvas.Get();
    if (target == nullptr)
        return;
    label = &target->Document().Root().Add<Engine::UI::Label>(Text(), "FPS");
    label->style.position = Engine::UI::Position::Absolute;
    label->style.color = Engine::Core::Color::White();
    Place();
}

void ShowFPS::OnDestroy()
{
    // The label sits in the canvas's document, so its pointer is followed only while the canvas
    // lives.
    if (label != nullptr && canvas)
        label->RemoveFromHierarchy();
    label = nullptr;
}

void ShowFPS::Update()
{
    ++frames;
    timer += Engine::Core::Time::deltaTime;
    if (timer >= 1) {
        // Divides by the time really passed, which is a little over a second: 61 frames in 1.01 s
        // give 60.40. Until the first second is over the label shows 0.00.
        fps = static_cast<float>(frames) / timer;
        frames = 0;
        timer = 0;
    }
    Place();
}

void ShowFPS::Place()
{
    auto* target = canvas.Get();
    if (label == nullptr || target == nullptr)
        return;
    // The rectangle is in screen pixels; the canvas lays out in panel units.
    const Engine::Platform::Size screen{Engine::Scene3D::Screen::width, Engine::Scene3D::Screen::height};
    // The floor keeps the divisions below from dividing by zero. At scale 2, a width of 288 pixels
    // becomes 144 units.
    const float scale = std::max(target->Document().ScaleFactor(), 1e-3f);
    const auto rect = LabelRect(screen);
    label->text = Text();
    label->style.left = Engine::UI::Px(rect.x / scale);
    label->style.top = Engine::UI::Px(rect.y / scale);
    label->style.width = Engine::UI::Px(rect.width / scale);
    label->style.height = Engine::UI::Px(rect.height / scale);
    label->style.fontSize = static_cast<float>(FontSize(screen)) / scale;
}
