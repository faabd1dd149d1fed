// Client UI costs per frame: a document of about 300 elements styled, laid out and painted into a
// draw list (no GPU), and the shaping of one Persian line with and without the shaping cache.

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine::UI;

// Four seat cards, a footer and a list of rows: about the size of the match display.
void BuildDocument(UiDocument& document)
{
    auto sheet = std::make_shared<StyleSheet>();
    Style card;
    card.backgroundColor = Color{0.2f, 0.2f, 0.25f, 1};
    card.Padding(Px(8));
    card.cornerRadius = 12;
    card.gap = 4;
    sheet->Add(".card", card);
    Style filled;
    filled.backgroundColor = Color{0.2f, 0.8f, 0.3f, 1};
    sheet->Add(".bar.bar-filled", filled);
    Style bar;
    bar.width = Px(30);
    bar.height = Px(10);
    bar.backgroundColor = Color{0.4f, 0.4f, 0.4f, 1};
    sheet->Add(".bar", bar);
    Element& root = document.Root();
    root.AddStyleSheet(sheet);
    root.style.direction = Direction::RightToLeft;

    auto& profiles = root.Add<Element>("Profiles");
    profiles.style.flexDirection = FlexDirection::Row;
    profiles.style.gap = 8;
    for (int seat = 0; seat < 4; ++seat) {
        auto& profile = profiles.Add<Element>("Profile" + std::to_string(seat));
        profile.AddToClassList("card");
        profile.style.flexGrow = 1;
        profile.Add<Label>("بازیکن " + std::to_string(seat + 1), "Name");
        auto& health = profile.Add<Element>("HealthBar");
        health.style.flexDirection = FlexDirection::Row;
        health.style.gap = 2;
        for (int i = 0; i < 4; ++i) {
            auto& b = health.Add<Element>();
            b.AddToClassList("bar");
            b.EnableInClassList("bar-filled", i < 2);
        }
        auto& gems = profile.Add<Element>("Gems");
        gems.style.flexDirection = FlexDirection::Row;
        gems.Add<Label>("12", "Count");
        gems.Add<Label>("1.5x", "Multiplier");
    }
    auto& list = root.Add<Element>("List");
    list.style.flexGrow = 1;
    list.style.gap = 4;
    for (int row = 0; row < 52; ++row) {
        auto& item = list.Add<Element>();
        item.AddToClassList("card");
        item.style.flexDirection = FlexDirection::Row;
        item.Add<Label>("ردیف " + std::to_string(row), "Text");
        auto& icon = item.Add<Image>();
        icon.style.width = icon.style.height = Px(24);
        icon.tintColor = Color{0.9f, 0.6f, 0.1f, 1};
        item.Add<Button>("خرید", "Buy");
        item.Add<Label>(std::to_string(row * 150), "Price");
    }
}

void BM_DocumentFrame(benchmark::State& state)
{
    UiDocument document;
    document.SetScreen({1080, 1920});
    BuildDocument(document);
    Engine::Text::GlyphAtlas atlas;
    Engine::Render::DrawList list;
    std::size_t elements = 0;
    auto count = [&](auto& self, const Element& e) -> void {
        ++elements;
        for (const auto& child : e.Children())
            self(self, *child);
    };
    count(count, document.Root());
    for (auto _ : state) {
        list.Clear();
        document.Update();
        document.Paint(list, atlas);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_DocumentFrame)->Unit(benchmark::kMicrosecond);

const std::string PersianLine = "بازی تانک‌ها با ۴ بازیکن و 3 دور شروع شد!";  // about 40 characters

void BM_ShapePersianLineUncached(benchmark::State& state)
{
    auto& shaper = Engine::Text::TextShaper::Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(shaper.ShapeUncached(PersianLine, Engine::Text::TextStyle{.Size = 24}));
}
BENCHMARK(BM_ShapePersianLineUncached)->Unit(benchmark::kMicrosecond);

void BM_ShapePersianLineCached(benchmark::State& state)
{
    auto& shaper = Engine::Text::TextShaper::Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(&shaper.Shape(PersianLine, Engine::Text::TextStyle{.Size = 24}));
}
BENCHMARK(BM_ShapePersianLineCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
