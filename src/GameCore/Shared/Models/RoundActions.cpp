#include "GameCore/Shared/Models/RoundActions.h"

#include "Engine/Core/SmallBlocks.h"
#include "Engine/Json/Json.h"
#include "GameCore/JsonForms.h"

#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/list.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace GameCore::Shared::Models::RoundActions {

namespace {

// Every kind, at the position of its RoundAction value.
using AllKinds = boost::mp11::mp_list<PieceMoveData, PieceShootData, PieceDamageData, PieceDestroyData,
    PieceRotateData, PieceClaimData, PieceMovementBlockedData, PieceAddHealthData, PieceAddGemData,
    PieceSetPointerData, PieceCycleData, PieceActivateShieldData, PieceDamageShieldData, PieceDestroyShieldData,
    DamageableDamageData, DestructibleDestroyData, DroneLiftPieceData, DroneDropPieceData, TrapActivateData,
    RoundEndData, ClaimableExpiredData, ClaimablesDroppedData, ExtraRoundAddedData, CrystalChargeData, WaitData,
    SpawnPrizeData, SpawnTrapData, SpawnExplosiveTankData, SpawnBarricadeData, UseGemMagnetData,
    RangedShotScopeData>;

static_assert(boost::mp11::mp_size<AllKinds>::value == RoundActionKindCount);

template <std::size_t... I>
constexpr bool KindsInValueOrder(std::index_sequence<I...>)
{
    return ((static_cast<std::size_t>(boost::mp11::mp_at_c<AllKinds, I>::Kind) == I) && ...);
}
static_assert(KindsInValueOrder(std::make_index_sequence<RoundActionKindCount>{}),
              "AllKinds must list the kinds in the order of their RoundAction values");

[[nodiscard]] bool IsKnownKind(RoundAction action)
{
    const auto value = static_cast<int>(action);
    return value >= 0 && value < RoundActionKindCount;
}

} // namespace

void WriteRoundAction(std::string& out, const RoundActionData& record)
{
    if (!IsKnownKind(record.Action))
        throw std::invalid_argument("round action " + std::to_string(static_cast<int>(record.Action)) +
                                    " names no kind");
    boost::mp11::mp_with_index<RoundActionKindCount>(static_cast<std::size_t>(record.Action), [&](auto index) {
        using Kind = boost::mp11::mp_at_c<AllKinds, decltype(index)::value>;
        // The kinds are leaves: comparing the dynamic type is the whole check, and cheaper than a cast.
        if (typeid(record) != typeid(Kind))
            throw std::invalid_argument("round action " + std::to_string(static_cast<int>(record.Action)) +
                                        " is held by a record of another kind");
        Engine::Json::WriteTo(out, static_cast<const Kind&>(record));
    });
}

std::string WriteRoundAction(const RoundActionData& record)
{
    // Written into one kept buffer and copied out at the text's final size.
    thread_local std::string buffer;
    buffer.clear();
    WriteRoundAction(buffer, record);
    return buffer;
}

void* RoundActionData::operator new(std::size_t size) { return Engine::Core::SmallBlocks::Allocate(size); }

void RoundActionData::operator delete(void* memory, std::size_t size) noexcept
{
    Engine::Core::SmallBlocks::Release(memory, size);
}

std::unique_ptr<RoundActionData> ReadRoundAction(std::string_view json)
{
    constexpr auto match = Engine::Json::KeyMatch::IgnoreCase;
    // The plain texts the rules write (Action first) are read straight into the record of their
    // kind; the kind's own reading sees the Action again and gives up if it is given twice.
    if (const auto action = Engine::Json::LeadingWholeNumber(json, "Action", match);
        action && *action >= 0 && *action < RoundActionKindCount) {
        auto quick = boost::mp11::mp_with_index<RoundActionKindCount>(
            static_cast<std::size_t>(*action), [&](auto index) -> std::unique_ptr<RoundActionData> {
                using Kind = boost::mp11::mp_at_c<AllKinds, decltype(index)::value>;
                auto record = std::make_unique<Kind>();
                if (!Engine::Json::TryReadPlain(json, *record, match))
                    return nullptr;
                return record;
            });
        if (quick)
            return quick;
    }
    // Any other text: read once into tokens, then twice from them, as the base record, then as its kind.
    Engine::Json::Tokens tokens;
    tokens.Read(json, Engine::Json::RecordName<RoundActionData>());
    const auto value = tokens.Root();
    const auto base = Engine::Json::FromTokens<RoundActionData>(value, match);
    if (!IsKnownKind(base.Action)) {
        Engine::Json::ReadContext context(match, Engine::Json::RecordName<RoundActionData>());
        Engine::Json::ReadContext::Segment segment(context, "Action");
        context.Fail("the number names no round action");
    }
    return boost::mp11::mp_with_index<RoundActionKindCount>(
        static_cast<std::size_t>(base.Action), [&](auto index) -> std::unique_ptr<RoundActionData> {
            using Kind = boost::mp11::mp_at_c<AllKinds, decltype(index)::value>;
            return std::make_unique<Kind>(Engine::Json::FromTokens<Kind>(value, match));
        });
}

} // namespace GameCore::Shared::Models::RoundActions
