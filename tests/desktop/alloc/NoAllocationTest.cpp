#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/Scene.h"
#include "engine/render/MainCamera.h"
#include "engine/ui/Image.h"
#include "tests/desktop/support/WindowGame.h"
#include "tests/desktop/support/WindowScene.h"

namespace {
long g_allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    ++g_allocations;
    size = size ? size : 1;
    void* p = alignment
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

// Out of line, so the compiler does not mistake inlined deletes for mismatched frees.
[[gnu::noinline]] void Release(void* p) {
    std::free(p);
}
}  // namespace

// Every form of the global operator new counts and takes its memory from malloc, and every
// form of delete gives it back with free: the GL driver's shader compiler in this process
// allocates and frees through them too, and must find them matched.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace {

constexpr int kFrames = 100;

TEST(RendererAllocationTest, DrawingARunningSceneAllocatesNothing) {
    desktop_testing::Presses presses;
    desktop_testing::WindowGame game([&](engine::Scene& s) { BuildWindowScene(s, presses); });
    game.Run({.frames = 5});  // the scene is built and every buffer has grown to fit
    engine::Scene& scene = game.Scene();
    engine::Object& cube = *scene.Find("GreenCube");
    engine::Image& panel = *scene.Find("Panel")->GetComponent<engine::Image>();
    panel.SetType(engine::ImageType::Filled);
    panel.SetFill(engine::FillMethod::Radial360, engine::FillOrigin::Top);

    // Picking the camera is the drawing model's own and gathers into a vector of its own;
    // that is counted apart, so only the renderer's allocations remain.
    long before = g_allocations;
    for (int i = 0; i < kFrames; ++i)
        engine::MainCamera(scene);
    long cameraPicks = g_allocations - before;

    before = g_allocations;
    for (int i = 0; i < kFrames; ++i) {
        // The world and the interface move between frames, as in a run.
        cube.GetTransform().SetLocalEulerAngles({0.0f, 3.0f * static_cast<float>(i), 0.0f});
        panel.SetFillAmount(static_cast<float>(i % 10) / 10.0f);
        game.Renderer().Draw(scene);
    }
    EXPECT_EQ(g_allocations - before - cameraPicks, 0);
    EXPECT_GT(game.Renderer().LastFrame().worldDrawCalls, 0);
    EXPECT_GT(game.Renderer().LastFrame().interfaceDrawCalls, 0);
}

}  // namespace
