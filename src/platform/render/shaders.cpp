/*
 * Holds the GLSL ES 3.00 sources for four programs, each a vertex and a fragment stage: meshes,
 * shadow depth, sky and quads. The attribute locations and uniform names are a contract with the
 * C++ side, and the inputs of a fragment stage must match the outputs of its vertex stage by name
 * and type. Mesh and quad colours leave multiplied by alpha, as the renderer's blend function
 * expects.
 */
#include "platform/render/shaders.h"

namespace ta::shaders {

// A mat4 attribute takes four locations, so aModel fills 3 to 6 and aColor starts at 7. The
// inverse transpose keeps normals perpendicular to unevenly scaled surfaces: scale (2, 1, 1) turns
// (1, 1, 0) into (0.5, 1, 0).
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aEmission;
layout(location = 9) in vec2 aTiling;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vLightSpace;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * aTiling;
    vColor = aColor;
    vEmission = aEmission;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vLightSpace;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uShadowTaps;  // 1: one filtered comparison; 4: four, for a softer edge
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;

float sunlight(vec3 normal) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Surfaces turned away from the light need a larger bias to stay free of acne.
    float slope = 1.0 - max(dot(normal, -uLightDirection), 0.0);
    p.z -= uShadowTexel * (1.5 + 3.0 * slope);
    if (uShadowTaps < 4) return mix(1.0, texture(uShadowMap, p), uShadowStrength);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.75, p.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    float shade = diffuse > 0.0 ? sunlight(n) : 0.0;
    vec3 ambient = mix(uAmbient * 0.55, uAmbient, n.y * 0.5 + 0.5);
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 40.0) * 0.18 * shade;
    // A soft rim keeps dark shapes readable against dark ground.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 color = base.rgb * (ambient + uLightColor * diffuse * shade) + uLightColor * specular + rim * uAmbient + vEmission;
    if (uFog.z > 0.0) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color * base.a, base.a);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Nothing is written but the depth that rasterising leaves behind.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// screen.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane and takes the direction from the camera. uSunDirection
// points the way the light travels, so it is negated to find the sun; the high power draws a small
// disc, the low one a wide glow.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uClipToWorld;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uClipToWorld * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55)) : mix(uHorizon, uBottom, pow(-dir.y, 0.45));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 800.0) * 0.9 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// The mode travels as a float; adding 0.5 before the cut to int rounds it, so 2.99 still becomes
// 3.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out int vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vMode = int(aMode + 0.5);
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// For half size (50, 20) and radius 5, the middle of the right edge has q = (5, -15) and d = 0, so
// alpha is halved. Mode 4 writes alpha 0, which under the renderer's blending keeps the background
// whole and adds the light.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in int vMode;
uniform sampler2D uPicture;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (vMode == 0) {
        // Distance to a rectangle with round corners, for an edge one pixel soft.
        vec2 q = abs(vUv) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    } else if (vMode == 1) {
        color *= texture(uPicture, vUv);
    } else if (vMode == 2) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        color.a *= smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= smoothstep(1.0, 0.15, r);
    }
    fragColor = vec4(color.rgb * color.a, vMode == 4 ? 0.0 : color.a);
}
)";

}  // namespace ta::shaders
