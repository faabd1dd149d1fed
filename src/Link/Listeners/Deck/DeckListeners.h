#pragma once
// Handlers of the deck builder's replies.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/DeckRecords.h"
#include "Link/Listeners/PanelListener.h"

#include <optional>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e35": the cards the user owns and every card of the game.
class GetPlayerCards final : public Brisko::Handlers::Listener<std::optional<DTO::GetPlayerCardsResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::GetPlayerCardsResponseDto> response) override;
};

// "e36": the deck the server now holds.
class UpdateDeckCards final
    : public PanelListener<UpdateDeckCards, DTO::UpdateDeckCardsResponseDto, Targets::IDeckBuilder,
                           &Targets::IMenu::DeckBuilder, &Targets::IDeckBuilder::OnUpdateDeckCardsResponse> {
public:
    void Config() override { Name = ListenerKeys::UpdateDeckCards; }
};

} // namespace Listeners
