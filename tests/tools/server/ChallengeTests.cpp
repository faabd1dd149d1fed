// Challenges between two signed-in clients of the local server: the card reaches the challenged
// player, the answer reaches the challenger, and an accepted one leads both into the wait for the
// match they play together (DuelTests.cpp).
#include "tools/server/ServerFixture.h"

#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "server/CatalogueHandlers.h"

namespace {

namespace DTO = GameCore::Shared::DTO;

// What the peers listen to, by the ids they give the server.
constexpr std::uint8_t Toast = 10, Challenge = 11, Matchmaking = 12, Coins = 13;
const Brisko::Core::NameMap PeerMap{{"probe", 4}, {"e6", Toast}, {"e40", Challenge}, {"e2", Matchmaking}, {"e55", Coins}};

struct AnswerCase {
    const char* name;
    bool accepted;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ChallengeTest : public Testing::ServerFixture, public ::testing::WithParamInterface<AnswerCase> {
protected:
    ChallengeTest() { Server::InstallCatalogueHandlers(*server); }

    // A peer through the handshake, signed in as a new account with coins for a match.
    std::int64_t SignedIn(Peer& peer, std::uint8_t device)
    {
        auto& store = server->GetStore().Catalogue;
        DTO::Guid guid;
        guid.Bytes.fill(device);
        Server::Account& account = store.CreateAccount(guid, std::nullopt);
        account.Coins = 10 * store.GameEntryFee;
        store.Bind(SessionOf(peer)->Id(), account.Id);
        return account.Id;
    }
    static std::size_t Count(const Peer& peer, std::uint8_t id)
    {
        std::size_t n = 0;
        for (const auto& packet : peer.Packets())
            n += !packet.empty() && packet.front() == id ? 1 : 0;
        return n;
    }
    void Send(Peer& peer, const char* eventName, const std::string& json) { peer.SendEvent(ServerId(eventName), json); }
};

TEST_P(ChallengeTest, TheCardReachesTheOtherPlayerAndTheAnswerDecidesTheMatchmaking)
{
    auto challenger = ReadyPeer(0, PeerMap);
    auto challenged = ReadyPeer(0, PeerMap);
    const std::int64_t challengerId = SignedIn(*challenger, 1);
    const std::int64_t challengedId = SignedIn(*challenged, 2);

    Send(*challenger, "e40", Engine::Json::Write(DTO::ChallengeRequestDto{challengedId}));
    ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return Count(*challenged, Challenge) == 1; })) << "no card";
    Send(*challenged, "e41", Engine::Json::Write(DTO::ChallengeResponseDto{challengerId, GetParam().accepted}));
    ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return Count(*challenger, Toast) >= 2; })) << "no answer for the challenger";
    Testing::DrainNetwork();

    const std::size_t waits = GetParam().accepted ? 1 : 0;
    EXPECT_EQ(Count(*challenger, Matchmaking), waits);
    EXPECT_EQ(Count(*challenged, Matchmaking), waits);

    // The answer is used up: a second one changes nothing.
    Send(*challenged, "e41", Engine::Json::Write(DTO::ChallengeResponseDto{challengerId, true}));
    Testing::DrainNetwork();
    EXPECT_EQ(Count(*challenged, Matchmaking), waits);
}

const AnswerCase answerCases[] = {{"Accepted", true}, {"Refused", false}};
INSTANTIATE_TEST_SUITE_P(Answers, ChallengeTest, ::testing::ValuesIn(answerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
