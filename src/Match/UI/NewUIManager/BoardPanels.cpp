/*
 * Draws the race bar, the turn timer and the noise screen by writing styles and text into elements
 * looked up when each panel is built. The race bar keeps who captured each lap: SetTotalCycles
 * sizes that list, OnPieceCycle fills it, and RedrawSegments paints it, while UpdateProgressBar
 * adds the leader's partial lap and places the pointers. The timer does nothing until StartTimer,
 * after which Step uses up any pause before it counts down. The noise screen runs a coroutine that
 * a shared flag stops.
 */
#include "Match/UI/NewUIManager/BoardPanels.h"

#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Match/UI/NewUIManager/DocumentLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace UI {

using Engine::UI::Display;
using Engine::UI::Element;
using Engine::UI::ElementKind;
using Engine::UI::Percent;
using Engine::UI::Px;
using Hud::Need;

std::string TimerText(float seconds)
{
    // Rounding up keeps "00:01" until the time is really used up: 89.2 becomes 90 and shows
    // "01:30". Negative times count as 0.
    const auto whole = static_cast<long>(std::ceil(std::max(seconds, 0.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

// Race bar

NewUIManager::ProgressBarUI::ProgressBarUI(Element& progressBar) : Root(&progressBar)
{
    Element& bars = Need(progressBar, "Bars");
    for (const auto& segment : bars.Children())
        AllBars.push_back(segment.get());
    // Every child other than "Bars" is taken as a pointer, so an extra element under the bar would
    // become one too.
    for (const auto& child : progressBar.Children())
        if (child->name != "Bars")
            AllPointers.push_back(child.get());
    // The results are dropped: these are the same lookups that SetTotalCycles and SetPlayersColors
    // make later, tried once at construction.
    for (Element* segment : AllBars)
        Need(Need(*segment, "Mask"), "Fill");
    for (Element* pointer : AllPointers)
        Need(*pointer, "Color");
}

// Shows one pointer per colour and hides the rest, then repaints, since captured segments take
// their colour from this list.
void NewUIManager::ProgressBarUI::SetPlayersColors(const std::vector<Engine::Core::Color>& playersColors)
{
    PlayersColors = playersColors;
    ActivePointers.clear();
    for (std::size_t i = 0; i < AllPointers.size(); ++i) {
        Element* pointer = AllPointers[i];
        const bool active = i < playersColors.size();
        pointer->style.display = active ? Display::Flex : Display::None;
        if (!active)
            continue;
        Element* color = &Need(*pointer, "Color");
        color->style.backgroundColor = playersColors[i];
        ActivePointers.emplace_back(pointer, color);
    }
    RedrawSegments();
}

void NewUIManager::ProgressBarUI::SetTotalCycles(int cycles, int boardTilesCount)
{
    // The bar always shows its first and last segments, so it needs at least two laps; a smaller
    // count leaves the previous state as it was.
    if (cycles < 2) {
        Logger::Log("NewUIManager | ProgressBarUI | SetTotalCycles | Level cycles cannot be less than two! Why? Ask me.");
        return;
    }
    _boardTilesCount = boardTilesCount;
    totalCycles = cycles;
    // Past five laps (a shared lead adds laps) the bar keeps its five segments and shows the last
    // five laps of the match: the race is decided there.
    const int shown = std::min({cycles, MaxCycles, static_cast<int>(AllBars.size())});
    ActiveBars.clear();
    for (std::size_t i = 0; i < AllBars.size(); ++i) {
        const bool last = i + 1 == AllBars.size();
        // Segments are left out of the middle, keeping both ends. With five segments and 3 laps,
        // shown is 3 and segments 0, 1 and 4 stay; with 2 laps only 0 and 4 do. ActiveBars then
        // holds them in lap order without gaps.
        const bool active = i == 0 || last || static_cast<int>(i) <= shown - 2;
        AllBars[i]->style.display = active ? Display::Flex : Display::None;
        if (active)
            ActiveBars.emplace_back(AllBars[i], &Need(Need(*AllBars[i], "Mask"), "Fill"));
    }
    // Growing the list keeps the captured laps and adds empty ones. Its size equals totalCycles,
    // which OnPieceCycle relies on for its range check.
    _completedCycles.resize(static_cast<std::size_t>(cycles));
    RedrawSegments();
}

void NewUIManager::ProgressBarUI::OnPieceCycle(int playerIndex, int cycleCount)
{
    // Laps count from 1 here and from 0 in the list. Before SetTotalCycles, totalCycles is 0 and
    // every call ends here.
    if (cycleCount <= 0 || cycleCount > totalCycles)
        return;
    auto& entry = _completedCycles[static_cast<std::size_t>(cycleCount - 1)];
    // The first seat to complete a lap keeps it; later arrivals change nothing.
    if (!entry) {
        entry = playerIndex;
        Logger::Log("NewUIManager | ProgressBarUI | OnPieceCycle | " + std::to_string(playerIndex) + " Captured cycle " +
                    std::to_string(cycleCount));
    }
    RedrawSegments();
}

namespace {

// The first lap the bar shows: 0 up to five laps, then the last five.
int FirstShownLap(int totalCycles, std::size_t segments) { return std::max(0, totalCycles - static_cast<int>(segments)); }

} // namespace

// Paints captured laps at full width in their captor's colour and empties the others. That also
// wipes the leader's partial fill, which comes back with the next UpdateProgressBar.
void NewUIManager::ProgressBarUI::RedrawSegments()
{
    if (PlayersColors.empty())
        return;
    const int first = FirstShownLap(totalCycles, ActiveBars.size());
    for (std::size_t i = 0; i < ActiveBars.size(); ++i) {
        Element* fill = ActiveBars[i].second;
        // With 7 laps and 5 segments first is 2, so segment 0 stands for the third lap.
        const std::size_t lap = static_cast<std::size_t>(first) + i;
        const std::optional<int> seat = lap < _completedCycles.size() ? _completedCycles[lap] : std::nullopt;
        if (seat && *seat >= 0 && static_cast<std::size_t>(*seat) < PlayersColors.size()) {
            fill->style.width = Percent(100);
            fill->style.backgroundColor = PlayersColors[static_cast<std::size_t>(*seat)];
        } else {
            fill->style.width = Percent(0);
        }
    }
}

void NewUIManager::ProgressBarUI::UpdateProgressBar(const std::vector<int>& positions, const MatchFacts& facts)
{
    if (facts.localMatchNotStarted || facts.localSeat == -1)
        return;
    if (_boardTilesCount <= 0 || ActiveBars.empty())
        return;
    std::vector<std::pair<int, int>> ranked; // (seat, position)
    // Stops at the number of colours, so each seat in the ranking can index PlayersColors below.
    for (std::size_t i = 0; i < positions.size() && i < PlayersColors.size(); ++i)
        ranked.emplace_back(static_cast<int>(i), positions[i]);
    if (ranked.empty())
        return;
    // Furthest position first; a stable sort keeps tied seats in seat order, so their pointers do
    // not swap between calls.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    const auto tiles = static_cast<float>(_boardTilesCount);
    const int filled = static_cast<int>(std::count_if(_completedCycles.begin(), _completedCycles.end(),
                                                      [](const auto& entry) { return entry.has_value(); }));
    const int first = FirstShownLap(totalCycles, ActiveBars.size());
    const auto& [leader, leaderPosition] = ranked.front();
    // The number of captured laps is taken as the index of the lap being raced. It is negative
    // while that lap lies before the first one shown, and then no partial fill is drawn.
    const int segment = filled - first;
    if (filled < totalCycles && segment >= 0 && segment < static_cast<int>(ActiveBars.size())) {
        // A leader that has run past the lap nobody has captured yet still fills one segment only.
        const float progress = (static_cast<float>(leaderPosition) - static_cast<float>(filled) * tiles) / tiles * 100;
        Element* fill = ActiveBars[static_cast<std::size_t>(segment)].second;
        fill->style.width = Percent(std::clamp(progress, 0.0f, 100.0f));
        fill->style.backgroundColor = PlayersColors[static_cast<std::size_t>(leader)];
    }
    const auto segments = static_cast<float>(ActiveBars.size());
    const float length = SegmentWidth * segments;
    for (std::size_t r = 0; r < ranked.size() && r < ActivePointers.size(); ++r) {
        const auto& [seat, position] = ranked[r];
        // Pointers follow rank, not seat: the first one belongs to the leader, so each is
        // recoloured on every call.
        ActivePointers[r].second->style.backgroundColor = PlayersColors[static_cast<std::size_t>(seat)];
        const float shown = static_cast<float>(position) - static_cast<float>(first) * tiles;
        // Scales the position to the visible length and centres the pointer on it. With 3 laps of
        // 20 tiles, position 30 gives 30 / 60 * 480 - 16 = 224 px. A piece still on a hidden lap
        // is held at the left end by the clamp.
        const float left = shown / (tiles * segments) * length - PointerHalfWidth;
        ActivePointers[r].first->style.left = Px(std::clamp(left, -PointerHalfWidth, length - PointerHalfWidth));
    }
}

// Turn timer

NewUIManager::GameTimer::GameTimer(Element& timer, Engine::Audio::AudioSource* audioSource)
    : _timerFill(&Need(Need(timer, "Bar"), "Fill")),
      _timerFillImage(&Need(*_timerFill, "FillImage")),
      _timerText(&Need<Engine::UI::Label>(timer, "Text", ElementKind::Label)),
      _audioSource(audioSource)
{
    _timerFill->style.width = Percent(0);
    _timerText->text = "00:00";
}

// Drops any pause left from the previous run, which would otherwise delay this one, and lets the
// warning sound play again.
void NewUIManager::GameTimer::StartTimer(float time)
{
    _pauseTime = 0;
    totalTime = time;
    _currentTime = time;
    _isStarted = true;
    _timerSoundPlayed = false;
}

// Pauses add up. Stopping the sound leaves _timerSoundPlayed set, so the warning does not start
// again after the pause.
void NewUIManager::GameTimer::AddPauseTime(float time)
{
    _pauseTime += time;
    StopTimerSound();
}

void NewUIManager::GameTimer::StopTimerSound()
{
    if (_timerSoundPlayed && _audioSource != nullptr)
        _audioSource->Stop();
}

void NewUIManager::GameTimer::Step(float deltaTime, const MatchFacts& facts)
{
    if (!_isStarted || facts.localSeat == -1)
        return;
    // The countdown stands still until the pause is used up; what the last paused frame overshoots
    // is not taken off the time.
    if (_pauseTime > 0) {
        _pauseTime -= deltaTime;
        return;
    }
    _currentTime = std::max(_currentTime - deltaTime, 0.0f);
    // Plays once per StartTimer, below three seconds and only on the local user's turn. The volume
    // is set just here, so muting later does not change a sound already playing.
    if (totalTime > 0 && _currentTime < 3 && !_timerSoundPlayed && facts.localTurn) {
        _timerSoundPlayed = true;
        if (_audioSource != nullptr) {
            _audioSource->SetVolume(facts.muted ? 0.0f : facts.sfxVolume);
            _audioSource->Play();
        }
    }
    // Half the time left gives 179.5 px. The test avoids dividing by zero for a timer started with
    // 0.
    _timerFill->style.width = Px(totalTime > 0 ? _currentTime / totalTime * FullWidth : 0.0f);
    // The text and tint change only after the time has moved a full second from the last drawn
    // value. The absolute difference also catches the jump upwards when a new timer starts.
    if (std::abs(_currentTime - _lastSecondUpdateTime) >= 1) {
        _lastSecondUpdateTime = _currentTime;
        _timerText->text = TimerText(_currentTime);
        _timerFillImage->style.backgroundImageTint =
            facts.currentTurnIsLocalSeat ? Engine::Core::Color{1, 1, 1, 1} : Engine::Core::Color{0.5f, 0.5f, 0.5f, 1};
    }
}

// Noise screen

NewUIManager::NoSignalPanel::NoSignalPanel(Element& noise, std::vector<Engine::UI::Sprite> noiseFrames)
    : Root(&noise), tasks("NewUIManager | NoSignalPanel"), _noiseFrames(std::move(noiseFrames))
{
    SetActive(true);
}

NewUIManager::NoSignalPanel::~NoSignalPanel() { Dispose(); }

void NewUIManager::NoSignalPanel::SetActive(bool status)
{
    Root->style.display = status ? Display::Flex : Display::None;
    // A token exists exactly while the noise is on, so switching on twice does not start a second
    // loop.
    if (status && !_cancellationToken) {
        // Each loop gets a flag of its own. If the noise goes off and on within one delay, the old
        // loop wakes to its own set flag and ends while the new one runs.
        _cancellationToken = std::make_shared<bool>(false);
        tasks.Spawn(Loop(this, _cancellationToken));
    } else if (!status && _cancellationToken) {
        *_cancellationToken = true;
        _cancellationToken.reset();
    }
}

// Takes the flag by value so that the coroutine keeps it alive after the panel has let go of it,
// and tests it after each delay before touching self.
Engine::Core::Task<void> NewUIManager::NoSignalPanel::Loop(NoSignalPanel* self, std::shared_ptr<bool> cancelled)
{
    std::size_t frame = 0;
    while (!*cancelled) {
        // With no frames the loop only waits, which also avoids a remainder by zero.
        if (!self->_noiseFrames.empty()) {
            self->Root->style.backgroundImage = self->_noiseFrames[frame];
            frame = (frame + 1) % self->_noiseFrames.size();
        }
        co_await Utilities::Utils::DelayForSeconds(0.1f);
    }
}

// Sets the flag before dropping the tasks. A second call, as when the destructor follows an
// explicit Dispose, finds no token and only clears the tasks again.
void NewUIManager::NoSignalPanel::Dispose()
{
    if (_cancellationToken)
        *_cancellationToken = true;
    _cancellationToken.reset();
    tasks.Clear();
}

} // namespace UI
