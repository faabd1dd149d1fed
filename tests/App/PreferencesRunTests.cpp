// The real tankdice program keeps its settings in the user's data folder: a setting changed in
// one run is there in the next, and a damaged file is kept aside while the run starts afresh.
// Each run gets XDG_DATA_HOME and HOME inside a temporary folder.

#include "Engine/Storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

using Testing::TempFolder;

// A Status of -1 means that the program did not start or did not end by exiting, so it matches
// none of the expected codes.
struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

class PreferencesRunTests : public ::testing::Test {
protected:
    // The program with these arguments; its output is caught in files of the folder.
    Outcome Client(const std::vector<std::string>& arguments)
    {
        // The inherited values of both variables are left out, since with two entries of one name
        // it is unclear which the program would read. The lengths 14 and 5 include the equals
        // sign, so a variable whose name merely begins with HOME is kept.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*entry, "HOME=", 5) != 0)
                environment.emplace_back(*entry);
        environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
        environment.push_back("HOME=" + home.Path().string());
        // The pointers lead into the strings above, so that vector must be complete first: growing
        // it could move the strings.
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        // By convention the first argument is the program's own path.
        std::vector<std::string> args{TANKDICE_CLIENT_PATH};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        // Output goes to files rather than pipes, so a run that prints a lot cannot block on a
        // full pipe while the test is waiting for it to end.
        const std::string out = (home / "out.txt").string();
        const std::string err = (home / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Runs of one test share these files; truncating them keeps an earlier run's output out of
        // the next outcome.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so anything but zero is a failure.
        const int failed = posix_spawn(&pid, TANKDICE_CLIENT_PATH, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome run;
        if (failed != 0) {
            ADD_FAILURE() << "cannot start " TANKDICE_CLIENT_PATH;
            return run;
        }
        int status = 0;
        // The files are read only after the program has ended, when its output is complete.
        waitpid(pid, &status, 0);
        // A run killed by a signal has no exit code and is reported as -1.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = TempFolder::Read(out);
        run.Err = TempFolder::Read(err);
        return run;
    }

    [[nodiscard]] std::filesystem::path File() const { return home / "data" / "tankdice" / "prefs.json"; }
    [[nodiscard]] std::vector<std::string> KeptAside() const
    {
        // A missing folder gives an empty list; the directory iterator would throw on it.
        std::vector<std::string> names;
        if (!std::filesystem::exists(File().parent_path()))
            return names;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
            if (entry.path().filename().string().starts_with("prefs.json.damaged-"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // What --settings prints when nothing has been stored yet.
    static constexpr const char* Defaults = "sfx-volume=1\nmusic-volume=0.4\ndynamic-camera=off\n";

    // Made anew for each test, while the runs within a test share it; that is what lets one run
    // see another's settings.
    TempFolder home;
};

TEST_F(PreferencesRunTests, ASettingChangedInOneRunIsThereInTheNext)
{
    const Outcome first = Client({"--settings"});
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, Defaults);
    ASSERT_TRUE(std::filesystem::exists(File())) << "a first run stores the defaults";

    // The music volume is not named, so it has to keep its default of 0.4.
    const Outcome change = Client({"--settings", "sfx-volume=0.25", "dynamic-camera=on"});
    EXPECT_EQ(change.Status, 0) << change.Err;
    EXPECT_EQ(change.Out, "sfx-volume=0.25\nmusic-volume=0.4\ndynamic-camera=on\n");

    // An ordinary run in between (the demo match) leaves them as they are.
    const Outcome demo = Client({"--headless", "--seats", "2", "--level", "SMALL Comet"});
    EXPECT_EQ(demo.Status, 0) << demo.Err;

    const Outcome next = Client({"--settings"});
    EXPECT_EQ(next.Status, 0) << next.Err;
    EXPECT_EQ(next.Out, "sfx-volume=0.25\nmusic-volume=0.4\ndynamic-camera=on\n");
    // Looks at the stored text itself, so a change of key or of the way a number is written fails
    // here even if the program still reads its own file.
    EXPECT_NE(TempFolder::Read(File()).find(R"("Settings_SfxVolume":{"float":0.25})"), std::string::npos)
        << TempFolder::Read(File());
}

TEST_F(PreferencesRunTests, ADamagedFileIsKeptAsideAndTheRunStartsAfresh)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // The first text breaks off in the middle and does not parse; the second is well-formed JSON
    // with a different version number.
    const std::vector<Case> cases = {
        {"not JSON at all", "{\"version\":1,\"values\":{\"Settings_SfxVolume\":"},
        {"another format version", R"({"version":9,"values":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the previous one's files, otherwise the second would find two
        // files kept aside.
        std::filesystem::remove_all(home / "data");
        std::filesystem::create_directories(File().parent_path());
        TempFolder::Write(File(), c.text);

        // The change is applied on top of the defaults, so only the music volume differs from them
        // in the output.
        const Outcome damaged = Client({"--settings", "music-volume=0.7"});
        EXPECT_EQ(damaged.Status, 0) << damaged.Err;
        EXPECT_NE(damaged.Err.find("is damaged"), std::string::npos) << damaged.Err;
        EXPECT_EQ(damaged.Out, "sfx-volume=1\nmusic-volume=0.7\ndynamic-camera=off\n");
        const auto aside = KeptAside();
        // Stops the test here on a wrong count, because the next check reads the first name.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::Read(File().parent_path() / aside[0]), c.text) << "the damaged file is kept as it was";

        // A second run shows that the replacement file was stored with the change and is not
        // reported as damaged again.
        const Outcome next = Client({"--settings"});
        EXPECT_EQ(next.Out, "sfx-volume=1\nmusic-volume=0.7\ndynamic-camera=off\n");
        EXPECT_EQ(next.Err.find("is damaged"), std::string::npos) << "the new file reads cleanly";
    }
}

TEST_F(PreferencesRunTests, ABadArgumentChangesNothing)
{
    // A stored value that differs from the default, so the last check can tell untouched settings
    // from reset ones.
    ASSERT_EQ(Client({"--settings", "sfx-volume=0.5"}).Status, 0);
    // In turn: a number too large, one that is not a number, a word that is neither on nor off, an
    // unknown name, and a name without a value.
    for (const std::string argument : {"sfx-volume=2", "music-volume=nan", "dynamic-camera=maybe", "volume=1", "sfx-volume"}) {
        SCOPED_TRACE(argument);
        // The valid change comes before the bad one: a program that stored arguments as it read
        // them would leave 0.1 behind.
        const Outcome refused = Client({"--settings", "music-volume=0.1", argument});
        EXPECT_EQ(refused.Status, 2);
        EXPECT_TRUE(refused.Out.empty());
        EXPECT_NE(refused.Err.find("tankdice: "), std::string::npos);
    }
    // The music volume is still 0.4, so the valid half of each refused call was dropped as well.
    EXPECT_EQ(Client({"--settings"}).Out, "sfx-volume=0.5\nmusic-volume=0.4\ndynamic-camera=off\n");
}

// --help answers on standard output with every option and succeeds; --version names the
// version; an unknown option is refused on standard error.
TEST_F(PreferencesRunTests, HelpAndVersionAnswerOnStandardOutput)
{
    const Outcome help = Client({"--help"});
    EXPECT_EQ(help.Status, 0) << help.Err;
    for (const char* option : {"--local", "--watch", "--headless", "--gallery", "--board", "--settings", "--level",
                               "--seats", "--seed", "--speed", "--play", "--fps", "--events", "--server-url",
                               "--lookup-url", "--allow-insecure", "--help", "--version"})
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    EXPECT_TRUE(help.Err.empty()) << help.Err;

    const Outcome version = Client({"--version"});
    EXPECT_EQ(version.Status, 0) << version.Err;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(version.Out.rfind("tankdice ", 0), 0U) << version.Out;

    const Outcome unknown = Client({"--no-such-option"});
    // The same exit code as for a refused setting.
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_TRUE(unknown.Out.empty());
    EXPECT_NE(unknown.Err.find("usage:"), std::string::npos);
}

} // namespace
