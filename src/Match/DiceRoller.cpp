/*
 * Simulates a dice throw with the dice hidden, records their poses step by step, then replays the
 * recording with each die turned so that it lands on the announced value. A swipe sets launch
 * point, heading and speed; its end starts the simulation and the request for the throw, and
 * RollDices later brings the results to replay. Simulate steps the physics world by hand and, when
 * dice do not settle level, throws again through ReRoll or takes cached records. `simulating`
 * keeps throws apart, and `_dicesRolled` tells a replay that a recording is waiting.
 */
#include "Match/DiceRoller.h"

#include "Content/SceneLayout.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Misc/Clickable.h"
#include "Match/Targets/ClickHandling.h"
#include "Match/Views/TankView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using Engine::Physics::Physics;
using Engine::Physics::Rigidbody;

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// Linear and angular speed must both be at or below this for a die to count as at rest.
constexpr float RestSpeed = 0.001f;
// Contacts are looked up while a die exceeds either of these two limits; a slower die skips the
// overlap query and makes no collision effects.
constexpr float FastAngularSpeed = 1.6f;
constexpr float FastLinearSpeed = 1.0f;
// Turns the summed angular and linear speed into a collision strength: 6 + 10 gives 16 * 0.0625 =
// 1.
constexpr float StrengthPerSpeed = 0.0625f;
constexpr float RayLength = 100;
// How far inside the roll area's walls a throw starts, beyond a die's own reach.
constexpr float RollAreaMargin = 0.3f;

// Euler degrees that put face v (index v − 1) up.
constexpr std::array<Vector3, 6> DiceRotations{{{0, 0, 0}, {0, 0, 90}, {-90, 0, 0}, {90, 0, 0}, {0, 0, -90}, {0, 0, 180}}};

Managers::GameViewManager* Controller() { return Managers::GameViewManager::Instance.Get(); }

const GameCore::Shared::GameSettings& Settings() { return GameCore::Shared::GameSettings::Instance(); }

Engine::Scene3D::MeshRenderer* DieRenderer(const DiceRoller::SimulationDice& die)
{
    GameObject* object = die.gameObject.Get();
    return object != nullptr ? object->GetComponent<Engine::Scene3D::MeshRenderer>() : nullptr;
}

// The first child of a die's object is taken as its marker; a die without children has none.
GameObject* Marker(const DiceRoller::SimulationDice& die)
{
    GameObject* object = die.gameObject.Get();
    return object != nullptr && !object->Children().empty() ? object->Children().front() : nullptr;
}

void SetOutline(const DiceRoller::SimulationDice& die, const char* property, float value)
{
    if (auto* renderer = DieRenderer(die))
        if (auto* material = renderer->GetMaterial())
            material->SetFloat(property, value);
}

float Speed(Vector3 v) { return v.Length(); }

} // namespace

DiceRoller::DiceRoller() = default;
DiceRoller::~DiceRoller() = default;

// ---------------------------------------------------------------- pure parts

float DiceRoller::SwipeSpeedFor(double heldSeconds)
{
    // A short swipe throws harder. Held for 0.25 s it gives 15, cut to 10; for 0.75 s it gives 5;
    // from 0.95 s on it stays at 1.
    return std::clamp(20.0f - 20.0f * static_cast<float>(heldSeconds), 1.0f, 10.0f);
}

Quaternion DiceRoller::DiceRotation(int value)
{
    // The fallback equals the rotation of face 1, so a caller that must tell a bad value from a 1
    // has to check the range itself, as Replay does.
    if (value < 1 || value > 6)
        return Quaternion::Identity();
    return Quaternion::Euler(DiceRotations[static_cast<std::size_t>(value - 1)]);
}

int DiceRoller::CalculateDiceResult(const Quaternion& rotation)
{
    // These pairs must agree with DiceRotations: turning by the entry for a value has to bring
    // that value's direction up. For 2, a turn of 90 degrees about z takes right to up. Replay
    // combines both tables, so changing one alone would make dice show wrong faces.
    const std::array<std::pair<Vector3, int>, 6> faces{{{Vector3::Up(), 1},
                                                        {-Vector3::Up(), 6},
                                                        {Vector3::Forward(), 3},
                                                        {-Vector3::Forward(), 4},
                                                        {Vector3::Right(), 2},
                                                        {-Vector3::Right(), 5}}};
    int best = faces[0].second;
    // Below any dot product of two unit vectors, so the first face is taken as the first
    // candidate.
    float bestDot = -2;
    for (const auto& [direction, value] : faces) {
        const float dot = Vector3::Dot(rotation * direction, Vector3::Up());
        if (dot > bestDot) {
            bestDot = dot;
            best = value;
        }
    }
    return best;
}

// A die is level when some face normal lies within the threshold of straight up or straight down.
// With a threshold of 5 degrees, a die leaning 3 is level; one leaning 20 about a single axis has
// normals at 20, 70, 90, 110 and 160 and is tilted.
bool DiceRoller::IsDiceTilted(const Quaternion& rotation) const
{
    const std::array<Vector3, 6> normals{Vector3::Up(), -Vector3::Up(), Vector3::Forward(),
                                         -Vector3::Forward(), Vector3::Right(), -Vector3::Right()};
    for (const Vector3& local : normals) {
        const Vector3 world = rotation * local;
        const float length = world.Length();
        float angle = 0;
        // Rounding can push the ratio slightly past 1, where acos has no result, hence the clamp.
        // The length test avoids a division by zero.
        if (length > 0)
            angle = std::acos(std::clamp(world.y / length, -1.0f, 1.0f)) / DegToRad;
        if (angle < stabilityAngleThreshold || angle > 180 - stabilityAngleThreshold)
            return false;
    }
    return true;
}

void DiceRoller::SaveRecord(const Record& record)
{
    CachedRecords.push_back(record);
    // The oldest recordings go first, so the cache keeps the latest CacheSize of them.
    while (CachedRecords.size() > CacheSize)
        CachedRecords.erase(CachedRecords.begin());
}

void DiceRoller::LoadRecord(SimulationDice& die)
{
    // With an empty cache the die keeps whatever it recorded itself, which may be nothing.
    if (CachedRecords.empty())
        return;
    const int last = static_cast<int>(CachedRecords.size()) - 1;
    // The upper bound is one past the last index, so this relies on the integer Range leaving its
    // upper bound out.
    die.Record = CachedRecords[static_cast<std::size_t>(Engine::Core::CosmeticRandom::Range(0, last + 1))];
}

// ---------------------------------------------------------------- component

void DiceRoller::Awake()
{
    registration = std::make_unique<Match::Targets::DiceRoller::Registration>(*this);
    // The delayed request has a scope of its own so that it can be cancelled without stopping a
    // running simulation or replay.
    fallback = std::make_unique<Engine::Core::TaskScope>(DebugName() + " request");
}

void DiceRoller::Start()
{
    _camera = Managers::CameraManager::Camera;
    _obstacleLayer = Engine::Core::Layers::Define("Obstacle");
    _borderLayer = Engine::Core::Layers::Define(Content::SceneLayout::DiceBordersLayer);
}

void DiceRoller::OnDestroy()
{
    DestroyDice();
    if (fallback)
        fallback->Clear();
    // Automatic stepping is a setting of the whole physics world. Leaving in the middle of a throw
    // without restoring it would leave the world standing still.
    if (simulating)
        Physics::autoSimulation = true;
    registration.reset();
}

void DiceRoller::Update()
{
    // A swipe held up to the limit ends by itself, at the last point the pointer was seen.
    if (_swipeStarted && Engine::Core::Time::time - _swipeStartTime >= SwipeHoldLimit)
        OnSwipeEnd(_lastPointer);
}

void DiceRoller::SetCanRollDice(bool value)
{
    canRollDice = value;
    // A swipe still held when the panel goes away belongs to a throw that is no longer allowed:
    // without this it would end by itself, and throw, the next time the panel shows.
    if (!value)
        _swipeStarted = false;
}

// ---------------------------------------------------------------- swipe

void DiceRoller::OnSwipeStart(Vector2 pointer)
{
    if (!canRollDice)
        return;
    _swipeStartPosition = pointer;
    // Set here as well as in OnSwipeMove, so that a swipe that times out without moving ends where
    // it began, not at a point from an earlier swipe.
    _lastPointer = pointer;
    _swipeStartTime = Engine::Core::Time::time;
    _swipeStarted = true;
}

void DiceRoller::OnSwipeMove(Vector2 pointer)
{
    if (_swipeStarted)
        _lastPointer = pointer;
}

void DiceRoller::OnPointerExit(Vector2 pointer)
{
    if (canRollDice && _swipeStarted)
        OnSwipeEnd(pointer);
}

void DiceRoller::OnSwipeEnd(Vector2 pointer)
{
    // Release, pointer exit and the time limit can all lead here. The first to arrive clears both
    // flags, so a later one for the same swipe does nothing.
    if (!canRollDice || !_swipeStarted)
        return;
    const double held = Engine::Core::Time::time - _swipeStartTime;
    if (auto* panel = Match::Targets::DiceManager::Get())
        panel->DisableRollButton();
    canRollDice = false;
    _swipeEndPosition = pointer;
    _swipeStarted = false;

    float yaw = 0;
    // The camera holder's turn is used when there is one, otherwise the manager's own; without a
    // camera manager the yaw stays 0.
    if (auto* cameras = Managers::CameraManager::Instance.Get())
        yaw = (cameras->cameraHolder != nullptr ? cameras->cameraHolder->transform() : cameras->transform()).GetEulerAngles().y;
    const float drag = std::atan2(_swipeEndPosition.y - _swipeStartPosition.y, _swipeEndPosition.x - _swipeStartPosition.x);

    swipePosition = WorldPointUnder(_swipeStartPosition);
    swipePosition.y = ySwipePosition;
    // The shift of (2, 0, -2) applies unchanged at a yaw of 315 and turns with the camera at other
    // yaws, so it keeps the same direction as seen on the screen.
    const Vector3 offset = Quaternion::AngleAxis(yaw - 315, Vector3::Up()) * Vector3{2, 0, -2};
    swipePosition.x += offset.x;
    swipePosition.z += offset.z;
    // Turns the drag on the screen into a heading on the ground, where 0 is +z and 90 degrees is
    // +x. At yaw 0 a drag straight up (90 degrees) gives 0, and a drag to the right (0 degrees)
    // gives 90.
    swipeAngle = (yaw + 90) * DegToRad - drag;
    swipeSpeed = SwipeSpeedFor(held);
    _rerollTries = 0;

    const int seat = Controller() != nullptr ? Controller()->CurrentPlayerTurn : -1;
    Tasks().Spawn(ThrowAfterSwipe());
    // A request left over from an earlier swipe is dropped before the new one is scheduled. Both
    // the throw and the fallback may ask for the dice; MayRequestFor turns the later one away once
    // RequestSent is set.
    fallback->Clear();
    fallback->Spawn(RequestFallback(seat));
}

// A request goes out while none has been sent, the turn still belongs to the given seat, and that
// seat is under control here. It is asked again after each wait, since all three can change
// meanwhile.
bool DiceRoller::MayRequestFor(int seat) const
{
    auto* controller = Controller();
    if (controller == nullptr || RequestSent || controller->CurrentPlayerTurn != seat)
        return false;
    const auto* record = controller->Seat(seat);
    return record != nullptr && record->UnderControl;
}

Engine::Core::Task<void> DiceRoller::ThrowAfterSwipe()
{
    // The seat is noted before the wait. Read afterwards, it would match the current turn by
    // definition and the check for a passed turn would be lost.
    const int seat = Controller() != nullptr ? Controller()->CurrentPlayerTurn : -1;
    co_await SimulateWhenIdle();
    if (MayRequestFor(seat))
        Controller()->ThrowDice();
}

Engine::Core::Task<void> DiceRoller::SimulateWhenIdle()
{
    // A throw still being simulated (another seat's random throw) finishes first; two simulations
    // would fight over the same physics world and the same dice.
    Engine::Core::WaitUntil idle([this] { return !simulating; });
    co_await idle;
    co_await Simulate();
}

void DiceRoller::PreSimulate()
{
    // This throw uses the swipe values as they stand and sends no request; it starts with a full
    // set of retries.
    _rerollTries = 0;
    Tasks().Spawn(SimulateWhenIdle());
}

Engine::Core::Task<void> DiceRoller::RequestFallback(int seat)
{
    co_await Engine::Core::Delay(RequestFallbackSeconds);
    // Only for the turn that was swiped: by now the turn may have passed to another seat.
    if (MayRequestFor(seat))
        Controller()->ThrowDice();
}

Vector3 DiceRoller::WorldPointUnder(Vector2 screen) const
{
    const Engine::Scene3D::Camera* camera = _camera.Get();
    // The camera may not have been there yet when Start ran, so the manager is asked again.
    if (camera == nullptr)
        camera = Managers::CameraManager::Camera.Get();
    if (camera == nullptr)
        return Vector3::Zero();
    const auto ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    const auto hit = Physics::Raycast(ray, RayLength);
    // A missed ray gives the origin, as does a missing camera, so callers get a usable point but
    // cannot tell these cases from a hit there.
    return hit ? hit->point : Vector3::Zero();
}

// ---------------------------------------------------------------- simulation

void DiceRoller::DestroyDice()
{
    dieTaps.clear();
    // Out of the physics world at once: destruction waits for the end of the frame, and the next
    // throw's first steps, in this same frame, would otherwise meet the old dice where they lay.
    for (auto& die : _simulationDices)
        if (GameObject* object = die.gameObject.Get()) {
            object->SetActive(false);
            GameObject::Destroy(*object);
        }
    _simulationDices.clear();
}

// Hides the renderer, marker and trail but leaves the object active, so a hidden die still takes
// part in the physics.
void DiceRoller::ShowDie(SimulationDice& die, bool shown)
{
    die.Shown = shown;
    if (auto* renderer = DieRenderer(die))
        renderer->SetEnabled(shown);
    if (GameObject* marker = Marker(die))
        marker->SetActive(shown);
    if (GameObject* object = die.gameObject.Get())
        if (auto* trail = object->GetComponent<Engine::Scene::TrailRenderer>()) {
            // Cleared in both directions, so that no old trail remains from where the die was
            // before.
            trail->Clear();
            trail->emitting = shown;
        }
}

void DiceRoller::KeepInsideTheRollArea(Vector3& point) const
{
    // The swipe starts on the roll panel, below the bottom wall, and the launch point moves
    // further down the screen from there: thrown from outside, the dice bounce off the walls'
    // outer faces and come to rest under the panel, out of sight. So the launch point is brought
    // inside each wall, far enough for a die (half its diagonal) to clear the wall.
    auto* cameras = Managers::CameraManager::Instance.Get();
    if (cameras == nullptr)
        return;
    // For a die of size (1, 1, 1) the diagonal is about 1.73, so the margin is 0.87 + 0.3 = 1.17.
    const float margin = diceSize.Length() * 0.5f + RollAreaMargin;
    for (std::size_t k = 0; k < cameras->diceWalls.size(); ++k) {
        const GameObject* wall = cameras->diceWalls[k];
        if (wall == nullptr)
            continue;
        const auto& t = wall->transform();
        // Left faces along its +x, right against it; top and bottom both face against their +z.
        Vector3 inward = k == 0 ? t.Right() : k == 1 ? -t.Right() : -t.Forward();
        inward.y = 0;
        if (inward.Length() < 1e-5f)
            continue;
        inward = inward.Normalized();
        Vector3 offset = point - t.GetPosition();
        offset.y = 0;
        // Distance from the wall along its inward direction, negative when the point is outside.
        // With a margin of 1.2, a point 0.5 outside has depth -0.5 and is moved 1.7, ending 1.2
        // inside.
        const float depth = Vector3::Dot(offset, inward);
        if (depth < margin)
            point += inward * (margin - depth);
    }
}

void DiceRoller::SpawnDice()
{
    const int n = Settings().RollSingleDice ? 1 : 2;
    // This changes the member itself, so a retry nudges the corrected launch point and not the raw
    // one.
    KeepInsideTheRollArea(swipePosition);
    const Vector3 end = WorldPointUnder(_swipeEndPosition);
    for (int i = 0; i < n; ++i) {
        SimulationDice die;
        // A root of the scene, not a child of the thrower: the physics writes every step's pose to
        // it and the record reads it back, which costs nothing without a parent. The thrower
        // destroys its dice itself (DestroyDice, OnDestroy).
        GameObject& object = Engine::Core::Templates::Instantiate(simulationDicePrefab, swipePosition, nullptr);
        // Every die but the first starts one unit higher than the one before, and the launch speed
        // below scales the end point rather than the swipe's length. Both look like slips, but the
        // throws players know come from them, so they stay.
        object.transform().SetPosition(swipePosition + Vector3{0, static_cast<float>(i), 0});
        object.SetName("SimulationDice " + std::to_string(i + 1));
        // ClickManager casts its ray on "Dice1" and "Dice2", so these names must stay the same as
        // its own or taps would miss the dice.
        object.layer = Engine::Core::Layers::Define("Dice" + std::to_string(i + 1));
        for (auto* collider : object.GetComponentsInChildren<Engine::Physics::Collider>(true)) {
            collider->bounciness = 0.4f;
            collider->friction = 0.5f;
        }
        auto& body = object.AddComponent<Rigidbody>();
        body.SetKinematic(false);
        object.AddComponent<Misc::Clickable>();
        // With two dice the heading is turned back by 7.5 degrees for the first and 22.5 for the
        // second, so they fly 15 degrees apart. A single die is turned back by 0.
        const float heading = swipeAngle - (static_cast<float>(n - 1) * 7.5f + 15.0f * static_cast<float>(i)) * DegToRad;
        // At a swipe speed of 10 the end point is scaled by 0.1: a start of (4, 2, 0) and an end
        // of (10, 0, 0) give (3, 2, 0), a launch speed of about 3.6.
        const float m = (swipePosition - end * (swipeSpeed * 0.05f * 0.2f)).Length();
        const Vector3 direction{std::sin(heading), 0, std::cos(heading)};
        body.SetVelocity(direction * m);
        // The spin axis is the direction of flight, so the die turns around its own line of
        // travel.
        body.SetAngularVelocity(direction * swipeSpeed);
        die.gameObject = &object;
        die.rigidbody = &body;
        _simulationDices.push_back(std::move(die));
        // The die is hidden through the stored element, because the local one has just been moved
        // from.
        ShowDie(_simulationDices.back(), false);
    }
}

bool DiceRoller::AllReady() const
{
    // An empty list counts as ready, so a wait on this does not hang when there are no dice.
    return std::all_of(_simulationDices.begin(), _simulationDices.end(), [](const SimulationDice& d) { return d.IsReady; });
}

// Advances the physics by one fixed step and appends one state per die with a live body, so the
// index in a record is the step number. Replay depends on this to keep the dice in time with each
// other.
void DiceRoller::StepOnce()
{
    Physics::Simulate(Physics::fixedDeltaTime);
    // The step has just read every moved transform and written the dice back; nothing moves
    // between it and the contact queries below, so they need not read the scene again.
    const bool syncing = Physics::autoSyncTransforms;
    Physics::autoSyncTransforms = false;
    const unsigned mask = Engine::Core::Layers::Mask(_obstacleLayer) | Engine::Core::Layers::Mask(_borderLayer);
    for (auto& die : _simulationDices) {
        Rigidbody* body = die.rigidbody.Get();
        if (body == nullptr)
            continue;
        const float linear = Speed(body->GetVelocity());
        const float angular = Speed(body->GetAngularVelocity());
        // Resting once is enough: a later step does not clear the flag if the die is knocked
        // again. Its poses are still recorded until the other die is ready too.
        if (linear <= RestSpeed && angular <= RestSpeed)
            die.IsReady = true;
        const auto& t = body->transform();
        const Quaternion rotation = t.GetRotation();
        ObjectState state{t.GetPosition(), rotation.EulerAngles(), std::nullopt};
        if (angular > FastAngularSpeed || linear > FastLinearSpeed) {
            const int found = Physics::OverlapBox(state.Position, diceSize * 0.5f, _overlapResult, rotation, mask);
            for (int k = 0; k < found; ++k) {
                Engine::Physics::Collider* collider = _overlapResult[static_cast<std::size_t>(k)];
                GameObject* other = &collider->gameObject();
                // Staying in contact with one object makes a single collision. Touching A, then B,
                // then A again makes three, since just the latest object is remembered.
                if (die.LastCollidedObject.Get() == other)
                    continue;
                die.LastCollidedObject = other;
                // The seat index stays -1 unless the collider belongs to a body tagged "Player"
                // whose tank has an owner.
                Collision collision{collider->ClosestPoint(state.Position), (angular + linear) * StrengthPerSpeed, -1};
                if (Rigidbody* hitBody = collider->attachedRigidbody(); hitBody != nullptr && hitBody->gameObject().CompareTag("Player"))
                    if (auto* tank = hitBody->gameObject().GetComponent<Views::TankView>())
                        if (const auto* owner = tank->PlayerViewManager.Get())
                            collision.SeatIndex = owner->Index;
                // A state holds one collision; with several new contacts in the same step, the
                // last one found is kept.
                state.Collision = collision;
            }
        }
        die.Record.push_back(state);
    }
    // The earlier value is put back, whatever it was, as other code shares this setting.
    Physics::autoSyncTransforms = syncing;
}

// Returns true when the caller should throw again. Once the tries are used up it resets the count
// for the next throw, swaps in cached records and returns false, so the caller must go on with
// what the dice now hold.
bool DiceRoller::RetryOrStandIn()
{
    if (_rerollTries < MaximumRerollTries)
        return true;
    _rerollTries = 0;
    Logger::Log("DiceRoller | LoadSimulationDice | Dice has loaded a previous record");
    TakeCachedRecords();
    return false;
}

void DiceRoller::TakeCachedRecords()
{
    for (auto& die : _simulationDices)
        LoadRecord(die);
}

void DiceRoller::ReadResults()
{
    for (auto& die : _simulationDices) {
        if (Rigidbody* body = die.rigidbody.Get())
            body->SetKinematic(true);
        Quaternion last = Quaternion::Identity();
        if (!die.Record.empty())
            last = Quaternion::Euler(die.Record.back().Angle);
        else if (GameObject* object = die.gameObject.Get())
            last = object->transform().GetRotation();
        die.Result = CalculateDiceResult(last);
        die.IsTilted = IsDiceTilted(last);
    }
}

Engine::Core::Task<void> DiceRoller::Simulate()
{
    // Stays true through retries as well, since they run inside this call, so no other throw can
    // start between two tries.
    simulating = true;
    if (auto* cameras = Managers::CameraManager::Instance.Get())
        cameras->SetDiceWallsActive(true);
    DestroyDice();
    // Switched off before the new dice exist, or the world could move them outside StepOnce and
    // those steps would be missing from the records.
    Physics::autoSimulation = false;
    SpawnDice();
    // Counted in physics steps, from the settings as they are now (after the match's patch).
    const float step = Physics::fixedDeltaTime;
    // A limit of 5 seconds at a step of 0.25 would allow 20 steps. A step of 0 or less gives no
    // budget instead of a division by zero.
    stepBudget = step > 0 ? static_cast<int>(static_cast<float>(Settings().DiceMaximumSimulationTime) / step) : 0;
    for (auto& die : _simulationDices)
        die.Record.reserve(static_cast<std::size_t>(std::max(stepBudget, 0)));

    bool outOfBudget = false;
    while (!AllReady()) {
        if (stepBudget <= 0) {
            outOfBudget = true;
            break;
        }
        // Steps run in batches with a frame between them, which spreads the work. With a budget of
        // 7 and 5 steps per frame, the first frame runs 5 and the second the remaining 2.
        for (int k = 0; k < SimulationStepsPerFrame && stepBudget > 0; ++k, --stepBudget)
            StepOnce();
        if (stepBudget <= 0) {
            outOfBudget = true;
            break;
        }
        co_await Engine::Core::NextFrame();
    }

    bool fresh = true;
    if (outOfBudget) {
        Logger::Log("DiceRoller | LoadSimulationDice | Dice is Fucked Up");
        if (RetryOrStandIn()) {
            // The nested run does all the finishing work: results, cache, walls, automatic
            // stepping and flags. Going on here afterwards would do it a second time on the same
            // dice.
            co_await ReRoll(true);
            co_return;
        }
        fresh = false;
    }
    ReadResults();
    const bool tilted = std::any_of(_simulationDices.begin(), _simulationDices.end(), [](const SimulationDice& d) { return d.IsTilted; });
    if (tilted && fresh) {
        Logger::Log("DiceRoller | LoadSimulationDice | Dice is tilted, re-rolling...");
        if (RetryOrStandIn()) {
            co_await ReRoll(true);
            co_return;
        }
        // The records have just been swapped for cached ones, so the results must be read again;
        // the old ones would give Replay a wrong correction.
        ReadResults();
        fresh = false;
    }
    // Only throws that came to rest level on their own teach the cache; a stand-in record or a
    // tilted one would only be handed out again.
    for (auto& die : _simulationDices) {
        if (fresh)
            SaveRecord(die.Record);
        // The record is final now, whether the die rested or replays a stand-in.
        die.IsReady = true;
        if (showSimulationDice)
            ShowDie(die, true);
    }
    Physics::autoSimulation = true;
    if (fresh)
        Logger::Log("DiceRoller | LoadSimulationDice | Dices thrown successfully!");
    if (auto* cameras = Managers::CameraManager::Instance.Get())
        cameras->SetDiceWallsActive(false);
    // Set while `simulating` is still true, so a replay arriving around the end of the throw finds
    // one of the two flags set and does not start another throw.
    _dicesRolled = true;
    co_await Engine::Core::NextFrame();
    simulating = false;
}

// A slight change nudges the previous throw and counts as a retry; the nudges add up over several
// tries. Otherwise a wholly random throw is made near the origin, with the count back at 0.
Engine::Core::Task<void> DiceRoller::ReRoll(bool slightChange)
{
    ++_rerollTries;
    using Engine::Core::CosmeticRandom;
    if (slightChange) {
        swipePosition.x += CosmeticRandom::Range(-0.2f, 0.2f);
        swipePosition.z += CosmeticRandom::Range(-0.2f, 0.2f);
        swipeAngle += CosmeticRandom::Range(-5.0f, 5.0f) * DegToRad;
        swipeSpeed += CosmeticRandom::Range(-1.0f, 1.0f);
    } else {
        _rerollTries = 0;
        swipePosition = {CosmeticRandom::Range(-1.0f, 1.0f), ySwipePosition, CosmeticRandom::Range(-1.0f, 1.0f)};
        swipeAngle = CosmeticRandom::Range(0.0f, 360.0f) * DegToRad;
        swipeSpeed = CosmeticRandom::Range(4.0f, 12.0f);
    }
    co_await Simulate();
}

// ---------------------------------------------------------------- replay

void DiceRoller::RollDices(std::array<std::optional<int>, 2> results)
{
    // Results are matched to dice by position. An empty entry removes that die from the replay.
    Tasks().Spawn(Replay(results));
}

Engine::Core::Task<void> DiceRoller::Replay(std::array<std::optional<int>, 2> results)
{
    if (simulating) {
        // The local throw is still being simulated: its dice are the ones to replay.
        Engine::Core::WaitUntil idle([this] { return !simulating; });
        co_await idle;
    } else if (!_dicesRolled) {
        simulating = true; // no swipe may start a second simulation meanwhile
        co_await ReRoll(false);
    }
    // Readiness is set for all dice at the end of Simulate, when the records are final.
    Engine::Core::WaitUntil ready([this] { return AllReady(); });
    co_await ready;
    // The recording is used up now, so a further call without a new throw will simulate its own.
    _dicesRolled = false;
    replaying = true;

    auto* controller = Controller();
    const int turn = controller != nullptr ? controller->CurrentPlayerTurn : 0;
    const Managers::PlayerViewManager* seat = controller != nullptr ? controller->Seat(turn) : nullptr;
    const Engine::Core::Color color = seat != nullptr ? seat->ColorRGB : Engine::Core::Color::White();

    std::size_t longest = 0;
    for (std::size_t i = 0; i < _simulationDices.size(); ++i) {
        SimulationDice& die = _simulationDices[i];
        GameObject* object = die.gameObject.Get();
        if (object == nullptr)
            continue;
        const std::optional<int> value = i < results.size() ? results[i] : std::nullopt;
        if (value && (*value < 1 || *value > 6))
            Logger::LogWarning("DiceRoller | ReplayDice | Dice value out of range: " + std::to_string(*value));
        // Dice without a usable value are switched off and marked not shown, which makes the loops
        // below pass over them.
        if (!value || *value < 1 || *value > 6) {
            die.Shown = false;
            object->SetActive(false);
            continue;
        }
        // An earlier HideDices may have switched the object off.
        object->SetActive(true);
        // While kinematic, the body does not fall or collide its way off the poses written by the
        // replay.
        if (Rigidbody* body = die.rigidbody.Get())
            body->SetKinematic(true);
        ShowDie(die, true);
        if (!die.Record.empty()) {
            object->transform().SetPosition(die.Record.front().Position);
            object->transform().SetEulerAngles(die.Record.front().Angle);
        }
        // Only the second die's trail takes the seat's colour. It looks like a slip, but it is how
        // the dice have always looked, so it stays.
        if (i == 1)
            if (auto* trail = object->GetComponent<Engine::Scene::TrailRenderer>()) {
                auto alphas = trail->colorGradient.AlphaKeys();
                trail->colorGradient.SetKeys({{color, 0}}, std::move(alphas));
            }
        if (auto* renderer = DieRenderer(die))
            if (auto* material = renderer->GetMaterial())
                material->SetColor("_OutlineColor", color);
        // If the die came to rest as yaw * R3 and 5 is announced, applying inverse(R3) * R5 on the
        // right gives yaw * R5, so the same path ends with 5 up. When result and value agree, the
        // correction changes nothing.
        die.Correction = DiceRotation(die.Result).Inverse() * DiceRotation(*value);
        // With no step to replay (a throw without budget and nothing cached) the die lies where
        // it was made: turned where it lies, it still shows the announced value.
        if (die.Record.empty())
            object->transform().SetRotation(object->transform().GetRotation() * die.Correction);
        longest = std::max(longest, die.Record.size());
    }

    // A factor of 3 shows records 0, 3, 6 and so on, passing over those between along with their
    // collisions. Factors below 1 count as 1, or the loop would not advance.
    const std::size_t stride = static_cast<std::size_t>(std::max(1, static_cast<int>(replaySpeedFactor)));
    for (std::size_t j = 0; j < longest; j += stride) {
        for (auto& die : _simulationDices) {
            if (!die.Shown)
                continue;
            GameObject* object = die.gameObject.Get();
            // The dice were destroyed during the wait, for example by a new throw. The replay is
            // dropped without ReplayEnded and without enabling taps.
            if (object == nullptr) {
                replaying = false;
                co_return;
            }
            // A die with the shorter recording keeps its last pose while the other one finishes.
            if (j >= die.Record.size())
                continue;
            const ObjectState& state = die.Record[j];
            auto& t = object->transform();
            t.SetPosition(state.Position);
            // The correction stands on the right so that it turns the die about its own axes; on
            // the left it would bend the recorded tumbling in world space.
            t.SetRotation(Quaternion::Euler(state.Angle) * die.Correction);
            if (!state.Collision)
                continue;
            auto* objects = Managers::ObjectManager::Instance.Get();
            if (objects != nullptr)
                Managers::ObjectManager::CreateEffect(objects->diceCollideEffect, state.Collision->Point);
            Managers::CameraManager::CameraShake(0.1f, 0.1f, 5);
            Managers::SoundManager::PlaySound("DiceCollideToRock", state.Collision->Strength);
            if (state.Collision->SeatIndex != -1) {
                Logger::Log("DiceRoller | ReplayDice | Dice hit a player");
                const auto* hitSeat = controller != nullptr ? Controller()->Seat(state.Collision->SeatIndex) : nullptr;
                const auto* tank = hitSeat != nullptr ? hitSeat->Piece.Get() : nullptr;
                if (objects != nullptr && tank != nullptr)
                    Managers::ObjectManager::CreateEffect(objects->tankStunEffect, tank->transform().GetPosition());
            }
        }
        // One record was made per fixed step, so showing one per fixed update plays the throw at
        // its simulated pace when the stride is 1.
        co_await Engine::Core::NextFixedUpdate();
    }

    for (auto& die : _simulationDices) {
        if (!die.Shown)
            continue;
        // The poses are no longer written, so the dice are given back to the physics.
        if (Rigidbody* body = die.rigidbody.Get()) {
            body->SetKinematic(false);
            body->SetCollisionDetection(Engine::Physics::CollisionDetection::Continuous);
        }
    }
    // Cleared before the event, so listeners already see the replay as over.
    replaying = false;
    ReplayEnded.Invoke();

    // Looked up again because the replay took many frames and the controller may have gone. The
    // seat is still that of the turn the replay began with.
    controller = Controller();
    seat = controller != nullptr ? controller->Seat(turn) : nullptr;
    // Choosing a die by tapping is offered to a seat under control here, and just when dice are
    // not played automatically.
    if (seat == nullptr || !seat->UnderControl || Settings().PlayBothDicesAutomatically)
        co_return;
    if (auto* taps = Match::Targets::ClickManager::Get())
        taps->EnableClickDetection();
    dieTaps.clear();
    for (std::size_t i = 0; i < _simulationDices.size(); ++i) {
        SimulationDice& die = _simulationDices[i];
        if (!die.Shown)
            continue;
        SetOutline(die, "_OutlineFlashing", 1);
        // The handler keeps a plain flag for the first die and finds the controller at tap time,
        // so it holds no pointer that could go stale.
        if (auto* clickable = die.gameObject.Get() != nullptr ? die.gameObject->GetComponent<Misc::Clickable>() : nullptr)
            dieTaps.push_back(clickable->onClick.Subscribe([first = i == 0] {
                if (auto* live = Controller())
                    live->PlayDice(first);
            }));
    }
    controller->HighlightMovableTiles(*seat, results[0], results[1]);
}

void DiceRoller::HideDices()
{
    // Once the dice are put away, a delayed request for this throw must not go out any more.
    fallback->Clear();
    dieTaps.clear();
    auto* objects = Managers::ObjectManager::Instance.Get();
    for (auto& die : _simulationDices) {
        GameObject* object = die.gameObject.Get();
        if (object == nullptr)
            continue;
        // The dice are switched off, not destroyed: they and their records stay in the list until
        // the next throw or OnDestroy removes them.
        object->SetActive(false);
        if (objects != nullptr)
            Managers::ObjectManager::CreateEffect(objects->smokeEffect, object->transform().GetPosition());
    }
}

void DiceRoller::DisableDiceFlashing(int index)
{
    if (index < 0 || index >= static_cast<int>(_simulationDices.size()))
        return;
    // Undoes the flashing that Replay switched on, for this die alone; its tap subscription stays.
    SetOutline(_simulationDices[static_cast<std::size_t>(index)], "_OutlineFlashing", 0);
}
