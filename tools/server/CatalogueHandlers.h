#pragma once
// The local server's replies to the catalogue's requests outside a match: login and accounts,
// the phone link, name and avatar, profiles, deck, chat, challenges, leaderboards, lootboxes,
// coins, missions, shops, purchases, device facts and rating. They answer from the server's
// CatalogueStore (Store::Catalogue) and replace the placeholder replies of the same names. One
// routing table maps each event key (a ListenerKeys constant) to its handler.
//
// A request that needs a signed-in user and arrives before the session's login (Login) is
// dropped with a log line. Refusals reach the player as toasts (Toast) in Persian; an unknown
// login token gets the logout message box (Message with ClearAuthToken). Online matches are the
// OnlineMatchService's, which this installs as the server's match service.

namespace Server {

class GameServer;

void InstallCatalogueHandlers(GameServer& server);

} // namespace Server
