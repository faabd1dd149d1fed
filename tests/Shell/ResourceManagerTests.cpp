// Pictures by name: the manifest's pictures with their fallbacks, and the external picture cache
// against the local game server (its files served over HTTP) and a cache folder of the test's own.
#include "Shell/ResourceManager.h"
#include "Shell/ResourceObjects/TankRenders.h"
#include "Shell/ResourceObjects/TankSetResource.h"
#include "Content/Sprites/SpriteLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/NetContext.h"
#include "Engine/Platform/Image.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Storage/TempFolder.h"
#include "Support/EngineFixture.h"
#include "server/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

namespace {

using Engine::Core::ScopedLogCapture;
using Engine::Net::NetContext;

// The server's file table holds bodies as strings. Building from the byte range keeps zero bytes,
// which a C string would cut at.
std::string PngText(const Engine::Platform::Image& image)
{
    const auto bytes = Engine::Platform::EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

// Gives a pointer into the shared texture store, not a copy; the tests check it for null before
// reading pixels.
const Engine::Platform::Image* ImageOf(const ResourceManager::Picture& picture)
{
    return Engine::Render::TextureStore::Shared().Find(picture.texture);
}

// Each test has its own server and temporary folder. The "ExternalResources" folder inside it is
// only configured, not created, so a test can tell from its existence whether anything was saved.
class ExternalPictureTest : public Testing::EngineFixture {
protected:
    ExternalPictureTest() : server(NetContext::Main(), Options())
    {
        server.Start();
        // The cap is 64 * 1024 = 65536 bytes, the number that the log line for a download that is
        // too large must show.
        ResourceManager::Configure({cache / "ExternalResources", &NetContext::Main(), 64 * 1024, 0});
    }
    ~ExternalPictureTest() override
    {
        // Requests are cancelled before their configuration and server go away. The last poll lets
        // handlers queued by these steps run while the server object still exists.
        ResourceManager::CancelRequests();
        ResourceManager::Configure({});
        server.Stop();
        NetContext::Main().Poll();
    }

    // Static because it runs in the constructor's initialiser list, before the server member
    // exists.
    static Server::ServerOptions Options()
    {
        Server::ServerOptions options;
        // The tests recognise this picture by its width of 6 and its red value of 200.
        options.Files["/pictures/splash.png"] = PngText(Engine::Platform::Image(6, 4, {200, 30, 40, 255}));
        options.Files["/pictures/broken.png"] = "this is no picture";
        // 131072 bytes, twice the configured cap.
        options.Files["/pictures/huge.png"] = std::string(128 * 1024, 'x');
        return options;
    }
    std::string Address(const std::string& file) const
    {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + "/pictures/" + file;
    }
    std::filesystem::path CacheFile(const std::string& name) const { return cache / "ExternalResources" / name; }

    // Steps frames, with the network polled, until every request has ended.
    void Settle()
    {
        // Real time, because the fixture's manual clock moves only with the frames and could not
        // bound a stalled connection.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ResourceManager::PendingRequests() > 0 && std::chrono::steady_clock::now() < giveUp) {
            // A request may wait on the network or on the frame loop, so each round serves both:
            // up to 10 ms of network, then one frame.
            NetContext::Main().RunOneFor(std::chrono::milliseconds(10));
            Frame();
        }
        // A failed ASSERT leaves only this function; Load still goes on to return what it has.
        ASSERT_EQ(ResourceManager::PendingRequests(), 0u) << "a request never ended";
    }

    // One request; the picture it gave, if any.
    std::optional<ResourceManager::Picture> Load(const std::string& name, const std::string& url)
    {
        // Stays empty unless the callback runs, so an empty result from Load also shows that the
        // callback was not called.
        std::optional<ResourceManager::Picture> loaded;
        ResourceManager::LoadExternalSprite(name, url, [&](const ResourceManager::Picture& p) { loaded = p; });
        Settle();
        return loaded;
    }


    Testing::TempFolder cache;
    Server::GameServer server;
};

TEST_F(ExternalPictureTest, TheFirstRequestDownloadsAndSavesTheNextReadsTheFile)
{
    ScopedLogCapture log;
    const auto downloaded = Load("splash-a", Address("splash.png"));
    ASSERT_TRUE(downloaded);
    ASSERT_NE(ImageOf(*downloaded), nullptr);
    EXPECT_EQ(ImageOf(*downloaded)->Width(), 6);
    EXPECT_EQ(ImageOf(*downloaded)->At(2, 2).r, 200);
    EXPECT_TRUE(log.Contains("Saved sprite 'splash-a' to file '" + CacheFile("splash-a").string() + "'"));
    ASSERT_TRUE(std::filesystem::exists(CacheFile("splash-a")));
    // Once loaded, the picture is also found by its plain name, with the same texture.
    EXPECT_EQ(ResourceManager::GetSprite("splash-a")->texture, downloaded->texture);

    // The server no longer has it: the second start must be served by the file alone.
    server.Stop();
    const auto cached = Load("splash-a", Address("splash.png"));
    ASSERT_TRUE(cached);
    // A different texture with equal pixels shows that the picture was decoded again from the file
    // and not handed back from memory.
    EXPECT_NE(cached->texture, downloaded->texture);
    EXPECT_EQ(ImageOf(*cached)->Pixels(), ImageOf(*downloaded)->Pixels());
}

TEST_F(ExternalPictureTest, ACorruptFileIsLoggedDeletedAndDownloadedAtTheNextRequest)
{
    // Made by hand, since nothing has been saved yet and the stream would not create the folder.
    std::filesystem::create_directories(cache / "ExternalResources");
    // The start resembles a PNG signature, so the content has to be decoded to be found bad.
    std::ofstream(CacheFile("splash-b"), std::ios::binary) << "\x89PNG but not really";
    ScopedLogCapture log;
    // The address is a good one: had the failed read gone on to a download, this would have given
    // a picture.
    EXPECT_FALSE(Load("splash-b", Address("splash.png")));
    EXPECT_TRUE(log.Contains("Failed to load sprite 'splash-b' from file '" + CacheFile("splash-b").string() + "': "));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("splash-b")));
    EXPECT_FALSE(log.Contains("Saved sprite")) << "a failed read ends the request without a download";

    // With the bad file deleted nothing stands in for the picture, so the same request now reaches
    // the server and saves a new file.
    EXPECT_TRUE(Load("splash-b", Address("splash.png")));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("splash-b")));
}

// One way for a download to fail. Case becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FailedDownload {
    const char* Case;
    bool OnServer;      // File is a file of the server, else an address of its own
    std::string File;
    const char* Reason; // a fragment of the log line
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FailedDownload& c, std::ostream* out) { *out << c.Case; }

class FailedDownloadTest : public ExternalPictureTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, EndsWithoutPictureFileOrCallback)
{
    const FailedDownload& c = GetParam();
    const std::string url = c.OnServer ? Address(c.File) : c.File;
    ScopedLogCapture log;
    EXPECT_FALSE(Load("splash-c", url));
    EXPECT_TRUE(log.Contains("Failed to download sprite 'splash-c' from URL '" + url + "': ")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains(c.Reason)) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(std::filesystem::exists(CacheFile("splash-c")));
    // A failed download must leave no trace in memory either, not only none on disk.
    EXPECT_FALSE(ResourceManager::Sprites().contains("splash-c"));
}

// The first two cases get a reply that is then refused for its content or size, the next two are
// refused for the form of their address, and the last fails to connect.
INSTANTIATE_TEST_SUITE_P(
    Downloads, FailedDownloadTest,
    ::testing::Values(FailedDownload{"NotAPicture", true, "broken.png", "not a PNG picture"},
                      FailedDownload{"LargerThanTheCap", true, "huge.png", "larger than 65536 bytes"},
                      FailedDownload{"FileScheme", false, "file:///etc/passwd", "only http and https"},
                      FailedDownload{"NoScheme", false, "127.0.0.1/pictures/splash.png", "only http and https"},
                      FailedDownload{"Refused", false, "http://127.0.0.1:1/splash.png", "Unable to connect"}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST_F(ExternalPictureTest, NamesThatAreNotPlainFileNamesTouchNothing)
{
    // A file beside the cache folder that "../x" would reach.
    std::ofstream(cache / "x", std::ios::binary) << PngText(Engine::Platform::Image(2, 2, {1, 2, 3, 255}));
    // Covers the parent folder, the folder itself, an empty name, both kinds of separator and an
    // absolute path. The address is valid, so only the name can stop the request.
    for (const std::string name : {"../x", "..", ".", "", "a/b", "a\\b", "/x"}) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        EXPECT_FALSE(Load(name, Address("splash.png")));
        // The refusal is silent: neither a read nor a download was tried, as both log their
        // failures and a save is logged too.
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(ResourceManager::IsPlainFileName(name));
    }
    EXPECT_TRUE(std::filesystem::exists(cache / "x"));
    // Not even the cache folder was made, so nothing came near to being saved.
    EXPECT_FALSE(std::filesystem::exists(cache / "ExternalResources"));
    EXPECT_TRUE(ResourceManager::IsPlainFileName("splash-nowruz"));
    EXPECT_TRUE(ResourceManager::IsPlainFileName("...")) << "only . and .. by themselves are refused";
}

TEST_F(ExternalPictureTest, AnEmptyAddressWithoutFileDoesNothing)
{
    ScopedLogCapture log;
    // A space and a tab count as an empty address. Unlike an address with a wrong scheme, this
    // ends without a log line.
    EXPECT_FALSE(Load("splash-d", " \t"));
    EXPECT_TRUE(log.Entries().empty());
}

class ResourcePictureTest : public Testing::EngineFixture {};

TEST_F(ResourcePictureTest, KnownNamesAreKeptAndMissingOnesFallBack)
{
    // Asking twice must give the same picture. The comparison with the default below rules out
    // that both answers were merely the fallback.
    const auto fox = ResourceManager::GetAvatar("Desert Fox");
    EXPECT_EQ(ResourceManager::GetAvatar("Desert Fox"), fox);
    const auto fallback = Content::Sprites::FindSprite("Avatars/Default");
    ASSERT_TRUE(fallback);
    EXPECT_NE(fox, *fallback);
    // A name shaped like a path is just another unknown name and gets the default avatar.
    EXPECT_EQ(ResourceManager::GetAvatar("../../etc/passwd"), *fallback);
    // Each kind of picture has its own fallback: coin shop items take the coin stack, not the
    // default avatar.
    EXPECT_EQ(ResourceManager::GetCoinShopItem("No Such Thing"), *Content::Sprites::FindSprite("Coin Shop/Coin Stack"));
    EXPECT_NE(ResourceManager::GetCoinShopItem("Coins2"), *Content::Sprites::FindSprite("Coin Shop/Coin Stack"));

    ScopedLogCapture log;
    // GetSprite has no fallback: an unknown name gives an empty result and a log line.
    EXPECT_FALSE(ResourceManager::GetSprite("Avatars/Nobody"));
    EXPECT_TRUE(log.Contains("Sprite 'Avatars/Nobody' not found"));
    EXPECT_TRUE(ResourceManager::GetSprite("Cards/Icons/MineDrop"));
}

TEST_F(ResourcePictureTest, ALootboxMissingAPictureTakesTheCommonOneAndIsNotKept)
{
    const auto rare = ResourceManager::GetLootbox("Rare");
    EXPECT_EQ(rare.Closed, *Content::Sprites::FindSprite("Lootboxes/Rare/Rare Closed"));
    EXPECT_TRUE(ResourceManager::Lootboxes().contains("Rare"));

    // Both pictures fall back together, so an unknown box does not mix a closed picture of one
    // kind with an opened one of another.
    const auto unknown = ResourceManager::GetLootbox("Mythic");
    EXPECT_EQ(unknown.Closed, *Content::Sprites::FindSprite("Lootboxes/Common/Common Closed"));
    EXPECT_EQ(unknown.Opened, *Content::Sprites::FindSprite("Lootboxes/Common/Common Opened"));
    // The fallback is not stored under the unknown name, so Lootboxes() does not list a box that
    // has no pictures of its own.
    EXPECT_FALSE(ResourceManager::Lootboxes().contains("Mythic"));
}

TEST(TankSetTest, EveryTypeAndColourHasItsRenderAndOthersAreErrors)
{
    using GameCore::Shared::PieceType;
    using GameCore::Shared::PlayerColor;
    EXPECT_FALSE(ResourceObjects::TankSetResource::Load("Tank Sets/Other"));
    auto set = ResourceObjects::TankSetResource::Load("Tank Sets/Default");
    ASSERT_TRUE(set);
    // Three types by four colours, so twelve lookups must succeed.
    for (PieceType type : {PieceType::RegularTank, PieceType::BigTank, PieceType::FastTank})
        for (PlayerColor color : {PlayerColor::Red, PlayerColor::Blue, PlayerColor::Green, PlayerColor::Yellow}) {
            const auto render = set->GetRenderSprite(type, color);
            EXPECT_TRUE(render) << render.Error;
        }
    // Emptying one type's list forces a failed lookup in a set that loaded well. The error must
    // name the set, the type and the colour.
    set->fastTank.renderSprites.clear();
    EXPECT_EQ(set->GetRenderSprite(PieceType::FastTank, PlayerColor::Green).Error, "TankSet Default | Type: FastTank, Color: Green");
    // A type made from a bare number must come back as an error result, not as some other type's
    // picture.
    EXPECT_FALSE(set->GetRenderSprite(static_cast<PieceType>(7), PlayerColor::Red));
}

// The tank choice shows the pictures the build drew from the tank models: each under its own
// name, in its own seat colour, on a clear background.
TEST(TankSetTest, TheRendersAreDrawnFromTheModelsInTheirSeatColours)
{
    using GameCore::Shared::PieceType;
    using GameCore::Shared::PlayerColor;
    if (ResourceObjects::RenderedPictures().empty())
        GTEST_SKIP() << "the build machine could not draw offscreen: the tank choice shows the SVG drawings";
    struct Seat {
        PlayerColor color;
        const char* name;
        // Reference colours on the 0 to 255 scale; only the proportions between the channels
        // matter below.
        float r, g, b;
    };
    constexpr Seat seats[] = {{PlayerColor::Red, "Red", 255, 84, 84},
                              {PlayerColor::Blue, "Blue", 80, 160, 220},
                              {PlayerColor::Green, "Green", 80, 220, 90},
                              {PlayerColor::Yellow, "Yellow", 220, 145, 35}};
    // The colour's direction, so light and shade do not count.
    const auto direction = [](float r, float g, float b) {
        // Red's 255, 84, 84 has length 281 and becomes about 0.91, 0.30, 0.30; the same colour at
        // half brightness gives the same result. The input must not be black, which would divide
        // by zero.
        const float length = std::sqrt(r * r + g * g + b * b);
        return std::array<float, 3>{r / length, g / length, b / length};
    };
    const auto set = ResourceObjects::TankSetResource::Load("Tank Sets/Default");
    ASSERT_TRUE(set);
    for (auto [type, typeName] : {std::pair{PieceType::RegularTank, "RegularTank"}, std::pair{PieceType::FastTank, "FastTank"},
                                  std::pair{PieceType::BigTank, "BigTank"}})
        for (const Seat& seat : seats) {
            const std::string name = std::string("Tank Renders/") + typeName + " " + seat.name;
            const auto render = set->GetRenderSprite(type, seat.color);
            ASSERT_TRUE(render) << render.Error;
            // The set must hand out the picture drawn from the model. The next check rules out the
            // sprite library's drawing of the same name, which a lookup could also have found.
            EXPECT_EQ(render.Sprite, ResourceObjects::FindRenderedPicture(name)) << name;
            EXPECT_NE(render.Sprite, Content::Sprites::FindSprite(name)) << name << " is still the SVG drawing";
            const Engine::Platform::Image* image = ImageOf(*render.Sprite);
            ASSERT_NE(image, nullptr);
            const int w = image->Width(), h = image->Height();
            for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
                EXPECT_EQ(image->At(x, y).a, 0) << name << ": the background is not clear";
            // The mean of the strongly coloured pixels points the way of the seat's colour.
            float r = 0, g = 0, b = 0;
            int coloured = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto c = image->At(x, y);
                    // Full opacity leaves out the blended edge pixels, and the spread between
                    // channels leaves out greys. A pixel of 200, 60, 60 has a spread of 140 and
                    // counts; one of 90, 80, 70 has 20 and does not.
                    if (c.a == 255 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60) {
                        r += c.r, g += c.g, b += c.b;
                        ++coloured;
                    }
                }
            // More than a twentieth of the picture: for 256 x 256 pixels, over 3276. It also
            // guarantees that the sums passed to direction are not zero.
            ASSERT_GT(coloured, w * h / 20) << name << ": hardly any of the tank is coloured";
            const auto mean = direction(r, g, b);
            const Seat* nearest = nullptr;
            // Two directions of length one are at most 2 apart, so the first seat always replaces
            // this and nearest is never null after the loop.
            float best = 1e9f;
            for (const Seat& other : seats) {
                const auto want = direction(other.r, other.g, other.b);
                const float d = std::hypot(mean[0] - want[0], mean[1] - want[1], mean[2] - want[2]);
                if (d < best)
                    best = d, nearest = &other;
            }
            // One side is a std::string so that the texts are compared, not the pointers.
            EXPECT_EQ(nearest->name, std::string(seat.name)) << name;
        }
}

} // namespace
