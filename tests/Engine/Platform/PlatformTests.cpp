/*
 * Exercises the platform layer without a window or real waiting: frame pacing, per-frame input
 * state, swipe recognition, the headless event queue and PNG writing. Times are passed in as
 * numbers or come from a manual clock, and events are built by hand and handed over in order. The
 * tests share no objects; the image test also uses a folder of its own under the test temp
 * directory.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/Image.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/SwipeArea.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Engine::Platform;

TEST(FramePacer, HoldsTheRateWithoutDriftOrCatchUpBursts)
{
    FramePacer pacer(50); // 20 ms frames
    EXPECT_DOUBLE_EQ(pacer.Pace(0.0), 0.020);
    EXPECT_NEAR(pacer.Pace(0.005), 0.015, 1e-9);  // frame took 5 ms: wait out the rest
    // The waits aim at fixed slots 20 ms apart: 0.005 + 0.015 ends at 0.020, the slot at 0.040 is
    // missed by 1 ms, and 0.045 + 0.015 ends at 0.060.
    EXPECT_NEAR(pacer.Pace(0.041), 0.0, 1e-9);    // 1 ms late: no wait, schedule kept
    EXPECT_NEAR(pacer.Pace(0.045), 0.015, 1e-9);
    // Counting on from 0.060 would leave about twenty-two overdue slots, and so a burst of frames
    // without a wait.
    EXPECT_NEAR(pacer.Pace(0.500), 0.020, 1e-9);  // a long stall restarts the schedule
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.Pace(1.0), 0.0);
}

TEST(InputState, KeysArePressedForOneFrameAndHeldUntilReleased)
{
    InputState input;
    input.BeginFrame();
    input.Apply(KeyEvent{Key::M, true});
    EXPECT_TRUE(input.GetKeyDown(Key::M));
    EXPECT_TRUE(input.GetKey(Key::M));
    input.BeginFrame();
    // A held key sends further down events marked as repeats; counting them as presses would fire
    // a one-shot action again and again.
    input.Apply(KeyEvent{.key = Key::M, .down = true, .repeat = true});
    EXPECT_FALSE(input.GetKeyDown(Key::M));
    EXPECT_TRUE(input.GetKey(Key::M));
    input.BeginFrame();
    input.Apply(KeyEvent{Key::M, false});
    EXPECT_TRUE(input.GetKeyUp(Key::M));
    EXPECT_FALSE(input.GetKey(Key::M));

    input.Apply(PointerEvent{PointerEvent::Kind::Down, {10, 20}, 0, true});
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 20}));
    EXPECT_EQ(KeyName(Key::Keypad4), "Keypad4");
    EXPECT_EQ(BackKey, Key::Escape);
}

TEST(SwipeArea, ReportsFastLongGesturesStartedInsideTheArea)
{
    // The events carry no time, so a gesture's duration comes from this installed clock, moved on
    // between Down and Up.
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installed(clock);
    SwipeArea area({0, 0, 100, 100});
    std::vector<Swipe> swipes;
    auto subscription = area.Swiped.Subscribe([&](const Swipe& swipe) { swipes.push_back(swipe); });
    auto gesture = [&](Vector2 from, Vector2 to, double seconds) {
        area.Handle({PointerEvent::Kind::Down, from, 0, true});
        area.Handle({PointerEvent::Kind::Move, (from + to) / 2, 0, true});
        clock.Advance(seconds);
        area.Handle({PointerEvent::Kind::Up, to, 0, false});
    };
    gesture({50, 50}, {50, 120}, 0.2); // y grows upwards: a swipe up
    // The travel is (10 - 90, 40 - 50) = (-80, -10); the larger, horizontal part decides, so the
    // slight drop still counts as Left.
    gesture({90, 50}, {10, 40}, 0.2);
    gesture({50, 50}, {60, 50}, 0.2);  // too short
    gesture({50, 50}, {50, 0}, 2.0);   // too slow
    gesture({150, 50}, {50, 50}, 0.1); // started outside
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Up);
    EXPECT_EQ(swipes[1].direction, SwipeDirection::Left);
    EXPECT_EQ(swipes[1].delta, (Vector2{-80, -10}));
    EXPECT_DOUBLE_EQ(swipes[1].seconds, 0.2);
}

TEST(HeadlessPlatform, HandsOutInjectedEventsOnceInOrder)
{
    HeadlessPlatform platform({320, 480});
    platform.Inject(KeyEvent{Key::Escape, true});
    // Queues a ResizeEvent by itself, between the injected key and quit events, which makes three
    // in all.
    platform.SetDrawableSize({640, 960});
    platform.Inject(QuitEvent{});
    std::vector<InputEvent> events;
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<KeyEvent>(events[0]));
    EXPECT_EQ(std::get<ResizeEvent>(events[1]).drawableSize, (Size{640, 960}));
    EXPECT_TRUE(platform.QuitRequested());
    events.clear();
    platform.PollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(platform.SafeArea(), (Rect{0, 0, 640, 960}));
}

TEST(Image, WritesPngAtomicallyAndRefusesEmptyPictures)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "image-test";
    std::filesystem::remove_all(folder);
    Image image(3, 2, {10, 20, 30, 255});
    image.Set(0, 0, {255, 0, 0, 255});
    // With two rows, row 0 and row 1 change places, so the red pixel moves from (0, 0) to (0, 1).
    image.FlipVertically();
    EXPECT_EQ(image.At(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(5, 5), (Color32{0, 0, 0, 0}));

    ASSERT_EQ(WritePng(image, folder / "shot.png"), "");
    std::ifstream in(folder / "shot.png", std::ios::binary);
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.tmp"));
    EXPECT_NE(WritePng(Image{}, folder / "empty.png"), "");
    // A 2 by 2 RGBA picture needs 2 * 2 * 4 = 16 bytes; 3 are refused with an empty picture.
    EXPECT_TRUE(Image::FromRgba(2, 2, std::vector<std::uint8_t>(3)).Empty());
}

} // namespace
