#pragma once
// One UI panel over the screen: the root of a tree, its scaling to the screen, input routing and
// drawing.
//
// Scaling works from a reference resolution: with ScaleWithScreenSize the panel is scaled so that
// the reference width and height fit the screen, blended by `match` (0 follows the width, 1 the
// height) on a logarithmic scale. The root fills the safe area; lengths everywhere are panel
// units. Each frame the app calls, in this order:
//
//     document.SetScreen(platform.DrawableSize(), platform.SafeArea());
//     for (auto& event : events) if (!document.HandleEvent(event)) { ... the game gets it ... }
//     ... game update, which may change the tree ...
//     document.Update();
//     document.Paint(drawList, atlas);
//
// Pointer positions arrive in pixels with y from the bottom, as the platform gives them.

#include "Engine/Core/Event.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/Text/TextShaper.h"
#include "Engine/UI/Element.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {

struct PanelSettings {
    enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float match = 0.5f;
    float scale = 1; // for ConstantPixelSize
};

class UiDocument {
public:
    explicit UiDocument(Engine::Text::TextShaper& shaper = Engine::Text::TextShaper::Shared(),
                        const Engine::Render::TextureStore& textures = Engine::Render::TextureStore::Shared());
    ~UiDocument();
    UiDocument(const UiDocument&) = delete;
    UiDocument& operator=(const UiDocument&) = delete;

    [[nodiscard]] Element& rootVisualElement() { return *root; }
    [[nodiscard]] Element& Root() { return *root; }

    PanelSettings panelSettings;
    // The built-in look of the controls, attached to the root; documents add their own sheets over it.
    [[nodiscard]] static StyleSheetPtr DefaultStyleSheet();

    // Screen size in pixels and the safe area in pixels from the top-left.
    void SetScreen(Engine::Platform::Size pixels, Rect safeArea);
    void SetScreen(Engine::Platform::Size pixels) { SetScreen(pixels, {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)}); }
    [[nodiscard]] float ScaleFactor() const;
    [[nodiscard]] Vector2 PanelSize() const;
    // Screen pixels with y from the bottom <-> panel units with y from the top.
    [[nodiscard]] Vector2 ScreenToPanel(Vector2 screen) const;
    [[nodiscard]] Vector2 PanelToScreen(Vector2 panel) const;
    // A point of the 3D world as seen by a camera that draws the whole screen (`worldToClip` is its
    // projection times its world-to-camera matrix), in panel units; none behind the camera.
    [[nodiscard]] std::optional<Vector2> WorldToPanel(const Engine::Render::Matrix4x4& worldToClip,
                                                     Engine::Core::Vector3 worldPoint) const;

    // Resolves styles, lays out and places every element.
    void Update();
    // The same without the deferred work of input (closing a menu asked for by a tap): for code
    // that needs fresh places in the middle of a frame. Update calls it.
    void Layout();
    void Paint(Engine::Render::DrawList& list, Engine::Text::GlyphAtlas& atlas);

    // Gives true when the UI took the event (the game should not act on it).
    bool HandleEvent(const Engine::Platform::InputEvent& event);
    // The innermost pickable element at a panel point, the open menu first.
    [[nodiscard]] Element* Pick(Vector2 panelPoint);

    void Focus(Element* element);
    void Blur() { Focus(nullptr); }
    [[nodiscard]] Element* FocusedElement() const { return focused; }
    void CapturePointer(Element& element) { capture = &element; }
    void ReleasePointer(Element& element)
    {
        if (capture == &element)
            capture = nullptr;
    }
    [[nodiscard]] Element* PointerCapture() const { return capture; }

    // A list of choices over everything else, under `anchor`; `chosen` gets the index picked. A tap
    // outside closes it without a choice.
    void OpenMenu(Element& anchor, const std::vector<std::string>& choices, int selected, std::function<void(int)> chosen);
    void CloseMenu();
    [[nodiscard]] bool MenuOpen() const { return menuAnchor != nullptr; }
    [[nodiscard]] Element* MenuRoot() const { return menu; }

    // Raised with true when a text field gains focus and false when it loses it; the app turns the
    // platform's text input on and off with it.
    Engine::Core::Event<bool> TextInputRequested;

    [[nodiscard]] Engine::Text::TextShaper& Shaper() const { return shaper; }
    [[nodiscard]] const Engine::Render::TextureStore& Textures() const { return textures; }

    // Called by elements leaving the tree: drops every reference the document holds into it.
    void ForgetSubtree(Element& subtree);

private:
    struct Alive {
        Element* element;
        std::weak_ptr<void> token;
        [[nodiscard]] bool Live() const { return !token.expired(); }
    };
    enum class Phase { Down, Move, Up };

    void ComputeStyles(Element& element, const Element* parent, std::vector<const StyleSheet*>& sheets);
    void ComputeTransforms(Element& element, const Transform& parent);
    Element* PickIn(Element& element, Vector2 point);
    std::vector<Alive> Chain(Element* innermost) const;
    void Dispatch(Element* target, const PointerData& data, Phase phase);
    void UpdateHover(Element* target, const PointerData& data);
    bool HandlePointer(const Engine::Platform::PointerEvent& event);
    bool HandleKey(const Engine::Platform::KeyEvent& event);
    void SetPressed(Element* element, bool value);

    Engine::Text::TextShaper& shaper;
    const Engine::Render::TextureStore& textures;
    std::unique_ptr<Element> root;
    std::unique_ptr<Element> overlay;
    Engine::Platform::Size screen{1080, 1920};
    Rect safe{0, 0, 1080, 1920};

    std::vector<Element*> hover;
    Element* focused = nullptr;
    Element* capture = nullptr;
    Element* pressTarget = nullptr; // where the pointer went down, for clicks
    Element* pressedElement = nullptr; // shown :active
    Element* dragScroll = nullptr; // scroll view that may take a drag
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool dragging = false;
    bool pointerDownOnUi = false;

    Element* menu = nullptr;
    Element* menuAnchor = nullptr;
    std::function<void(int)> menuChosen;
    bool menuCloseRequested = false;
};

} // namespace Engine::UI
