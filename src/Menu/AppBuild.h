#pragma once
// What the build says of the app: its version text, the app store it sells through and its
// package id, as the login requests, the version label and the store's review link name them.

#include "Engine/Platform/Device.h"
#include "GameCore/Shared/DTO/AccountRecords.h"

#include <string>

namespace Menu::AppBuild {

// The store of this build: sent with every login and shown in the version label.
inline constexpr GameCore::Shared::DTO::Source Source = GameCore::Shared::DTO::Source::Myket;
inline constexpr const char* PackageId = "com.tankdice.client";

[[nodiscard]] inline std::string Version() { return Engine::Platform::Device::AppVersion(); }

[[nodiscard]] inline const char* SourceName(GameCore::Shared::DTO::Source source)
{
    switch (source) {
    case GameCore::Shared::DTO::Source::CafeBazzar: return "CafeBazzar";
    case GameCore::Shared::DTO::Source::Myket: return "Myket";
    }
    return "Unknown";
}

} // namespace Menu::AppBuild
