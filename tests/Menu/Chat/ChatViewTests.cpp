// The chat view and its lines on the manual clock, with their elements in a document of their
// own and no server: the frame cap of the input, the recycling of lines by style, the local time
// of a line, and the taps on a line's sender.
#include "Engine/Core/World.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "Content/Layouts/PanelStyle.h"
#include "Match/AddFilled.h"
#include "Menu/Chat/ChatView.h"
#include "Menu/ProfileView.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Menu::Chat::ChatMessageItem;
using Menu::Chat::ChatView;

// The count is of pieces, not bytes: 3988 times a two-byte letter makes 7976 bytes.
std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// ---- the frame cap ----

// A frame is the token (7), the id (1), {"Message":"..."} and the end byte: 23 bytes besides the
// text. A Persian letter is two bytes; a quote is written \" and U+0200 as \u0200.
struct FrameCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // must differ from case to case.
    const char* name;
    std::string piece;
    std::size_t times;
    bool fits;
};
// GoogleTest finds this by the argument's namespace and prints the case by its name. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class ChatFrameTest : public ::testing::TestWithParam<FrameCase> {};

// FitsInFrame is static and works on the text alone, so these cases need neither a view nor an
// engine.
TEST_P(ChatFrameTest, ALineFitsWhenItsWholeFrameIsAtMost8000Bytes)
{
    EXPECT_EQ(ChatView::FitsInFrame(Repeat(GetParam().piece, GetParam().times)), GetParam().fits);
}

// Each pair stands on both sides of the limit. With 23 bytes around the text, 7977 letters of one
// byte make exactly 8000. Two-byte pieces can't hit it: 3988 make 7999 and 3989 make 8001. U+0200
// is two bytes in the string but six when escaped, so 1329 make 7997 and 1330 make 8003. Counting
// the unescaped text would let that last case through.
const FrameCase frameCases[] = {
    {"ascii_at_the_limit", "a", 7977, true},
    {"ascii_one_over", "a", 7978, false},
    {"persian_at_the_limit", "\u0633", 3988, true},
    {"persian_one_over", "\u0633", 3989, false},
    {"quotes_count_escaped", "\"", 3988, true},
    {"quotes_one_over", "\"", 3989, false},
    {"u0200_counts_as_its_escape", "\u0200", 1329, true},
    {"u0200_one_over", "\u0200", 1330, false},
};
INSTANTIATE_TEST_SUITE_P(Lines, ChatFrameTest, ::testing::ValuesIn(frameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChatFrameCut, ALongTextIsCutOnALetterSoThatItFits)
{
    // The text may take 7977 bytes. 3988 letters use 7976, and the byte left over is too small for
    // another letter, so cutting by bytes would leave half a character. The final x would fit in
    // that byte, but the result has to be an unbroken beginning of the text.
    const std::string cut = ChatView::CutToFrame(Repeat("\u0633", 5000) + "x");
    EXPECT_EQ(cut, Repeat("\u0633", 3988));
    EXPECT_EQ(ChatView::CutToFrame("\u0633\u0644\u0627\u0645"), "\u0633\u0644\u0627\u0645");
}

// ---- the view ----

class ChatViewTest : public Testing::EngineFixture {
protected:
    ChatViewTest()
    {
        Engine::UI::Element& page = document.Root().Add<Engine::UI::Element>("Chat Page");
        Content::Layouts::FillParent(page);
        const auto e = Content::Layouts::BuildChatPage(page);
        // Stands in for the menu scene: the callback hands the view the elements of the page built
        // above. The two prefab functions differ only in the flag that picks the style of the line
        // they build.
        view = &Match::AddFilled<ChatView>(Engine::Core::GameObject::Create("Chat"), [&](ChatView& v) {
            v.scrollRect = e.scroll;
            v.messagesContainer = e.messages;
            v.messagePrefab = [](Engine::UI::Element& c) { return Content::Layouts::BuildChatLine(c, false); };
            v.selfMessagePrefab = [](Engine::UI::Element& c) { return Content::Layouts::BuildChatLine(c, true); };
            v.inputField = e.input;
            v.sendButton = e.send;
            v.loadingPanel = e.loading;
            v.newMessageIndicator = &document.Root().Add<Engine::UI::Element>("Mark");
            v.pageRoot = &page;
            v.chatLock = e.lock;
            v.chatLockText = e.lockText;
        });
    }
    // The world is emptied here, while the document still lives, because members are destroyed
    // after this body and the view holds pointers into that document. The selected message is
    // static and would otherwise carry over into the next test.
    ~ChatViewTest() override
    {
        Engine::Core::World::Main().Reset();
        Menu::ProfileView::LastMessageSelected.reset();
    }
    static DTO::ChatMessageResponseDto Line(std::int64_t sender, bool you, std::string text = "سلام")
    {
        DTO::ChatMessageResponseDto line;
        line.SenderId = sender;
        line.SenderName = "بازیکن";
        line.Message = std::move(text);
        line.IsYou = you;
        return line;
    }

    Engine::UI::UiDocument document;
    // Not owned: the component belongs to its game object and is gone once the world is reset.
    ChatView* view = nullptr;
};

TEST_F(ChatViewTest, TheFieldNeverHoldsMoreThanOneFrameCarries)
{
    // 4500 letters are 9000 bytes. The cap acts on a value set by code too, without a send.
    view->inputField->SetValue(Repeat("\u0633", 4500));
    EXPECT_EQ(view->inputField->value(), Repeat("\u0633", 3988));
    view->inputField->SetValue("  سلام  ");
    EXPECT_EQ(view->inputField->value(), "  سلام  ") << "a short text is left as typed";
}

TEST_F(ChatViewTest, ARefusedLineStaysInTheField)
{
    // Clearing the field before the line is accepted would lose what the user typed, so both ways
    // of refusing are tried on the same text.
    view->inputField->SetValue("سلام");
    view->OnSendClicked(); // the room is not joined
    EXPECT_EQ(view->inputField->value(), "سلام");
    view->JoinChat();
    view->OnSendClicked(); // joined, but no messaging client to take it
    EXPECT_EQ(view->inputField->value(), "سلام");
    EXPECT_FALSE(view->IsCooldown()) << "nothing left, so no cooldown";
}

TEST_F(ChatViewTest, AnOwnLineWhenOnlyOthersLinesArePooledGetsANewLineOfItsOwnStyle)
{
    // The loop runs one time more than the view shows lines. The last pass builds its line first
    // and then retires the oldest, which leaves one line in the pool.
    for (int i = 0; i <= static_cast<int>(ChatView::MaxMessages); ++i)
        view->AddMessage(Line(1001, false));
    ASSERT_EQ(view->PooledMessages(), 1u);
    const std::size_t lines = view->messagesContainer->ChildCount();
    view->AddMessage(Line(7, true));
    EXPECT_EQ(view->messagesContainer->ChildCount(), lines + 1) << "the pooled line is of the others' style";
    EXPECT_TRUE(view->ActiveMessages().back()->IsSelfMessage());
    EXPECT_EQ(view->ActiveMessages().back()->Elements().root->name, "ChatOwnLine");
    // The own line pushed out another old one, so two of the others' style now wait. Pooled lines
    // stay children of the container, which is why its count grew by just one.
    EXPECT_EQ(view->PooledMessages(), 2u);
    EXPECT_EQ(view->ActiveMessages().size(), ChatView::MaxMessages);
}

TEST_F(ChatViewTest, TheRelayoutEndsWithinItsPassesAndFollowsTheNewestLineOnlyForAReaderAtTheBottom)
{
    Frame();
    for (int i = 0; i < 40; ++i)
        view->AddMessage(Line(1001, i % 4 == 0, "پیام " + std::to_string(i)));
    EXPECT_TRUE(view->IsUpdatingLayout());
    // The layout settles over several frames, so the test waits for a bounded number of them. A
    // relayout that kept restarting itself would still be running afterwards and fail the next
    // check.
    Frames(2 * ChatView::MaxLayoutPasses + 2);
    ASSERT_FALSE(view->IsUpdatingLayout());
    // Without this guard the check below would pass on a page too short to scroll, where both
    // offsets are zero.
    ASSERT_GT(view->scrollRect->MaximumOffset().y, 0) << "the lines fill more than the page";
    EXPECT_FLOAT_EQ(view->scrollRect->scrollOffset.y, view->scrollRect->MaximumOffset().y) << "the newest line shows";

    // A reader gone up to older lines stays where they read.
    view->scrollRect->scrollOffset.y = 0;
    view->AddMessage(Line(1001, false, "تازه"));
    Frames(2 * ChatView::MaxLayoutPasses + 2);
    EXPECT_FALSE(view->IsUpdatingLayout());
    EXPECT_EQ(view->scrollRect->scrollOffset.y, 0);
}

TEST_F(ChatViewTest, ALineShowsItsTimeInTheDevicesTimeZone)
{
    const char* previous = std::getenv("TZ");
    // Copied into a string at once, since the pointer from getenv may become invalid when setenv
    // changes the variable.
    const std::optional<std::string> kept = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "IRST-3:30", 1);
    ::tzset();
    DTO::UtcTime moment;
    moment.Value = std::chrono::sys_days(std::chrono::year(2026) / 1 / 10) + std::chrono::hours(20) + std::chrono::minutes(5);
    // In a POSIX zone string the sign is reversed, so -3:30 means three and a half hours ahead of
    // UTC, and 20:05 becomes 23:35. This text and the line's own are both taken before the old
    // zone is put back. The zone belongs to the whole process, so the restoring comes before the
    // checks.
    const std::string shown = ChatMessageItem::LocalHoursAndMinutes(moment);
    auto line = Line(1001, false);
    line.Timestamp = moment;
    view->AddMessage(line);
    const std::string onLine = view->ActiveMessages().back()->Elements().time->text;
    if (kept)
        ::setenv("TZ", kept->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(shown, "23:35");
    EXPECT_EQ(onLine, "23:35");
}

TEST_F(ChatViewTest, TapsOnASenderWithinTwoSecondsCountOnceAndAnAdministratorsLineOpensNothing)
{
    Frame();
    view->AddMessage(Line(1001, false, "متن اول"));
    auto& line = *view->ActiveMessages().back();
    line.OnProfileClick();
    ASSERT_TRUE(Menu::ProfileView::LastMessageSelected.has_value());
    EXPECT_EQ(Menu::ProfileView::LastMessageSelected->SenderId, 1001);
    EXPECT_EQ(Menu::ProfileView::LastMessageSelected->Text, "متن اول");
    // Emptied after each accepted tap, so that a value found later can only come from a later tap.
    Menu::ProfileView::LastMessageSelected.reset();
    Frames(60, 1.0 / 60); // 1 s
    line.OnProfileClick();
    EXPECT_FALSE(Menu::ProfileView::LastMessageSelected.has_value()) << "a second tap within 2 s";
    // 61 more frames bring the time since the first tap to 121/60, about 2.02 s, but only about
    // 1.02 s since the ignored one. The tap counts, so an ignored tap does not start the two
    // seconds again.
    Frames(61, 1.0 / 60);
    line.OnProfileClick();
    EXPECT_TRUE(Menu::ProfileView::LastMessageSelected.has_value());

    Menu::ProfileView::LastMessageSelected.reset();
    auto admin = Line(1, false, "اطلاعیه");
    admin.IsAdmin = true;
    view->AddMessage(admin);
    view->ActiveMessages().back()->OnProfileClick();
    EXPECT_FALSE(Menu::ProfileView::LastMessageSelected.has_value());
}

TEST_F(ChatViewTest, AStickerLineShowsItsFramesAndAnUnknownStickerItsText)
{
    view->AddMessage(Line(1001, false, "s_star"));
    EXPECT_TRUE(view->ActiveMessages().back()->ShowsSticker());
    EXPECT_EQ(view->ActiveMessages().back()->Elements().message->style.display, Engine::UI::Display::None);
    view->AddMessage(Line(1001, false, "s_nothing"));
    EXPECT_FALSE(view->ActiveMessages().back()->ShowsSticker());
    EXPECT_EQ(view->ActiveMessages().back()->Elements().message->text, "s_nothing");
    // The sticker line, recycled for a text, shows the text.
    const Engine::UI::Element* stickerLine = view->ActiveMessages().front()->Elements().root;
    // Two lines are already shown, so 28 of these 30 fill the view. The 29th gets a new line and
    // retires the sticker's, and the 30th takes that one from the pool.
    for (std::size_t i = 0; i < ChatView::MaxMessages; ++i)
        view->AddMessage(Line(1001, false, "متن " + std::to_string(i)));
    // Compares the element itself, proving that the line was reused. On a new line the checks
    // below would say nothing about recycling.
    ASSERT_EQ(view->ActiveMessages().back()->Elements().root, stickerLine);
    EXPECT_FALSE(view->ActiveMessages().back()->ShowsSticker());
    // The sticker had hidden the message element, so filling a reused line must show the text
    // again as well as hide the picture.
    EXPECT_NE(view->ActiveMessages().back()->Elements().message->style.display, Engine::UI::Display::None);
    EXPECT_EQ(view->ActiveMessages().back()->Elements().sticker->style.display, Engine::UI::Display::None);
}

} // namespace
