// The accepting side when the process runs out of descriptors: it backs off instead of trying
// again at once, and reports one line per burst of failures.
#include "Engine/Net/WebSocket.h"

#include "Support/NetworkFrames.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace Engine::Net;
using namespace std::chrono_literals;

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

TEST(WebSocketListenerAccept, OutOfDescriptorsItBacksOffAndReportsOncePerBurst)
{
    std::vector<std::string> reports;
    int served = 0;
    WebSocketListener::Options options;
    options.AcceptRetry = 10ms;
    options.AcceptRetryMax = 80ms;
    options.OnError = [&](const std::string& text) { reports.push_back(text); };
    options.OnHttpGet = [&](const std::string&) {
        ++served;
        return WebSocketListener::HttpReply{200, "text/plain", "ok"};
    };
    auto listener = WebSocketListener::Start(NetContext::Main(), options);

    // The sanitizers open a pipe the first time they check an object of a polymorphic type, and
    // would take it for a bad object without descriptors: the loop and its timers are run once
    // before the descriptors run out.
    boost::asio::steady_timer warmUp(NetContext::Main().Io(), 1ms);
    bool warm = false;
    warmUp.async_wait([&](const boost::system::error_code&) { warm = true; });
    ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return warm; }));
    // A connection waits in the backlog with its request; accepting it needs a descriptor.
    boost::asio::ip::tcp::socket client(NetContext::Main().Io());
    client.connect({boost::asio::ip::make_address("127.0.0.1"), listener->Port()});
    boost::asio::write(client, boost::asio::buffer(std::string_view("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")));
    {
        NoFreeDescriptors exhausted;
        const auto until = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < until)
            NetContext::Main().RunOneFor(5ms);
    }
    EXPECT_TRUE(Testing::PumpNetworkUntil([&] { return served == 1; })) << "accepted once descriptors are free again";

    ASSERT_EQ(reports.size(), 2U) << ::testing::PrintToString(reports);
    EXPECT_TRUE(reports[0].starts_with("Accept failed: Too many open files")) << reports[0];
    const std::string again = "Accepting again after ";
    ASSERT_TRUE(reports[1].starts_with(again)) << reports[1];
    const int failed = std::stoi(reports[1].substr(again.size()));
    // Pauses of 10, 20, 40 and then 80 ms over 0.3 s: a handful of tries, where trying again at
    // once made thousands.
    EXPECT_GE(failed, 2);
    EXPECT_LE(failed, 12);
    listener->Stop();
    Testing::DrainNetwork();
}

} // namespace
