/*
 * Writes what happens in a run as JSON, one object to a line. The engine calls SceneBuilding
 * because the log is one of its systems; the other methods are called from listeners that the
 * session sets. Each builds its own fields and hands them to Write, which adds the time and frame
 * and sends the line out.
 */
#include "app/EventLog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"

namespace app {

EventLog::EventLog(const std::filesystem::path& path, engine::Engine& engine)
    : m_out(path, std::ios::trunc), m_engine(engine) {
    if (!m_out) throw std::runtime_error("cannot write the event file " + path.string());
}

template <class Json>
void EventLog::Write(Json&& event) {
    // Real (or virtual) time, which goes on through pauses, as input scripts count it.
    event["time"] = engine::ShortestDouble(m_engine.GetTime().UnscaledRunningTime());
    event["frame"] = m_engine.GetTime().frameCount;
    // Without an indent, dump() stays on one line, and line breaks inside strings are escaped, so
    // a record cannot spill over.
    m_out << event.dump() << '\n';
    m_out.flush();  // a run that dies still leaves what happened before
}

void EventLog::SceneBuilding(const engine::Scene& scene) {
    Write(nlohmann::json{{"event", "scene"}, {"name", scene.Name()}});
}

void EventLog::StoreWritten(const engine::StoreEntry& entry) {
    nlohmann::json event{{"event", "store"},
                         {"key", entry.key},
                         {"type", engine::ToString(engine::TypeOf(entry.value))}};
    // The value keeps its own JSON type. Only floats are converted: 0.7f would otherwise be
    // written as 0.699999988079071.
    std::visit(
        [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                event["value"] = engine::ShortestDouble(v);
            } else {
                event["value"] = v;
            }
        },
        entry.value);
    Write(std::move(event));
}

void EventLog::StoreCleared() {
    Write(nlohmann::json{{"event", "store-reset"}});
}

void EventLog::LogLine(std::string_view text) {
    Write(nlohmann::json{{"event", "log"}, {"text", text}});
}

void EventLog::SoundPlayed(std::string_view clip, std::string_view source) {
    Write(nlohmann::json{{"event", "sound"}, {"clip", clip}, {"source", source}});
}

void EventLog::FocusMoved(std::string_view path) {
    Write(nlohmann::json{{"event", "focus"}, {"path", path}});
}

}  // namespace app
