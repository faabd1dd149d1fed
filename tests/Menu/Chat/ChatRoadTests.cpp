// The global chat end to end: the menu's client (A) against the local game server, with a second
// player (B) as a raw session of the same server. A line of B reaches A in the others' style; A's
// line reaches B and comes back to A in A's own style; the history keeps the newest 30 lines; the
// cooldown, the lock and the tab's mark; a report names the line's writer and its text.
#include "Menu/RoadFixture.h"

#include "Engine/Json/Json.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "Menu/Chat/ChatView.h"
#include "Menu/MenuTabManager.h"
#include "Menu/ProfileView.h"
#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Support/RawWebSocketPeer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Menu::Chat::ChatView;

// One of the store's seeded players, who chats from another device.
constexpr std::int64_t OtherPlayer = 1002;

class ChatRoad : public Testing::RoadFixture {
protected:
    ChatRoad()
    {
        auto& store = server->GetStore().Catalogue;
        Server::Account& account = store.CreateAccount(guid, std::nullopt);
        account.IsTutorialCompleted = true;
        account.IsNew = false;
        account.DisplayName = "علی";
        store.LinkPhone(account, "+989120000002");
        ownId = account.Id;
        preferences.Set(Utilities::PreferenceKeys::Guid, guid.ToString());
        storage.Put("auth_token", store.IssueToken(account));
    }
    ~ChatRoad() override
    {
        other.reset();
        Menu::ProfileView::LastMessageSelected.reset();
    }

    // The menu is up and the Chat tab was opened: the room is joined and its history shown.
    void OpenChat(std::size_t historyLines)
    {
        Start();
        ASSERT_TRUE(FramesUntil([] { return Menu::MenuManager::Instance && ClientData::LoggedIn && ChatView::Instance; }))
            << "no menu";
        Tap("ChatTabButton");
        ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == historyLines && Shown("ChatLoading") == nullptr; }))
            << "no history";
        Frames(20); // the page has slid in
    }
    static ChatView& Chat() { return *ChatView::Instance.Get(); }

    // The other player's session: through the handshake, signed in, in the room.
    void OtherJoins()
    {
        other = std::make_unique<Testing::RawWebSocketPeer>(server->Port());
        other->StartReading();
        other->SendUpgrade();
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return other->Upgraded(); }));
        other->Join();
        other->SendMap({{"e33", 4}, {"e37", 5}});
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] {
            for (Server::Session* session : server->Sessions())
                if (session->Token() == other->Token && session->State() == Server::SessionState::Ready) {
                    server->GetStore().Catalogue.Bind(session->Id(), OtherPlayer);
                    return true;
                }
            return false;
        }));
        OtherSends("e33", "{}");
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return !OtherReceived(4).empty(); }));
    }
    void OtherSends(const std::string& name, const std::string& json)
    {
        other->SendEvent(server->ListenerMap().Find(name).value_or(0), json);
    }
    // The payloads the other player got under its id, in order.
    [[nodiscard]] std::vector<std::string> OtherReceived(std::uint8_t id) const
    {
        std::vector<std::string> payloads;
        for (const auto& packet : other->Packets())
            if (!packet.empty() && packet.front() == id) {
                const auto end = std::find(packet.begin() + 1, packet.end(), Brisko::Core::Dto::Packet::SignEof);
                payloads.emplace_back(packet.begin() + 1, end);
            }
        return payloads;
    }
    [[nodiscard]] int SentByMe(std::string_view name) const
    {
        int count = 0;
        for (Server::Session* session : server->Sessions())
            if (other == nullptr || session->Token() != other->Token)
                for (const auto& event : session->Received())
                    count += event.Name == name ? 1 : 0;
        return count;
    }

    // What a person types into the focused field.
    static void Type(const std::string& text) { Menu::DeliverScreenInput(Engine::Platform::TextInputEvent{text}); }
    [[nodiscard]] static Engine::UI::TextField& Input() { return *Chat().inputField; }

    const DTO::Guid guid = *DTO::Guid::Parse("6b1e7a52-2c44-4a4f-9d53-0d6c9e0f3a11");
    std::int64_t ownId = 0;
    std::unique_ptr<Testing::RawWebSocketPeer> other;
};

TEST_F(ChatRoad, ALineOfTheOtherPlayerArrivesAndTheUsersOwnComesBackInItsOwnStyle)
{
    OpenChat(3); // the store's seeded history
    OtherJoins();
    OtherSends("e37", R"({"Message":"سلام علی"})");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 4; })) << "B's line never reached A";
    const auto& fromOther = *Chat().ActiveMessages().back();
    EXPECT_FALSE(fromOther.IsSelfMessage());
    EXPECT_EQ(fromOther.SenderId(), OtherPlayer);
    EXPECT_EQ(fromOther.Elements().message->text, "سلام علی");
    EXPECT_EQ(fromOther.Elements().root->name, "ChatLine");

    Tap("ChatInput");
    Type("   سلام رضا، بازی کنیم؟  ");
    Tap("ChatSendButton");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 5; })) << "A's line never came back";
    const auto& own = *Chat().ActiveMessages().back();
    EXPECT_TRUE(own.IsSelfMessage());
    EXPECT_EQ(own.Elements().root->name, "ChatOwnLine");
    EXPECT_EQ(own.OriginalText(), "سلام رضا، بازی کنیم؟") << "blanks around the text stay behind";
    EXPECT_EQ(Input().value(), "") << "a line on its way leaves the field";
    ASSERT_TRUE(FramesUntil([&] { return OtherReceived(5).size() == 2; })) << "B never got A's line";
    const auto atOther = Engine::Json::Read<DTO::ChatMessageResponseDto>(OtherReceived(5).back(), Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(atOther.Message, "سلام رضا، بازی کنیم؟");
    EXPECT_EQ(atOther.SenderId, ownId);
    EXPECT_FALSE(atOther.IsYou) << "at B it is another player's line";

    // A sticker leaves on the same road and shows as its picture.
    Frames(70);
    Tap("ChatSticker_star");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 6; }));
    EXPECT_TRUE(Chat().ActiveMessages().back()->ShowsSticker());
    EXPECT_EQ(Chat().ActiveMessages().back()->OriginalText(), "s_star");
}

TEST_F(ChatRoad, AHistoryOf45KeepsTheNewest30Lines)
{
    auto& history = server->GetStore().Catalogue.ChatHistory;
    history.clear();
    for (int i = 0; i < 45; ++i) {
        DTO::ChatMessageResponseDto line;
        line.SenderId = i % 3 == 0 ? 0 : 1001; // every third the user's own (its id comes below)
        line.SenderName = "بازیکن";
        line.Message = "پیام " + std::to_string(i);
        history.push_back(line);
    }
    for (auto& line : history)
        if (line.SenderId == 0)
            line.SenderId = ownId;
    OpenChat(ChatView::MaxMessages);
    EXPECT_EQ(Chat().ActiveMessages().front()->OriginalText(), "پیام 15");
    EXPECT_EQ(Chat().ActiveMessages().back()->OriginalText(), "پیام 44") << "the newest last";
    // The 15 oldest lines went back to their pools and were reused: no more lines exist than
    // the 30 shown and the few waiting in the pools, and only the 30 show.
    EXPECT_LE(Chat().PooledMessages(), 2u);
    EXPECT_EQ(Chat().messagesContainer->ChildCount(), ChatView::MaxMessages + Chat().PooledMessages());
    std::size_t shown = 0;
    for (const auto& child : Chat().messagesContainer->Children())
        shown += child->style.display != Engine::UI::Display::None ? 1 : 0;
    EXPECT_EQ(shown, ChatView::MaxMessages);
    for (const auto& line : Chat().ActiveMessages())
        EXPECT_EQ(line->IsSelfMessage(), line->SenderId() == ownId) << line->OriginalText();
}

TEST_F(ChatRoad, ASecondSendWithinTheCooldownIsIgnoredAndItsTextStaysTyped)
{
    OpenChat(3);
    Tap("ChatInput");
    Type("اولی");
    Tap("ChatSendButton");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 4; }));
    EXPECT_TRUE(Chat().IsCooldown());
    EXPECT_FALSE(Chat().sendButton->Interactable());
    Tap("ChatInput");
    Type("دومی");
    Input().Submitted(Input().value()); // Return in the field
    Frames(10);
    EXPECT_EQ(SentByMe("e37"), 1);
    EXPECT_EQ(Input().value(), "دومی");

    Frames(60); // the cooldown is over
    EXPECT_FALSE(Chat().IsCooldown());
    EXPECT_TRUE(Chat().sendButton->Interactable());
    Tap("ChatSendButton");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 5; }));
    EXPECT_EQ(SentByMe("e37"), 2);
    EXPECT_EQ(Input().value(), "");
}

TEST_F(ChatRoad, ALockedRoomShowsTheLockOverTheInput)
{
    server->GetStore().Catalogue.ChatLockMessage = "گفتگو تا فردا بسته است.";
    OpenChat(3);
    ASSERT_NE(Shown("ChatLock"), nullptr);
    EXPECT_EQ(dynamic_cast<Engine::UI::Label*>(Shown("ChatLockText"))->text, "گفتگو تا فردا بسته است.");
    EXPECT_FALSE(Input().Interactable());
    // The lock lies over the field and the send button: a tap there reaches neither.
    Tap("ChatSendButton");
    Frames(5);
    EXPECT_EQ(SentByMe("e37"), 0);
}

TEST_F(ChatRoad, ALineWhileAnotherTabIsShownMarksTheChatTabUntilItOpensAgain)
{
    OpenChat(3);
    OtherJoins();
    EXPECT_EQ(Shown("ChatUnreadMark"), nullptr);
    Tap("LeaderboardTabButton");
    OtherSends("e37", R"({"Message":"کسی هست؟"})");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 4; }));
    EXPECT_NE(Shown("ChatUnreadMark"), nullptr);
    Tap("ChatTabButton");
    EXPECT_EQ(Shown("ChatUnreadMark"), nullptr);
    EXPECT_EQ(SentByMe("e33"), 1) << "the room is joined once per visit";
    OtherSends("e37", R"({"Message":"منم"})");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 5; }));
    EXPECT_EQ(Shown("ChatUnreadMark"), nullptr) << "read where it arrives";
}

TEST_F(ChatRoad, AReportNamesTheTappedLinesWriterAndItsText)
{
    OpenChat(3);
    OtherJoins();
    OtherSends("e37", R"({"Message":"متن بد"})");
    ASSERT_TRUE(FramesUntil([&] { return Chat().ActiveMessages().size() == 4; }));
    FramesUntil([] { return !Chat().IsUpdatingLayout(); });
    Frames(30); // the line has popped in
    auto* sender = Chat().ActiveMessages().back()->Elements().sender;
    sender->Document()->Update();
    const auto at = sender->Document()->PanelToScreen(sender->WorldBound().Center());
    for (bool down : {true, false}) {
        Engine::Platform::PointerEvent event;
        event.kind = down ? Engine::Platform::PointerEvent::Kind::Down : Engine::Platform::PointerEvent::Kind::Up;
        event.position = at;
        event.pressed = down;
        Menu::DeliverScreenInput(event);
        Frame();
    }
    ASSERT_TRUE(Menu::ProfileView::LastMessageSelected.has_value()) << "the tap missed the sender";
    ASSERT_TRUE(FramesUntil([&] { return Shown("Profile Report") != nullptr; })) << "no profile of the writer";
    Tap("Profile Report");
    ASSERT_TRUE(FramesUntil([&] { return LastReceived("e53") != nullptr; }));
    const auto report = Engine::Json::Read<DTO::ChatReportRequest>(LastReceived("e53")->Message, Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(report.UserId, OtherPlayer);
    EXPECT_EQ(report.Message, "متن بد");
}

} // namespace
