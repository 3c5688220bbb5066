/*
 * Holds the GLSL for the renderer's four programs: meshes, sky, soft round quads and interface.
 * The texts carry no version line, because the renderer puts one for desktop GL or ES in front, so
 * they have to stay within what both accept. Attribute locations must match the vertex layouts set
 * up in GlRenderer::Init, and uniforms are looked up there by name, so a renamed one would quietly
 * stop receiving its value.
 */
#include "engine/render/GlShaders.h"

namespace hb::gl_shaders {

// The lengths of the matrix columns are the object's scale along its own axes, whatever its
// rotation. As the mesh is one unit in size, vSize is then its size in metres, which lets the
// fragment shader measure edges in metres from vLocal.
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

// On a box's face one of the three distances is 0, so the middle one is the distance to the
// nearest edge: (0, 0.03, 0.5) gives 0.03 m and darkens by about 13%. A negative vEmitFill.w means
// no liquid; otherwise it is the empty share, so 0.25 puts the level at 0.75 of the height. The
// step terms keep a completely full or empty container from rippling. Fog starts 30 m from the
// camera and stops at 45%, reached at 84 m.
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
uniform float uTime;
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
    if (vEmitFill.w >= 0.0) {
        // The liquid's surface wobbles a little around its level and shows a light rim.
        float level = 1.0 - vEmitFill.w;
        float wave = 0.025 * sin(uTime * 3.1 + vLocal.x * 9.0) + 0.018 * sin(uTime * 4.7 + vLocal.z * 11.0 + 1.3);
        float above = vLocal.y + 0.5 - (level + wave * step(0.001, level) * step(level, 0.999));
        if (above > 0.0) {
            // Above the liquid: the empty part of the container.
            base = mix(base, vec3(1.0), 0.65);
            alpha *= 0.35;
        } else if (above > -0.03) {
            base = mix(base, vec3(1.0), 0.45);
        }
    }
    vec3 lit = base * (ambient + uLightColor * sun * 0.5) + vEmitFill.rgb;
    float dist = length(vWorld - uCamPos);
    float fog = clamp((dist - 30.0) / 120.0, 0.0, 0.45);
    oColor = vec4(mix(lit, uSkyBottom, fog), alpha);
}
)";

// Vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3): one oversized triangle that covers the
// screen without a buffer or a diagonal seam. Over the visible part vUv runs from 0 to 1.
const char* const kSkyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blends by screen height alone, so the gradient stays put when the camera tilts.
const char* const kSkyFragment = R"(
in vec2 vUv;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 oColor;
void main() {
    oColor = vec4(mix(uSkyBottom, uSkyTop, smoothstep(0.0, 1.0, vUv.y)), 1.0);
}
)";

// Corners run from -0.5 to 0.5, so iCenterSize.w is the full width: 2 reaches 1 m to either side
// of the centre.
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

// r is 1 where the circle touches the quad's sides and about 1.41 in its corners, which are
// discarded. The fade starts at uSoft: 0.15 leaves a small solid core, 0.55 a larger one.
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

namespace hb::gl_shaders {

// The interface: one instanced quad a shape or glyph, in window pixels. Shapes are cut from their
// exact distance to the edge (one pixel of smoothing), glyphs read the coverage atlas.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;
layout(location = 2) in vec4 iUv;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iShape;
layout(location = 5) in vec4 iClip;
uniform vec2 uViewport;
// The projection's z and w rows at (view z, 1): a world quad's view distance to window depth.
uniform vec4 uDepthTerms;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vHalf;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vClip;
void main() {
    bool glyph = iShape.x > 4.5;
    vec2 halfSize = iRect.zw;
    vec2 local = aCorner * 2.0 * (halfSize + (glyph ? 0.0 : 1.0));
    float c = cos(iShape.z), s = sin(iShape.z);
    vec2 p = iRect.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    vLocal = local;
    vUv = mix(iUv.xy, iUv.zw, vec2(aCorner.x + 0.5, 0.5 - aCorner.y));
    vHalf = halfSize;
    vColor = iColor;
    vShape = iShape;
    vClip = iClip;
    // Screen quads at the near plane pass every depth test; world quads meet the scene.
    float d = iShape.w;
    float z = d > 0.0 ? (uDepthTerms.x * d + uDepthTerms.y) / (uDepthTerms.z * d + uDepthTerms.w) : -1.0;
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, clamp(z, -1.0, 1.0), 1.0);
}
)";

// For shapes, d is the distance to the edge in pixels, negative inside. Coverage is 0.5 - d, so a
// pixel centred on the edge is half covered and one half a pixel further in is full; the vertex
// shader widens shapes by a pixel to leave room for this. Ellipse distances are scaled by the
// shorter half, so they are exact just for circles. A ring grows inwards: half size 20 and width 4
// cover radii 16 to 20. Clipping compares window pixels, so a turned quad is still cut by an
// upright rectangle.
const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
flat in vec2 vHalf;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vClip;
uniform sampler2D uAtlas;
out vec4 oColor;
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float side(vec2 p, vec2 a, vec2 n) { return dot(p - a, normalize(n)); }
void main() {
    vec2 f = gl_FragCoord.xy;
    if (f.x < vClip.x || f.y < vClip.y || f.x > vClip.z || f.y > vClip.w) discard;
    int kind = int(vShape.x + 0.5);
    vec3 rgb = vColor.rgb;
    float a;
    if (kind == 5) {
        a = texture(uAtlas, vUv).r;
    } else {
        vec2 h = max(vHalf, vec2(0.5));
        float m = min(h.x, h.y);
        float d;
        if (kind == 0) {
            d = roundBox(vLocal, h, min(vShape.y, m));
        } else if (kind == 1) {
            d = (length(vLocal / h) - 1.0) * m;
        } else if (kind == 2) {
            float w = min(vShape.y, m);
            d = abs(length(vLocal / h) * m - (m - 0.5 * w)) - 0.5 * w;
        } else if (kind == 3) {
            // A cut gem: flat table on top, widest at the girdle, a point below.
            vec2 u = vec2(abs(vLocal.x), vLocal.y) / h;
            d = max(u.y - 0.62, max(side(u, vec2(1.0, 0.18), vec2(0.44, 0.4)), side(u, vec2(0.0, -1.0), vec2(1.18, -1.0))));
            d *= m;
            float y = vLocal.y / h.y;
            if (y > 0.18) rgb = mix(rgb, vec3(1.0), abs(vLocal.x / h.x) < 0.32 ? 0.55 : 0.3);
            else rgb *= vLocal.x < 0.0 ? 1.0 : 0.78;
        } else {
            // Points along +x.
            vec2 p = vec2(vLocal.x, abs(vLocal.y));
            d = max(-h.x - p.x, side(p, vec2(h.x, 0.0), vec2(h.y, 2.0 * h.x)));
        }
        a = clamp(0.5 - d, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    oColor = vec4(rgb, vColor.a * a);
}
)";

}  // namespace hb::gl_shaders
