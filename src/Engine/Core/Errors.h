#pragma once
// How failure is reported, one way per kind of boundary. Follow it in new code.
//
// 1. Outside input: frames, payloads, name maps, round actions, levels and settings patches from
//    the server, files, preferences, addresses from the command line or the environment, user
//    text. A reader that cannot make a value of its input throws InputError (or a kind of it,
//    such as Engine::Json::JsonError). Its text names the record, the position and the reason,
//    never the input itself: payloads carry tokens. The edge that handles the input (the
//    dispatcher, the round-action player, the file loader, the connection set-up) catches it,
//    logs it once, and gives the input its defined outcome: the frame is dropped, the record
//    keeps its defaults, the file is replaced. Nothing below that edge logs it too.
//    The one reader allowed to salvage part of its input instead is the preferences file, whose
//    Parse gives back what it kept with the problem, because losing every setting for one bad
//    entry would be worse than the fault.
// 2. Platform set-up and I/O: windows, GL contexts, audio devices, sockets, files written, the
//    secret service. These calls return a result value that says whether they worked and, when
//    not, a reason fit for a log line (`Ok` and `Failure`, or Engine::Net::NetResult's status and
//    message); they never throw across the call, and never take an out-parameter for the reason.
//    Falling back (no sound device: the dummy driver; no secret service: the token for the run
//    only) is the caller's decision.
// 3. Programming errors: a broken invariant or a bad argument from our own code. These throw
//    std::logic_error or one of its kinds (std::invalid_argument, std::out_of_range). They are
//    caught only where a task, a component hook or a scheduler callback ends, which logs them
//    with the owner's name so one fault never ends the process.

#include <stdexcept>
#include <string>

namespace Engine::Core {

class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& text) : std::runtime_error(text) {}
};

} // namespace Engine::Core
