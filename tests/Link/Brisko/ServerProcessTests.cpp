// The tankdice-server program: started as a process on a free port, it shakes hands with the
// client and answers the replacement-address lookup.
#include "Link/Brisko/LinkFixture.h"
#include "Link/Brisko/TestListeners.h"

#include "Engine/Net/HttpGet.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace Testing;

// The program on a free port; stopped with SIGTERM when the test ends.
class ServerProcess {
public:
    ServerProcess()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const char* argv[] = {TANKDICE_SERVER_PATH, "--port", "0", "--quiet", nullptr};
        const int failed = posix_spawn(&pid, TANKDICE_SERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ);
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

} // namespace
