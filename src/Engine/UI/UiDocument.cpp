/*
 * Runs a UI panel made of two element trees, the root for the interface and an overlay for menus.
 * Update computes styles, then layout, then transforms; Paint and Pick read those results, so they
 * see the tree as last laid out. HandleEvent sends input the other way, and a press records the
 * focus, press target and scroll view that later moves and the release rely on. Those records are
 * raw pointers into the trees: ForgetSubtree clears the ones inside a given subtree, and code that
 * calls handlers keeps life tokens to notice elements that died meanwhile.
 */
#include "Engine/UI/UiDocument.h"

#include "Engine/Text/Utf8.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

constexpr float DragThreshold = 12; // panel units a press may wander before it becomes a scroll

// Searches depth first, an element's own text before its children, and stops at the first text
// with a clear direction. Auto means that nothing in the subtree decided. An empty TextField
// counts with its placeholder, since that is its OwnText.
Engine::Text::TextDirection FirstStrong(const Element& element)
{
    const auto own = Engine::Text::DetectDirection(element.OwnText());
    if (own != Engine::Text::TextDirection::Auto)
        return own;
    for (const auto& child : element.Children()) {
        const auto found = FirstStrong(*child);
        if (found != Engine::Text::TextDirection::Auto)
            return found;
    }
    return Engine::Text::TextDirection::Auto;
}

// A null start simply gives null, so the result of a Pick that hit nothing can be passed straight
// in.
template <class Predicate>
Element* NearestAncestorOrSelf(Element* element, Predicate&& predicate)
{
    for (Element* e = element; e != nullptr; e = e->Parent())
        if (predicate(*e))
            return e;
    return nullptr;
}

} // namespace

StyleSheetPtr UiDocument::DefaultStyleSheet()
{
    // Built on first use and then shared by the root and overlay of each document, so a change to
    // this sheet would show in all of them.
    static const StyleSheetPtr sheet = [] {
        auto s = std::make_shared<StyleSheet>();
        Style button;
        button.backgroundColor = Color{0.20f, 0.45f, 0.80f, 1};
        button.color = Color::White();
        button.cornerRadius = 10;
        button.Padding(Px(10));
        button.paddingLeft = button.paddingRight = Px(20);
        button.textAlign = TextAlign::Center;
        button.verticalAlign = VerticalAlign::Middle;
        s->Add("Button", button);
        Style hover;
        hover.backgroundColor = Color{0.27f, 0.53f, 0.89f, 1};
        s->Add("Button:hover", hover);
        Style active;
        active.backgroundColor = Color{0.14f, 0.35f, 0.66f, 1};
        s->Add("Button:active", active);
        Style disabled;
        disabled.opacity = 0.5f;
        s->Add(":disabled", disabled);
        Style menu;
        menu.backgroundColor = Color::White();
        menu.borderColor = Color{0.55f, 0.58f, 0.64f, 1};
        menu.borderWidth = 2;
        menu.cornerRadius = 8;
        menu.Padding(Px(4));
        s->Add(".menu", menu);
        Style item;
        // OpenMenu makes its items from Button, so this rule has to replace the blue fill, white
        // text and centring. What it leaves unset, such as the padding, still comes from the
        // Button rule.
        item.backgroundColor = Color::Clear();
        item.color = Color::Black();
        item.textAlign = TextAlign::Start;
        item.cornerRadius = 6;
        s->Add(".menu-item", item);
        Style itemHover;
        itemHover.backgroundColor = Color{0.90f, 0.92f, 0.95f, 1};
        s->Add(".menu-item:hover", itemHover);
        Style selected;
        selected.backgroundColor = Color{0.82f, 0.89f, 1.0f, 1};
        s->Add(".menu-item-selected", selected);
        return s;
    }();
    return sheet;
}

UiDocument::UiDocument(Engine::Text::TextShaper& textShaper, const Engine::Render::TextureStore& textureStore)
    : shaper(textShaper), textures(textureStore), root(std::make_unique<Element>("root")),
      overlay(std::make_unique<Element>("overlay"))
{
    for (Element* top : {root.get(), overlay.get()}) {
        // The panel itself lets taps through to the game; only its elements catch them.
        top->pickingMode = PickingMode::Ignore;
        top->AddStyleSheet(DefaultStyleSheet());
        top->Attach(this);
    }
}

UiDocument::~UiDocument()
{
    // Detached first, so elements destroyed with the trees do not call back into this document.
    root->Attach(nullptr);
    overlay->Attach(nullptr);
}

void UiDocument::SetScreen(Engine::Platform::Size pixels, Rect safeArea)
{
    // At least one pixel each way, because ScaleFactor takes the logarithm of these sizes and a
    // zero would give a scale of 0 or worse.
    screen = {std::max(pixels.width, 1), std::max(pixels.height, 1)};
    const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // An empty safe area stands for the whole screen, and so does one that lies entirely off the
    // screen.
    safe = safeArea.Empty() ? whole : safeArea.Intersect(whole);
    if (safe.Empty())
        safe = whole;
}

float UiDocument::ScaleFactor() const
{
    if (panelSettings.scaleMode == PanelSettings::ScaleMode::ConstantPixelSize)
        return panelSettings.scale > 0 ? panelSettings.scale : 1.0f;
    const Vector2 reference = panelSettings.referenceResolution;
    if (reference.x <= 0 || reference.y <= 0)
        return 1;
    // The two ratios are blended as logarithms, so doubling one and halving the other cancel out
    // at match 0.5. If the screen is 4 times the reference width and exactly its height, the logs
    // are 2 and 0; match 0.5 gives 1, a scale of 2, where a plain average would give 2.5.
    const float logWidth = std::log2(static_cast<float>(screen.width) / reference.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / reference.y);
    const float match = std::clamp(panelSettings.match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 UiDocument::PanelSize() const
{
    const float scale = ScaleFactor();
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

Vector2 UiDocument::ScreenToPanel(Vector2 point) const
{
    const float scale = ScaleFactor();
    // Screen y grows upwards and panel y downwards. On a screen 1080 high at scale 2, screen y 80
    // becomes (1080 - 80) / 2 = 500; PanelToScreen turns 500 back into 80.
    return {point.x / scale, (static_cast<float>(screen.height) - point.y) / scale};
}

Vector2 UiDocument::PanelToScreen(Vector2 point) const
{
    const float scale = ScaleFactor();
    return {point.x * scale, static_cast<float>(screen.height) - point.y * scale};
}

std::optional<Vector2> UiDocument::WorldToPanel(const Engine::Render::Matrix4x4& worldToClip, Engine::Core::Vector3 worldPoint) const
{
    const auto clip = worldToClip.Multiply({worldPoint.x, worldPoint.y, worldPoint.z, 1});
    // Points behind the camera have no place on the panel; dividing by a negative w would mirror
    // them into view.
    if (clip.w <= 0)
        return std::nullopt;
    // Maps -1..1 to pixels: 0.5 on a screen 1920 wide is 0.75 * 1920 = 1440. Y still grows upwards
    // here, and ScreenToPanel flips it.
    const float x = (clip.x / clip.w + 1) * 0.5f * static_cast<float>(screen.width);
    const float y = (clip.y / clip.w + 1) * 0.5f * static_cast<float>(screen.height);
    return ScreenToPanel({x, y});
}

void UiDocument::ComputeStyles(Element& element, const Element* parent, std::vector<const StyleSheet*>& sheets)
{
    // sheets works as a stack: an element's own sheets count for itself and its descendants, and
    // are popped by the resize at the end so that siblings do not see them.
    const std::size_t depth = sheets.size();
    for (const auto& sheet : element.StyleSheets())
        sheets.push_back(sheet.get());

    ComputedStyle computed = InheritFrom(parent != nullptr ? &parent->Computed() : nullptr);
    struct Match {
        int specificity;
        std::size_t sheet;
        int order;
        const Style* style;
    };
    std::vector<Match> matches;
    for (std::size_t s = 0; s < sheets.size(); ++s)
        for (const auto& rule : sheets[s]->Rules())
            if (StyleSheet::Matches(rule.selector, element))
                matches.push_back({rule.selector.specificity, s, rule.order, &rule.style});
    // Rules are applied from weakest to strongest, each overwriting what it sets. Specificity
    // decides first, then the sheet attached nearer to the element, then the later rule. The order
    // key matters because std::sort does not keep equal entries in place.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.specificity != b.specificity)
            return a.specificity < b.specificity;
        if (a.sheet != b.sheet)
            return a.sheet < b.sheet;
        return a.order < b.order;
    });
    // Follows the same last-one-wins order as ApplyTo, but keeps what was asked for, Auto
    // included, while computed.direction ends up with the resolved side.
    Direction declared = Direction::Inherit;
    for (const auto& match : matches) {
        ApplyTo(*match.style, computed);
        if (match.style->direction)
            declared = *match.style->direction;
    }
    ApplyTo(element.style, computed);
    if (element.style.direction)
        declared = *element.style.direction;
    element.declaredDirection = declared;
    if (declared == Direction::LeftToRight || declared == Direction::RightToLeft) {
        computed.direction = declared;
    } else if (declared == Direction::Auto) {
        // When no text in the subtree decides, computed.direction stays as it was.
        const auto found = FirstStrong(element);
        if (found == Engine::Text::TextDirection::RightToLeft)
            computed.direction = Direction::RightToLeft;
        else if (found == Engine::Text::TextDirection::LeftToRight)
            computed.direction = Direction::LeftToRight;
    }
    element.computed = computed;

    // Children inherit from this element's computed style, so it must be stored before going down.
    for (const auto& child : element.Children())
        ComputeStyles(*child, &element, sheets);
    sheets.resize(depth);
}

void UiDocument::ComputeTransforms(Element& element, const Transform& parent)
{
    const Vector2 centre = element.layout.Center();
    const Vector2 s = element.computed.scale;
    Transform world;
    world.scaleX = parent.scaleX * s.x;
    world.scaleY = parent.scaleY * s.y;
    const Vector2 t = element.translate;
    // Scales about the element's centre, then moves by translate, then applies the parent. With
    // centre 100, scale 2, no translation and an identity parent the offset is 100 - 200 = -100: x
    // 100 stays at 100 and x 110 goes to 120.
    world.offsetX = parent.scaleX * (centre.x - s.x * centre.x + t.x) + parent.offsetX;
    world.offsetY = parent.scaleY * (centre.y - s.y * centre.y + t.y) + parent.offsetY;
    element.world = world;
    for (const auto& child : element.Children())
        ComputeTransforms(*child, world);
}

void UiDocument::Update()
{
    // A click on the blocker or the loss of the anchor only asks for the close. Doing it here
    // keeps the menu from being removed in the middle of those calls, and before it is laid out
    // again.
    if (menuCloseRequested) {
        menuCloseRequested = false;
        CloseMenu();
    }
    Layout();
}

void UiDocument::Layout()
{
    std::vector<const StyleSheet*> sheets;
    ComputeStyles(*root, nullptr, sheets);
    ComputeStyles(*overlay, nullptr, sheets);
    const float scale = ScaleFactor();
    // The root fills the safe area and the overlay the whole panel, both in panel units: a safe
    // area starting 90 pixels down at scale 3 puts the root at y 30.
    root->layout = {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
    root->LayoutChildren();
    const Vector2 panel = PanelSize();
    overlay->layout = {0, 0, panel.x, panel.y};
    overlay->LayoutChildren();
    // Needs both earlier passes, the scale from the styles and the centre from the layout.
    ComputeTransforms(*root, {});
    ComputeTransforms(*overlay, {});
}

void UiDocument::Paint(Engine::Render::DrawList& list, Engine::Text::GlyphAtlas& atlas)
{
    // The list may already hold quads of other painters, so a retry cuts it back to this point and
    // no further. If the second attempt also resets the atlas, its quads are dropped too and the
    // panel adds nothing this frame.
    const std::size_t start = list.quads.size();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto resets = atlas.Resets();
        Painter painter(list, atlas, textures, ScaleFactor());
        painter.PaintTree(*root);
        painter.PaintTree(*overlay);
        // A full atlas starts over while painting and moves the glyphs drawn before: paint again.
        if (atlas.Resets() == resets)
            return;
        list.quads.resize(start);
    }
}

Element* UiDocument::PickIn(Element& element, Vector2 point)
{
    const auto& c = element.Computed();
    // Hides the whole subtree from picking, not just this element. A scale of 0 on either axis
    // leaves no area to hit.
    if (c.display == Display::None || c.visibility == Visibility::Hidden || c.scale.x == 0 || c.scale.y == 0)
        return nullptr;
    const Rect bound = element.WorldBound();
    if (c.overflow == Overflow::Hidden && !bound.Contains(point))
        return nullptr;
    const auto children = element.Children();
    // Later siblings are tried first, and children before their parent. A child outside its
    // parent's bounds can still be hit unless the parent hides overflow.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Element* hit = PickIn(**it, point))
            return hit;
    if (element.pickingMode == PickingMode::Position && bound.Contains(point))
        return &element;
    return nullptr;
}

Element* UiDocument::Pick(Vector2 point)
{
    // The overlay comes first, so an open menu's blocker catches presses before the interface
    // under it.
    if (Element* hit = PickIn(*overlay, point))
        return hit;
    return PickIn(*root, point);
}

std::vector<UiDocument::Alive> UiDocument::Chain(Element* innermost) const
{
    // The whole path and its life tokens are taken before any handler runs, so the walk follows
    // the tree as it was even when a handler moves or destroys elements.
    std::vector<Alive> chain;
    for (Element* e = innermost; e != nullptr; e = e->Parent())
        chain.push_back({e, e->LifeToken()});
    return chain;
}

void UiDocument::Dispatch(Element* target, const PointerData& data, Phase phase)
{
    for (const Alive& link : Chain(target)) {
        // A disabled element is skipped without ending the walk, so an enabled parent still gets
        // the event.
        if (!link.Live() || !link.element->EnabledInHierarchy())
            continue;
        Element& e = *link.element;
        switch (phase) {
        case Phase::Down: e.OnPointerDown(data); break;
        case Phase::Move: e.OnPointerMove(data); break;
        case Phase::Up: e.OnPointerUp(data); break;
        }
        // The element's own handler may have destroyed it, and its public event would go with it.
        if (!link.Live())
            continue;
        switch (phase) {
        case Phase::Down: e.PointerDown(data); break;
        case Phase::Move: e.PointerMove(data); break;
        case Phase::Up: e.PointerUp(data); break;
        }
        if (data.propagationStopped)
            break;
    }
}

void UiDocument::UpdateHover(Element* target, const PointerData& data)
{
    // Only the difference between the old and new ancestor chains is told. Moving from button A to
    // button B inside one panel makes A leave and B enter, while the panel hears nothing.
    std::vector<Element*> next;
    for (Element* e = target; e != nullptr; e = e->Parent())
        next.push_back(e);
    std::vector<Alive> left;
    for (Element* e : hover)
        if (std::find(next.begin(), next.end(), e) == next.end())
            left.push_back({e, e->LifeToken()});
    std::vector<Alive> entered;
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (std::find(hover.begin(), hover.end(), *it) == hover.end())
            entered.push_back({*it, (*it)->LifeToken()});
    // Set before any handler runs, so a ForgetSubtree from inside one edits the new chain. The
    // local lists are guarded by their tokens instead.
    hover = next;
    // Leaves innermost first, then enters outermost first.
    for (const Alive& link : left)
        if (link.Live()) {
            link.element->hovered = false;
            link.element->PointerLeave(data);
        }
    for (const Alive& link : entered)
        if (link.Live()) {
            link.element->hovered = true;
            link.element->PointerEnter(data);
        }
}

void UiDocument::SetPressed(Element* element, bool value)
{
    if (pressedElement != nullptr)
        pressedElement->pressed = false;
    pressedElement = value ? element : nullptr;
    if (pressedElement != nullptr)
        pressedElement->pressed = true;
}

bool UiDocument::HandlePointer(const Engine::Platform::PointerEvent& event)
{
    using Kind = Engine::Platform::PointerEvent::Kind;
    PointerData data;
    data.position = ScreenToPanel(event.position);
    data.pointerId = event.pointerId;

    switch (event.kind) {
    case Kind::Down: {
        Element* hit = Pick(data.position);
        UpdateHover(hit, data);
        // A press beside the UI ends typing and closes the menu, then returns false so the caller
        // can use it for the game.
        if (hit == nullptr) {
            Blur();
            if (MenuOpen())
                CloseMenu();
            pointerDownOnUi = false;
            return false;
        }
        pointerDownOnUi = true;
        dragging = false;
        pressPosition = lastPosition = data.position;
        data.target = hit;
        const auto hitToken = hit->LifeToken();
        // With no focusable ancestor this passes null, which takes the focus away from the present
        // field. Focus calls handlers, and one of them may destroy hit, hence the token.
        Focus(NearestAncestorOrSelf(hit, [](Element& e) { return e.Focusable() && e.EnabledInHierarchy(); }));
        if (hitToken.expired())
            return true;
        pressTarget = hit;
        // A press on a label inside a button should show on the button, so the nearest click
        // target gets the pressed state. pressTarget stays the innermost element, and the release
        // works out the clicks from it.
        Element* clickable = NearestAncestorOrSelf(hit, [](Element& e) { return e.ClickTarget(); });
        SetPressed(clickable != nullptr ? clickable : hit, true);
        dragScroll = NearestAncestorOrSelf(hit, [](Element& e) { return e.Kind() == ElementKind::ScrollView; });
        Dispatch(hit, data, Phase::Down);
        return true;
    }
    case Kind::Move: {
        // A capturing element gets each move wherever the pointer is, and hover stands still
        // meanwhile. Its handler may let go of the capture or destroy the element, so both are
        // checked before the event is raised.
        if (capture != nullptr) {
            data.target = capture;
            const auto token = capture->LifeToken();
            capture->OnPointerMove(data);
            if (!token.expired() && capture != nullptr)
                capture->PointerMove(data);
            lastPosition = data.position;
            return true;
        }
        if (pointerDownOnUi && dragScroll != nullptr && !dragging) {
            const Vector2 moved = data.position - pressPosition;
            if (std::hypot(moved.x, moved.y) > DragThreshold) {
                // The press becomes a scroll: the element under it gets no click.
                dragging = true;
                pressTarget = nullptr;
                SetPressed(nullptr, false);
                // The first drag step then covers the whole way from the press: pressed at y 100
                // and moved to 115, the view moves by 15 and not just by the part beyond the
                // threshold of 12.
                lastPosition = pressPosition;
            }
        }
        if (dragging && dragScroll != nullptr) {
            static_cast<ScrollView*>(dragScroll)->DragBy(data.position - lastPosition);
            lastPosition = data.position;
            return true;
        }
        Element* hit = Pick(data.position);
        UpdateHover(hit, data);
        lastPosition = data.position;
        if (hit != nullptr) {
            data.target = hit;
            Dispatch(hit, data, Phase::Move);
        }
        // Moves of a press that began on the UI stay with the UI, even after the pointer has left
        // it.
        return hit != nullptr || pointerDownOnUi;
    }
    case Kind::Up:
    case Kind::Cancel: {
        const bool wasOnUi = pointerDownOnUi;
        Element* hit = Pick(data.position);
        data.target = hit;
        // Cancel skips release handlers and clicks, but the cleanup below still runs.
        if (event.kind == Kind::Up) {
            if (capture != nullptr) {
                Element* receiver = capture;
                const auto token = receiver->LifeToken();
                receiver->OnPointerUp(data);
                if (!token.expired())
                    receiver->PointerUp(data);
            } else if (hit != nullptr) {
                Dispatch(hit, data, Phase::Up);
            }
            hit = Pick(data.position); // handlers may have changed the tree
            // A click needs the press and the release inside the same element. Pressed on a
            // button's label and released on the button's edge, the label does not contain the hit
            // and gets no click, while the button and its ancestors do. The receivers are gathered
            // first because OnClick may change the tree.
            if (pressTarget != nullptr && hit != nullptr) {
                std::vector<Alive> clicked;
                for (const Alive& link : Chain(pressTarget))
                    if (link.element->Contains(*hit))
                        clicked.push_back(link);
                for (const Alive& link : clicked) {
                    if (!link.Live() || !link.element->EnabledInHierarchy())
                        continue;
                    link.element->OnClick();
                    if (link.Live())
                        link.element->Clicked();
                }
            }
        }
        capture = nullptr;
        pressTarget = nullptr;
        SetPressed(nullptr, false);
        dragging = false;
        dragScroll = nullptr;
        pointerDownOnUi = false;
        // A finger lifted from the screen is over nothing.
        UpdateHover(nullptr, data);
        return wasOnUi || hit != nullptr;
    }
    }
    return false;
}

bool UiDocument::HandleKey(const Engine::Platform::KeyEvent& event)
{
    // Back undoes one layer per press: it closes the menu first, then drops the focus, and with
    // neither it returns false and is left to the caller.
    if (MenuOpen() && event.down && event.key == Engine::Platform::BackKey) {
        CloseMenu();
        return true;
    }
    if (focused == nullptr)
        return false;
    if (event.down && event.key == Engine::Platform::BackKey) {
        Blur();
        return true;
    }
    if (focused->EnabledInHierarchy())
        focused->OnKey(event);
    // While a field has focus, keys are typing, not development shortcuts.
    return true;
}

bool UiDocument::HandleEvent(const Engine::Platform::InputEvent& event)
{
    if (const auto* pointer = std::get_if<Engine::Platform::PointerEvent>(&event))
        return HandlePointer(*pointer);
    if (const auto* key = std::get_if<Engine::Platform::KeyEvent>(&event))
        return HandleKey(*key);
    if (const auto* typed = std::get_if<Engine::Platform::TextInputEvent>(&event)) {
        if (focused == nullptr)
            return false;
        if (focused->EnabledInHierarchy())
            focused->OnTextInput(typed->text);
        return true;
    }
    if (const auto* scroll = std::get_if<Engine::Platform::ScrollEvent>(&event)) {
        Element* hit = Pick(ScreenToPanel(scroll->position));
        // The wheel goes to the innermost scroll view under the pointer. Over other elements it is
        // still reported as handled, so it does not reach the game through the panel.
        if (Element* view = NearestAncestorOrSelf(hit, [](Element& e) { return e.Kind() == ElementKind::ScrollView; }))
            view->OnScroll(scroll->deltaY);
        return hit != nullptr;
    }
    if (const auto* resize = std::get_if<Engine::Platform::ResizeEvent>(&event))
        SetScreen(resize->drawableSize); // the app passes the platform's safe area with its next SetScreen
    return false;
}

void UiDocument::Focus(Element* element)
{
    if (element == focused)
        return;
    // TextInputRequested is raised only when the need for text input changes, so going from one
    // text field to another leaves the platform's input open.
    const bool hadText = focused != nullptr && focused->Kind() == ElementKind::TextField;
    if (focused != nullptr) {
        // focused is already null when the old element is told, so its handler does not find
        // itself still focused.
        Element* old = std::exchange(focused, nullptr);
        old->focused = false;
        old->OnFocusChanged(false);
    }
    // An element that cannot take the focus, such as a read-only TextField, still takes it away
    // from the old one.
    if (element != nullptr && element->Focusable() && element->Document() == this) {
        focused = element;
        element->focused = true;
        element->OnFocusChanged(true);
    }
    const bool wantsText = focused != nullptr && focused->Kind() == ElementKind::TextField;
    if (wantsText != hadText)
        TextInputRequested(wantsText);
}

void UiDocument::OpenMenu(Element& anchor, const std::vector<std::string>& choices, int selected,
                          std::function<void(int)> chosen)
{
    // There is one menu at a time, and an empty list of choices just closes the old one. A
    // selected index outside the list marks no item.
    CloseMenu();
    if (choices.empty())
        return;
    auto blocker = std::make_unique<Element>("MenuBlocker");
    blocker->style.position = Position::Absolute;
    blocker->style.left = blocker->style.top = blocker->style.right = blocker->style.bottom = Px(0);
    blocker->Clicked.SubscribeForever([this] { menuCloseRequested = true; });

    auto& list = blocker->Add<ScrollView>(ScrollViewMode::Vertical, "Menu");
    list.AddToClassList("menu");
    // Taken from the last layout; the menu does not follow the anchor if it moves later.
    const Rect bound = anchor.WorldBound();
    const Vector2 panel = PanelSize();
    // An estimated row height: font size 20 gives 20 * 1.6 + 20 = 52, the 20 matching the Button
    // rule's padding above and below. Three choices need 3 * 52 + 8 = 164. The list is capped at
    // half the panel, but never below one row, and scrolls beyond that.
    const float itemHeight = anchor.Computed().fontSize * 1.6f + 20;
    const float height = std::min(static_cast<float>(choices.size()) * itemHeight + 8, std::max(panel.y * 0.5f, itemHeight));
    list.style.position = Position::Absolute;
    list.style.left = Px(bound.x);
    list.style.width = Px(bound.width);
    list.style.maxHeight = Px(height);
    // Opens above only if it does not fit below and does fit above. On a panel 800 high with
    // height 164, an anchor from 700 to 740 would end at 904, so the menu starts at 536.
    const bool below = bound.Bottom() + height <= panel.y || bound.y < height;
    list.style.top = Px(below ? bound.Bottom() : bound.y - height);
    // The menu hangs in the overlay and inherits nothing from the anchor, so direction and font
    // size are copied.
    list.style.direction = anchor.Computed().direction;
    list.style.fontSize = anchor.Computed().fontSize;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto& item = list.Add<Button>(choices[i], "MenuItem");
        item.AddToClassList("menu-item");
        item.EnableInClassList("menu-item-selected", static_cast<int>(i) == selected);
        const int index = static_cast<int>(i);
        item.Clicked.SubscribeForever([this, index] {
            // Moved out first, because CloseMenu empties menuChosen. The menu is closed before the
            // callback runs, so the callback may open another one.
            auto callback = std::move(menuChosen);
            CloseMenu();
            if (callback)
                callback(index);
        });
    }
    menu = &overlay->Add(std::move(blocker));
    menuAnchor = &anchor;
    menuChosen = std::move(chosen);
}

void UiDocument::CloseMenu()
{
    menuAnchor = nullptr;
    menuChosen = {};
    // menu is null before the element leaves the tree, so ForgetSubtree finds no open menu to deal
    // with.
    if (Element* open = std::exchange(menu, nullptr))
        open->RemoveFromHierarchy();
}

void UiDocument::ForgetSubtree(Element& subtree)
{
    auto inside = [&subtree](const Element* e) { return e != nullptr && subtree.Contains(*e); };
    hover.erase(std::remove_if(hover.begin(), hover.end(), inside), hover.end());
    // The element is not told through OnFocusChanged, as it may be in the middle of its
    // destruction; only the platform's text input is ended.
    if (inside(focused)) {
        focused->focused = false;
        focused = nullptr;
        TextInputRequested(false);
    }
    if (inside(capture))
        capture = nullptr;
    if (inside(pressTarget))
        pressTarget = nullptr;
    if (inside(pressedElement)) {
        pressedElement->pressed = false;
        pressedElement = nullptr;
    }
    // dragging means nothing without its scroll view, so both are cleared together.
    if (inside(dragScroll)) {
        dragScroll = nullptr;
        dragging = false;
    }
    if (inside(menu)) {
        menu = nullptr;
        menuAnchor = nullptr;
        menuChosen = {};
    }
    if (inside(menuAnchor)) {
        // The menu cannot be removed from here (this may run while it is being destroyed); it goes
        // at the next update and its choices no longer reach the removed anchor.
        menuAnchor = nullptr;
        menuChosen = {};
        menuCloseRequested = true;
    }
}

} // namespace Engine::UI
