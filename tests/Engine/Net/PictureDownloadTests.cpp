// Picture downloads: which addresses are fetched, and the cap on the reply's size.
#include "Engine/Net/PictureDownload.h"
#include "Engine/Net/WebSocket.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Engine::Net;

TEST(PictureAddressTest, OnlyAbsoluteHttpAndHttpsAddressesAreFetched)
{
    const struct {
        const char* Url;
        bool Fetched;
    } cases[] = {
        {"http://127.0.0.1:8080/p.png", true}, {"https://cdn.example.org/splash", true}, {"HTTPS://cdn.example.org/a", true},
        {"ftp://example.org/p.png", false},    {"file:///etc/passwd", false},           {"example.org/p.png", false},
        {"javascript:alert(1)", false},        {"http://", false},                      {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureAddress(c.Url), c.Fetched) << c.Url;
}

// Serves pictures of a known size from a loopback listener: 5000 bytes for /big and 100 for any
// other target. The tests choose their caps around these two sizes.
class PictureDownloadTest : public ::testing::Test {
protected:
    PictureDownloadTest()
    {
        WebSocketListener::Options options;
        options.OnHttpGet = [](const std::string& target) {
            return WebSocketListener::HttpReply{200, "image/png", std::string(target == "/big" ? 5000 : 100, 'p')};
        };
        listener = WebSocketListener::Start(NetContext::Main(), options);
    }
    ~PictureDownloadTest() override
    {
        // Stops the listener before the poll, so that the work it still has waiting can finish
        // while the fixture exists.
        listener->Stop();
        NetContext::Main().Poll();
    }

    // Starts a download and turns the context until its callback has run. It throws if no result
    // comes, so callers can use what they get without a check.
    PictureDownload Download(const std::string& url, std::size_t cap)
    {
        std::optional<PictureDownload> result;
        DownloadPicture(NetContext::Main(), url, [&](PictureDownload d) { result = std::move(d); }, {cap, 0});
        // Checked before the context is turned for the first time, so a callback made inside the
        // call would show here. This holds for refused addresses too.
        EXPECT_FALSE(result) << "the result comes from Poll, never from inside the call";
        // Waits at most 1500 times 20 ms, about 30 seconds.
        for (int i = 0; i < 1500 && !result; ++i)
            NetContext::Main().RunOneFor(std::chrono::milliseconds(20));
        if (!result)
            throw std::runtime_error("no result");
        return std::move(*result);
    }
    std::string Address(const char* path) const { return "http://127.0.0.1:" + std::to_string(listener->Port()) + path; }

    std::shared_ptr<WebSocketListener> listener;
};

TEST_F(PictureDownloadTest, TheBodyUpToTheCapArrivesAndALargerOneFails)
{
    // The cap equals the size of the body, 100 bytes, so this shows that the limit itself is still
    // allowed.
    const PictureDownload small = Download(Address("/small"), 100);
    ASSERT_TRUE(small.Result.Ok()) << small.Result.Message;
    EXPECT_EQ(small.Bytes, std::vector<std::uint8_t>(100, 'p'));

    // One byte below the 5000 that the server sends, the closest cap that must fail.
    const PictureDownload big = Download(Address("/big"), 4999);
    EXPECT_FALSE(big.Result.Ok());
    EXPECT_NE(big.Result.Message.find("larger than 4999 bytes"), std::string::npos) << big.Result.Message;
    // A failed download hands over no part of the picture, even though some bytes may have
    // arrived.
    EXPECT_TRUE(big.Bytes.empty());
}

TEST_F(PictureDownloadTest, ARefusedAddressFailsWithoutAConnection)
{
    // The refusal comes back through the callback like any other result, with a message that names
    // the schemes allowed.
    const PictureDownload refused = Download("file:///etc/passwd", 100);
    EXPECT_FALSE(refused.Result.Ok());
    EXPECT_NE(refused.Result.Message.find("only http and https"), std::string::npos);
}

} // namespace
