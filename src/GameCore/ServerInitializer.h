#pragma once
// The factory of local matches: from a level and the numbers of people and computer players it
// makes the participants and a board with the local game mode's settings.
//
// It is a component of the game scene and registers itself as the static Instance when created,
// keeping the last board made (as a weak reference: the match controller owns and disposes the
// board). InitializeServer also works without an Instance (the headless match runner has no
// scene); the board is then only returned.
//
// GameCore sits below the server link, so the signed-in user's display name is passed in.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string_view>

namespace GameCore {
class GameBoard;
namespace Shared {
struct GameSettings;
class ServerEventManager;
namespace Models {
struct Level;
} // namespace Models
} // namespace Shared
} // namespace GameCore

class ServerInitializer final : public Engine::Core::Component {
public:
    ServerInitializer();
    ~ServerInitializer() override;

    // The live factory component: the newest one made.
    static inline Engine::Core::LiveInstance<ServerInitializer, Engine::Core::InstancePolicy::NewestWins> Instance;

    // The last board made while this component was the Instance, while it lives.
    [[nodiscard]] std::shared_ptr<GameCore::GameBoard> GameBoard() const { return gameBoard.lock(); }
    // The event outlet of that board, or nullptr.
    [[nodiscard]] GameCore::Shared::ServerEventManager* EventManager() const;

    // A board on a copy of `level` with `playerCount` people in the first seats and `botCount`
    // computer players after them (four seats at most); seat 0 is named after `displayName`, or
    // "بازیکن" when it is empty. Throws Engine::Core::InputError for a level no board can be built on.
    [[nodiscard]] static std::shared_ptr<GameCore::GameBoard> InitializeServer(const GameCore::Shared::Models::Level& level,
                                                                               int playerCount, int botCount,
                                                                               std::string_view displayName = {});
    // The same participants on the given settings (InitializeServer passes the single-die mode's).
    [[nodiscard]] static std::shared_ptr<GameCore::GameBoard> CreateLocalBoard(
        const GameCore::Shared::Models::Level& level, int playerCount, int botCount, std::string_view displayName,
        std::shared_ptr<GameCore::Shared::GameSettings> settings);

private:
    std::weak_ptr<GameCore::GameBoard> gameBoard;
};
