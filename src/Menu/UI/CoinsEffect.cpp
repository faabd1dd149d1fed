#include "Menu/UI/CoinsEffect.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/UiDocument.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Services/Managers/DDOLManager.h"

#include <algorithm>

namespace UI {

namespace {

using Engine::Core::Vector2;
using Engine::UI::Element;

// The coin's size in panel units at scale 1.
constexpr float CoinSize = 56;

Engine::Tween::TweenTarget TargetOf(Element& coin) { return Engine::Tween::TweenTarget::Tracked(&coin, coin.LifeToken()); }

} // namespace

void CoinsEffect::Awake()
{
    // The first burst keeps its place for the run; a later menu's copy goes.
    if (!Instance.Claim(*this))
        return;
    registration.emplace(*this);
    Managers::DDOLManager::Add(*this);
}

void CoinsEffect::OnDestroy()
{
    // The coins' tweens hold their elements only and end with them.
    registration.reset();
    Instance.Release(*this);
}

Vector2 CoinsEffect::CoinCentre(const Element& coin)
{
    const float left = coin.style.left ? coin.style.left->value : 0;
    const float top = coin.style.top ? coin.style.top->value : 0;
    return {left + CoinSize / 2, top + CoinSize / 2};
}

void CoinsEffect::Place(Element& coin, Vector2 centre, float scale)
{
    coin.style.left = Engine::UI::Px(centre.x - CoinSize / 2);
    coin.style.top = Engine::UI::Px(centre.y - CoinSize / 2);
    coin.style.scale = Engine::UI::Vector2{scale, scale};
}

void CoinsEffect::ShowEffect(Vector2 screenPosition, int amount)
{
    if (amount <= 0)
        return;
    Managers::MenuSoundManager::PlaySound("CoinClaim", 1);
    for (Element* coin : _coins) {
        Engine::Tween::Kill(TargetOf(*coin));
        coin->style.display = Engine::UI::Display::None;
    }
    for (const auto& step : _coinsCoroutine)
        step.Stop();
    _coinsCoroutine.clear();
    const Vector2 to = coinsUi ? coinsUi().value_or(NoCounterTarget) : NoCounterTarget;
    const int n = std::min(amount, MaxCoins);
    const float radius = static_cast<float>(n) * 0.5f + 120;
    for (int i = 0; i < n; ++i)
        _coinsCoroutine.push_back(Utilities::Extensions::After(
            this, CoinInterval * static_cast<float>(i), [this, i, screenPosition, radius, to] { Launch(i, screenPosition, radius, to); }));
}

void CoinsEffect::Launch(int index, Vector2 from, float radius, Vector2 to)
{
    if (static_cast<int>(_coins.size()) <= index) {
        if (!coinPrefab || coinsParent == nullptr)
            return;
        Element& made = coinPrefab(*coinsParent);
        made.style.position = Engine::UI::Position::Absolute;
        made.style.width = made.style.height = Engine::UI::Px(CoinSize);
        made.pickingMode = Engine::UI::PickingMode::Ignore;
        _coins.push_back(&made);
    }
    Element& coin = *_coins[static_cast<std::size_t>(index)];
    coin.style.display = Engine::UI::Display::Flex;
    Place(coin, from, 0);
    const Vector2 spreadTo = from + Engine::Core::CosmeticRandom::InsideUnitCircle() * radius;
    Element* c = &coin;
    // One tween drives both the spread and the growth: t runs 0 to 1.
    Engine::Tween::To<float>(TargetOf(coin), [] { return 0.0f; },
                             [c, from, spreadTo](float t) { Place(*c, from + (spreadTo - from) * t, t); }, 1, SpreadSeconds)
        .OnComplete([self = Engine::Core::Ref<CoinsEffect>(this), c, spreadTo, to] {
            Utilities::Extensions::After(self.Get(), HoldSeconds, [c, life = c->LifeToken(), spreadTo, to] {
                if (life.expired())
                    return;
                Engine::Tween::To<float>(TargetOf(*c), [] { return 0.0f; },
                                         [c, spreadTo, to](float t) { Place(*c, spreadTo + (to - spreadTo) * t, 1 - t); }, 1,
                                         FlightSeconds)
                    .OnComplete([c] { c->style.display = Engine::UI::Display::None; });
            });
        });
}

void CoinsEffect::Update()
{
#ifndef NDEBUG
    const auto& input = Engine::Platform::InputState::Current();
    const bool typing = document != nullptr && document->FocusedElement() != nullptr;
    if (input.GetKeyDown(Engine::Platform::Key::H) && !typing && document != nullptr) {
        // The pointer is in drawable pixels from the bottom; the coins live in panel units.
        const auto pointer = input.PointerPosition();
        ShowEffect(document->ScreenToPanel({pointer.x, pointer.y}), 20);
    }
#endif
}

} // namespace UI
