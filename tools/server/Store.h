#pragma once
// What the local server knows of the catalogue: the names clients send, and the small store its
// replies come from. The menu's catalogue replies (cards, shops, missions, leaderboards, login)
// join as their records are written.

#include "server/CatalogueStore.h"

#include <string>
#include <vector>

namespace Server {

// The events a client sends to the server, in the order of the event catalogue.
[[nodiscard]] const std::vector<std::string>& ClientToServerEvents();

struct Store {
    std::vector<std::string> Avatars = {"Default", "Tank Commander", "Desert Fox", "Ice Breaker"};
    // Accounts, coins, cards, shops, missions, leaderboards and chat (CatalogueHandlers.h).
    CatalogueStore Catalogue;
};

} // namespace Server
