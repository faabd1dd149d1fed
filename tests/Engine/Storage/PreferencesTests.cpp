// The behaviour both preference backends share: typed keys, defaults, has-key and delete.

#include "Engine/Core/Log.h"
#include "Engine/Storage/FilePreferences.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Engine::Storage;

namespace {

// One way to make a store, so that the same tests run against memory and file.
struct Backend {
    const char* Name;
    // Gives a store over `folder`, the same data each time it is called: for the file store a new
    // object that reads the file again, for the memory store the one store.
    std::function<Preferences&(const Testing::TempFolder& folder, std::unique_ptr<Preferences>& held)> Open;
};

// Keeps GoogleTest from printing the function object as raw bytes in its messages.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.Name; }

// Runs each test once per backend, with a fresh folder and store each time.
class PreferencesTests : public ::testing::TestWithParam<Backend> {
protected:
    // Opening uses the folder and the holder, so both have to be declared before the store
    // pointer: members are built in the order of their declaration.
    PreferencesTests() : store(&GetParam().Open(folder, held)) {}
    // What a later run sees.
    Preferences& Reopened() { return GetParam().Open(folder, held); }

    Testing::TempFolder folder;
    // Owns the store; the pointer below only refers to it.
    std::unique_ptr<Preferences> held;
    // Has to be set again from Reopened, because the file backend destroys the old object there.
    Preferences* store;
};

TEST_P(PreferencesTests, MissingKeysReadAsTheDefault)
{
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("a", 7), 7);
    EXPECT_EQ(store->GetFloat("a", 0.25F), 0.25F);
    // Without a given default, a missing key reads as empty text or zero.
    EXPECT_EQ(store->GetString("a"), "");
    EXPECT_EQ(store->GetInt("a"), 0);
}

TEST_P(PreferencesTests, EachKeyKeepsTheTypeItWasWrittenWith)
{
    store->SetString("text", "12");
    store->SetInt("number", 12);
    store->SetFloat("fraction", 0.4F);
    // From here on the values come from a reopened store, so for the file backend the types must
    // have survived on disk too.
    store = &Reopened();

    EXPECT_EQ(store->GetString("text"), "12");
    // The text "12" isn't converted to a number: asking with the wrong type gives the default, as
    // if the key were missing.
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1), -1);

    EXPECT_EQ(store->GetInt("number"), 12);
    EXPECT_EQ(store->GetString("number", "none"), "none");
    EXPECT_EQ(store->GetFloat("number", -1), -1);

    EXPECT_EQ(store->GetFloat("fraction"), 0.4F);
    EXPECT_EQ(store->GetInt("fraction", -1), -1);
    EXPECT_EQ(store->GetString("fraction", "none"), "none");

    // A write with another type replaces the value and its type.
    store->SetInt("text", 3);
    store = &Reopened();
    EXPECT_EQ(store->GetInt("text"), 3);
    // The old text is gone, not hidden: a key holds one value of one type.
    EXPECT_EQ(store->GetString("text", "gone"), "gone");
}

TEST_P(PreferencesTests, HasKeyAndDeleteWhateverTheType)
{
    store->SetString("s", "");
    // Zero is a stored value like any other, so the key has to count as present.
    store->SetInt("i", 0);
    store->SetFloat("f", 0);
    for (const char* key : {"s", "i", "f"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        store->DeleteKey(key);
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    // Deleting a key that doesn't exist is allowed and doesn't create it.
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("never-written"));
}

TEST_P(PreferencesTests, ExtremeValuesRoundTrip)
{
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    // The smallest float above zero, about 1.4e-45, is lost if writing or parsing rounds it to
    // zero.
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("huge", std::numeric_limits<float>::max());
    // Quotes, a newline and a backslash all need escaping in JSON, and the letters take two bytes
    // each in UTF-8.
    store->SetString("persian", "\xd8\xaa\xd8\xa7\xd9\x86\xda\xa9 \"quoted\"\n\\");
    store = &Reopened();
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetString("persian"), "\xd8\xaa\xd8\xa7\xd9\x86\xda\xa9 \"quoted\"\n\\");
}

// JSON has no form for NaN or infinity, and its text has to be valid UTF-8. The memory store
// refuses the same values, so the backends don't differ.
TEST_P(PreferencesTests, ValuesThatCouldNotBeReadBackAreRefusedAndLogged)
{
    store->SetString("s", "kept");
    store->SetFloat("f", 0.5F);
    Engine::Core::ScopedLogCapture log;
    store->SetString("s", "bad \xff byte");
    store->SetFloat("f", std::nanf(""));
    store->SetFloat("f", std::numeric_limits<float>::infinity());
    // A refused write leaves the earlier value in place instead of clearing it.
    EXPECT_EQ(store->GetString("s"), "kept");
    EXPECT_EQ(store->GetFloat("f"), 0.5F);
    // One entry for each refused write: the text, the NaN and the infinity.
    ASSERT_EQ(log.Entries().size(), 3U);
    EXPECT_TRUE(log.Contains("Preference \"s\" not written"));
    EXPECT_FALSE(log.Contains("bad")); // the refused text itself is not logged
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PreferencesTests,
    ::testing::Values(Backend{"Memory",
                              [](const Testing::TempFolder&, std::unique_ptr<Preferences>& held) -> Preferences& {
                                  // Made on the first call and kept, so reopening gives the same
                                  // store with its values.
                                  if (!held)
                                      held = std::make_unique<MemoryPreferences>();
                                  return *held;
                              }},
                      Backend{"File",
                              [](const Testing::TempFolder& folder, std::unique_ptr<Preferences>& held) -> Preferences& {
                                  // The old store is destroyed before the new one reads the file.
                                  // Assigning alone would build the new one first, while the old
                                  // one could still save from its destructor.
                                  held.reset();
                                  held = std::make_unique<FilePreferences>(folder / "prefs.json");
                                  return *held;
                              }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Covers the ways a byte sequence can look like UTF-8 and still be invalid.
TEST(Utf8Check, AcceptsOnlyWellFormedText)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"));   // Persian
    EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x8e\xb2"));                   // U+1F3B2
    // Two bytes that decode to 0x2F, which has to be written as one byte.
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));                          // overlong '/'
    // Decodes to U+D800, the first of the range set apart for UTF-16 pairs.
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));                      // surrogate
    // Decodes to U+110000, one past the last code point.
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));                  // past U+10FFFF
    // The lead byte announces a second byte that never comes, so the check must not read beyond
    // the end.
    EXPECT_FALSE(IsValidUtf8("\xd8"));                              // cut short
    EXPECT_FALSE(IsValidUtf8("\x80"));                              // lone continuation
}

} // namespace
