#include "Services/ClientSettings.h"

#include "Engine/Storage/Preferences.h"
#include "Managers/DDOLManager.h"
#include "Services/AuthToken.h"
#include "Utilities/PreferenceKeys.h"

namespace Keys = Utilities::PreferenceKeys;
using Engine::Storage::Preferences;

void ClientSettings::SetSfxVolume(float value)
{
    _sfxVolume = value;
    Preferences::Current().Set(Keys::SfxVolume, value);
}

void ClientSettings::SetMusicVolume(float value)
{
    _musicVolume = value;
    MusicVolumeChanged.Invoke(value);
    Preferences::Current().Set(Keys::MusicVolume, value);
}

void ClientSettings::SetDynamicCamera(bool value)
{
    _dynamicCamera = value;
    Preferences::Current().Set(Keys::DynamicCamera, value ? 1 : 0);
}

void ClientSettings::RestoreInitialValues()
{
    _sfxVolume = 1.0F;
    _musicVolume = 0.5F;
    _dynamicCamera = true;
}

void ClientSettings::Awake()
{
    if (!Instance.Claim(*this)) {
        duplicate = true;
        return;
    }
    Managers::DDOLManager::Add(gameObject());
}

void ClientSettings::Load()
{
    // Through the setters, so that each value is written back at once: a first run stores the
    // defaults, and a stored camera value other than 1 is rewritten as 0.
    const Preferences& preferences = Preferences::Current();
    SetSfxVolume(preferences.Get(Keys::SfxVolume));
    SetMusicVolume(preferences.Get(Keys::MusicVolume));
    SetDynamicCamera(preferences.Get(Keys::DynamicCamera) == 1);
}

void ClientSettings::Start()
{
    if (duplicate)
        return;
    Load();
    // The start-up decision needs to know whether a token is stored; reading it may take a while.
    AuthToken::Open();
}
