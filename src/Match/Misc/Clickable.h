#pragma once
// A tap target that raises onClick (the dice thrower listens on a die's).

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Match/IClickable.h"

namespace Misc {

class Clickable final : public Engine::Core::Component, public IClickable {
public:
    Engine::Core::Event<> onClick;

    void OnClick() override { onClick.Invoke(); }
};

} // namespace Misc
