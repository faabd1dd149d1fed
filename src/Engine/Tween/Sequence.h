#pragma once
// A sequence plays tweens and callbacks on one time line.
//
// Append puts a tween after everything so far, Join starts it with the tween appended last, Insert
// at a given time; intervals and callbacks take places on the same line. The sequence is a tween
// itself: it can loop (a yoyo plays its tweens backwards), be awaited, killed and completed. A
// tween handed to a sequence stops being stepped on its own; its target's liveness still counts,
// so a part whose object is gone is skipped while the rest plays on. Tweens nested in a sequence
// are not found by Kill/Complete per target: kill the sequence.

#include "Engine/Tween/Tween.h"

namespace Engine::Tween {

class Sequence : public Tween {
public:
    // A new, empty sequence, stepped like any tween from the frame it is made in (Linear ease: the
    // parts keep theirs).
    Sequence();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

} // namespace Engine::Tween
