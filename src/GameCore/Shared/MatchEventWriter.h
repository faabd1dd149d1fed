#pragma once
// Listens to a board's outlet the way the match event hub does (the board's relay runs first)
// and writes what it hears: every event as one JSON line, or a readable line per step of the match.

#include "GameCore/Shared/MatchEvents.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace GameCore::Shared {

class MatchEventWriter final : public GameCore::Shared::MatchEvents {
public:
    enum class Form { Json, Course };

    // Writes to `out` (not owned, not closed); `match` numbers the lines of the course.
    MatchEventWriter(std::FILE* out, Form form, int match);

private:
    void Json(std::string_view event, const std::string& payload);
    void Course(const std::string& line);

    std::FILE* out;
    Form form;
    int match;
    Engine::Core::SubscriptionSet subscriptions;
};

} // namespace GameCore::Shared
