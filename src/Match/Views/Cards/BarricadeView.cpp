/*
 * Runs a barricade from its appearance to its break-up. Initialize hides it by setting its scale
 * to zero and restores the scale after PopInDelay, which is read from the tank of the player whose
 * turn it is. Damage only plays a sound; destruction spawns loose pieces in its place, throws them
 * apart and then removes the barricade through the ObjectManager.
 */
#include "Match/Views/Cards/BarricadeView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Physics/Rigidbody.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/TankView.h"

namespace Views::Cards {

using Engine::Core::GameObject;
using Engine::Core::Vector3;

float BarricadeView::PopInDelay()
{
    const Managers::GameViewManager* controller = Managers::GameViewManager::Instance.Get();
    if (controller == nullptr)
        return 1 + 0.5f;
    const int turn = controller->CurrentPlayerTurn;
    // The turn index is checked against Players before use, as it may name no seat; the fixed 1.5
    // s applies then too.
    if (turn < 0 || turn >= static_cast<int>(controller->Players.size()))
        return 1 + 0.5f;
    const Managers::PlayerViewManager* seat = controller->Players[static_cast<std::size_t>(turn)].Get();
    const TankView* tank = seat != nullptr ? seat->Piece.Get() : nullptr;
    if (tank == nullptr)
        return 1 + 0.5f;
    // A move of 0.8 s and a rotation of 0.4 s would make the barricade wait 1.2 s.
    return tank->Times.MovementDuration + tank->Times.RotationDuration;
}

void BarricadeView::Initialize(int barricadeIndex, int barricadeId)
{
    index = barricadeIndex;
    id = barricadeId;
    Health = 1;
    // Read before the scale is zeroed, because the delayed call puts this copy back.
    const Vector3 scale = transform().localScale;
    transform().localScale = Vector3::Zero();
    // It stands up once the turning seat's tank has driven onto the tile; the grow (0.6 s) goes
    // where the scale is set back.
    Utilities::Extensions::After(this, PopInDelay(), [this, scale] { transform().localScale = scale; });
}

void BarricadeView::OnDamage(int damage)
{
    static_cast<void>(damage); // Health is the rules' business
    Managers::SoundManager::PlaySound("PrizeBoxDamage", 1);
}

void BarricadeView::OnDestruct()
{
    if (!piecesPrefab.empty()) {
        // The pieces go under the barricade's parent, not under the barricade itself, so that they
        // stay when it is destroyed below.
        GameObject& pieces = Engine::Core::Templates::Instantiate(piecesPrefab, transform().GetPosition(), transform().GetRotation(),
                                                                  gameObject().Parent());
        for (auto* body : pieces.GetComponentsInChildren<Engine::Physics::Rigidbody>(true))
            body->SetVelocity({Engine::Core::CosmeticRandom::Range(-5.0f, 5.0f), Engine::Core::CosmeticRandom::Range(0.0f, 10.0f),
                               Engine::Core::CosmeticRandom::Range(-5.0f, 5.0f)});
    }
    Managers::ObjectManager::DestroyObject(*this);
}

} // namespace Views::Cards
