/*
 * Turns the arguments after --settings into closures over the ClientSettings setters, and runs
 * them only once all have parsed. The stored values are loaded between parsing and changing, so a
 * setting that is not named keeps its stored value and a named one overrides it. The printed
 * values are read back from ClientSettings at the end.
 */
#include "Services/SettingsCommand.h"

#include "Services/ClientSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Shortest(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

std::optional<float> Volume(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "0.5x" is refused. from_chars also accepts "nan", which
    // would pass both range comparisons, hence isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 || value > 1)
        return std::nullopt;
    return value;
}

// One checked change, made once every argument has been read.
using Change = std::function<void()>;

std::optional<Change> Read(std::string_view argument, std::string& problem)
{
    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // Without an equals sign the value is empty, which every setting refuses.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
    if (name == "sfx-volume" || name == "music-volume") {
        const auto volume = Volume(value);
        if (!volume) {
            problem = std::string(name) + " takes a number from 0 to 1";
            return std::nullopt;
        }
        if (name == "sfx-volume")
            return Change([v = *volume] { ClientSettings::SetSfxVolume(v); });
        return Change([v = *volume] { ClientSettings::SetMusicVolume(v); });
    }
    if (name == "dynamic-camera") {
        if (value != "on" && value != "off") {
            problem = "dynamic-camera takes on or off";
            return std::nullopt;
        }
        return Change([on = value == "on"] { ClientSettings::SetDynamicCamera(on); });
    }
    problem = "unknown setting \"" + std::string(name) + "\"; the settings are sfx-volume, music-volume and dynamic-camera";
    return std::nullopt;
}

} // namespace

std::optional<int> RunSettingsCommand(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    if (argc < 2 || std::string_view(argv[1]) != "--settings")
        return std::nullopt;
    std::vector<Change> changes;
    for (int i = 2; i < argc; ++i) {
        std::string problem;
        auto change = Read(argv[i], problem);
        if (!change) {
            std::fprintf(err, "tankdice: %s\n", problem.c_str());
            return 2;
        }
        changes.push_back(std::move(*change));
    }
    ClientSettings::Load();
    // In argument order, so the last of two changes to the same setting wins.
    for (const auto& change : changes)
        change();
    std::fprintf(out, "sfx-volume=%s\nmusic-volume=%s\ndynamic-camera=%s\n", Shortest(ClientSettings::SfxVolume()).c_str(),
                 Shortest(ClientSettings::MusicVolume()).c_str(), ClientSettings::DynamicCamera() ? "on" : "off");
    return 0;
}
