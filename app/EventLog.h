#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
struct StoreEntry;
}  // namespace engine

namespace app {

// The --events record: one JSON object a line, each with the running time and frame.
// It joins the engine as a system to name each scene as it is built.
class EventLog : public engine::EngineSystem {
public:
    EventLog(const std::filesystem::path& path, engine::Engine& engine);

    void SceneBuilding(const engine::Scene& scene) override;
    void StoreWritten(const engine::StoreEntry& entry);
    void StoreCleared();
    void LogLine(std::string_view text);
    void SoundPlayed(std::string_view clip, std::string_view source);
    // The keyboard's and controller's focus went to this control (its object's path).
    void FocusMoved(std::string_view path);

private:
    template <class Json>
    void Write(Json&& event);

    std::ofstream m_out;
    engine::Engine& m_engine;
};

}  // namespace app
