#include "Match/GameScene.h"

namespace Match {

void RegisterGameScene(Engine::Core::World& world, GameSceneOptions /*options*/)
{
    world.RegisterScene(GameSceneName, [](Engine::Core::Scene&) {});
}

} // namespace Match
