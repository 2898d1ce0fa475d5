#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// Where the lines sit in the text's rect.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text element: its string breaks into lines at each "\n". Texts do not catch presses
// unless marked as raycast targets, so a label never steals a press from what lies under it.
class Text : public Component {
public:
    // Room for a message of a few lines, so changing one during a run allocates nothing.
    static constexpr size_t kReservedLength = 64;
    explicit Text(Object& owner) : Component(owner) { m_text.reserve(kReservedLength); }
    std::string_view ClassName() const override { return "Text"; }

    const std::string& GetText() const { return m_text; }
    // Reuses the string's room: a message no longer than one shown before allocates nothing.
    void SetText(std::string_view text) { m_text.assign(text); }
    const glm::vec4& Colour() const { return m_colour; }
    void SetColour(const glm::vec4& colour) { m_colour = colour; }
    // In reference pixels; throws std::invalid_argument unless positive.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    // An outlined text is drawn inside a rim of the colour that stands out most from its own
    // (black or white), so it reads over any scene behind it.
    bool Outlined() const { return m_outlined; }
    void SetOutlined(bool outlined) { m_outlined = outlined; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) {
        m_raycastTarget = target;
        InterfaceChanged();
    }

    // Calls f(std::string_view line) for each line, top to bottom; an empty text is one
    // empty line and a trailing "\n" ends with an empty one.
    template <class F>
    void ForEachLine(F&& f) const;

private:
    std::string m_text;
    glm::vec4 m_colour{1.0f};
    float m_fontSize = 48.0f;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
    bool m_bold = false;
    bool m_outlined = false;
    bool m_raycastTarget = false;
};

template <class F>
void Text::ForEachLine(F&& f) const {
    std::string_view rest = m_text;
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
        f(rest.substr(0, end));
    f(rest);
}

}  // namespace engine
