#pragma once
// A document of 1000 x 2000 panel units on a screen of the same pixels (scale 1), with helpers
// that tap and drag at panel points the way the platform reports them (pixels, y from the bottom).

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"

#include <gtest/gtest.h>

namespace Testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        document.panelSettings.referenceResolution = {1000, 2000};
        document.SetScreen({1000, 2000});
    }

    Engine::UI::Element& Root() { return document.Root(); }

    Engine::Platform::Vector2 Screen(float x, float y) const { return {x, 2000 - y}; }
    bool Pointer(Engine::Platform::PointerEvent::Kind kind, float x, float y)
    {
        return document.HandleEvent(Engine::Platform::PointerEvent{kind, Screen(x, y), 0,
                                                                   kind == Engine::Platform::PointerEvent::Kind::Down});
    }
    bool Down(float x, float y) { return Pointer(Engine::Platform::PointerEvent::Kind::Down, x, y); }
    bool Move(float x, float y) { return Pointer(Engine::Platform::PointerEvent::Kind::Move, x, y); }
    bool Up(float x, float y) { return Pointer(Engine::Platform::PointerEvent::Kind::Up, x, y); }
    bool Tap(float x, float y)
    {
        const bool taken = Down(x, y);
        Up(x, y);
        return taken;
    }
    void Key(Engine::Platform::Key key) { document.HandleEvent(Engine::Platform::KeyEvent{key, true}); }
    void Type(const std::string& text) { document.HandleEvent(Engine::Platform::TextInputEvent{text}); }

    // A fixed-size box, for layouts.
    static Engine::UI::Element& Box(Engine::UI::Element& parent, const std::string& name, float width, float height)
    {
        auto& box = parent.Add<Engine::UI::Element>(name);
        box.style.width = Engine::UI::Px(width);
        box.style.height = Engine::UI::Px(height);
        return box;
    }

    Engine::UI::UiDocument document;
};

} // namespace Testing
