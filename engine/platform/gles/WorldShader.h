#pragma once

namespace engine {

// The world's shader: flat facets lit by the sun and the ambient, with the material's
// maps, and linear distance fog. Everything is lit in GL's view space.
inline constexpr const char* kWorldVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;

uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 u_uvTransform;  // main texture scale (xy) and offset (zw)

out vec3 v_viewPosition;
out vec3 v_viewNormal;
out vec2 v_uv;

void main() {
    mat4 modelView = u_view * a_model;
    vec4 viewPosition = modelView * vec4(a_position, 1.0);
    v_viewPosition = viewPosition.xyz;
    // Only its side matters (see FacetNormal), so no inverse transpose is needed.
    v_viewNormal = mat3(modelView) * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_projection * viewPosition;
}
)";

// The fragment stage without its version line: a variant defines MAIN_MAP, NORMAL_MAP,
// OCCLUSION_MAP and EMISSION_MAP for the maps its materials have, and fetches no other.
// Without a map the stage computes what a neutral one would give: white main, occlusion and
// emission (so the emission colour shines as it is), a normal map that bends nothing.
// The occlusion map travels in the main texture's alpha (white colour if the material has
// no main map), and the normal map keeps only x and y: fewer fetches for a software GPU.
inline constexpr const char* kWorldFragmentBody = R"(
precision highp float;

in vec3 v_viewPosition;
in vec3 v_viewNormal;
in vec2 v_uv;

uniform sampler2D u_mainTexture;
uniform sampler2D u_normalMap;
uniform sampler2D u_emissionMap;
uniform vec4 u_colour;
uniform vec3 u_emissionColour;
uniform vec2 u_specular;      // strength and shininess
uniform vec3 u_towardsLight;  // view space, unit length
uniform vec3 u_lightColour;   // colour times intensity
uniform vec3 u_ambient;
uniform vec3 u_fogColour;
uniform vec2 u_fogRange;  // start and end distance

out vec4 o_colour;

// The face's own normal, whatever the mesh's normals say: every triangle is one flat
// facet. It is turned to the side the mesh's normal points to, so the inside of a shape
// seen through a gap stays dark; a mesh without normals faces the camera.
vec3 FacetNormal(vec3 dpx, vec3 dpy) {
    vec3 n = normalize(cross(dpx, dpy));
    return dot(n, v_viewNormal) < 0.0 ? -n : n;
}

#ifdef NORMAL_MAP
// Bends the facet by the normal map, in a tangent frame found from the screen-space
// changes of position and uv, so meshes need no tangents. The map's green points to the
// image's top, where v is smallest; its z, out of the surface, follows from x and y.
vec3 MappedNormal(vec3 n, vec3 dpx, vec3 dpy) {
    vec2 duvx = dFdx(v_uv);
    vec2 duvy = dFdy(v_uv);
    vec3 dpyPerp = cross(dpy, n);
    vec3 dpxPerp = cross(n, dpx);
    vec3 t = dpyPerp * duvx.x + dpxPerp * duvy.x;
    vec3 b = dpyPerp * duvx.y + dpxPerp * duvy.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-30));
    vec2 xy = texture(u_normalMap, v_uv).rg * 2.0 - 1.0;
    vec3 m = vec3(xy.x, -xy.y, sqrt(max(1.0 - dot(xy, xy), 0.0)));
    return normalize(mat3(t * scale, b * scale, n) * m);
}
#endif

void main() {
#ifdef MAIN_MAP
    vec4 surface = texture(u_mainTexture, v_uv);
#else
    vec4 surface = vec4(1.0);
#endif
    vec3 albedo = surface.rgb * u_colour.rgb;
#ifdef OCCLUSION_MAP
    float occlusion = surface.a;
#else
    float occlusion = 1.0;
#endif
    vec3 dpx = dFdx(v_viewPosition);
    vec3 dpy = dFdy(v_viewPosition);
#ifdef NORMAL_MAP
    vec3 n = MappedNormal(FacetNormal(dpx, dpy), dpx, dpy);
#else
    vec3 n = FacetNormal(dpx, dpy);
#endif
    float distance = length(v_viewPosition);
    float diffuse = max(dot(n, u_towardsLight), 0.0);
    vec3 halfway = normalize(u_towardsLight - v_viewPosition / distance);
    float specular = diffuse > 0.0 ? u_specular.x * pow(max(dot(n, halfway), 0.0), u_specular.y) : 0.0;
#ifdef EMISSION_MAP
    vec3 emission = texture(u_emissionMap, v_uv).rgb * u_emissionColour;
#else
    vec3 emission = u_emissionColour;
#endif
    vec3 lit = albedo * (u_ambient * occlusion + u_lightColour * diffuse) +
               u_lightColour * specular + emission;
    float clear = clamp((u_fogRange.y - distance) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
    o_colour = vec4(mix(u_fogColour, lit, clear), 1.0);
}
)";

}  // namespace engine
