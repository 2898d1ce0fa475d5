#pragma once

namespace engine {

// The interface's shader: screen-pixel triangles, a texture (or the font atlas, whose one
// channel is coverage: white with that alpha) times the vertex colour.
inline constexpr const char* kInterfaceVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;

uniform vec2 u_screen;

out vec2 v_uv;
out vec4 v_colour;

void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kInterfaceFragmentShader = R"(#version 300 es
precision mediump float;

in vec2 v_uv;
in vec4 v_colour;

uniform sampler2D u_texture;
uniform bool u_coverage;

out vec4 o_colour;

void main() {
    vec4 texel = texture(u_texture, v_uv);
    o_colour = (u_coverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel) * v_colour;
}
)";

}  // namespace engine
