/*
 * Runs one toast from its opening animation to its removal. Build makes the elements and has to
 * come first; SetMessage then fills in the text, starts the opening tweens and sets the timer. The
 * timer and a permitted tap both end in Close, which shrinks the element and destroys the object,
 * and OnDestroy takes the element out of the list. The elements belong to the list's document and
 * may go first, so a weak life token is checked before the raw pointers are used.
 */
#include "Shell/UI/Toast/ToastMessage.h"

#include "Engine/Tween/ValueTween.h"
#include "Engine/Core/Utilities/Extensions.h"

#include <cmath>

namespace UI::Toast {

using namespace Engine::UI;
using Engine::Core::GameObject;

void ToastMessage::Build(Element& list, const ToastTemplate& look)
{
    field = &list.Add<Element>("Toast");
    field->style.backgroundColor = look.FieldColor;
    field->style.borderColor = look.BorderColor;
    field->style.borderWidth = 3;
    field->style.cornerRadius = 36;
    field->style.paddingTop = field->style.paddingBottom = Px(20);
    field->style.paddingLeft = field->style.paddingRight = Px(44);
    field->style.alignItems = Align::Center;
    // The close animation shrinks the height to nothing: the text must not spill out meanwhile.
    field->style.overflow = Overflow::Hidden;
    field->Clicked.SubscribeForever([this] { OnClick(); });

    text = &field->Add<Label>("", "ToastText");
    text->style.color = look.TextColor;
    text->style.fontSize = look.FontSize;
    text->style.textAlign = TextAlign::Center;
    // Expires with the element, which is how ElementAlive notices that field and text no longer
    // point at anything.
    elementLife = field->LifeToken();
}

void ToastMessage::SetMessage(const std::string& message, float duration, bool tapToClose)
{
    if (!ElementAlive())
        return;
    text->text = message;
    // With a limit of 460, a text 500 wide is then fixed at 460, while one 300 wide keeps its
    // natural width.
    SetWidthCap(false);
    // The natural width is known once the list has been laid out with the new text.
    Utilities::Extensions::AfterFrames(this, 1, [this] {
        if (ElementAlive() && text->NaturalWidth() > maxWidth)
            SetWidthCap(true);
    });

    // Both axes start from nothing; the height is full after 0.2 seconds and the width after 0.4.
    // Each tween writes back the other axis as it currently stands, so neither undoes the other.
    Scale(0, 0);
    const Engine::Tween::TweenTarget self(*this);
    auto scale = [this] { return field->style.scale.value_or(Vector2{1, 1}); };
    Engine::Tween::To<float>(self, [scale] { return scale().x; }, [this, scale](float x) { Scale(x, scale().y); }, 1.0F, 0.4F);
    Engine::Tween::To<float>(self, [scale] { return scale().y; }, [this, scale](float y) { Scale(scale().x, y); }, 1.0F, 0.2F);

    _tapToClose = tapToClose;
    if (!tapToClose) {
        // Taps go through to whatever lies below.
        field->pickingMode = PickingMode::Ignore;
        text->pickingMode = PickingMode::Ignore;
    }
    // A duration below zero (from the server) closes the toast at once instead of failing.
    const float wait = std::isfinite(duration) && duration > 0 ? duration : 0.0F;
    // NaN and infinity also count as zero here. The wait includes the opening, so a duration of
    // 0.3 closes the toast while it is still widening.
    Utilities::Extensions::After(this, wait, [this] { Close(); });
}

void ToastMessage::SetFieldColor(Engine::Core::Color color)
{
    if (ElementAlive())
        field->style.backgroundColor = color;
}

void ToastMessage::SetTextColor(Engine::Core::Color color)
{
    if (ElementAlive())
        text->style.color = color;
}

void ToastMessage::OnClick()
{
    if (_tapToClose)
        Close();
}

void ToastMessage::Close()
{
    // The timer and a tap can both arrive here; the second must not restart the shrinking.
    if (_closing)
        return;
    _closing = true;
    const Engine::Tween::TweenTarget self(*this);
    // The opening tweens would fight the closing ones over the same scale.
    Engine::Tween::Kill(self);
    // Without an element there is nothing to animate, and the height tween below would read
    // through a dead pointer.
    if (!ElementAlive()) {
        GameObject::Destroy(gameObject());
        return;
    }
    Engine::Tween::To<float>(self, [this] { return field->LayoutRect().height; },
                             [this](float h) { field->style.height = Px(std::max(0.0F, h)); }, 0.0F, 0.2F);
    // Closing may interrupt the opening: a toast at half width shrinks from 0.5, and its vertical
    // scale stays where it was. The height goes through the layout instead, so the neighbouring
    // toasts move up gradually.
    const Vector2 now = field->style.scale.value_or(Vector2{1, 1});
    Engine::Tween::To<float>(self, [now] { return now.x; }, [this, now](float x) { Scale(x, now.y); }, 0.0F, 0.2F)
        .OnComplete([this] { GameObject::Destroy(gameObject()); });
}

void ToastMessage::OnDestroy()
{
    // The tweens stop before the pointers are cleared, because the height tween uses field without
    // checking it.
    Engine::Tween::Kill(Engine::Tween::TweenTarget(*this));
    if (ElementAlive())
        field->RemoveFromHierarchy();
    field = nullptr;
    text = nullptr;
}

void ToastMessage::SetWidthCap(bool on)
{
    layoutElement = on;
    if (on)
        text->style.width = Px(maxWidth);
    else
        text->style.width.reset();
}

void ToastMessage::Scale(float x, float y)
{
    if (ElementAlive())
        field->style.scale = Vector2{x, y};
}

} // namespace UI::Toast
