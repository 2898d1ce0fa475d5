#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine {
class Engine;
struct StoreEntry;
}  // namespace engine

namespace app {

// The --events record: one JSON object a line, each with the running time and frame.
class EventLog {
public:
    EventLog(const std::filesystem::path& path, engine::Engine& engine);

    void SceneLoaded(std::string_view name);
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
