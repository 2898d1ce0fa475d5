#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: the left or right edge of a horizontal fill, the bottom or top of a
// vertical one, any of the four for a radial one, which turns clockwise from there.
enum class FillOrigin { Left, Right, Bottom, Top };

// An image element: a texture (a path such as "ui/button"; empty draws plain colour)
// tinted by its colour. A filled image shows only the fill amount of itself. Images catch
// presses unless told not to, so a full-screen cover blocks what lies under it.
class Image : public Component {
public:
    using Component::Component;
    std::string_view ClassName() const override { return "Image"; }

    const glm::vec4& Colour() const { return m_colour; }
    void SetColour(const glm::vec4& colour) { m_colour = colour; }
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string path) { m_texture = std::move(path); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }

    FillMethod Method() const { return m_fillMethod; }
    FillOrigin Origin() const { return m_fillOrigin; }
    // Throws std::invalid_argument when the origin is not an edge the method starts from.
    void SetFill(FillMethod method, FillOrigin origin);
    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; NaN throws std::invalid_argument.
    void SetFillAmount(float amount);

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) {
        m_raycastTarget = target;
        InterfaceChanged();
    }

private:
    glm::vec4 m_colour{1.0f};
    std::string m_texture;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    bool m_raycastTarget = true;
};

}  // namespace engine
