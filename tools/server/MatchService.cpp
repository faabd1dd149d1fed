/*
 * Answers matchmaking without running matches: a request gets an immediate cancellation and no
 * wait is stored. The base class turns a challenge into two separate casual requests, the
 * challenged player's first.
 */
#include "server/MatchService.h"

#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "server/GameServer.h"

namespace Server {

using GameCore::Shared::ListenerKeys;

void NoMatchService::StartMatchmaking(Session& session, const std::string&)
{
    session.Send(ListenerKeys::CancelMatchMaking, "true");
}

void MatchService::StartChallenge(Session& challenger, Session& challenged, int)
{
    StartMatchmaking(challenged, "casual");
    StartMatchmaking(challenger, "casual");
}

void NoMatchService::CancelMatchmaking(Session& session) { session.Send(ListenerKeys::CancelMatchMaking, "true"); }

void NoMatchService::OnPlayerAction(Session&, const std::string&) {}

} // namespace Server
