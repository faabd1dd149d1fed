/*
 * Holds the GLSL sources as string constants for three program pairs. The mesh vertex shader moves
 * a vertex to world space, then to clip space and to the light's space, and the mesh fragment
 * shader shades the result. The depth pair draws the same positions as the light sees them, so its
 * map has to be filled before a mesh draw with u_shadows at 1 compares against it. The full-screen
 * pair reads a finished picture through u_scene, so it comes after the meshes.
 */
#pragma once
// The GLSL of the 3D pass (internal to Engine/Render): the mesh shader that every material kind
// shares, the depth-only shader of the sun's shadow map, and the full-screen pass.

namespace Engine::Render::SceneShaders {

// Lighting runs in linear light: colours are given as seen on screen (sRGB), turned linear for
// the sums and back at the end, so a face turned to the sun shows its material's own colour.
constexpr const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_mask;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec4 u_mainTexSt;
uniform vec2 u_heightRange;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_mask;
out vec4 v_shadow;
out float v_height;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_mainTexSt.xy + u_mainTexSt.zw;
    v_color = a_color;
    v_mask = a_mask;
    v_shadow = u_lightViewProjection * world;
    v_height = (a_position.y - u_heightRange.x) * u_heightRange.y;
    gl_Position = u_viewProjection * world;
}
)";

// Height cut comes first, so it also trims the x-ray silhouette; that mode then writes its colour
// raw. Emission, rim and overlay follow the lighting and so reach unlit surfaces too; the overlay
// is last and at alpha 1 hides the rest. u_toSun must be unit length and a point light's range
// above 0: range 10 at distance 5 gives fall 0.5, squared 0.25. Shadow() averages nine depth
// comparisons: 5 lit at strength 0.6 give about 0.73. Its bias grows from 0.0008 facing the sun to
// 0.0033 edge-on, against self-shadowing; points outside the map count as lit.
constexpr const char* MeshFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_mask;
in vec4 v_shadow;
in float v_height;
uniform int u_mode;            // 0 lit, 1 unlit, 2 x-ray silhouette
uniform vec4 u_color;
uniform vec4 u_secondColor;
uniform vec4 u_emission;
uniform vec4 u_overlay;
uniform float u_overlayPulse;
uniform vec4 u_outline;
uniform float u_outlineFlashing;
uniform vec4 u_xrayColor;
uniform float u_cutoff;        // below 0: no dissolve
uniform float u_alphaScale;
uniform float u_gloss;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform int u_shadows;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec4 u_pointPosition[4]; // xyz, range
uniform vec3 u_pointColor[4];
uniform int u_pointCount;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform int u_orthographic;
uniform float u_time;
out vec4 o_color;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToScreen(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float Shadow(vec3 n) {
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float slope = 1.0 - clamp(dot(n, u_toSun), 0.0, 1.0);
    float reference = p.z - (0.0008 + 0.0025 * slope);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowTexel * 1.2, reference));
    return mix(1.0, lit / 9.0, u_shadowStrength);
}

void main() {
    if (u_cutoff >= 0.0 && v_height > u_cutoff)
        discard;
    if (u_mode == 2) {
        o_color = u_xrayColor;
        return;
    }
    vec4 base = mix(u_color, u_secondColor, v_mask) * v_color * texture(u_texture, v_uv);
    float alpha = base.a * u_alphaScale;
    if (alpha <= 0.002)
        discard;
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = u_orthographic == 1 ? -u_cameraForward : normalize(u_cameraPosition - v_world);
    vec3 color = albedo;
    if (u_mode == 0) {
        float sun = max(dot(n, u_toSun), 0.0);
        float shadow = u_shadows == 1 ? Shadow(n) : 1.0;
        vec3 light = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5) + u_sunColor * sun * shadow;
        for (int i = 0; i < u_pointCount; ++i) {
            vec3 d = u_pointPosition[i].xyz - v_world;
            float distance = length(d);
            float fall = clamp(1.0 - distance / u_pointPosition[i].w, 0.0, 1.0);
            light += u_pointColor[i] * fall * fall * max(dot(n, d / max(distance, 1e-4)), 0.0);
        }
        color = albedo * light;
        vec3 halfway = normalize(u_toSun + toEye);
        color += u_sunColor * pow(max(dot(n, halfway), 0.0), 40.0) * u_gloss * shadow;
    }
    color += ToLinear(u_emission.rgb);
    if (u_outline.a > 0.0) {
        float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0);
        float flash = u_outlineFlashing > 0.0 ? 0.55 + 0.45 * sin(u_time * 7.0) : 1.0;
        color = mix(color, ToLinear(u_outline.rgb), clamp(rim * 1.2 * flash * u_outline.a, 0.0, 1.0));
    }
    float overlay = u_overlay.a;
    if (u_overlayPulse > 0.0)
        overlay *= 0.5 + 0.5 * sin(u_time * 6.2831853 * u_overlayPulse);
    color = mix(color, ToLinear(u_overlay.rgb), clamp(overlay, 0.0, 1.0));
    o_color = vec4(ToScreen(color), alpha);
}
)";

// Multiplies by u_model and then u_lightViewProjection, just as the mesh shader does for v_shadow.
// Both programs need the same two matrices for a frame, or the stored depths no longer line up
// with the ones compared and shadows shift.
constexpr const char* DepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * (u_model * vec4(a_position, 1.0)); }
)";

// The body is empty because the depth value is written by the pipeline itself. No colour output is
// declared, so only the depth attachment receives anything meaningful.
constexpr const char* DepthFragmentShader = R"(#version 330 core
void main() {}
)";

// One triangle over the whole target, from gl_VertexID alone.
constexpr const char* PostVertexShader = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The grey weights sum to 1, so white stays white, and alpha passes through unchanged. In the
// radial case distances are in screen heights, with x stretched by u_aspect to keep the edge
// round. The 0.2 added to reach is the width of the soft edge, which lets the corners finish
// exactly at progress 1. At aspect 16:9 reach is about 1.22: progress 0.5 puts the front at 0.61,
// so colour is full within 0.41 of the centre and gone beyond 0.61.
constexpr const char* PostFragmentShader = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
uniform int u_mode;        // 0 copy, 1 black and white
uniform float u_progress;  // 0: all grey, 1: all colour
uniform float u_radial;
uniform float u_aspect;
out vec4 o_color;
void main() {
    vec4 c = texture(u_scene, v_uv);
    if (u_mode == 1) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        float amount = clamp(u_progress, 0.0, 1.0);
        if (u_radial > 0.0) {
            vec2 d = (v_uv - 0.5) * vec2(u_aspect, 1.0);
            float reach = length(vec2(u_aspect, 1.0) * 0.5) + 0.2;
            amount = clamp((u_progress * reach - length(d)) / 0.2, 0.0, 1.0);
        }
        c.rgb = mix(vec3(grey), c.rgb, amount);
    }
    o_color = c;
}
)";

} // namespace Engine::Render::SceneShaders
