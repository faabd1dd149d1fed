/*
 * Lays tweens and callbacks on one time line and plays it as a single tween. The chained calls of
 * Sequence work out a start time and hand it to SequenceCore::Add, which sorts the entry in and
 * lengthens the line. On playback Apply turns the eased fraction into seconds, and Render gives
 * each part its local time. The time rendered last decides between playing forwards and backwards,
 * and which callbacks are due.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <vector>

namespace Engine::Tween {
namespace {

class SequenceCore final : public detail::TweenCore {
public:
    // `at` is in seconds from the start of the line. Render takes an entry without a tween for a
    // callback.
    struct Entry {
        double at;
        std::shared_ptr<detail::TweenCore> tween; // or
        std::function<void()> callback;
    };

    // Apply multiplies the eased fraction by the duration, so another ease bends the pace of the
    // whole line: OutQuad on a 2 s line would show 1.5 s at half time.
    SequenceCore() { ease = Ease::Linear; }

    void Add(double at, std::shared_ptr<detail::TweenCore> tween, std::function<void()> callback)
    {
        double length = 0;
        if (tween) {
            // An endless part would make the line endless; it plays one loop here.
            if (tween->loops < 0)
                tween->loops = 1;
            // Measured once, after the loop limit above, since an endless tween's length is
            // infinite. A delay or loop count set on the part later doesn't lengthen the line.
            length = tween->Length();
            tween->nested = true;
            TweenManager::Main().Detach(tween.get());
        }
        duration = std::max(duration, static_cast<float>(at + length));
        // Entries with equal times stay in the order they were added.
        const auto place = std::upper_bound(entries.begin(), entries.end(), at,
                                            [](double value, const Entry& e) { return value < e.at; });
        entries.insert(place, Entry{at, std::move(tween), std::move(callback)});
        lastStart = at;
    }

    double lastStart = 0;

    void Release() override
    {
        // Parts are marked killed so that whoever awaits one is let go; a part that had played to
        // its end counts as completed.
        for (auto& entry : entries) {
            if (entry.tween) {
                entry.tween->completed = entry.tween->completed || entry.tween->finished;
                entry.tween->killed = true;
                entry.tween->Release();
            }
        }
        entries.clear();
        TweenCore::Release();
    }

protected:
    void Apply(float eased) override { Render(static_cast<double>(eased) * duration); }
    void Restarted() override { Rewind(); }

private:
    void Render(double time)
    {
        if (time >= previous) {
            for (std::size_t i = 0; i < entries.size() && !killed; ++i) {
                Entry& entry = entries[i];
                if (!entry.tween) {
                    // The interval excludes `previous` and includes `time`, so a callback runs
                    // once per forward pass. Starting from -1 lets one at 0 run too. Callbacks
                    // don't run on the way back.
                    if (entry.at > previous && entry.at <= time)
                        Invoke(entry.callback);
                    continue;
                }
                // An early part stays untouched, so its Begin reads the start value only when its
                // turn comes.
                if (time < entry.at && !entry.tween->begun)
                    continue;
                RenderPart(*entry.tween, time - entry.at);
            }
        } else {
            // Reverse order lets the earlier of two parts on the same property write last and win.
            for (std::size_t i = entries.size(); i-- > 0 && !killed;)
                if (entries[i].tween && entries[i].tween->begun)
                    RenderPart(*entries[i].tween, time - entries[i].at);
        }
        previous = time;
    }

    static void RenderPart(detail::TweenCore& part, double local)
    {
        if (!part.Alive())
            return;
        local = std::clamp(local, 0.0, part.Length());
        // Without this a part resting at its end would overwrite later parts on the same property
        // and call its onUpdate every frame.
        if (part.begun && local == part.position)
            return;
        part.RenderAt(local);
    }

    // Puts begun parts back to their start, last one first, so a property moved by several parts
    // ends at its earliest value. Resetting `previous` arms the callbacks for the next loop.
    void Rewind()
    {
        for (std::size_t i = entries.size(); i-- > 0;)
            if (entries[i].tween && entries[i].tween->begun && entries[i].tween->Alive())
                entries[i].tween->RenderAt(0);
        previous = -1;
    }

    std::vector<Entry> entries;
    double previous = -1;
};

// The cast is unchecked; it holds because the constructor below creates the core as a
// SequenceCore.
SequenceCore& CoreOf(const std::shared_ptr<detail::TweenCore>& core) { return static_cast<SequenceCore&>(*core); }

} // namespace

Sequence::Sequence() : Tween(std::make_shared<SequenceCore>()) { TweenManager::Main().Add(core); }

// Starts at the current end of the line: after a 1 s tween joined by a 2 s one, the next starts at
// 2 s. An empty handle or the sequence itself is ignored.
Sequence& Sequence::Append(const Tween& tween)
{
    if (tween.core && tween.core != core)
        CoreOf(core).Add(core->duration, tween.core, {});
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (tween.core && tween.core != core)
        CoreOf(core).Add(CoreOf(core).lastStart, tween.core, {});
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (tween.core && tween.core != core) {
        // Add moves lastStart, so it is put back: a following Join still lines up with the last
        // appended entry, not with this one.
        const double keep = CoreOf(core).lastStart;
        CoreOf(core).Add(std::max(0.0f, atSeconds), tween.core, {});
        CoreOf(core).lastStart = keep;
    }
    return *this;
}

// The gap has no entry, only added duration; negative seconds add nothing. A Join straight after
// it starts together with the gap.
Sequence& Sequence::AppendInterval(float seconds)
{
    CoreOf(core).lastStart = core->duration;
    core->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    CoreOf(core).Add(core->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    const double keep = CoreOf(core).lastStart;
    CoreOf(core).Add(std::max(0.0f, atSeconds), nullptr, std::move(callback));
    CoreOf(core).lastStart = keep;
    return *this;
}

} // namespace Engine::Tween
