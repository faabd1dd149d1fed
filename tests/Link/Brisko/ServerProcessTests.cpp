// The tankdice-server program: started as a process on a free port, it shakes hands with the
// client, answers the replacement-address lookup and takes its bounds from its command line.
#include "Link/Brisko/LinkFixture.h"
#include "Link/Brisko/TestListeners.h"

#include "Engine/Net/HttpGet.h"
#include "Support/RawWebSocketPeer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace Testing;

// The program on a free port; stopped with SIGTERM when the test ends.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<const char*> options = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<const char*> argv = {TANKDICE_SERVER_PATH, "--port", "0", "--quiet"};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid, TANKDICE_SERVER_PATH, &actions, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (failed != 0) {
            close(pipeEnds[0]);
            throw std::runtime_error("cannot start " TANKDICE_SERVER_PATH);
        }
        // The first line names the address; reading it blocks until the server listens.
        output = fdopen(pipeEnds[0], "r");
        char line[256] = {};
        if (output == nullptr || std::fgets(line, sizeof line, output) == nullptr)
            throw std::runtime_error("the server printed no address");
        const std::string text(line);
        const std::string prefix = "listening on ";
        if (text.rfind(prefix, 0) != 0)
            throw std::runtime_error("unexpected first line");
        url = text.substr(prefix.size(), text.find_last_not_of("\r\n") + 1 - prefix.size());
    }
    ~ServerProcess()
    {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (output != nullptr)
            std::fclose(output);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::string url;

private:
    pid_t pid = 0;
    std::FILE* output = nullptr;
};

class ServerProcessTest : public LinkFixture {
protected:
    ServerProcessTest()
    {
        ClearReceived();
        Registry::AddListeners(TestTable());
    }
};

TEST_F(ServerProcessTest, TheProgramShakesHandsAndAnswersTheAddressLookup)
{
    ServerProcess program;
    ASSERT_EQ(program.url.rfind("ws://127.0.0.1:", 0), 0u) << program.url;
    Client& client = MakeClient();
    client.Init(program.url);
    client.StartConnect();
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady; }));
    EXPECT_GT(Client::ServerListenersMap().Size(), 4u);

    // The lookup address of the same port answers with the WebSocket address, as plain text.
    std::optional<Engine::Net::HttpResponse> lookup;
    Engine::Net::HttpGet(Engine::Net::NetContext::Main(), program.url.substr(5), [&](Engine::Net::HttpResponse r) { lookup = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return lookup.has_value(); }));
    EXPECT_TRUE(lookup->Result.Ok()) << lookup->Result.Message;
    EXPECT_EQ(lookup->Body, program.url);
    EXPECT_TRUE(errorTexts.empty());
}

TEST_F(ServerProcessTest, TheProgramTakesItsBoundsFromTheCommandLine)
{
    ServerProcess program({"--max-sessions", "1"});
    Client& client = MakeClient();
    client.Init(program.url);
    client.StartConnect();
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady; }));

    // One session is all it takes: the next connection is refused, and says why.
    const auto port = static_cast<std::uint16_t>(std::stoi(program.url.substr(program.url.rfind(':') + 1)));
    RawWebSocketPeer second(port);
    second.StartReading();
    second.SendUpgrade();
    ASSERT_TRUE(PumpUntil([&] { return second.CloseFrame().has_value(); }));
    EXPECT_EQ(second.CloseFrame()->first, 1013);
    EXPECT_TRUE(Client::IsConnectionOpen());
}

TEST(ServerProgramOptions, ABoundOutOfItsRangeIsRefusedWithTheUsage)
{
    for (const char* bad : {"0", "-3", "2.5", "many"}) {
        SCOPED_TRACE(bad);
        const std::string command = std::string(TANKDICE_SERVER_PATH) + " --max-sessions " + bad + " >/dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
    }
}

} // namespace
