/*
 * Picks a map style and an hour of the day from the store, or at random, and writes them into the
 * scene's materials, sun and sky. Started checks the texture lists first, because one index then
 * reads all of them. It stores the style and the sun's own colour before calling SetHour, which
 * hands the hour on to DressSky, where both are needed. The glowing and the water style also start
 * an endless ground animation.
 */
#include "game/run/EnvironmentStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Store.h"
#include "game/state/Keys.h"
#include "game/state/Modes.h"

namespace game {

namespace {

// Styles 0 and 1 come free; the others are the extras sold in the menu.
constexpr int kFreeStyles = 2;
// These are positions in the style lists, so the order of the scene's lists decides which textures
// get the glow or the water treatment.
constexpr int kGlowStyle = 2;
constexpr int kWaterStyle = 3;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kMatteGlossiness = 0.16f;
constexpr float kWaterGlossiness = 0.65f;

// What one time of day does to the sun. The tint indexes m_daytimeSkyTint, which has three
// entries, so it must stay within 0 to 2.
struct Hour {
    float sunPitch;  // degrees
    float intensity;
    size_t tint;  // entry of the sky tints
};

// "Daytime" 0 and 2 are the low suns; every other value is full day.
Hour HourOf(int daytime) {
    switch (daytime) {
        case 0:
            return {-5.0f, 0.5f, 0};
        case 2:
            return {-20.0f, 0.5f, 2};
        default:
            return {50.0f, 1.0f, 1};
    }
}

// The test for an empty list is needed because all_of is true for an empty range, which would pass
// a list with no textures as complete.
bool AllSet(const EnvironmentStyle::StyleTextures& textures) {
    return !textures.empty() && std::all_of(textures.begin(), textures.end(),
                                            [](const auto& t) { return t != nullptr; });
}

}  // namespace

std::array<EnvironmentStyle::StyleList, 10> EnvironmentStyle::StyleLists() const {
    return {{{"m_groundAlbedo", &m_groundAlbedo, true},
             {"m_groundNormal", &m_groundNormal, false},
             {"m_groundOcclusion", &m_groundOcclusion, false},
             {"m_groundEmissive", &m_groundEmissive, false},
             {"m_wallAlbedo", &m_wallAlbedo, true},
             {"m_wallNormal", &m_wallNormal, false},
             {"m_wallOcclusion", &m_wallOcclusion, false},
             {"m_environmentAlbedo", &m_environmentAlbedo, true},
             {"m_environmentNormal", &m_environmentNormal, false},
             {"m_environmentOcclusion", &m_environmentOcclusion, false}}};
}

void EnvironmentStyle::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_ground", m_ground.get());
    fields.Required("m_wall", m_wall.get());
    fields.Required("m_environment", m_environment.get());
    for (const StyleList& list : StyleLists()) {
        // A colour list counts as set only when it has entries and none is null. A map list just
        // needs entries, since a style without that map holds a null in its place.
        if (list.colour) {
            fields.Value(list.name, AllSet(*list.textures), engine::Need::Required);
        } else {
            fields.Value(list.name, !list.textures->empty(), engine::Need::Optional);
        }
    }
    // Styles count from 0, so the water style exists from four entries on: with three, the colour
    // stays optional.
    const bool hasWater = static_cast<int>(m_groundAlbedo.size()) > kWaterStyle;
    fields.Value("m_waterColor", m_waterColor.has_value(),
                 hasWater ? engine::Need::Required : engine::Need::Optional);
    fields.Required("m_sun", m_sun);
    // A sky needs both its colours per style; either object alone is half a sky.
    const bool sky = m_sky || m_fog;
    const bool skyColours = m_skyColour.size() == m_groundAlbedo.size() &&
                            m_ambientColour.size() == m_groundAlbedo.size();
    // Without a sky this reports the colours as set, so a scene that wires neither object still
    // meets the requirement.
    fields.Value("m_skyColour", !sky || skyColours, engine::Need::Required);
    fields.Value("m_sky", !m_fog || m_sky, engine::Need::Required);
    fields.Value("m_fog", !m_sky || m_fog, engine::Need::Required);
}

// Guards the indexing in Started: with four ground albedos and three ground normals, style 3 would
// read past the end of the normals. The sky's colour lists are not part of this check; DressSky
// tests those itself.
void EnvironmentStyle::CheckStyleLists() const {
    const size_t styles = m_groundAlbedo.size();
    if (styles == 0) {
        throw std::logic_error(fmt::format(
            "EnvironmentStyle on \"{}\": m_groundAlbedo lists no map style", GetObject().Path()));
    }
    for (const StyleList& list : StyleLists()) {
        if (list.textures->size() != styles) {
            throw std::logic_error(fmt::format(
                "EnvironmentStyle on \"{}\": {} has {} entries, but m_groundAlbedo has {} map "
                "styles",
                GetObject().Path(), list.name, list.textures->size(), styles));
        }
    }
}

int EnvironmentStyle::ChooseStyle() {
    engine::Store& store = GetEngine().GetStore();
    const int styles = static_cast<int>(m_groundAlbedo.size());
    const int stored = store.GetInt(keys::EnvironmentStyle);
    // A stored -1 asks for a random style. The upper bound must be exclusive for the result to be
    // a valid index: with four styles the draw is 0 to 3 when all are open, otherwise 0 or 1. The
    // min keeps a scene with a single style from drawing 1.
    if (stored == -1) {
        const bool allStyles = store.GetInt(keys::AllMapsUnlock) == 1 || StoredMode(store).trial;
        return GetEngine().GetRandom().Range(0, allStyles ? styles : std::min(kFreeStyles, styles));
    }
    // A stored number the scene has no textures for falls back to style 0 with a log line, so the
    // run still starts.
    if (stored < 0 || stored >= styles) {
        GetEngine().GetLog().Print(fmt::format("Map style {} unknown, map style 0 used", stored));
        return 0;
    }
    return stored;
}

void EnvironmentStyle::Started() {
    CheckStyleLists();
    const int style = ChooseStyle();
    const size_t s = static_cast<size_t>(style);
    m_style = style;
    // Taken before SetHour tints the light. DressSky multiplies from this copy, so setting the
    // hour again does not stack one tint on another.
    m_daylight = m_sun->colour;

    m_ground->mainTexture = m_groundAlbedo[s];
    m_ground->normalMap = m_groundNormal[s];
    m_ground->occlusionMap = m_groundOcclusion[s];
    m_ground->emissionMap = m_groundEmissive[s];
    m_wall->mainTexture = m_wallAlbedo[s];
    m_wall->normalMap = m_wallNormal[s];
    m_wall->occlusionMap = m_wallOcclusion[s];
    m_environment->mainTexture = m_environmentAlbedo[s];
    m_environment->normalMap = m_environmentNormal[s];
    m_environment->occlusionMap = m_environmentOcclusion[s];

    // Each branch sets emission colour, colour and glossiness, because the materials are shared
    // and would otherwise keep what another style left in them.
    if (style == kGlowStyle) {
        m_ground->emissionColour = kWhite;
        TextureAnimation(kGlowStyle);
        m_ground->colour = kWhite;
        m_ground->glossiness = kMatteGlossiness;
    } else if (style == kWaterStyle) {
        m_ground->emissionColour = kBlack;
        // Dereferencing needs a value here, which is why DeclareFields makes the colour required
        // as soon as the water style exists.
        m_ground->colour = *m_waterColor;
        TextureAnimation(kWaterStyle);
        m_ground->glossiness = kWaterGlossiness;
    } else {
        m_ground->emissionColour = kBlack;
        m_ground->colour = kWhite;
        m_ground->glossiness = kMatteGlossiness;
    }
    SetHour();
}

// Draws 0, 1 or 2 when the stored hour is -1, and passes the drawn value on so that sun and sky
// agree. Only the sun's pitch changes; its yaw and roll stay as the scene set them.
void EnvironmentStyle::SetHour() {
    int daytime = GetEngine().GetStore().GetInt(keys::Daytime);
    if (daytime == -1) daytime = GetEngine().GetRandom().Range(0, 3);
    const Hour hour = HourOf(daytime);

    engine::Transform& sun = m_sun->GetObject().GetTransform();
    glm::vec3 angles = sun.EulerAngles();
    angles.x = hour.sunPitch;
    sun.SetEulerAngles(angles);
    m_sun->intensity = hour.intensity;
    DressSky(daytime);
}

void EnvironmentStyle::DressSky(int daytime) {
    if (!m_sky || !m_fog) return;
    const auto s = static_cast<size_t>(m_style);
    if (s >= m_skyColour.size() || s >= m_ambientColour.size()) {
        throw std::logic_error(fmt::format(
            "EnvironmentStyle on \"{}\": m_skyColour and m_ambientColour need an entry for map "
            "style {}",
            GetObject().Path(), m_style));
    }
    // Going through HourOf rather than indexing with daytime keeps the index in range: an unknown
    // hour such as 7 uses tint 1.
    const glm::vec3 tint = m_daytimeSkyTint[HourOf(daytime).tint];
    const glm::vec3 sky = m_skyColour[s] * tint;
    m_sky->clearColour = glm::vec4(sky, 1.0f);
    m_fog->fogColour = sky;
    m_fog->ambient = m_ambientColour[s] * tint;
    // The sun takes the hour's hue at full strength: warm at dusk, cool by night.
    const float strongest = std::max({tint.r, tint.g, tint.b, 1e-3f});
    // Dividing by the largest channel keeps the hue but not the dimming: a tint of (0.5, 0.25,
    // 0.25) becomes (1, 0.5, 0.5). The floor of 0.001 avoids a division by zero for a black tint.
    m_sun->colour = m_daylight * tint / strongest;
}

engine::Sequence EnvironmentStyle::TextureAnimation(int _num) {
    const float scroll = _num == kWaterStyle ? 0.2f : 0.1f;  // the water flows twice as fast
    for (;;) {
        // Scroll and pulse come from the running time rather than from a per-frame sum, so the
        // speed does not depend on the frame rate. After 10 seconds the glow style's offset is -1
        // and the water's is -2.
        const float t = GetEngine().GetTime().RunningTime();
        if (_num == kGlowStyle) {
            // The absolute cosine, halved, runs between 0 and 0.5, so the mix goes from grey 0.5
            // up to 0.75 and never reaches white. One pulse takes pi seconds.
            const float pulse = std::clamp(std::abs(std::cos(t) * 0.5f), 0.0f, 1.0f);
            m_ground->emissionColour = glm::mix(kGrey, kWhite, pulse);
        }
        m_ground->mainTextureOffset = {0.0f, -scroll * t};
        // Suspends until the frame ends; without it the endless loop would never give control
        // back.
        co_await engine::EndOfFrame{};
    }
}

}  // namespace game
