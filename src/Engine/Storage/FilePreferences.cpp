/*
 * Keeps the in-memory preference table in step with one JSON file. Construction runs Load, which
 * clears leftover temporary files, then passes the text through ReadFile and Parse into
 * ReplaceAll; that fills the table without calling Changed, so a clean load writes nothing.
 * Afterwards a change to the table reaches Changed and then Save, which serializes the whole table
 * and replaces the file. Two flags steer saving: saveBlocked stops it for the life of the store
 * once a damaged file could not be moved aside, and saveFailing marks a failed save that the
 * destructor tries again.
 */
#include "Engine/Storage/FilePreferences.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/JsonText.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine::Storage {
namespace {

// Serialize writes this number and Parse demands it, so raising it without teaching Parse the old
// format makes existing files count as wholly lost.
constexpr std::int64_t FormatVersion = 1;
// A file of exactly 1048576 bytes still passes. The message in ReadFile spells the limit out, so
// change both together.
constexpr std::size_t MaximumFileSize = std::size_t{1} << 20;
constexpr std::size_t MaximumKeysNamed = 10;

std::string Quoted(std::string_view key)
{
    // Keys come from the file, so a long one is cut to keep the log line readable.
    constexpr std::size_t longest = 64;
    std::string text = "\"";
    text += key.substr(0, longest);
    if (key.size() > longest)
        text += "...";
    text += '"';
    return text;
}

// Cut to whole seconds, so two calls within one second give the same text; KeepAside adds a
// counter for that case. The format yields 16 characters for a four-digit year, well within the
// buffer.
std::string UtcStamp()
{
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Core::Clock::Current().UtcNow());
    const std::time_t seconds = Core::UtcClock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return std::string(text, length);
}

// One of three outcomes: Missing, a Problem with Text empty, or neither, and then Text holds the
// whole file.
struct FileText {
    std::string Text;
    // Empty when read; else why the file cannot serve as a preferences file.
    std::string Problem;
    bool Missing = false;
};

FileText ReadFile(const std::filesystem::path& path)
{
    FileText result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT means a first run. Any other error, such as a denied permission, must become
        // a Problem, or Load would treat the file as absent and the next save would replace it.
        if (errno == ENOENT)
            result.Missing = true;
        else
            result.Problem = std::string("it could not be read: ") + std::strerror(errno);
        return result;
    }
    struct stat status {};
    // Asked of the open descriptor, not the path, so the check and the reads concern the same file
    // even if the path is renamed meanwhile.
    if (::fstat(fd, &status) != 0) {
        result.Problem = std::string("it could not be read: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        result.Problem = "it is not a regular file";
    } else {
        std::vector<char> buffer(64 * 1024);
        while (result.Problem.empty()) {
            const ssize_t count = ::read(fd, buffer.data(), buffer.size());
            if (count < 0) {
                // A signal interrupted the call before any data arrived; reading again loses
                // nothing.
                if (errno == EINTR)
                    continue;
                result.Problem = std::string("it could not be read: ") + std::strerror(errno);
            } else if (count == 0) {
                break;
            } else {
                result.Text.append(buffer.data(), static_cast<std::size_t>(count));
                // Counts the bytes really read, so a file that grows meanwhile is caught too. At
                // most one buffer (64 KiB) beyond the limit is held before the loop ends.
                if (result.Text.size() > MaximumFileSize)
                    result.Problem = "it is larger than 1 MiB";
            }
        }
    }
    ::close(fd);
    // A failure midway leaves the first part of the file here, which must not pass for its
    // contents.
    if (!result.Problem.empty())
        result.Text.clear();
    return result;
}

std::optional<PreferenceValue> ReadEntry(const boost::json::value& entry)
{
    const auto* object = entry.if_object();
    // Exactly one member, since its name is the type: {"int":2,"float":1.0} would be ambiguous,
    // and {} has no first member to look at below.
    if (object == nullptr || object->size() != 1)
        return std::nullopt;
    const auto& [type, value] = *object->begin();
    if (type == "string" && value.is_string())
        return PreferenceValue(std::string(value.get_string()));
    // A number held as a double is refused here even when whole, and 2147483648 is refused as one
    // past the 32-bit range.
    if (type == "int") {
        if (const auto* number = value.if_int64();
            number != nullptr && *number >= std::numeric_limits<std::int32_t>::min() &&
            *number <= std::numeric_limits<std::int32_t>::max())
            return PreferenceValue(static_cast<std::int32_t>(*number));
        return std::nullopt;
    }
    // Integers are accepted as well, so {"float":1} reads as 1.0.
    if (type == "float" && value.is_number()) {
        const double number = value.to_number<double>();
        // Doubles below this round to a finite float (FLT_MAX's shortest text reads as a double
        // slightly above FLT_MAX, so FLT_MAX itself is no limit).
        constexpr double firstRoundingToInfinity = 0x1.ffffffp127;
        // The bound lies halfway between FLT_MAX (0x1.fffffep127) and 2^128. Under
        // round-to-nearest the halfway value itself becomes infinity, hence "less than".
        if (std::isfinite(number) && std::fabs(number) < firstRoundingToInfinity)
            return PreferenceValue(static_cast<float>(number));
    }
    return std::nullopt;
}

} // namespace

FilePreferences::FilePreferences(std::filesystem::path file) : path(std::move(file)) { Load(); }

// Save runs while the base class, and with it the table, still exists. A failure here adds no log
// line, because saveFailing is already set.
FilePreferences::~FilePreferences()
{
    if (saveFailing)
        Save();
}

std::optional<std::filesystem::path> FilePreferences::DefaultPath()
{
    const std::filesystem::path relative = std::filesystem::path("tankdice") / "prefs.json";
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return std::filesystem::path(data) / relative;
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] == '/') {
        home = variable;
    } else {
        // The strings in entry point into this buffer, so the folder is copied to home before the
        // block ends.
        std::vector<char> buffer(16 * 1024);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry gives 0 with found left null, so both are tested.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty())
        return std::nullopt;
    return std::filesystem::path(home) / ".local" / "share" / relative;
}

std::string FilePreferences::Serialize(const PreferenceTable& table)
{
    boost::json::object values;
    for (const auto& [key, value] : table) {
        // The last branch assumes a float: a fourth alternative in PreferenceValue would end up
        // there and make std::get throw.
        boost::json::object entry;
        if (const auto* text = std::get_if<std::string>(&value))
            entry["string"] = *text;
        else if (const auto* integer = std::get_if<std::int32_t>(&value))
            entry["int"] = *integer;
        else
            entry["float"] = Json::FloatToValue(std::get<float>(value));
        values[key] = std::move(entry);
    }
    boost::json::object root;
    root["version"] = FormatVersion;
    root["values"] = std::move(values);
    return Json::Serialize(root) + "\n";
}

// Failure has two grades: WholeFileLost with no Values, or a Problem alone, with the readable
// entries in Values. Load chooses its recovery by that difference.
FilePreferences::ParseResult FilePreferences::Parse(std::string_view text)
{
    ParseResult result;
    boost::json::value root;
    // Load runs in the constructor, so a parse error is turned into a result instead of stopping
    // the store from being built.
    try {
        root = Json::Parse(text, "preferences file");
    } catch (const std::exception& error) {
        result.Problem = error.what();
        result.WholeFileLost = true;
        return result;
    }
    const auto* object = root.if_object();
    // A root that is not an object leaves both pointers null, so the single test below covers that
    // case and missing members alike.
    const auto* version = object != nullptr ? object->if_contains("version") : nullptr;
    const auto* values = object != nullptr ? object->if_contains("values") : nullptr;
    if (version == nullptr || values == nullptr || !values->is_object()) {
        result.Problem = "it is not a preferences file";
        result.WholeFileLost = true;
        return result;
    }
    if (!version->is_int64() || version->get_int64() != FormatVersion) {
        result.Problem = "its format version is not " + std::to_string(FormatVersion);
        result.WholeFileLost = true;
        return result;
    }
    // These views point at keys inside root, which must stay alive until the message is built.
    std::vector<std::string_view> unreadable;
    for (const auto& [key, entry] : values->get_object()) {
        if (auto value = ReadEntry(entry))
            result.Values.insert_or_assign(std::string(key), std::move(*value));
        else
            unreadable.push_back(key);
    }
    if (!unreadable.empty()) {
        result.Problem = "unreadable entries:";
        for (std::size_t i = 0; i < unreadable.size() && i < MaximumKeysNamed; ++i)
            result.Problem += (i == 0 ? " " : ", ") + Quoted(unreadable[i]);
        // With 12 unreadable entries the message names 10 and ends with "and 2 more".
        if (unreadable.size() > MaximumKeysNamed)
            result.Problem += " and " + std::to_string(unreadable.size() - MaximumKeysNamed) + " more";
    }
    return result;
}

void FilePreferences::Load()
{
    if (const std::size_t removed = RemoveUnfinishedWrites(path); removed > 0)
        Core::Log::Info("Removed " + std::to_string(removed) + " unfinished preferences write(s) beside " +
                        path.string());
    FileText file = ReadFile(path);
    // No file is created here; the first change writes it.
    if (file.Missing)
        return;
    if (!file.Problem.empty()) {
        KeepAside(file.Problem, true);
        return;
    }
    ParseResult parsed = Parse(file.Text);
    if (parsed.Problem.empty()) {
        ReplaceAll(std::move(parsed.Values));
        return;
    }
    if (parsed.WholeFileLost) {
        KeepAside(parsed.Problem, true);
        return;
    }
    ReplaceAll(std::move(parsed.Values));
    // The move left nothing at path, so the readable entries are written back now instead of
    // waiting for a change that may never come. If the move failed, the original stays in place
    // untouched.
    if (KeepAside(parsed.Problem, false))
        Save();
}

bool FilePreferences::KeepAside(std::string_view reason, bool wholeFileLost)
{
    const std::string base = path.filename().string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = path.parent_path() / base;
    // Tries the plain name, then "-2" up to "-999". symlink_status does not follow links, so even
    // a dangling link counts as a taken name.
    for (int n = 2; std::filesystem::symlink_status(aside).type() != std::filesystem::file_type::not_found && n < 1000; ++n)
        aside = path.parent_path() / (base + "-" + std::to_string(n));
    std::error_code ec;
    // The loop can also end because the numbers ran out, so the last name is tested once more:
    // rename would silently replace an existing file.
    if (std::filesystem::symlink_status(aside).type() != std::filesystem::file_type::not_found)
        ec = std::make_error_code(std::errc::file_exists); // never replace an older damaged copy
    else
        std::filesystem::rename(path, aside, ec);
    if (ec) {
        // Nothing clears this flag, since any later save would rename over the damaged file still
        // at path.
        saveBlocked = true;
        Core::Log::Error("Preferences file " + path.string() + " is damaged (" + std::string(reason) +
                         ") and could not be kept aside (" + ec.message() +
                         "); preferences are kept for this run only");
        return false;
    }
    if (wholeFileLost)
        Core::Log::Error("Preferences file " + path.string() + " is damaged (" + std::string(reason) + "); kept as " +
                         aside.string() + ", starting with empty preferences");
    else
        Core::Log::Warning("Preferences file " + path.string() + " is damaged (" + std::string(reason) +
                           "); kept as " + aside.string() + ", the other entries are kept");
    return true;
}

void FilePreferences::Changed() { Save(); }

// Writes the whole table each time, so one success makes up for all the failed saves before it.
void FilePreferences::Save()
{
    if (saveBlocked)
        return;
    const AtomicWriteResult result = WriteFileAtomically(path, Serialize(Values()), writeFault);
    if (!result) {
        // Three failures in a row followed by a success log one error and one "again" line.
        if (!saveFailing)
            Core::Log::Error("Could not save the preferences to " + path.string() + " (" + result.Failure +
                             "); changes are kept in memory and saved with the next change");
        saveFailing = true;
        return;
    }
    if (saveFailing)
        Core::Log::Info("Preferences saved to " + path.string() + " again");
    saveFailing = false;
}

} // namespace Engine::Storage
