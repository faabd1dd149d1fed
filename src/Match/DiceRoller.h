#pragma once
// The dice thrower on the board: the local user's swipe becomes a throw that is simulated ahead
// with physics, in one go, before the roll request leaves; once the values are announced the
// recorded motion is replayed step by step, each die turned throughout so that it lands on its
// announced value. After the replay the dice (and the tiles they reach) can be tapped.
//
// When to call it: the roll panel (Managers::DiceManager) forwards the swipe area's pointer
// events and the announced values; the match controller reaches HideDices and
// DisableDiceFlashing through the DiceRoller slot. One per game scene.
//
// Points of attention:
// - While a throw is simulated the physics is script-driven (Physics::autoSimulation off) and
//   only this component steps it, SimulationStepsPerFrame steps a frame; it goes back to the
//   frame loop's fixed steps when the throw has been simulated.
// - The step budget is counted in physics steps (DiceMaximumSimulationTime / fixed step), read
//   from the current settings when each simulation starts, so a match's settings patch applies.
// - Only one simulation runs at a time: a swipe or an announcement that arrives while one runs
//   waits for it to end.
// - Every wait lives in this component's tasks: destroying the thrower (or a newer throw
//   destroying the dice) ends them without resuming into freed objects.
// - The record cache is static (it lives for the run, across matches) and holds only records of
//   throws that came to rest level on their own.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "Match/Targets/Dice.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Physics {
class Collider;
class Rigidbody;
} // namespace Engine::Physics
namespace Engine::Scene3D {
class Camera;
}

class DiceRoller final : public Engine::Core::Component, public Match::Targets::IDiceRoller {
public:
    using Vector2 = Engine::Core::Vector2;
    using Vector3 = Engine::Core::Vector3;
    using Quaternion = Engine::Core::Quaternion;

    struct Collision {
        Vector3 Point;
        float Strength = 0;
        // The seat of a tank hit, or -1.
        int SeatIndex = -1;
        bool operator==(const Collision&) const = default;
    };

    // One physics step of a die.
    struct ObjectState {
        Vector3 Position;
        Vector3 Angle; // Euler degrees
        std::optional<DiceRoller::Collision> Collision;
        bool operator==(const ObjectState&) const = default;
    };
    using Record = std::vector<ObjectState>;

    struct SimulationDice {
        Engine::Core::Ref<Engine::Core::GameObject> gameObject;
        Engine::Core::Ref<Engine::Physics::Rigidbody> rigidbody;
        bool IsReady = false;
        DiceRoller::Record Record;
        int Result = 1;
        bool IsTilted = false;
        Engine::Core::Ref<Engine::Core::GameObject> LastCollidedObject;
        // Turns the recorded pose so that the die ends showing the announced value.
        Quaternion Correction = Quaternion::Identity();
        bool Shown = false;
    };

    static constexpr int SimulationStepsPerFrame = 20;
    static constexpr std::size_t CacheSize = 10;
    static constexpr int MaximumRerollTries = 3;
    // How long a swipe may be held before it ends by itself, and how long after the swipe the roll
    // request leaves at the latest.
    static constexpr double SwipeHoldLimit = 1.0;
    static constexpr double RequestFallbackSeconds = 5.0;

    DiceRoller();
    ~DiceRoller() override;

    // Set in the scene.
    std::string simulationDicePrefab = "Simulation Dice"; // template name
    bool showSimulationDice = false;
    float replaySpeedFactor = 1;
    float stabilityAngleThreshold = 10;
    float ySwipePosition = 2.2f;
    Vector3 diceSize{0.4f, 0.4f, 0.4f};

    // A swipe may throw now; set and cleared by the roll panel. Clearing it drops a swipe that is
    // still held.
    [[nodiscard]] bool CanRollDice() const { return canRollDice; }
    void SetCanRollDice(bool value);

    // Pointer events of the swipe area, in screen pixels with y from the bottom.
    void OnSwipeStart(Vector2 pointer);
    void OnSwipeMove(Vector2 pointer);
    void OnSwipeEnd(Vector2 pointer);
    void OnPointerExit(Vector2 pointer);

    // Simulates the current launch (swipePosition, swipeAngle, swipeSpeed) ahead as a swipe's throw
    // is, after any simulation still running, but sends no roll request. For the dice benchmark,
    // which measures the thrower itself.
    void PreSimulate();

    // Replays the throw with the announced values (index 0 the first die).
    void RollDices(std::array<std::optional<int>, 2> results);
    void HideDices() override;
    void DisableDiceFlashing(int index) override;

    // Face up of a die at `rotation`: of its up, down, forward, back, right and left (faces 1, 6,
    // 3, 4, 2, 5), the one nearest the world up; on a tie the earlier in that order.
    [[nodiscard]] static int CalculateDiceResult(const Quaternion& rotation);
    // No face normal within stabilityAngleThreshold degrees of the vertical.
    [[nodiscard]] bool IsDiceTilted(const Quaternion& rotation) const;
    // The rotation that puts face `value` up; identity for a value outside 1..6.
    [[nodiscard]] static Quaternion DiceRotation(int value);
    // The speed factor of a swipe held `heldSeconds`: 20 − 20 × seconds, clamped to 1..10.
    [[nodiscard]] static float SwipeSpeedFor(double heldSeconds);

    // The record cache of earlier good throws, oldest first, at most CacheSize.
    static inline std::vector<Record> CachedRecords;
    static void SaveRecord(const Record& record);
    // A uniformly random cached record in place of `die`'s own; nothing with an empty cache.
    static void LoadRecord(SimulationDice& die);

    // The launch of the current throw.
    Vector3 swipePosition;
    float swipeAngle = 0; // radians
    float swipeSpeed = 1;

    // For the views and tests.
    [[nodiscard]] const std::vector<SimulationDice>& Dices() const { return _simulationDices; }
    [[nodiscard]] bool Simulating() const { return simulating; }
    [[nodiscard]] bool DicesRolled() const { return _dicesRolled; }
    [[nodiscard]] bool Replaying() const { return replaying; }
    [[nodiscard]] bool SwipeStarted() const { return _swipeStarted; }
    [[nodiscard]] int RerollTries() const { return _rerollTries; }
    // Raised when a replay has shown its last step.
    Engine::Core::Event<> ReplayEnded;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Core::Task<void> ThrowAfterSwipe();
    Engine::Core::Task<void> SimulateWhenIdle();
    Engine::Core::Task<void> RequestFallback(int seat);
    Engine::Core::Task<void> Simulate();
    Engine::Core::Task<void> ReRoll(bool slightChange);
    Engine::Core::Task<void> Replay(std::array<std::optional<int>, 2> results);
    void KeepInsideTheRollArea(Vector3& point) const;
    void SpawnDice();
    void StepOnce();
    void DestroyDice();
    void TakeCachedRecords();
    // True while a re-roll is still due; else the cached records stand in.
    bool RetryOrStandIn();
    void ReadResults();
    [[nodiscard]] bool AllReady() const;
    [[nodiscard]] bool MayRequestFor(int seat) const;
    [[nodiscard]] Vector3 WorldPointUnder(Vector2 screen) const;
    void ShowDie(SimulationDice& die, bool shown);

    bool canRollDice = false;
    bool _dicesRolled = false;
    bool simulating = false;
    bool replaying = false;
    bool _swipeStarted = false;
    Vector2 _swipeStartPosition;
    Vector2 _swipeEndPosition;
    Vector2 _lastPointer;
    double _swipeStartTime = 0;
    int _rerollTries = 0;
    int _obstacleLayer = -1;
    int _borderLayer = -1;
    int stepBudget = 0;
    std::vector<SimulationDice> _simulationDices;
    std::array<Engine::Physics::Collider*, 10> _overlapResult{};
    Engine::Core::Ref<Engine::Scene3D::Camera> _camera;
    std::unique_ptr<Engine::Core::TaskScope> fallback;
    std::vector<Engine::Core::Subscription> dieTaps;
    std::unique_ptr<Match::Targets::DiceRoller::Registration> registration;
};
