#pragma once
// Every preference key of the client, with its type and the value it reads as when missing: the one
// place that names them. Read and write through these, e.g.
//     Engine::Storage::Preferences::Current().Get(Utilities::PreferenceKeys::RewardedCoins)
//
// This header sits in Utilities, below the server link, the match scene and the shell, because all
// three write keys (the login reply handler the splash keys, the match the rewarded coins and the
// tutorial, the shell the rest). It only needs the key type of Engine/Storage, nothing to link.
//
// | key                       | type    | when missing | read by                         | written by                        |
// |---------------------------|---------|--------------|---------------------------------|-----------------------------------|
// | "Settings_SfxVolume"      | float   | 1            | ClientSettings at start         | ClientSettings::SetSfxVolume      |
// | "Settings_MusicVolume"    | float   | 0.4          | ClientSettings at start         | ClientSettings::SetMusicVolume    |
// | "Settings_DynamicCamera"  | int 1/0 | 0            | ClientSettings (on only when 1) | ClientSettings::SetDynamicCamera  |
// | "guid"                    | text    | none         | login screen, menu login        | login screen when missing         |
// | "auth_token"              | text    | none         | start-up decision, menu login   | login reply "e63"; deleted by a   |
// |                           |         |              | and phone link (AuthToken)      | ClearAuthToken message            |
// | "loading-splash"          | text    | empty        | loading screen                  | login reply "e62" handler         |
// | "loading-splash-url"      | text    | empty        | loading screen, when splash set | login reply "e62" handler         |
// | "loading-splash-duration" | float   | 2            | loading screen                  | login reply "e62" handler         |
// | "deck_cards"              | text    | none         | deck builder                    | deck builder (the server's deck   |
// |                           |         |              |                                 | of "e36", or of "e35" when there  |
// |                           |         |              |                                 | is none; emptied when unreadable) |
// | "rewarded_coins"          | int     | 0            | menu after a match (then 0)     | match rewards "e45"               |
// | "tutorial"                | int     | 0            | lootbox panel on close          | tutorial end 1; lootbox panel 2   |
//
// "auth_token" lives in the protected storage, never in these preferences: use AuthToken (Shell),
// which also moves a copy that an old installation left here. Its entry below names the key only.

#include "Engine/Storage/PreferenceKey.h"

namespace Utilities::PreferenceKeys {

using Engine::Storage::FloatPreference;
using Engine::Storage::IntPreference;
using Engine::Storage::StringPreference;

inline constexpr FloatPreference SfxVolume{"Settings_SfxVolume", 1.0F};
inline constexpr FloatPreference MusicVolume{"Settings_MusicVolume", 0.4F};
inline constexpr IntPreference DynamicCamera{"Settings_DynamicCamera", 0};

// Text of a GUID: 36 characters, lower-case hexadecimal in groups 8-4-4-4-12.
inline constexpr StringPreference Guid{"guid", ""};
inline constexpr StringPreference AuthToken{"auth_token", ""};

inline constexpr StringPreference LoadingSplash{"loading-splash", ""};
inline constexpr StringPreference LoadingSplashUrl{"loading-splash-url", ""};
// Seconds.
inline constexpr FloatPreference LoadingSplashDuration{"loading-splash-duration", 2.0F};

// A JSON array of card id numbers.
inline constexpr StringPreference DeckCards{"deck_cards", ""};
inline constexpr IntPreference RewardedCoins{"rewarded_coins", 0};
// Missing until the tutorial match ends, 1 after it, 2 once the lootbox panel has closed after it.
inline constexpr IntPreference Tutorial{"tutorial", 0};

} // namespace Utilities::PreferenceKeys
