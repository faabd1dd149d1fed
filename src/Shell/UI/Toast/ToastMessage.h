#pragma once
// One toast: a short text on a rounded field that grows in, closes by itself after its duration
// (scaled game time, so a paused game holds it) and, when asked, on a tap.
//
// A toast is a component on its own object under the toast list's object, and owns its element in
// the list: destroying the object removes the element. Its timer and tweens end with it.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/Label.h"

#include <string>

namespace UI::Toast {

// What the scene sets for every toast (the toast list's template).
struct ToastTemplate {
    Engine::Core::Color FieldColor{0.13F, 0.11F, 0.22F, 0.94F};
    Engine::Core::Color BorderColor{1.0F, 0.78F, 0.25F, 1};
    Engine::Core::Color TextColor = Engine::Core::Color::White();
    float FontSize = 40;
    // Widest natural text width before the cap is switched on; the cap sets this width.
    float MaxWidth = 460;
};

class ToastMessage final : public Engine::Core::Component {
public:
    // Builds the toast's element at the end of `list`.
    void Build(Engine::UI::Element& list, const ToastTemplate& look);

    void SetMessage(const std::string& message, float duration, bool tapToClose);
    void SetFieldColor(Engine::Core::Color color);
    void SetTextColor(Engine::Core::Color color);
    // Bound to the toast's own tap area.
    void OnClick();
    // Shrinks the toast away and destroys it; a second call does nothing.
    void Close();

    float maxWidth = 460;

    [[nodiscard]] Engine::UI::Element* Field() const { return field; }
    [[nodiscard]] Engine::UI::Label* Text() const { return text; }
    [[nodiscard]] bool WidthCapped() const { return layoutElement; }
    [[nodiscard]] bool IsClosing() const { return _closing; }
    [[nodiscard]] bool TapToClose() const { return _tapToClose; }

protected:
    void OnDestroy() override;

private:
    void SetWidthCap(bool on);
    void Scale(float x, float y);
    [[nodiscard]] bool ElementAlive() const { return !elementLife.expired(); }

    Engine::UI::Element* field = nullptr;
    Engine::UI::Label* text = nullptr;
    std::weak_ptr<void> elementLife;
    bool layoutElement = false; // the width cap
    bool _tapToClose = true;
    bool _closing = false;
};

} // namespace UI::Toast
