// The accepting side when the process runs out of descriptors: it backs off instead of trying
// again at once, reports one line per burst of failures, and a connection that has not sent its
// request gives its descriptor to the one waiting.
#include "Engine/Net/WebSocket.h"

#include "Support/NetworkFrames.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace Engine::Net;
using namespace std::chrono_literals;
using tcp = boost::asio::ip::tcp;

// No new descriptor can be made while it lives: the soft limit is the lowest free number.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit saved{};
};

constexpr std::string_view Request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class OutOfDescriptors : public ::testing::Test {
protected:
    OutOfDescriptors()
    {
        WebSocketListener::Options options;
        options.AcceptRetry = 10ms;
        options.AcceptRetryMax = 80ms;
        options.OnError = [seen = seen](const std::string& text) { seen->Reports.push_back(text); };
        options.OnHttpGet = [seen = seen](const std::string&) {
            ++seen->Served;
            return WebSocketListener::HttpReply{200, "text/plain", "ok"};
        };
        listener = WebSocketListener::Start(NetContext::Main(), options);
        WarmUp();
    }
    ~OutOfDescriptors() override
    {
        listener->Stop();
        Testing::DrainNetwork();
    }

    // A connection in the listener's backlog, its request sent (or none).
    tcp::socket Connect(std::string_view request)
    {
        tcp::socket socket(NetContext::Main().Io());
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), listener->Port()});
        if (!request.empty())
            boost::asio::write(socket, boost::asio::buffer(request));
        return socket;
    }
    // Whether the server has closed the connection (no reply ever came on it).
    static bool ClosedWithoutReply(tcp::socket& socket)
    {
        std::array<char, 64> bytes{};
        boost::system::error_code ec;
        const std::size_t count = socket.read_some(boost::asio::buffer(bytes), ec);
        return count == 0 && ec == boost::asio::error::eof;
    }

    // What the listener called back with. Not the fixture itself: see WarmUp.
    struct Seen {
        std::vector<std::string> Reports;
        int Served = 0;
    };
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    std::shared_ptr<WebSocketListener> listener;

private:
    // The sanitizers open a pipe the first time they check an object of a polymorphic type, and
    // would take it for a bad object without descriptors. So the callbacks touch no polymorphic
    // object of the test's, and one plain request is served whole, the error texts and
    // comparisons of a failed accept made, before the descriptors run out.
    void WarmUp()
    {
        boost::asio::steady_timer timer(NetContext::Main().Io(), 1ms);
        bool fired = false;
        timer.async_wait([&](const boost::system::error_code&) { fired = true; });
        auto socket = Connect(Request);
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return fired && seen->Served == 1; }));
        std::string reply;
        boost::system::error_code ec;
        boost::asio::read(socket, boost::asio::dynamic_buffer(reply), ec);
        const boost::system::error_code exhausted = boost::asio::error::no_descriptors;
        EXPECT_FALSE(exhausted.message().empty());
        EXPECT_FALSE(exhausted == boost::system::errc::too_many_files_open_in_system);
        seen->Served = 0;
    }
};

TEST_F(OutOfDescriptors, AcceptingBacksOffAndIsReportedOncePerBurst)
{
    auto waiting = Connect(Request);
    {
        NoFreeDescriptors exhausted;
        const auto until = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < until)
            NetContext::Main().RunOneFor(5ms);
    }
    EXPECT_EQ(seen->Served, 0);
    EXPECT_TRUE(Testing::PumpNetworkUntil([&] { return seen->Served == 1; })) << "accepted once descriptors are free again";

    const auto& reports = seen->Reports;
    ASSERT_EQ(reports.size(), 2U) << ::testing::PrintToString(reports);
    EXPECT_TRUE(reports[0].starts_with("Accept failed: Too many open files")) << reports[0];
    const std::string again = "Accepting again after ";
    ASSERT_TRUE(reports[1].starts_with(again)) << reports[1];
    const int failed = std::stoi(reports[1].substr(again.size()));
    // Pauses of 10, 20, 40 and then 80 ms over 0.3 s: a handful of tries, where trying again at
    // once made thousands.
    EXPECT_GE(failed, 2);
    EXPECT_LE(failed, 12);
}

TEST_F(OutOfDescriptors, AConnectionThatHasNotSentItsRequestMakesRoom)
{
    auto silent = Connect("");
    Testing::DrainNetwork(5); // accepted: it holds one of the server's descriptors
    auto waiting = Connect(Request);
    const Seen* observed = seen.get();
    bool servedWhileExhausted = false;
    {
        NoFreeDescriptors exhausted;
        servedWhileExhausted = Testing::PumpNetworkUntil([observed] { return observed->Served == 1; });
    }
    EXPECT_TRUE(servedWhileExhausted) << "the waiting connection got the silent one's descriptor";
    EXPECT_TRUE(ClosedWithoutReply(silent));
    // Free again: the next accept ends the burst, and says what it cost.
    auto later = Connect(Request);
    EXPECT_TRUE(Testing::PumpNetworkUntil([&] { return seen->Served == 2; }));
    const auto& reports = seen->Reports;
    ASSERT_EQ(reports.size(), 2U) << ::testing::PrintToString(reports);
    EXPECT_TRUE(reports[0].starts_with("Accept failed: Too many open files")) << reports[0];
    EXPECT_TRUE(reports[1].starts_with("Accepting again after ")) << reports[1];
    EXPECT_TRUE(reports[1].ends_with(" failed accepts, 1 connection that had not sent its request closed to make room"))
        << reports[1];
}

} // namespace
