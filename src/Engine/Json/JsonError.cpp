/*
 * Compares JSON keys with field names and turns a failed read into an exception. Fail renders the
 * segments currently on the context's path through Path, and the JsonError constructor joins
 * record name, position and reason into one message.
 */
#include "Engine/Json/JsonError.h"

namespace Engine::Json {

namespace {

// Independent of the locale; bytes outside A-Z, UTF-8 ones included, come back unchanged.
char FoldAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ComposeMessage(const std::string& recordName, const std::string& position, const std::string& reason) {
    std::string text = "Cannot read " + recordName;
    if (!position.empty()) {
        text += " at " + position;
    }
    text += ": " + reason;
    return text;
}

} // namespace

bool KeyEquals(std::string_view key, std::string_view name, KeyMatch match) noexcept {
    // Unequal lengths end here as a mismatch, so the loop can index both views with one counter.
    if (match == KeyMatch::ExactCase || key.size() != name.size()) {
        return key == name;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (FoldAscii(key[i]) != FoldAscii(name[i])) {
            return false;
        }
    }
    return true;
}

// The base class is initialised first, so the message is composed before the parameters are moved
// from.
JsonError::JsonError(std::string recordName, std::string position, std::string reason)
    : Engine::Core::InputError(ComposeMessage(recordName, position, reason)),
      recordName(std::move(recordName)),
      position(std::move(position)),
      reason(std::move(reason)) {}

void ReadContext::Fail(std::string_view reason) const {
    // The path is rendered before unwinding starts, while the Segment scopes have not yet popped
    // their steps.
    throw JsonError(std::string(recordName), Path(), std::string(reason));
}

std::string ReadContext::Path() const {
    std::string path;
    for (const auto& step : segments) {
        switch (step.kind) {
        case Kind::Field:
            // No dot leads the path: index 2 then field Color gives "[2].Color".
            if (!path.empty()) path += '.';
            path += step.name;
            break;
        case Kind::Index:
            path += '[' + std::to_string(step.index) + ']';
            break;
        case Kind::Member:
            path += "[#" + std::to_string(step.index) + ']';
            break;
        }
    }
    return path;
}

} // namespace Engine::Json
