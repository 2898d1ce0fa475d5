// Frame times in the real window under Mesa (run it under xvfb-run): a busy test scene
// drawn, and the game's own run scene with and without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"
#include "tests/desktop/support/CubeMesh.h"
#include "tests/desktop/support/TestAssets.h"

namespace {

using engine::Object;

engine::Object& AddRect(engine::Scene& scene, Object& parent, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size) {
    Object& object = scene.CreateObject("Element", &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    object.GetTransform().SetLocalPosition({at, 0.0f});
    return object;
}

void AddLabel(engine::Scene& scene, Object& parent, const char* text, float size) {
    Object& object = scene.CreateObject("Label", &parent);
    object.AddComponent<engine::UiRect>();
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
}

// 100 cubes in ten materials (half of them textured) along a track, and a run's interface:
// score, records and chrono texts, a radial gauge with its number, a boost bar, six
// buttons (two greyed), a panel with three lines of text.
void BuildBusyScene(engine::Scene& scene) {
    Object& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 4.0f, -8.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 30.0f});
    camera.AddComponent<engine::Camera>().main = true;
    scene.CreateObject("Sun")
        .AddComponent<engine::Light>()
        .GetObject()
        .GetTransform()
        .SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    scene.CreateObject("Settings").AddComponent<engine::RenderSettings>();

    auto cube = desktop_testing::CubeMesh();
    auto stripes = std::make_shared<engine::Texture>(engine::Texture{"textures/stripes"});
    for (int m = 0; m < 10; ++m) {
        auto material = std::make_shared<engine::Material>();
        material->colour = {0.1f * m, 1.0f - 0.1f * m, 0.5f, 1.0f};
        if (m % 2) material->mainTexture = stripes;
        for (int i = 0; i < 10; ++i) {
            Object& o = scene.CreateObject("Cube");
            o.GetTransform().SetLocalPosition(
                {(i % 5) * 3.0f - 6.0f, 0.0f, m * 8.0f + (i / 5) * 4.0f});
            o.GetTransform().SetLocalEulerAngles({0.0f, 10.0f * (i + m), 0.0f});
            auto& renderer = o.AddComponent<engine::MeshRenderer>();
            renderer.mesh = cube;
            renderer.material = material;
        }
    }

    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const char* corners[] = {"Score 12345", "Best 67890", "01:23.45"};
    for (int i = 0; i < 3; ++i) {
        Object& text =
            AddRect(scene, canvas, {0.2f + 0.3f * i, 1.0f}, {0.0f, -80.0f}, {300.0f, 100.0f});
        auto& label = text.AddComponent<engine::Text>();
        label.SetText(corners[i]);
        label.SetFontSize(i == 2 ? 96.0f : 48.0f);
    }
    Object& gauge = AddRect(scene, canvas, {0.0f, 0.0f}, {220.0f, 220.0f}, {300.0f, 300.0f});
    auto& dial = gauge.AddComponent<engine::Image>();
    dial.SetTexture("ui/panel");
    dial.SetType(engine::ImageType::Filled);
    dial.SetFill(engine::FillMethod::Radial360, engine::FillOrigin::Bottom);
    dial.SetFillAmount(0.7f);
    AddLabel(scene, gauge, "187", 96.0f);
    Object& bar = AddRect(scene, canvas, {0.5f, 0.0f}, {0.0f, 60.0f}, {600.0f, 40.0f});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillAmount(0.4f);
    for (int i = 0; i < 6; ++i) {
        Object& b =
            AddRect(scene, canvas, {1.0f, 0.0f}, {-200.0f, 200.0f + 180.0f * i}, {300.0f, 140.0f});
        auto& image = b.AddComponent<engine::Image>();
        image.SetTexture("ui/panel");
        image.SetType(engine::ImageType::Sliced);
        image.SetColour({1.0f, 0.55f, 0.1f, 1.0f});
        auto& button = b.AddComponent<engine::Button>();
        button.SetInteractable(i < 4);
        button.SetAction("Bench.Press()", [] {});
        AddLabel(scene, b, "BOOST", 48.0f);
    }
    Object& panel = AddRect(scene, canvas, {0.5f, 0.5f}, {0.0f, 300.0f}, {800.0f, 400.0f});
    auto& back = panel.AddComponent<engine::Image>();
    back.SetTexture("ui/panel");
    back.SetType(engine::ImageType::Sliced);
    back.SetColour({0.1f, 0.1f, 0.2f, 0.8f});
    AddLabel(scene, panel, "New record!\nDistance 4321 m\nTap to go on", 48.0f);
}

void RunFrames(benchmark::State& state, bench::BenchWindow& window) {
    for (int i = 0; i < 30; ++i)
        window.Frame();  // the scene is built and every buffer has grown
    for (auto _ : state)
        window.Frame();
    if (engine::GlesRenderer* renderer = window.Renderer()) {
        auto stats = renderer->LastFrame();
        state.counters["world_draws"] = stats.worldDrawCalls;
        state.counters["ui_draws"] = stats.interfaceDrawCalls;
        state.counters["ui_vertices"] = static_cast<double>(stats.interfaceVertices);
    }
}

// Drawing 100 meshes and a full interface at 540x960: the frame shown, so the time includes
// Mesa's rasterising; CPU is this thread's share.
void BM_BusySceneFrame(benchmark::State& state) {
    engine::SceneRegistry scenes;
    scenes.Add("Busy", BuildBusyScene);
    bench::BenchWindow window(scenes, desktop_testing::TestAssetRoot(), 1, true);
    window.Engine().LoadScene("Busy");
    RunFrames(state, window);
}
BENCHMARK(BM_BusySceneFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The game's own endless run over the generated assets, drawn or not drawn: the second is
// the game's own CPU time per frame.
void BM_RunSceneFrame(benchmark::State& state) {
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);
    bench::BenchWindow window(scenes, AERODASH_ASSET_DIR, 1, state.range(0) != 0);
    scenes::RegisterAircraftPrefabs(window.Assets());
    // What the menu writes before an endless run in the first aircraft.
    engine::Store& store = window.Store();
    store.SetInt("AlreadyPlay", 1);
    store.SetInt("GameMode", 0);
    store.SetString("Difficulty", "Normal");
    store.SetString("Plane", "SpowithF1Camel");
    store.SetString("TryPlane", "SpowithF1Camel");
    store.SetFloat("SpeedCur", 50.0f);
    store.SetFloat("TrySpeedCur", 50.0f);
    window.Engine().LoadScene("Race_Unlimited");
    RunFrames(state, window);
}
BENCHMARK(BM_RunSceneFrame)
    ->ArgName("draw")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
