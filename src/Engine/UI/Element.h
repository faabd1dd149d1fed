#pragma once
// The retained UI tree: one kind of node for the in-match display and the menus.
//
// An element has a name (found anywhere below an element with Q), style classes, an inline style,
// style sheets that apply to it and everything inside, and children it owns. Elements can be
// created and removed at any time, also from inside their own event handlers: the document checks
// that an element still lives before it hands it the next event.
//
// Events (pointer down, up, move, enter, leave and click) are raised on the element under the
// pointer and then on each of its ancestors (bubbling); a handler may stop that with
// PointerData::StopPropagation. Clicked is raised on each element, innermost first, that the
// pointer was both pressed and released over.

#include "Engine/Core/Event.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/StyleSheet.h"

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class UiDocument;
class Painter;

enum class ElementKind : std::uint8_t { Element, Label, Button, Image, SliderInt, DropdownField, TextField, ScrollView, Toggle };
[[nodiscard]] std::string_view KindName(ElementKind kind);

enum class PickingMode : std::uint8_t { Position, Ignore };

struct PointerData {
    Vector2 position; // panel units, y down from the top-left
    int pointerId = 0;
    Element* target = nullptr; // the innermost element under the pointer
    mutable bool propagationStopped = false;
    void StopPropagation() const { propagationStopped = true; }
};

// Maps a point of the panel to the framebuffer: independent scale per axis, then offset.
struct Transform {
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;
    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    [[nodiscard]] Vector2 Inverse(Vector2 p) const
    {
        return {scaleX != 0 ? (p.x - offsetX) / scaleX : 0, scaleY != 0 ? (p.y - offsetY) / scaleY : 0};
    }
    [[nodiscard]] Rect Apply(const Rect& r) const
    {
        const Vector2 a = Apply(Vector2{r.x, r.y});
        return {a.x, a.y, r.width * scaleX, r.height * scaleY};
    }
};

class Element {
public:
    explicit Element(std::string elementName = {});
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    [[nodiscard]] virtual ElementKind Kind() const { return ElementKind::Element; }

    std::string name;
    Style style; // the inline style, over every style sheet rule
    PickingMode pickingMode = PickingMode::Position;

    // Tree. Add and Insert go to ContentContainer() (a scroll view's content).
    template <class T = Element, class... Args>
        requires std::constructible_from<T, Args...>
    T& Add(Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Add(std::move(child));
        return ref;
    }
    Element& Add(std::unique_ptr<Element> child);
    Element& Insert(std::size_t index, std::unique_ptr<Element> child);
    // Detaches a direct child and gives it to the caller; nullptr if it is not a child.
    std::unique_ptr<Element> Remove(Element& child);
    // Detaches and destroys this element.
    void RemoveFromHierarchy();
    // Removes every child of the content container.
    void Clear();

    [[nodiscard]] Element* Parent() const { return parent; }
    [[nodiscard]] std::size_t ChildCount() const { return children.size(); }
    [[nodiscard]] Element& ChildAt(std::size_t index) const { return *children.at(index); }
    [[nodiscard]] std::span<const std::unique_ptr<Element>> Children() const { return children; }
    [[nodiscard]] std::size_t IndexOf(const Element& child) const;
    // Place among the parent's children (0 for a root); setting it moves the element within its
    // parent, clamped to the last place. Later siblings draw over earlier ones and are picked first.
    [[nodiscard]] std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves this element to the end of `newParent`'s content container. With keepWorldPosition the
    // element stays where it was drawn (its place in the last layout): the document lays the tree
    // out at once and the local position takes up the difference (the old parent's scale on it is
    // not carried over). A pointer held by the element or one inside it stays held across a move
    // within the document. Throws for an element without a parent or a move into itself, which
    // then stays where it was.
    void SetParent(Element& newParent, bool keepWorldPosition = true);
    // The same, into place `index` of the content container (clamped to its end): a card going back
    // to its slot in the hand.
    void SetParentAt(Element& newParent, std::size_t index, bool keepWorldPosition = true);
    [[nodiscard]] virtual Element& ContentContainer() { return *this; }
    [[nodiscard]] bool Contains(const Element& other) const; // self or a descendant
    [[nodiscard]] UiDocument* Document() const { return document; }

    // Look-up: this element or the first one below it (depth first, in child order) with the name.
    [[nodiscard]] Element* Q(std::string_view elementName);
    template <class T>
    [[nodiscard]] T* Q(std::string_view elementName)
    {
        return dynamic_cast<T*>(Q(elementName));
    }
    [[nodiscard]] Element* QClass(std::string_view className);
    [[nodiscard]] std::vector<Element*> QueryAllClass(std::string_view className);

    // Style classes.
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    [[nodiscard]] bool ClassListContains(std::string_view className) const;
    void ToggleInClassList(std::string_view className);
    void EnableInClassList(std::string_view className, bool enable);
    [[nodiscard]] const std::vector<std::string>& ClassList() const { return classes; }
    void ClearClassList() { classes.clear(); }

    void AddStyleSheet(StyleSheetPtr sheet);
    [[nodiscard]] const std::vector<StyleSheetPtr>& StyleSheets() const { return styleSheets; }

    // States that style sheets can select.
    [[nodiscard]] bool Hovered() const { return hovered; }
    [[nodiscard]] bool Pressed() const { return pressed; }
    [[nodiscard]] bool Focused() const { return focused; }
    [[nodiscard]] virtual bool Checked() const { return false; }
    // Disabled elements and everything inside them take no pointer or key input (the pointer still
    // stops at them, so the game below does not get it) and match ":disabled".
    void SetEnabled(bool enabled) { enabledSelf = enabled; }
    [[nodiscard]] bool EnabledSelf() const { return enabledSelf; }
    [[nodiscard]] bool EnabledInHierarchy() const;
    // The interactable flag of a tap target, the name code of buttons and card widgets uses: the
    // same flag as SetEnabled, so one place decides whether an element takes input.
    void SetInteractable(bool interactable) { SetEnabled(interactable); }
    [[nodiscard]] bool Interactable() const { return enabledSelf; }
    [[nodiscard]] bool InteractableInHierarchy() const { return EnabledInHierarchy(); }

    // Placement over the layout, for code and tweens that move elements about (a card sliding into
    // the hand, a popup flying to its place). The local position is an offset in the parent's panel
    // units from where the layout puts the element; it moves the element and everything inside it,
    // and the layout never changes it. The world position is the element's centre as drawn, in
    // panel units (y down), with the offsets and scales of its ancestors applied. Both read the last
    // layout, so an element added or re-styled since is placed by the next Update (or Layout).
    [[nodiscard]] Vector2 LocalPosition() const { return translate; }
    void SetLocalPosition(Vector2 offset) { translate = offset; }
    [[nodiscard]] Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 panelPoint);
    // Scale about the centre: the inline style's, else the computed one.
    [[nodiscard]] Vector2 LocalScale() const;
    // The scale the element is drawn at: its own times its ancestors'.
    [[nodiscard]] Vector2 WorldScale() const;
    void SetLocalScale(Vector2 scale) { style.scale = scale; }
    // In the layout (display flex) or out of it and undrawn (display none): how code shows and
    // hides a panel, a row or a card.
    void SetDisplayed(bool displayed) { style.display = displayed ? Display::Flex : Display::None; }

    // Opacity of the element itself (its ancestors' multiply in when drawn): inline, else computed.
    [[nodiscard]] float Opacity() const;
    void SetOpacity(float opacity) { style.opacity = opacity; }

    // A panel point in the element's own space (origin at its centre, its and its ancestors'
    // scales and offsets undone), and back.
    [[nodiscard]] Vector2 PanelToLocal(Vector2 panelPoint) const;
    [[nodiscard]] Vector2 LocalToPanel(Vector2 localPoint) const;
    // The panel-to-drawn mapping of this element's layout coordinates, worked out from the current
    // local positions and scales of the element and its ancestors (WorldTransform is the one of the
    // last Update).
    [[nodiscard]] Transform CurrentTransform() const;

    // Results of the last document update.
    [[nodiscard]] const ComputedStyle& Computed() const { return computed; }
    // The direction this element's own rules or inline style set (Inherit when none did).
    [[nodiscard]] Direction DeclaredDirection() const { return declaredDirection; }
    // Border box in panel units relative to the panel, before scale.
    [[nodiscard]] const Rect& LayoutRect() const { return layout; }
    // Border box as drawn, in panel units (scales of this element and its ancestors applied).
    [[nodiscard]] Rect WorldBound() const;
    [[nodiscard]] const Transform& WorldTransform() const { return world; }
    [[nodiscard]] bool Visible() const; // displayed, visible and not scaled to nothing, with its ancestors

    // Size of what the element shows itself (its text), inside the padding; text wraps within
    // `availableWidth` when it is finite.
    [[nodiscard]] virtual Vector2 MeasureContent(float availableWidth);
    // Width of the element's text on one line plus padding and border; 0 for elements without text.
    [[nodiscard]] virtual float NaturalWidth();
    // Border-box width the element asks for when nothing constrains it: its set width, else what its
    // text on one line or its children need, with padding and border, within its min and max width.
    // Reads the styles of the last Update.
    [[nodiscard]] float PreferredWidth();

    Engine::Core::Event<const PointerData&> PointerDown;
    Engine::Core::Event<const PointerData&> PointerUp;
    Engine::Core::Event<const PointerData&> PointerMove;
    Engine::Core::Event<const PointerData&> PointerEnter;
    Engine::Core::Event<const PointerData&> PointerLeave;
    Engine::Core::Event<> Clicked;

    // The element's own text (a label's, a control's caption), for the Auto direction.
    [[nodiscard]] virtual std::string_view OwnText() const { return {}; }

    // Liveness for dispatch: expires when the element is destroyed.
    [[nodiscard]] std::weak_ptr<void> LifeToken() const { return life; }

protected:
    friend class UiDocument;
    friend class Painter;
    friend class LayoutEngine;

    // Control behaviour; the document calls these before raising the public events.
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerMove(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnClick() {}
    virtual void OnKey(const Engine::Platform::KeyEvent&) {}
    virtual void OnTextInput(std::string_view) {}
    virtual void OnFocusChanged(bool) {}
    virtual void OnScroll(float) {}
    [[nodiscard]] virtual bool Focusable() const { return false; }
    // Whether the element reacts to clicks on its own (buttons, toggles): it then receives the
    // click of a press on any element inside it.
    [[nodiscard]] virtual bool ClickTarget() const { return Clicked.HasSubscribers(); }
    // Draws what the element shows over its background (text, picture, control parts), and what
    // it shows over its children (a scroll bar).
    virtual void PaintContent(Painter&) {}
    virtual void PaintOverChildren(Painter&) {}

    // Lays out the children inside the content box; the default is the flex/grid layout.
    virtual void LayoutChildren();

    // Content box (inside border and padding) in panel units.
    [[nodiscard]] Rect ContentRect() const;

private:
    void Attach(UiDocument* doc);
    void Detach();
    std::unique_ptr<Element> TakeChild(std::size_t index);

    Element* parent = nullptr;
    UiDocument* document = nullptr;
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::string> classes;
    std::vector<StyleSheetPtr> styleSheets;
    std::shared_ptr<int> life = std::make_shared<int>(0);

    ComputedStyle computed;
    Rect layout;
    Transform world;
    Vector2 translate;
    Direction declaredDirection = Direction::Inherit;
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
    bool enabledSelf = true;
};

// The same for an element a layout may lack: an absent element is left alone.
inline void SetDisplayed(Element* element, bool displayed)
{
    if (element != nullptr)
        element->SetDisplayed(displayed);
}

} // namespace Engine::UI
