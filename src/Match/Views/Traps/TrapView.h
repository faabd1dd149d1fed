#pragma once
// The base of trap views (land mines).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Match/Views/Interfaces/IThingView.h"

namespace GameCore {
class ITrap;
} // namespace GameCore

namespace Views::Traps {

class TrapView : public Engine::Core::Component, public Interfaces::IThingView {
public:
    [[nodiscard]] int Index() const override { return index; }
    void SetIndex(int value) override { index = value; }
    [[nodiscard]] int Id() const override { return id; }
    void SetId(int value) override { id = value; }
    bool IsActive = true;

    // The trap goes off; nobody waits on the task.
    virtual Engine::Core::Task<void> Activate();
    // Only stores the index; the rules' trap is not read.
    void Initialize(const GameCore::ITrap& trap, int trapIndex)
    {
        static_cast<void>(trap);
        index = trapIndex;
    }

protected:
    int index = 0;
    int id = 0;
};

} // namespace Views::Traps
