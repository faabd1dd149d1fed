// The three settings: start values, load and write-back, the music volume notice, one live
// component, and the login token beside them.

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Services/Managers/DDOLManager.h"
#include "Services/AuthToken.h"
#include "Services/ClientSettings.h"
#include "Support/EngineFixture.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Storage;

namespace {

// The settings and the token are static state that outlives a test, so the fixture resets them at
// both ends.
class ClientSettingsTests : public Testing::EngineFixture {
protected:
    // The initialisers install the memory stores before the body runs, so the resets already work
    // against them.
    ClientSettingsTests() : installedPreferences(preferences), installedStorage(storage)
    {
        ClientSettings::RestoreInitialValues();
        AuthToken::Close();
    }
    // The body runs while the memory stores are still installed; they are taken out afterwards, as
    // the members are destroyed.
    ~ClientSettingsTests() override
    {
        AuthToken::Close();
        ClientSettings::RestoreInitialValues();
    }

    // What the start-up scene does: a settings component on its own object, then a frame to start it.
    ClientSettings& CreateSettings()
    {
        auto& settings = GameObject::Create("ClientSettings").AddComponent<ClientSettings>();
        Frame();
        return settings;
    }

    // Both stores are declared ahead of their installers, so they outlive them.
    MemoryPreferences preferences;
    MemoryProtectedStorage storage;
    ScopedPreferences installedPreferences;
    ScopedProtectedStorage installedStorage;
};

// These values differ from the defaults that a first run stores: music is 0.5 here and 0.4 there,
// and the camera is on here and off there. Reading them must write nothing.
TEST_F(ClientSettingsTests, BeforeLoadingTheStartValuesHold)
{
    EXPECT_EQ(ClientSettings::SfxVolume(), 1.0F);
    EXPECT_EQ(ClientSettings::MusicVolume(), 0.5F);
    EXPECT_TRUE(ClientSettings::DynamicCamera());
    EXPECT_TRUE(preferences.Values().empty());
}

TEST_F(ClientSettingsTests, AFirstRunStoresTheThreeDefaults)
{
    CreateSettings();
    EXPECT_EQ(preferences.Values(), (PreferenceTable{{"Settings_DynamicCamera", 0},
                                                     {"Settings_MusicVolume", 0.4F},
                                                     {"Settings_SfxVolume", 1.0F}}));
    EXPECT_EQ(ClientSettings::MusicVolume(), 0.4F);
    EXPECT_FALSE(ClientSettings::DynamicCamera());
}

TEST_F(ClientSettingsTests, StoredValuesAreLoadedAndWrittenBack)
{
    struct Case {
        PreferenceValue Camera;
        bool On;
        PreferenceValue Stored;
    };
    // Only an integer 1 is on; anything else is off and rewritten as 0. A value of another type
    // reads as the default.
    const Case cases[] = {{1, true, 1}, {2, false, 0}, {-1, false, 0}, {std::string("1"), false, 0}, {1.0F, false, 0}};
    // Each round is a fresh start: set the stored values, reset the statics, create the component,
    // and destroy it at the end.
    for (const auto& c : cases) {
        preferences.DeleteKey("Settings_DynamicCamera");
        std::visit([&](const auto& v) {
            // The setter is picked by the type held in the variant, so the value is stored under
            // that type; 1.0F must stay a float to show that it does not count as 1.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                preferences.SetString("Settings_DynamicCamera", v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                preferences.SetFloat("Settings_DynamicCamera", v);
            else
                preferences.SetInt("Settings_DynamicCamera", v);
        }, c.Camera);
        preferences.SetFloat("Settings_SfxVolume", 0.25F);
        preferences.SetFloat("Settings_MusicVolume", 1.5F); // not clamped
        // Without this, values from the previous round could pass for loaded ones.
        ClientSettings::RestoreInitialValues();
        CreateSettings();
        EXPECT_EQ(ClientSettings::DynamicCamera(), c.On);
        EXPECT_EQ(preferences.Values().at("Settings_DynamicCamera"), c.Stored);
        EXPECT_EQ(ClientSettings::SfxVolume(), 0.25F);
        EXPECT_EQ(ClientSettings::MusicVolume(), 1.5F);
        // One component lives at a time, so the old one must be gone before the next round, or the
        // new one would give way and load nothing.
        GameObject::Destroy(ClientSettings::Instance->gameObject());
        Frame();
        ASSERT_FALSE(ClientSettings::Instance);
    }
}

// No component is created: the setters are static and write straight to the store. The fallback of
// -1 tells a missing key from a stored 0.
TEST_F(ClientSettingsTests, EverySetterStoresAtOnce)
{
    ClientSettings::SetSfxVolume(0.3F);
    ClientSettings::SetMusicVolume(0.0F);
    ClientSettings::SetDynamicCamera(true);
    EXPECT_EQ(preferences.GetFloat("Settings_SfxVolume", -1), 0.3F);
    EXPECT_EQ(preferences.GetFloat("Settings_MusicVolume", -1), 0.0F);
    EXPECT_EQ(preferences.GetInt("Settings_DynamicCamera", -1), 1);
    ClientSettings::SetDynamicCamera(false);
    EXPECT_EQ(preferences.GetInt("Settings_DynamicCamera", -1), 0);
}

TEST_F(ClientSettingsTests, TheMusicIsToldBeforeTheVolumeIsStored)
{
    std::vector<std::pair<float, float>> told; // the new volume, and what the store held then
    // Reads the store from inside the notice: -1 means that the key was still absent when the
    // subscriber was called.
    auto subscription = ClientSettings::MusicVolumeChanged.Subscribe(
        [&](float volume) { told.emplace_back(volume, preferences.GetFloat("Settings_MusicVolume", -1)); });
    ClientSettings::SetMusicVolume(0.7F);
    ClientSettings::SetSfxVolume(0.1F);
    // A single entry, so the change of the effects volume told nobody.
    EXPECT_EQ(told, (std::vector<std::pair<float, float>>{{0.7F, -1.0F}}));
    EXPECT_EQ(preferences.GetFloat("Settings_MusicVolume"), 0.7F);

    // With no match music, the value is stored and nobody is told.
    subscription.Reset();
    EXPECT_FALSE(ClientSettings::MusicVolumeChanged.HasSubscribers());
    ClientSettings::SetMusicVolume(0.2F);
    EXPECT_EQ(preferences.GetFloat("Settings_MusicVolume"), 0.2F);
    EXPECT_EQ(told.size(), 1U);
}

TEST_F(ClientSettingsTests, OneLiveComponentKeptAcrossSceneLoads)
{
    // Both objects are made on every load of this scene, as at a real start, so the second load
    // below brings duplicates of each.
    World::Main().RegisterScene("Connection", [](Scene&) {
        GameObject::Create("ClientSettings").AddComponent<ClientSettings>();
        GameObject::Create("DDOLManager").AddComponent<Managers::DDOLManager>();
    });
    World::Main().RegisterScene("Menu", [](Scene&) {});
    World::Main().LoadScene("Connection");
    Frames(2);
    ClientSettings* first = ClientSettings::Instance.Get();
    ASSERT_NE(first, nullptr);

    World::Main().LoadScene("Menu");
    Frames(2);
    // The same pointer shows that the component survived the scene change and was not made anew.
    EXPECT_EQ(ClientSettings::Instance.Get(), first);

    // A second start-up scene (a later load of "Connection") brings a second one, which goes away.
    World::Main().LoadScene("Connection");
    Frames(2);
    EXPECT_EQ(ClientSettings::Instance.Get(), first);
    int live = 0;
    // Walks all objects, since Instance could still name the first component while a duplicate
    // lived on.
    for (auto* object : World::Main().Objects())
        live += object->GetComponent<ClientSettings>() != nullptr ? 1 : 0;
    EXPECT_EQ(live, 1);
}

TEST_F(ClientSettingsTests, StartingTheSettingsStartsReadingTheToken)
{
    storage.Put("auth_token", "stored-token");
    CreateSettings();
    // Creating the component merely begins the read; the memory storage answers when pumped, so
    // the waiting callback runs at Pump and not before.
    EXPECT_FALSE(AuthToken::IsReady());
    bool ready = false;
    auto subscription = AuthToken::WhenReady([&] { ready = true; });
    storage.Pump();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(AuthToken::Has());
    EXPECT_EQ(AuthToken::Get(), "stored-token");

    // Once known, WhenReady runs at once.
    bool again = false;
    auto none = AuthToken::WhenReady([&] { again = true; });
    EXPECT_TRUE(again);
    // The callback has already run, so there is nothing left to wait for and the subscription
    // comes back inactive.
    EXPECT_FALSE(none.Active());
}

TEST_F(ClientSettingsTests, ClearingTheTokenLeavesTheDeviceIdentityAndTheSettings)
{
    preferences.SetString("guid", "0f8fad5b-d9cb-469f-a165-70867728950e");
    // A token in the plain preferences is moved to the protected storage at the start, which the
    // Peek below confirms.
    preferences.SetString("auth_token", "left-by-an-old-build");
    CreateSettings();
    storage.Pump();
    storage.Pump();
    ASSERT_EQ(storage.Peek("auth_token"), "left-by-an-old-build");
    // Taken after the move, so the later comparison shows what Delete alone changes: the device's
    // guid and the three settings must stay.
    const PreferenceTable before = preferences.Values();

    ScopedLogCapture log;
    AuthToken::Delete();
    // The storage removes the entry when pumped, so Peek is checked after this.
    storage.Pump();
    EXPECT_FALSE(AuthToken::Has());
    EXPECT_EQ(storage.Peek("auth_token"), std::nullopt);
    EXPECT_EQ(preferences.Values(), before);
    EXPECT_FALSE(log.Contains("left-by-an-old-build"));
}

} // namespace
