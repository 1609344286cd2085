// Cost of the UI each frame: laying out and meshing a menu of many rows (image, label-free
// blocks, a button each), and routing a pointer press through it.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPass.h"

namespace {

using namespace engine;

// A list of `rows` rows, each a panel with an icon and a button.
Canvas* buildMenu(int rows) {
    Canvas* canvas = Canvas::create("Menu");
    Transform* root = &canvas->gameObject()->transform();
    for (int i = 0; i < rows; ++i) {
        GameObject* row = createUIObject("Row", root);
        auto* rt = row->getComponent<RectTransform>();
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({-40, 100});
        rt->setAnchoredPosition({0, -float(i) * 110});
        row->addComponent<Image>()->type = Image::Type::Sliced;
        GameObject* icon = createUIObject("Icon", &row->transform());
        icon->getComponent<RectTransform>()->pin({0, 0.5f}, {80, 80}, {10, 0});
        icon->addComponent<Image>();
        GameObject* button = createUIObject("Button", &row->transform());
        button->getComponent<RectTransform>()->pin({1, 0.5f}, {200, 80}, {-10, 0});
        button->addComponent<Image>();
        button->addComponent<Button>();
    }
    return canvas;
}

void meshMenu(benchmark::State& state) {
    Engine::reset();
    buildMenu(int(state.range(0)));
    UIMesh mesh;
    for (auto _ : state) {
        mesh.clear();
        UIPass::buildMesh(mesh);
        benchmark::DoNotOptimize(mesh.batches().data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
    Engine::reset();
}
BENCHMARK(meshMenu)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void pressAndRelease(benchmark::State& state) {
    Engine::reset();
    EventSystem::reset();
    buildMenu(int(state.range(0)));
    for (auto _ : state) {
        EventSystem::pointerDownCanvas(1, {900, 1900});
        EventSystem::pointerUpCanvas(1, {900, 1900});
    }
    EventSystem::reset();
    Engine::reset();
}
BENCHMARK(pressAndRelease)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
