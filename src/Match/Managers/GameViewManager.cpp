#include "Match/Managers/GameViewManager.h"

#include "GameCore/GameBoard.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/Managers/RoundActionPlayer.h"

namespace Managers {

GameViewManager::GameViewManager() = default;
GameViewManager::~GameViewManager() = default;

ClientEventManager* GameViewManager::ListenerEvents() const { return listenerEvents.Get(); }

void GameViewManager::Start() {}
void GameViewManager::Update() {}
void GameViewManager::OnDestroy() {}

void GameViewManager::StartTutorial() {}
void GameViewManager::CreateOfflineGame(const GameCore::Shared::Models::Level&, int, int) {}
void GameViewManager::ThrowDice() {}
void GameViewManager::PlayDice(bool) {}
void GameViewManager::SelectPiece(int) {}
void GameViewManager::SkipTurn() {}
void GameViewManager::SendChat(const std::string&) {}
void GameViewManager::UseCard(int) {}
void GameViewManager::SkipTutorial() {}
void GameViewManager::DisposeGame() {}
void GameViewManager::ShowEndGameRewards(const GameCore::Shared::DTO::GameEndedRewardsData&) {}
bool GameViewManager::IsDiceSelectable() const { return true; }
void GameViewManager::HighlightMovableTiles(const PlayerViewManager&, std::optional<int>, std::optional<int>) {}
void GameViewManager::ResetHighlightedTiles() {}
std::size_t GameViewManager::RunningRoundPlayers() const { return 0; }

} // namespace Managers
