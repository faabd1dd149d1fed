/*
 * Keeps a tree of owned UI nodes together and works out where they are drawn. Insert and TakeChild
 * are the two places here that put children in and take them out, so they also keep the parent and
 * document pointers of the moved subtree in step; Add, Remove, Clear and SetParentAt go through
 * them. Placement starts from the layout box, to which scale and a local offset are applied
 * through a chain of transforms from the root down. Boxes, computed styles and the stored world
 * transform come from the document's update, so what reads them lags behind a change until then.
 */
#include "Engine/UI/Element.h"

#include "Engine/UI/Layout.h"
#include "Engine/UI/UiDocument.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::UI {

std::string_view KindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Element: return "VisualElement";
    case ElementKind::Label: return "Label";
    case ElementKind::Button: return "Button";
    case ElementKind::Image: return "Image";
    case ElementKind::SliderInt: return "SliderInt";
    case ElementKind::DropdownField: return "DropdownField";
    case ElementKind::TextField: return "TextField";
    case ElementKind::ScrollView: return "ScrollView";
    case ElementKind::Toggle: return "Toggle";
    }
    return "VisualElement";
}

Element::Element(std::string elementName) : name(std::move(elementName)) {}

Element::~Element()
{
    // An element taken out through TakeChild has lost its document by now, so this serves one
    // destroyed while still attached. The children still exist here, so the document sees a whole
    // subtree.
    if (document != nullptr)
        document->ForgetSubtree(*this);
}

Element& Element::Add(std::unique_ptr<Element> child)
{
    Element& container = ContentContainer();
    return container.Insert(container.children.size(), std::move(child));
}

Element& Element::Insert(std::size_t index, std::unique_ptr<Element> child)
{
    Element& container = ContentContainer();
    if (&container != this)
        return container.Insert(index, std::move(child));
    if (!child || child->Contains(*this))
        throw std::invalid_argument("an element cannot be added inside itself");
    if (child->parent != nullptr) {
        // Moving an element between parents keeps it alive.
        auto owned = child->parent->Remove(*child);
        // The old parent and this argument held the same pointer. It must be let go first:
        // assigning over it would delete the element that owned has just handed back.
        child.release();
        child = std::move(owned);
    }
    Element& ref = *child;
    // Clamped after the removal above, which may have shortened this same vector: with three
    // children, moving the first to index 3 lands it at 2.
    index = std::min(index, children.size());
    child->parent = this;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ref.Attach(document);
    return ref;
}

// Needs an index below children.size(). The document forgets the subtree while the child's parent
// link still stands; both links are cleared before the caller gets ownership.
std::unique_ptr<Element> Element::TakeChild(std::size_t index)
{
    std::unique_ptr<Element> child = std::move(children[index]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    child->Detach();
    child->parent = nullptr;
    return child;
}

std::unique_ptr<Element> Element::Remove(Element& child)
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &child)
            return TakeChild(i);
    return nullptr;
}

void Element::RemoveFromHierarchy()
{
    // The returned pointer dies at the end of the statement, and this object with it, so no member
    // may be touched afterwards.
    if (parent != nullptr)
        (void)parent->Remove(*this); // destroyed here
}

void Element::Clear()
{
    Element& container = ContentContainer();
    while (!container.children.empty())
        (void)container.TakeChild(container.children.size() - 1);
}

std::size_t Element::IndexOf(const Element& child) const
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &child)
            return i;
    return children.size();
}

std::size_t Element::SiblingIndex() const { return parent != nullptr ? parent->IndexOf(*this) : 0; }

void Element::SetSiblingIndex(std::size_t index)
{
    if (parent == nullptr)
        return;
    // Having a parent means siblings holds at least this element, so size() - 1 cannot wrap round.
    auto& siblings = parent->children;
    const auto from = siblings.begin() + static_cast<std::ptrdiff_t>(parent->IndexOf(*this));
    const auto to = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    // Rotating slides the elements in between by one and keeps their order. In A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

void Element::SetAsLastSibling() { SetSiblingIndex(parent != nullptr ? parent->children.size() - 1 : 0); }

void Element::SetParent(Element& newParent, bool keepWorldPosition)
{
    // The count is taken before the removal, so it is one too high when the element already sits
    // in that container; Insert clamps it.
    SetParentAt(newParent, newParent.ContentContainer().children.size(), keepWorldPosition);
}

void Element::SetParentAt(Element& newParent, std::size_t index, bool keepWorldPosition)
{
    if (parent == nullptr)
        throw std::logic_error("an element without a parent belongs to its document or its creator and cannot be moved");
    // Checked ahead of the removal: Insert would refuse too, but by then the element would be out
    // of its old parent and destroyed with the argument.
    if (Contains(newParent))
        throw std::invalid_argument("an element cannot be moved inside itself");
    // Where the last layout put it is where it is drawn; the new place needs a fresh layout.
    const Vector2 drawnAt = WorldPosition();
    // Taking it out of the tree makes the document forget the pointer held by it or inside it; a
    // move within the document keeps that pointer (a card dragged out of its row).
    UiDocument* const was = document;
    Element* const captured = was != nullptr ? was->PointerCapture() : nullptr;
    const bool keepsCapture = captured != nullptr && Contains(*captured);
    newParent.ContentContainer().Insert(index, parent->Remove(*this));
    if (keepsCapture && document == was)
        was->CapturePointer(*captured);
    if (keepWorldPosition) {
        // SetWorldPosition works from the layout centre, so the new place must be laid out first.
        if (document != nullptr)
            document->Layout();
        SetWorldPosition(drawnAt);
    }
}

Vector2 Element::LocalScale() const { return style.scale.value_or(computed.scale); }

Vector2 Element::WorldScale() const
{
    const Transform t = CurrentTransform();
    return {t.scaleX, t.scaleY};
}

float Element::Opacity() const { return style.opacity.value_or(computed.opacity); }

// Recurses up to the root and folds in each scale and offset on the way back. The offset keeps the
// centre fixed under scaling: with no parent, centre 100, scale 2 and local offset 10 it is 100 -
// 200 + 10 = -90, so the centre maps to 2 * 100 - 90 = 110.
Transform Element::CurrentTransform() const
{
    const Transform above = parent != nullptr ? parent->CurrentTransform() : Transform{};
    const Vector2 centre = layout.Center();
    const Vector2 s = LocalScale();
    Transform composed;
    composed.scaleX = above.scaleX * s.x;
    composed.scaleY = above.scaleY * s.y;
    composed.offsetX = above.scaleX * (centre.x - s.x * centre.x + translate.x) + above.offsetX;
    composed.offsetY = above.scaleY * (centre.y - s.y * centre.y + translate.y) + above.offsetY;
    return composed;
}

Vector2 Element::WorldPosition() const { return CurrentTransform().Apply(layout.Center()); }

// Solves the centre's mapping for the local offset. The element's own scale cancels out at its
// centre, so only the ancestors' transform is undone. Where they scale an axis to 0, Inverse
// yields 0 and the offset becomes minus the centre.
void Element::SetWorldPosition(Vector2 panelPoint)
{
    const Transform above = parent != nullptr ? parent->CurrentTransform() : Transform{};
    const Vector2 centre = layout.Center();
    const Vector2 inParent = above.Inverse(panelPoint);
    translate = {inParent.x - centre.x, inParent.y - centre.y};
}

Vector2 Element::PanelToLocal(Vector2 panelPoint) const
{
    const Vector2 p = CurrentTransform().Inverse(panelPoint);
    const Vector2 centre = layout.Center();
    return {p.x - centre.x, p.y - centre.y};
}

Vector2 Element::LocalToPanel(Vector2 localPoint) const
{
    const Vector2 centre = layout.Center();
    return CurrentTransform().Apply(Vector2{localPoint.x + centre.x, localPoint.y + centre.y});
}

float Element::PreferredWidth() { return LayoutEngine::Measure(*this, Unbounded, Unbounded).x; }

bool Element::Contains(const Element& other) const
{
    for (const Element* e = &other; e != nullptr; e = e->parent)
        if (e == this)
            return true;
    return false;
}

void Element::Attach(UiDocument* doc)
{
    document = doc;
    for (auto& child : children)
        child->Attach(doc);
}

void Element::Detach()
{
    // Has to come before Attach(nullptr), which clears the pointer this call needs.
    if (document != nullptr)
        document->ForgetSubtree(*this);
    Attach(nullptr);
}

Element* Element::Q(std::string_view elementName)
{
    if (name == elementName)
        return this;
    for (auto& child : children)
        if (Element* found = child->Q(elementName))
            return found;
    return nullptr;
}

Element* Element::QClass(std::string_view className)
{
    if (ClassListContains(className))
        return this;
    for (auto& child : children)
        if (Element* found = child->QClass(className))
            return found;
    return nullptr;
}

std::vector<Element*> Element::QueryAllClass(std::string_view className)
{
    std::vector<Element*> found;
    // A lambda cannot name itself, so it receives itself as an argument. Parents come before their
    // children in the result, whose plain pointers own nothing.
    auto walk = [&](auto& self, Element& e) -> void {
        if (e.ClassListContains(className))
            found.push_back(&e);
        for (auto& child : e.children)
            self(self, *child);
    };
    walk(walk, *this);
    return found;
}

void Element::AddToClassList(std::string_view className)
{
    if (!className.empty() && !ClassListContains(className))
        classes.emplace_back(className);
}

void Element::RemoveFromClassList(std::string_view className)
{
    classes.erase(std::remove(classes.begin(), classes.end(), className), classes.end());
}

bool Element::ClassListContains(std::string_view className) const
{
    return std::find(classes.begin(), classes.end(), className) != classes.end();
}

void Element::ToggleInClassList(std::string_view className)
{
    EnableInClassList(className, !ClassListContains(className));
}

void Element::EnableInClassList(std::string_view className, bool enable)
{
    if (enable)
        AddToClassList(className);
    else
        RemoveFromClassList(className);
}

void Element::AddStyleSheet(StyleSheetPtr sheet)
{
    if (sheet && std::find(styleSheets.begin(), styleSheets.end(), sheet) == styleSheets.end())
        styleSheets.push_back(std::move(sheet));
}

bool Element::EnabledInHierarchy() const
{
    for (const Element* e = this; e != nullptr; e = e->parent)
        if (!e->enabledSelf)
            return false;
    return true;
}

// Uses the transform stored by the last update, unlike CurrentTransform, so a local offset set
// since then does not show yet.
Rect Element::WorldBound() const { return world.Apply(layout); }

bool Element::Visible() const
{
    // Looks at computed styles alone, so a fresh SetDisplayed or SetLocalScale counts only once
    // styles are computed again.
    for (const Element* e = this; e != nullptr; e = e->parent) {
        const auto& c = e->computed;
        if (c.display == Display::None || c.visibility == Visibility::Hidden || c.scale.x == 0 || c.scale.y == 0)
            return false;
    }
    return true;
}

Vector2 Element::MeasureContent(float) { return {0, 0}; }

float Element::NaturalWidth() { return 0; }

// Percentage paddings, top and bottom included, resolve against the width of the parent's content
// box, or the element's own width at the root. That width is worked out up through the ancestors,
// so their boxes must be set first. Padding and border larger than the box give a size of 0, not a
// negative one.
Rect Element::ContentRect() const
{
    const float basis = parent != nullptr ? parent->ContentRect().width : layout.width;
    const float left = computed.paddingLeft.Resolve(basis) + computed.borderWidth;
    const float right = computed.paddingRight.Resolve(basis) + computed.borderWidth;
    const float top = computed.paddingTop.Resolve(basis) + computed.borderWidth;
    const float bottom = computed.paddingBottom.Resolve(basis) + computed.borderWidth;
    return {layout.x + left, layout.y + top, std::max(0.0f, layout.width - left - right),
            std::max(0.0f, layout.height - top - bottom)};
}

void Element::LayoutChildren() { LayoutEngine::LayoutChildren(*this); }

} // namespace Engine::UI
