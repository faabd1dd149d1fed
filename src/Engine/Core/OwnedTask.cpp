#include "Engine/Core/OwnedTask.h"

#include <memory>

namespace Engine::Core {
namespace {

// Marks the end of the work however its frame ends: finished, failed or dropped with its owner.
struct EndMark {
    explicit EndMark(std::shared_ptr<bool> flag) : ended(std::move(flag)) {}
    std::shared_ptr<bool> ended;
    EndMark(const EndMark&) = delete;
    EndMark& operator=(const EndMark&) = delete;
    ~EndMark() { *ended = true; }
};

Task<void> Watched(Task<void> work, std::shared_ptr<bool> ended)
{
    const EndMark mark(std::move(ended));
    co_await work;
}

} // namespace

Task<void> Owned(Component& owner, Task<void> work)
{
    if (work.Done()) {
        // It never waited: its failure, if any, is the owner's to log, as for a detached task.
        owner.Tasks().Spawn(std::move(work));
        co_return;
    }
    auto ended = std::make_shared<bool>(false);
    owner.Tasks().Spawn(Watched(std::move(work), ended));
    const std::weak_ptr<const Object*> life = owner.LifeToken();
    WaitUntil over([ended, life] { return *ended || life.expired(); });
    co_await over;
}

} // namespace Engine::Core
