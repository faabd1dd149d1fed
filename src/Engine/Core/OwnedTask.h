#pragma once
// Asynchronous operations of a component that others may await.
//
// A view's timed operation (a shot, a drop by parachute, a lift) is a coroutine that animates the
// view between its waits. Whoever awaits it owns the task it gives back, not the view: if the view
// is destroyed meanwhile, a tween it waits on ends and the coroutine would resume into a freed
// object. Owned runs the operation as a task of its owner instead, so destroying the owner drops
// it without resuming it, and gives back a task that only watches: it completes when the work
// ends (however it ends) or its owner goes, and never touches the owner.
//
//   Task<void> TankView::Shoot(...) { return Engine::Core::Owned(*this, ShootEnumerator(...)); }
//
// Points of attention:
// - The work starts at once, as every Task does; what it does before its first wait happens
//   inside the call.
// - A failure of the work is logged with the owner's name (its TaskScope) and ends only the work;
//   the watching task completes normally, so the round that awaited it goes on.
// - The watching task notices the end of the work in the frame after it (a frame wait), or at
//   once when the work did not wait at all.
// - Inside the work, after every wait, re-read the Refs of other objects it animates (a target,
//   a bullet): they may have gone while it waited. The owner itself is alive whenever it resumes.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"

namespace Engine::Core {

[[nodiscard]] Task<void> Owned(Component& owner, Task<void> work);

} // namespace Engine::Core
