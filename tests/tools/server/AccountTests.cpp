// The store's accounts as logins find them: guests by device, numbers by phone, and the bounded
// set of login tokens of each account.
#include "Support/EngineFixture.h"

#include "server/CatalogueStore.h"

namespace {

namespace DTO = GameCore::Shared::DTO;

// The same n gives the same id again, so a test can name one device twice without keeping the
// object.
DTO::Guid Device(std::uint8_t n)
{
    DTO::Guid guid;
    guid.Bytes.fill(n);
    return guid;
}

class Accounts : public Testing::EngineFixture {
protected:
    Server::CatalogueStore store;
};

TEST_F(Accounts, OnlyTheNewestTokensOfAnAccountSignIn)
{
    store.Limits.TokensPerAccount = 3;
    // The reference must stay valid while a second account is created, as its address is compared
    // with what FindByToken returns.
    Server::Account& account = store.CreateAccount(Device(1), std::nullopt);
    const std::int64_t otherId = store.CreateAccount(Device(2), std::nullopt).Id;
    const std::string other = store.IssueToken(*store.FindAccount(otherId));
    std::vector<std::string> issued;
    // Five tokens against a limit of three: indexes 0 and 1 are dropped, 2 to 4 still sign in.
    for (int i = 0; i < 5; ++i)
        issued.push_back(store.IssueToken(account));
    EXPECT_EQ(store.FindByToken(issued[0]), nullptr);
    EXPECT_EQ(store.FindByToken(issued[1]), nullptr);
    for (std::size_t i = 2; i < issued.size(); ++i)
        EXPECT_EQ(store.FindByToken(issued[i]), &account) << "token " << i;
    // This token is older than all five above, so a limit counted over the whole store would have
    // dropped it.
    EXPECT_EQ(store.FindByToken(other), store.FindAccount(otherId)) << "another account keeps its own";
}

TEST_F(Accounts, ADeviceFindsItsGuestUntilTheGuestLinksAPhone)
{
    // Read before the test creates an account, so the first entry is one the store started with.
    const std::int64_t seeded = store.Accounts().begin()->first;
    Server::Account& guest = store.CreateAccount(Device(7), std::nullopt);
    const std::int64_t phoneOwner = store.CreateAccount(Device(8), std::string("+989121234567")).Id;

    EXPECT_EQ(store.FindGuest(Device(7)), &guest);
    EXPECT_EQ(store.FindGuest(Device(8)), nullptr) << "an account made by phone is no guest";
    EXPECT_EQ(store.FindGuest(Device(9)), nullptr);
    EXPECT_EQ(store.FindGuest(DTO::Guid{}), nullptr) << "the empty device is nobody's, the seeded players' included";
    EXPECT_TRUE(store.FindAccount(seeded)->Seeded);
    EXPECT_EQ(store.FindByPhone("+989121234567"), store.FindAccount(phoneOwner));

    // The account stays the same object: the device lookup loses it and the phone lookup returns
    // its address.
    store.LinkPhone(guest, "+989351112233");
    EXPECT_EQ(store.FindGuest(Device(7)), nullptr);
    EXPECT_EQ(store.FindByPhone("+989351112233"), &guest);
    // The device's next guest login makes a new guest, found from then on.
    Server::Account& next = store.CreateAccount(Device(7), std::nullopt);
    // Two accounts now carry Device(7), and the one with a phone must not hide the new guest.
    EXPECT_EQ(store.FindGuest(Device(7)), &next);
}

} // namespace
