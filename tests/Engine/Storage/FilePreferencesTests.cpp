// The file store: what reaches the disk, and that no failure or crash loses stored values.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/FilePreferences.h"
#include "Engine/Storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

namespace Engine::Storage {
// Found by GoogleTest through the argument's namespace: stable names for ctest.
void PrintTo(AtomicWriteStep step, std::ostream* out)
{
    // Indexed by the step's number, so the names have to stand in the order of the enum, and a new
    // step needs its name here.
    static const char* const names[] = {"CreateFolder", "CreateTemporary", "Write", "Sync", "Close", "Rename", "SyncFolder"};
    *out << names[static_cast<int>(step)];
}
} // namespace Engine::Storage

using namespace Engine::Storage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Gives each test its own folder and a fixed time, so file names and contents can be compared
// exactly.
class FilePreferencesTests : public ::testing::Test {
protected:
    // The manual clock fixes the time in the names of damaged files kept aside.
    FilePreferencesTests() : installed(clock) {}

    [[nodiscard]] std::filesystem::path File() const { return folder / "prefs.json"; }
    [[nodiscard]] std::string FileText() const { return Testing::TempFolder::Read(File()); }

    // 1,700,000,000 seconds is 2023-11-14 22:13:20 UTC, hence the suffix 20231114T221320Z in the
    // tests below. Declared before the scoped clock, which is built from it and has to be
    // destroyed first.
    Engine::Core::ManualClock clock{Engine::Core::UtcTime{std::chrono::seconds{1'700'000'000}}};
    Engine::Core::ScopedClock installed;
    Testing::TempFolder folder;
};

TEST_F(FilePreferencesTests, EveryChangeIsOnDiskWhenTheSetterReturns)
{
    FilePreferences store(File());
    EXPECT_FALSE(std::filesystem::exists(File())); // a first run writes nothing until a change
    store.SetFloat("Settings_MusicVolume", 0.4F);
    store.SetInt("tutorial", 2);
    store.SetString("guid", "0f8fad5b-d9cb-469f-a165-70867728950e");
    // Keys come out in byte order, not in the order of the calls: the capital S sorts before g and
    // t. The float is written as the short 0.4, not with the digits of its nearest double.
    EXPECT_EQ(FileText(), "{\"version\":1,\"values\":{\"Settings_MusicVolume\":{\"float\":0.4},"
                          "\"guid\":{\"string\":\"0f8fad5b-d9cb-469f-a165-70867728950e\"},"
                          "\"tutorial\":{\"int\":2}}}\n");
    store.DeleteKey("tutorial");

    // Opened while the first store is still alive, so it can only see what the setters and the
    // delete have already put on disk, not something a destructor wrote.
    FilePreferences reopened(File());
    EXPECT_EQ(reopened.Values(), store.Values());
    EXPECT_FALSE(reopened.HasKey("tutorial"));
    EXPECT_EQ(reopened.GetFloat("Settings_MusicVolume"), 0.4F);
    // Only the owner may read and write the file (0600); the mask leaves out the special bits.
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FilePreferencesTests, CreatesTheDataFolderOnFirstSave)
{
    const auto nested = folder / "share" / "tankdice" / "prefs.json";
    FilePreferences store(nested);
    store.SetInt("a", 1);
    EXPECT_EQ(FilePreferences(nested).GetInt("a"), 1);
}

// Counts saves through the fault hook to show that a change which changes nothing never touches
// the disk.
TEST_F(FilePreferencesTests, WritingTheValueAKeyHoldsSavesNothing)
{
    FilePreferences store(File());
    store.SetFloat("volume", 1.0F);
    int saves = 0;
    // The hook is asked at each step. A save passes CreateFolder once, so that step serves as the
    // counter, and returning false lets the step go ahead.
    store.InjectWriteFault([&](AtomicWriteStep step) {
        saves += step == AtomicWriteStep::CreateFolder ? 1 : 0;
        return false;
    });
    store.SetFloat("volume", 1.0F);
    store.DeleteKey("missing");
    EXPECT_EQ(saves, 0);
    store.SetInt("volume", 1); // same number, other type: a change
    EXPECT_EQ(saves, 1);
}

// A save that fails at any step, or a process that dies mid-save, leaves the previous file whole.
class FailedSaveTests : public FilePreferencesTests, public ::testing::WithParamInterface<AtomicWriteStep> {};

// Runs once for each step of the atomic write: one good save, two failing ones, then a working
// one. It checks the file, the folder, the log and the values in memory along the way.
TEST_P(FailedSaveTests, KeepsTheOldFileAndLogsOnce)
{
    FilePreferences store(File());
    store.SetString("guid", "old");
    const std::string before = FileText();

    Engine::Core::ScopedLogCapture log;
    const AtomicWriteStep failing = GetParam();
    // The fault stays in place until it is replaced, so both changes below fail to save.
    store.InjectWriteFault([failing](AtomicWriteStep step) { return step == failing; });
    store.SetString("guid", "new");
    store.SetInt("tutorial", 1);

    if (failing == AtomicWriteStep::SyncFolder) {
        // The rename happened: the new file is complete, only its durability is in doubt.
        EXPECT_EQ(FilePreferences::Parse(FileText()).Values, store.Values());
    } else {
        EXPECT_EQ(FileText(), before);
    }
    // Holds for a failure at any step, also once the temporary file exists: the failed save cleans
    // up after itself.
    EXPECT_THAT(folder.FileNames(), ElementsAre("prefs.json")); // no temporary file left
    EXPECT_FALSE(store.Saved());
    // Two saves failed but one entry is logged: a lasting fault doesn't repeat its message with
    // every change.
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].Level, Engine::Core::LogLevel::Error);
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("Could not save the preferences"));
    // An injected fault is reported with the system's text for an I/O error.
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("Input/output error"));
    // The message must not carry stored values, which may be private.
    EXPECT_THAT(log.Entries()[0].Text, ::testing::Not(HasSubstr("new")));
    // The values live on in memory, and the next working save writes all of them.
    EXPECT_EQ(store.GetString("guid"), "new");
    // An empty function removes the fault.
    store.InjectWriteFault({});
    // Changes only one key, yet the file read back below also holds the two changes whose saves
    // failed.
    store.SetFloat("Settings_SfxVolume", 1.0F);
    EXPECT_TRUE(store.Saved());
    // The first save that works after a failure is logged too, so the log shows that the trouble
    // is over.
    EXPECT_TRUE(log.Contains("saved to"));
    FilePreferences reopened(File());
    EXPECT_EQ(reopened.GetString("guid"), "new");
    EXPECT_EQ(reopened.GetInt("tutorial"), 1);
}

// Builds the test's name from the step. GoogleTest allows only letters, digits and underscores
// there, which the names in PrintTo keep to.
std::string StepTestName(const ::testing::TestParamInfo<AtomicWriteStep>& info)
{
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
}

// A step added to the write has to be listed here as well, or its failure goes untested.
INSTANTIATE_TEST_SUITE_P(AtEveryStep, FailedSaveTests,
                         ::testing::Values(AtomicWriteStep::CreateFolder, AtomicWriteStep::CreateTemporary,
                                           AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Close,
                                           AtomicWriteStep::Rename, AtomicWriteStep::SyncFolder),
                         StepTestName);

// The destructor is the last chance to save values that so far live only in memory.
TEST_F(FilePreferencesTests, AStoreDestroyedAfterAFailedSaveTriesOnceMore)
{
    {
        FilePreferences store(File());
        store.InjectWriteFault([](AtomicWriteStep step) { return step == AtomicWriteStep::Write; });
        Engine::Core::ScopedLogCapture log;
        store.SetInt("rewarded_coins", 40);
        EXPECT_FALSE(std::filesystem::exists(File()));
        // Cleared while the store still holds the unsaved 40, so the attempt made at the closing
        // brace can succeed.
        store.InjectWriteFault({});
    }
    EXPECT_EQ(FilePreferences(File()).GetInt("rewarded_coins"), 40);
}

TEST_F(FilePreferencesTests, ACrashBetweenWriteAndRenameLosesNothing)
{
    {
        FilePreferences store(File());
        store.SetString("guid", "kept");
    }
    // Taken after the first store is gone, so it is the state the crash has to leave untouched.
    const std::string before = FileText();
    // What a process killed after writing its temporary file, before the rename, leaves behind.
    Testing::TempFolder::Write(folder / "prefs.json.tmp-Ab12Cd", "{\"version\":1,\"values\":{\"guid\":{\"str");
    Testing::TempFolder::Write(folder / "other.json.tmp-Ab12Cd", "not ours");

    Engine::Core::ScopedLogCapture log;
    // Opening the store does the cleaning: it removes leftovers that begin with its own file name
    // and leaves those of other.json alone.
    FilePreferences store(File());
    EXPECT_EQ(store.GetString("guid"), "kept");
    EXPECT_EQ(FileText(), before);
    EXPECT_THAT(folder.FileNames(), ElementsAre("other.json.tmp-Ab12Cd", "prefs.json"));
    EXPECT_TRUE(log.Contains("Removed 1 unfinished preferences write"));
}

// One kind of damage: a name for the test and the exact bytes put in the file.
struct DamagedFile {
    const char* Name;
    std::string Text;
};
// Prints the name only; otherwise GoogleTest would dump the contents, over a megabyte for
// TooLarge.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.Name; }

class DamagedFileTests : public FilePreferencesTests, public ::testing::WithParamInterface<DamagedFile> {};

// A file that can't be used as a whole is renamed, not deleted or overwritten, and the store
// starts empty.
TEST_P(DamagedFileTests, IsKeptAsideAndReadAsEmpty)
{
    Testing::TempFolder::Write(File(), GetParam().Text);
    Engine::Core::ScopedLogCapture log;
    // The file is read in the constructor, so it had to be written before this line.
    FilePreferences store(File());

    EXPECT_TRUE(store.Values().empty());
    // The only name in the folder: the damaged file was moved, not copied, and no new one is
    // written until a value changes.
    EXPECT_THAT(folder.FileNames(), ElementsAre("prefs.json.damaged-20231114T221320Z"));
    EXPECT_EQ(Testing::TempFolder::Read(folder / "prefs.json.damaged-20231114T221320Z"), GetParam().Text);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].Level, Engine::Core::LogLevel::Error);
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("is damaged"));
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("starting with empty preferences"));
    // Several of the samples contain this text, to show that file contents don't leak into the
    // log.
    EXPECT_THAT(log.Entries()[0].Text, ::testing::Not(HasSubstr("secret-value")));

    // The next change writes a fresh file; the damaged one stays for inspection.
    store.SetInt("a", 1);
    EXPECT_EQ(FilePreferences(File()).GetInt("a"), 1);
    EXPECT_EQ(folder.FileNames().size(), 2U);
}

// Each text breaks one rule of the format. TooLarge is well-formed JSON whose string alone is
// 1,048,576 characters, so its size is all that is wrong with it. In InvalidUtf8 the byte 0xff
// can't occur anywhere in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTests,
    ::testing::Values(DamagedFile{"Empty", ""},
                      DamagedFile{"CutShort", "{\"version\":1,\"values\":{\"guid\":{\"string\":\"secret-value"},
                      DamagedFile{"NotJson", "guid=secret-value\n"},
                      DamagedFile{"InvalidUtf8", "{\"version\":1,\"values\":{\"g\":{\"string\":\"\xff\"}}}"},
                      DamagedFile{"OtherShape", "[\"secret-value\"]"},
                      DamagedFile{"NoValues", "{\"version\":1}"},
                      DamagedFile{"UnknownVersion", "{\"version\":2,\"values\":{}}"},
                      DamagedFile{"TrailingText", "{\"version\":1,\"values\":{}} secret-value"},
                      DamagedFile{"TooLarge", "{\"version\":1,\"values\":{\"g\":{\"string\":\"" +
                                                  std::string(std::size_t{1} << 20, 'x') + "\"}}}"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Damage inside single entries costs only those entries, unlike damage to the file as a whole.
TEST_F(FilePreferencesTests, DamagedEntriesAreDroppedAndTheRestKept)
{
    // 2147483648 is one more than a 32-bit int holds, and 1e39 is past the largest float, about
    // 3.4e38. "two" names two types at once and "bare" names none. "fraction" is fine: a whole
    // number is accepted as a float, but 2.5 isn't accepted as an int.
    const std::string text = "{\"version\":1,\"values\":{"
                             "\"good\":{\"int\":5},"
                             "\"fraction\":{\"float\":1},"
                             "\"wide\":{\"int\":2147483648},"
                             "\"halves\":{\"int\":2.5},"
                             "\"mixed\":{\"string\":3},"
                             "\"two\":{\"int\":1,\"float\":1.0},"
                             "\"huge\":{\"float\":1e39},"
                             "\"kind\":{\"bool\":true},"
                             "\"bare\":7}}";
    Testing::TempFolder::Write(File(), text);
    Engine::Core::ScopedLogCapture log;
    FilePreferences store(File());

    EXPECT_EQ(store.Values(), (PreferenceTable{{"fraction", 1.0F}, {"good", 5}}));
    ASSERT_EQ(log.Entries().size(), 1U);
    // A warning, not an error as for a wholly damaged file, since part of the data was saved.
    EXPECT_EQ(log.Entries()[0].Level, Engine::Core::LogLevel::Warning);
    // The dropped keys are listed in the order of the file, and by name only, without their
    // values.
    EXPECT_THAT(log.Entries()[0].Text,
                HasSubstr("unreadable entries: \"wide\", \"halves\", \"mixed\", \"two\", \"huge\", \"kind\", \"bare\""));
    // The original is kept whole, and the readable entries are saved at once.
    EXPECT_EQ(Testing::TempFolder::Read(folder / "prefs.json.damaged-20231114T221320Z"), text);
    // A second store reads the same table, so the file has already been rewritten without the bad
    // entries.
    EXPECT_EQ(FilePreferences(File()).Values(), store.Values());
}

// When the unreadable file can't be put aside, the store gives up saving rather than destroy it.
TEST_F(FilePreferencesTests, ADamagedFileThatCannotBeMovedIsNeverOverwritten)
{
    // A folder in place of the file cannot be read, and older damaged copies hold every name it
    // could be kept aside under.
    std::filesystem::create_directories(File() / "inside");
    Testing::TempFolder::Write(folder / "prefs.json.damaged-20231114T221320Z", "older");
    // With the plain name above, suffixes -2 to -999 take up all 999 names the store would try.
    for (int n = 2; n < 1000; ++n)
        Testing::TempFolder::Write(folder / ("prefs.json.damaged-20231114T221320Z-" + std::to_string(n)), "older");
    Engine::Core::ScopedLogCapture log;
    FilePreferences store(File());
    store.SetInt("a", 1);
    // The change still works in memory, though it is lost when the run ends.
    EXPECT_EQ(store.GetInt("a"), 1);
    // The inner folder survives only if nothing replaced or removed what stands in the file's
    // place.
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
    // One entry covers both the failed opening and the change after it.
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("kept for this run only"));
}

// Puts HOME and XDG_DATA_HOME back after the test, since the environment is shared by the whole
// process.
class DefaultPathTests : public ::testing::Test {
protected:
    DefaultPathTests() : xdg(Save("XDG_DATA_HOME")), home(Save("HOME")) {}
    ~DefaultPathTests() override
    {
        Restore("XDG_DATA_HOME", xdg);
        Restore("HOME", home);
    }
    // Returns a copy, because the text from getenv may change with the next setenv. An unset
    // variable gives no value, which Restore turns back into an unset one.
    static std::optional<std::string> Save(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> xdg;
    std::optional<std::string> home;
};

// Takes the XDG folder only if it is an absolute path; a relative one counts as unset, as the XDG
// rules demand, and the path falls back under HOME.
TEST_F(DefaultPathTests, FollowsTheXdgDataFolder)
{
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(FilePreferences::DefaultPath(), std::filesystem::path("/data/player/tankdice/prefs.json"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(FilePreferences::DefaultPath(), std::filesystem::path("/home/player/.local/share/tankdice/prefs.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePreferences::DefaultPath(), std::filesystem::path("/home/player/.local/share/tankdice/prefs.json"));
}

} // namespace
