/*
 * Steps through the texture list on a timer, putting each texture on its aircraft's material and
 * swapping aircraft after every fourth one, while the stand turns. m_textureNum is the next
 * texture to show and m_planeNum the aircraft now visible.
 */
#include "game/menu/AricraftsPictures.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace game {

void AricraftsPictures::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_planes", m_planes);
    // Every texture has its aircraft, and every aircraft its material.
    fields.Value("m_textures",
                 m_textures.size() == m_planes.size() * kSchemesPerPlane &&
                     std::all_of(m_textures.begin(), m_textures.end(), [](auto& t) { return t; }),
                 engine::Need::Required);
    fields.Value("materials",
                 materials.size() == m_planes.size() &&
                     std::all_of(materials.begin(), materials.end(), [](auto& m) { return m; }),
                 engine::Need::Required);
}

void AricraftsPictures::Started() {
    m_planeNum = 0;
    m_textureNum = 0;
    m_timer = 0.0f;
    m_timerObjective = kShowTime;
    m_planes.front()->SetActive(true);
    materials.front()->mainTexture = m_textures.front();
    // Texture 0 is already on show, so the timer continues from 1.
    m_textureNum = 1;
}

void AricraftsPictures::FrameTick() {
    const float dt = GetEngine().GetTime().FrameTime();
    // After the last texture this stays false: the last aircraft remains and the stand goes on
    // turning.
    if (m_timer >= m_timerObjective && m_textureNum < static_cast<int>(m_textures.size())) {
        // At texture 4 aircraft 0 is hidden and aircraft 1 shown before its material is painted.
        if (m_textureNum % kSchemesPerPlane == 0) {
            m_planes.at(static_cast<size_t>(m_planeNum))->SetActive(false);
            ++m_planeNum;
            m_planes.at(static_cast<size_t>(m_planeNum))->SetActive(true);
        }
        materials.at(static_cast<size_t>(m_planeNum))->mainTexture =
            m_textures.at(static_cast<size_t>(m_textureNum));
        ++m_textureNum;
        // Counting from the current time gives a scheme its full quarter second even when the
        // previous change came late.
        m_timerObjective = m_timer + kShowTime;
    }
    m_timer += dt;
    GetObject().GetTransform().Rotate(glm::vec3(0.0f, kTurnSpeed * dt, 0.0f));
}

}  // namespace game
