#include "engine/render/GlShaders.h"

namespace hb::gl_shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmitFill;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vSize;
out vec4 vColor;
out vec4 vEmitFill;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vLocal = aPos;
    vSize = vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz));
    vColor = iColor;
    vEmitFill = iEmitFill;
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vSize;
in vec4 vColor;
in vec4 vEmitFill;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uEdges;
out vec4 oColor;
void main() {
    // Flat shading: the triangle's own normal from the screen-space slopes, turned to the eye.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    float sun = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uSkyBottom * 0.55, mix(uSkyTop, vec3(1.0), 0.7) * 0.72, n.y * 0.5 + 0.5);
    vec3 base = vColor.rgb;
    float alpha = vColor.a;
    if (uEdges > 0.5) {
        // Slightly darker edges: distance in metres to the nearest edge of the box.
        vec3 d = (0.5 - abs(vLocal)) * vSize;
        float lo = min(d.x, min(d.y, d.z));
        float hi = max(d.x, max(d.y, d.z));
        float mid = d.x + d.y + d.z - lo - hi;
        base *= 1.0 - 0.16 * (1.0 - smoothstep(0.02, 0.06, mid));
    }
    if (vEmitFill.w >= 0.0 && vLocal.y + 0.5 > 1.0 - vEmitFill.w) {
        // Above the liquid: the empty part of the container.
        base = mix(base, vec3(1.0), 0.65);
        alpha *= 0.35;
    }
    vec3 lit = base * (ambient + uLightColor * sun * 0.5) + vEmitFill.rgb;
    float dist = length(vWorld - uCamPos);
    float fog = clamp((dist - 30.0) / 120.0, 0.0, 0.45);
    oColor = vec4(mix(lit, uSkyBottom, fog), alpha);
}
)";

const char* const kSkyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 oColor;
void main() {
    oColor = vec4(mix(uSkyBottom, uSkyTop, smoothstep(0.0, 1.0, vUv.y)), 1.0);
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = iCenterSize.xyz + (uAxisA * aCorner.x + uAxisB * aCorner.y) * iCenterSize.w;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform float uSoft;
out vec4 oColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = 1.0 - smoothstep(uSoft, 1.0, r);
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace hb::gl_shaders
