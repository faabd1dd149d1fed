// The handler registry: the table, first registration wins, the numbering, its limits.
#include "Link/Brisko/TestListeners.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Brisko::Core::NameMap;
using Brisko::Handlers::BriskoTask;
using Brisko::Handlers::ListenersManager;
using Brisko::Handlers::ListenerTypeOf;

// Claims the name "e5", which TextListener also uses, to provoke a duplicate registration.
class SecondTextListener final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override { Name = "e5"; }
    Engine::Core::Task<void> OnMessageReceived(std::string) override
    {
        ++calls;
        co_return;
    }
    // Static, because the registry is given the handler's type and the test never holds an
    // instance.
    static inline int calls = 0;
};

class ListenersManagerTest : public ::testing::Test {
protected:
    ListenersManagerTest()
    {
        // The registry is static. Names left from another test would take the first ids and shift
        // the numbers expected here, so it is cleared both before and after.
        ListenersManager::ClearListeners();
        ClearReceived();
    }
    ~ListenersManagerTest() override { ListenersManager::ClearListeners(); }
};

TEST_F(ListenersManagerTest, NamesAreNumberedFromFourInRegistrationOrderAndStayTheSame)
{
    ListenersManager::AddListeners(TestTable());
    const NameMap expected{{"e14", 4}, {"e5", 5}, {"e3", 6}, {"e39", 7}, {"e55", 8}};
    EXPECT_EQ(ListenersManager::GetListenerNameMap(), expected);
    // A restart registers the table again: nothing changes.
    ListenersManager::AddListeners(TestTable());
    EXPECT_EQ(ListenersManager::GetListenerNameMap(), expected);
    // Five and not ten: names already present are skipped on the second pass, so ids handed out
    // earlier stay valid.
    EXPECT_EQ(ListenersManager::Listeners().Size(), 5u);
}

TEST_F(ListenersManagerTest, TheFirstRegistrationOfANameWins)
{
    const std::vector table = {ListenerTypeOf<TextListener>(), ListenerTypeOf<SecondTextListener>()};
    ListenersManager::AddListeners(table);
    ASSERT_EQ(ListenersManager::Listeners().Size(), 1u);
    // The first free id is 4, and the payload is JSON, so the quoted text arrives as plain x.
    ListenersManager::Dispatch({4, "\"x\""});
    EXPECT_EQ(TextListener::values, (std::vector<std::optional<std::string>>{"x"}));
    EXPECT_EQ(SecondTextListener::calls, 0);
}

TEST_F(ListenersManagerTest, AHandlerWithoutANameStopsTheRegistration)
{
    // The nameless handler stands in the middle on purpose. The one before it stays registered
    // under 4, and the one after it is never reached.
    const std::vector table = {ListenerTypeOf<TextListener>(), ListenerTypeOf<NamelessListener>(), ListenerTypeOf<BoolListener>()};
    try {
        ListenersManager::AddListeners(table);
        FAIL() << "no failure";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "Listener name is null or empty. Listener: Testing::NamelessListener");
    }
    EXPECT_EQ(ListenersManager::GetListenerNameMap(), (NameMap{{"e5", 4}}));
}

TEST_F(ListenersManagerTest, AtMost252NamesFitTheOneByteIds)
{
    // Ids start at 4 and end at 255, which leaves 256 - 4 = 252. The tasks can be empty because
    // nothing is dispatched to them.
    for (int i = 0; i < 252; ++i)
        ASSERT_TRUE(ListenersManager::AddListener("n" + std::to_string(i), BriskoTask{}));
    EXPECT_FALSE(ListenersManager::AddListener("one too many", BriskoTask{}));
    const NameMap map = ListenersManager::GetListenerNameMap();
    EXPECT_EQ(map.Find("n0"), std::optional<std::uint8_t>(4));
    EXPECT_EQ(map.Find("n251"), std::optional<std::uint8_t>(255));
    // AddListener reports a full registry by returning false, while registering a table throws.
    EXPECT_THROW(ListenersManager::AddListeners(std::vector{ListenerTypeOf<TextListener>()}), std::invalid_argument);
}

TEST_F(ListenersManagerTest, PayloadsReadAsTheHandlersTypeWithTheEmptyTextAsNull)
{
    ListenersManager::AddListeners(TestTable());
    // The ids follow the table's order: 4 is the turn record, 5 the text, 6 the bool and 7 the
    // names. An empty payload becomes an empty optional, an empty list or a default record,
    // depending on the type.
    ListenersManager::Dispatch({5, ""});
    ListenersManager::Dispatch({7, ""});
    ListenersManager::Dispatch({6, "false"});
    ListenersManager::Dispatch({4, ""});
    EXPECT_EQ(TextListener::values, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(NamesListener::values, (std::vector<std::vector<std::string>>{{}}));
    EXPECT_EQ(BoolListener::values, (std::vector<bool>{false}));
    EXPECT_EQ(TurnListener::values, (std::vector<GameCore::Shared::DTO::TurnChangeData>{{}}));
    // A bool has no null form, so the empty text fails here, and neither the number 1 nor a quoted
    // "true" is converted. Dispatch logs the failure and does not throw.
    for (const char* text : {"", "1", "\"true\""}) {
        SCOPED_TRACE(text);
        // A new capture per payload keeps the count of one line separate for each.
        Engine::Core::ScopedLogCapture log;
        ListenersManager::Dispatch({6, text});
        ASSERT_EQ(log.Entries().size(), 1u) << "logged once, by the dispatch";
        EXPECT_TRUE(log.Contains("Error in CheckListeners: Brisko: cannot read the payload of e3"));
    }
    // Still the single false from above: no failed payload reached the handler.
    EXPECT_EQ(BoolListener::values.size(), 1u);
}

} // namespace
