/*
 * Works out the server addresses in layers: Local gives the built-in values, then Load lets the
 * environment and after it the arguments overwrite single fields. A source that doesn't mention a
 * field leaves the value of the layer before. Load returns a fresh object and doesn't touch
 * Current(), which starts out as Local() until it is assigned.
 */
#include "Shell/ConnectionSettings.h"

#include "Brisko/Sample/Scripts/WebSocketClientController.h"
#include "Engine/Core/Log.h"

#include <cstdlib>

namespace {

using Controller = Brisko::Sample::Scripts::WebSocketClientController;

void FromEnvironment(const char* name, std::string& target)
{
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0')
        target = value;
}

// "--name value" or "--name=value"; gives whether the argument at `index` was this option and
// moves `index` past its value.
bool TakeValue(std::span<const char* const> arguments, std::size_t& index, std::string_view name, std::string& target)
{
    const std::string_view argument = arguments[index] != nullptr ? arguments[index] : "";
    if (!argument.starts_with(name))
        return false;
    // What follows the name decides the form: "--server-url=abc" leaves "=abc", "--server-url"
    // leaves nothing and takes the next argument, and "--server-urls" leaves "s" and is refused.
    const std::string_view rest = argument.substr(name.size());
    if (rest.starts_with('=')) {
        target = std::string(rest.substr(1));
        return true;
    }
    if (!rest.empty())
        return false; // another option that begins the same way
    if (index + 1 >= arguments.size() || arguments[index + 1] == nullptr) {
        Engine::Core::Log::Warning(std::string(name) + " needs an address; the option is ignored");
        // True marks the argument as handled, while target keeps its earlier value.
        return true;
    }
    // With the option at index 0, index becomes 1 here and the caller's loop moves on to 2, so the
    // value isn't read as an option.
    target = arguments[++index];
    return true;
}

} // namespace

ConnectionSettings ConnectionSettings::Local() { return {Controller::LocalServerUrl, Controller::LocalLookupUrl, false}; }

ConnectionSettings ConnectionSettings::Load(std::span<const char* const> arguments)
{
    ConnectionSettings settings = Local();
    settings.ReadEnvironment();
    settings.ReadArguments(arguments);
    return settings;
}

void ConnectionSettings::ReadEnvironment()
{
    FromEnvironment("TANKDICE_SERVER_URL", ServerUrl);
    FromEnvironment("TANKDICE_LOOKUP_URL", LookupUrl);
    std::string insecure;
    FromEnvironment("TANKDICE_ALLOW_INSECURE", insecure);
    // Unset must differ from off: without this test a missing variable would reset the flag. "1"
    // turns it on; another non-empty value, such as "0" or "true", turns it off.
    if (!insecure.empty())
        AllowInsecureRemote = insecure == "1";
}

void ConnectionSettings::ReadArguments(std::span<const char* const> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (TakeValue(arguments, i, "--server-url", ServerUrl) || TakeValue(arguments, i, "--lookup-url", LookupUrl))
            continue;
        if (arguments[i] != nullptr && std::string_view(arguments[i]) == "--allow-insecure")
            AllowInsecureRemote = true;
    }
}

ConnectionSettings& ConnectionSettings::Current()
{
    static ConnectionSettings current = Local();
    return current;
}
