#include "server/MatchService.h"

#include "server/GameServer.h"

namespace Server {

void NoMatchService::StartMatchmaking(Session& session, const std::string&)
{
    session.Send("e3", "true");
}

void NoMatchService::CancelMatchmaking(Session& session) { session.Send("e3", "true"); }

void NoMatchService::OnPlayerAction(Session&, const std::string&) {}

} // namespace Server
