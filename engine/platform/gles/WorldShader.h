#pragma once

namespace engine {

// The world's shader: flat facets lit by the sun and the ambient, with the material's
// maps, and linear distance fog. Everything is lit in GL's view space. Both stages come
// without their version line: a variant defines NORMAL_MAP, OCCLUSION_MAP and EMISSION_MAP
// for the maps its materials have, and fetches no other. The main texture is always read (a
// material without one gets a white texel, which changes nothing), so plain and textured
// surfaces share a variant.
//
// What is the same all over a facet (its normal and the normal map's frame) is worked out
// once per corner from the facet's own corners (see FacetVertex) and reaches the fragments
// flat.
inline constexpr const char* kWorldVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_facetNormal;  // w: 1 when the mesh gives no side
layout(location = 3) in vec3 a_uGradient;
layout(location = 4) in vec3 a_vGradient;
layout(location = 5) in mat4 a_model;

uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 u_uvTransform;  // main texture scale (xy) and offset (zw)

out vec3 v_viewPosition;
out vec2 v_uv;
flat out vec3 v_normal;
#ifdef NORMAL_MAP
flat out vec3 v_tangent;
flat out vec3 v_bitangent;
#endif

void main() {
    mat4 modelView = u_view * a_model;
    vec4 viewPosition = modelView * vec4(a_position, 1.0);
    v_viewPosition = viewPosition.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_projection * viewPosition;

    // A normal, and a change along a surface, go through the inverse transpose, which
    // keeps them right under a scale that is not the same on every axis. Here that times
    // the size of the determinant, which only lengthens them: mirroring keeps their side.
    mat3 m = mat3(modelView);
    mat3 across = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    across *= dot(m[0], across[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(across * a_facetNormal.xyz);
    // The facet's plane is on one side of the camera: which one is the same at every corner.
    float front = dot(n, viewPosition.xyz) > 0.0 ? -1.0 : 1.0;
    if (a_facetNormal.w > 0.5) {
        // A facet without a side faces the camera.
        n *= front;
        front = 1.0;
    }
    v_normal = n;
#ifdef NORMAL_MAP
    // The map's frame: where u and v grow along the facet as the texture is placed, the
    // longer of the two of unit length. Seen from behind, the frame turns with the view.
    vec3 t = across * a_uGradient * u_uvTransform.x;
    vec3 b = across * a_vGradient * u_uvTransform.y;
    t -= dot(t, n) * n;
    b -= dot(b, n) * n;
    float scale = front * inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-30));
    v_tangent = t * scale;
    v_bitangent = b * scale;
#endif
}
)";

// Without a map the stage computes what a neutral one would give: white occlusion and
// emission (so the emission colour shines as it is), a normal map that bends nothing.
// The occlusion map travels in the main texture's alpha (white colour if the material has
// no main map), and the normal map keeps only x and y: fewer fetches for a software GPU.
inline constexpr const char* kWorldFragmentBody = R"(
precision highp float;

in vec3 v_viewPosition;
in vec2 v_uv;
flat in vec3 v_normal;  // the facet's, unit length
#ifdef NORMAL_MAP
flat in vec3 v_tangent;
flat in vec3 v_bitangent;
#endif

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

#ifdef NORMAL_MAP
// Bends the facet by the normal map. The map's green points to the image's top, where v is
// smallest; its z, out of the surface, follows from x and y.
vec3 MappedNormal() {
    vec2 xy = texture(u_normalMap, v_uv).rg * 2.0 - 1.0;
    vec3 m = vec3(xy.x, -xy.y, sqrt(max(1.0 - dot(xy, xy), 0.0)));
    return normalize(mat3(v_tangent, v_bitangent, v_normal) * m);
}
#endif

void main() {
    vec4 surface = texture(u_mainTexture, v_uv);
    vec3 albedo = surface.rgb * u_colour.rgb;
#ifdef OCCLUSION_MAP
    float occlusion = surface.a;
#else
    float occlusion = 1.0;
#endif
#ifdef NORMAL_MAP
    vec3 n = MappedNormal();
#else
    vec3 n = v_normal;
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
