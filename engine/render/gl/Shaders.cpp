/*
 * Builds the GL programs the renderer draws with from GLSL text held here as string constants.
 * Each link function picks or joins its vertex and fragment text and hands the pair to link, which
 * sends both through compile and returns a program, or 0 once the reason is logged. Nothing is
 * cached, so every call makes a new program that the caller must keep and delete, as ScenePass
 * does. The uniform lookups come after a successful link, since locations belong to one linked
 * program. All of it needs a current GL context, and the attribute locations in the text must
 * match the vertex arrays the passes set up.
 */
#include "engine/render/gl/Shaders.h"

#include <string>

#include <GLES3/gl3.h>

#include "engine/core/Debug.h"

namespace engine::gl {

namespace {

// One instance per primitive: its model matrix and colour come with it, so a frame draws each mesh once
// however many pieces use it. Each corner carries its face's normal, and the face is lit here, once a corner:
// a software rasteriser would otherwise light every pixel of it the same way.
const char* SceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec3 aNormal;
uniform mat4 uViewProj;
uniform vec3 uLight;
uniform vec3 uEye;
#if PATTERN > 0 || MASKED
out vec3 vWorld;
#endif
#if PATTERN > 0
flat out vec3 vLit;
flat out float vUp;
#endif
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // A scaled piece's normal: dividing by the squared scale of each axis undoes the stretch.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-12))));
    // The side of the face the camera sees is the lit one: every point of a face lies on the same side.
    if (dot(n, uEye - world.xyz) < 0.0) n = -n;
    // A warm key light and a sky fill from above: faces turned up are lit, sides keep their colour.
    float diffuse = max(dot(n, -uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = vec3(0.64, 0.65, 0.7) + 0.1 * sky + vec3(0.4, 0.38, 0.34) * diffuse;
#if PATTERN > 0
    vLit = lit;
    vUp = n.y;
    vColor = aColor;
#else
    vColor = vec4(min(aColor.rgb * lit, vec3(1.0)), aColor.a);
#endif
#if PATTERN > 0 || MASKED
    vWorld = world.xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Patterns come from the world position, so boards and tiles run on across neighbouring slabs.
// Each pattern is its own program, with and without the masks: a software rasteriser runs every branch of a
// shader for every pixel, and a shader that may discard loses the depth test before shading.
const char* SceneFragment = R"(
#if PATTERN > 0 || MASKED
in vec3 vWorld;
#endif
#if PATTERN > 0
flat in vec3 vLit;
flat in float vUp;
#endif
flat in vec4 vColor;
uniform vec3 uEye;
uniform int uMaskCount;
uniform vec4 uMasks[8];
out vec4 fragColor;

// A few multiplies instead of a sine: the software rasteriser pays for every instruction on every pixel.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float line(float x, float width) { return step(1.0 - width, fract(x)); }

// Boards of `width` running along x on a floor, or along the wall's length on a wall, with staggered ends.
vec3 boards(vec3 c, vec2 p, float width, float length, float gap) {
    float row = floor(p.y / width);
    float along = p.x / length + hash(vec2(row, 7.0));
    c *= 0.92 + 0.12 * hash(vec2(row, floor(along)));
    return mix(c, c * 0.7, max(line(p.y / width, gap), line(along, gap * 0.25)));
}

vec3 surface(vec3 c, vec3 p, bool floorFace) {
    // Along a wall: its length runs in x or z; the other one hardly changes over its face.
    vec2 w = vec2(p.x + p.z, p.y);
    if (PATTERN == 1) {
        vec2 q = (floorFace ? p.xz : w) / 0.5;
        vec2 f = abs(fract(q) - 0.5);
        c *= 1.0 - 0.06 * mod(floor(q.x) + floor(q.y), 2.0);
        c = mix(c, c * 0.78, step(0.455, max(f.x, f.y)));
    } else if (PATTERN == 2) {
        c = boards(c, floorFace ? p.xz : w, 0.2, 1.3, 0.07);
    } else if (PATTERN == 3) {
        c *= 0.95 + 0.07 * hash(floor(p.xz * 22.0));
    } else if (PATTERN == 4) {
        c *= 0.95 + 0.04 * hash(floor(p.xz / 0.7)) + 0.05 * hash(floor(p.xz * 11.0));
    } else if (PATTERN == 5) {
        c = boards(c, floorFace ? p.zx : w, 0.32, 2.6, 0.08);
    } else if (PATTERN == 6) {
        if (!floorFace) {
            c *= 0.97 + 0.05 * step(0.5, fract(w.x / 0.36));
            if (p.y < 0.16) c *= 0.7;
            else if (abs(p.y - 0.95) < 0.035) c *= 0.86;
        }
    } else if (PATTERN == 7 || PATTERN == 8) {
        vec2 q = floorFace ? p.xz : w;
        float h = PATTERN == 7 ? 0.3 : 0.42;
        float row = floor(q.y / h);
        float b = (q.x + 0.5 * h * 1.8 * mod(row, 2.0)) / (h * 1.8);
        c *= 0.9 + 0.14 * hash(vec2(floor(b), row));
        c = mix(c, c * 0.72, max(line(q.y / h, 0.09), line(b, 0.05)));
    } else if (PATTERN == 9) {
        float wave = sin(p.x * 0.9 + 1.7 * sin(p.z * 0.35)) + sin(p.z * 1.3 + p.x * 0.2);
        c *= 0.95 + 0.08 * hash(floor(p.xz / 1.6));
        c = mix(c, vec3(0.9, 0.97, 1.0), 0.55 * step(1.55, wave));
    } else if (PATTERN == 10) {
        c = boards(c, floorFace ? p.xz : vec2(w.x, p.y), 0.26, 3.0, 0.08);
    } else if (PATTERN == 11) {
        c *= 0.94 + 0.08 * hash(floor(p.xz * 14.0));
    }
    return c;
}

void main() {
#if MASKED
    {
        for (int i = 0; i < uMaskCount; ++i) {
            vec3 centre = uMasks[i].xyz;
            float radius = uMasks[i].w;
            if (distance(vWorld, centre) < radius) discard;
            // The hole carries on towards the camera, so a wall standing in front of the masked character
            // opens too, not only the walls that touch the sphere.
            vec3 sight = centre - uEye;
            float along = dot(vWorld - uEye, sight) / max(dot(sight, sight), 1e-6);
            if (along > 0.0 && along < 1.0 && distance(vWorld, uEye + along * sight) < 0.5 * radius) discard;
        }
    }
#endif
#if PATTERN > 0
    fragColor = vec4(min(surface(vColor.rgb, vWorld, vUp > 0.5) * vLit, vec3(1.0)), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

// Blob shadows: a soft dark disc on a unit quad lying flat.
const char* ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
uniform mat4 uViewProj;
out vec2 vLocal;
void main() {
    vLocal = aPos.xz;
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0));
}
)";

// vLocal is the corner's place on the flat disc before scaling. ScenePass::drawShadows scales by
// twice the blob's radius, so a length of 0.5 lies exactly one radius from the centre, where the
// fade reaches zero. Inside 0.25 the alpha is the full 0.32; halfway out through the soft part, at
// 0.375, smoothstep gives 0.5 and the alpha is 0.16. The black only darkens what is behind it
// because the pass blends by source alpha.
const char* ShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.25, 0.5, length(vLocal));
    fragColor = vec4(0.0, 0.0, 0.0, 0.32 * fade);
}
)";

// UI quads live in the element's own unrotated pixel frame, centred on its shape; uCentre and uAxis place
// that frame on the screen, so a rotated element is the same quad turned.
const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
uniform vec2 uCentre;
uniform vec2 uAxis;
uniform vec2 uQuadOffset;
uniform vec2 uQuadHalf;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
    vLocal = uQuadOffset + (aPos * 2.0 - 1.0) * uQuadHalf;
    vec2 p = uCentre + vec2(uAxis.x * vLocal.x - uAxis.y * vLocal.y, uAxis.y * vLocal.x + uAxis.x * vLocal.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per kind of quad: a software rasteriser pays for every instruction of a shader it runs.
const char* UiFragmentHead = R"(#version 300 es
precision highp float;
)";

const char* UiFragmentBody = R"(
in vec2 vLocal;
uniform int uIcon;
uniform vec2 uHalf;
uniform float uRadius;
uniform vec4 uColor;
uniform vec4 uOutline;
uniform float uOutlineWidth;
uniform float uLip;
uniform float uShadow;
uniform sampler2D uTex;
out vec4 fragColor;

const vec4 kShadow = vec4(0.0, 0.0, 0.05, 0.30);

vec2 textUV(vec2 p) { return vec2(p.x / (2.0 * uHalf.x) + 0.5, 0.5 - p.y / (2.0 * uHalf.y)); }
vec2 textSample(vec2 p) {
    vec2 uv = textUV(p);
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec2(0.0);
    return texture(uTex, uv).rg;
}

void main() {
    vec2 p = vLocal;
    vec4 c;
#if UI_MODE == 3
    {
        // A picture rendered into a texture; uOutline carries its uv rectangle (x, y, width, height).
        vec2 uv = uOutline.xy + textUV(p) * uOutline.zw;
        vec2 inside = step(abs(p), uHalf);
        vec4 t = texture(uTex, vec2(uv.x, 1.0 - uv.y));
        fragColor = vec4(t.rgb * uColor.rgb, t.a * uColor.a * inside.x * inside.y);
    }
#elif UI_MODE == 2
    {
        // Text: red holds the glyphs, green their rim.
        vec2 t = textSample(p);
        c = over(vec4(uColor.rgb, t.r), vec4(uOutline.rgb, t.g * uOutline.a));
        if (uShadow > 0.0) {
            vec2 s = textSample(p + vec2(0.0, uShadow));
            c = over(c, vec4(kShadow.rgb, max(s.r, s.g) * 0.55));
        }
        fragColor = vec4(c.rgb, c.a * uColor.a);
    }
#elif UI_MODE == 1
    {
        float side = min(uHalf.x, uHalf.y);
        float px = 1.0 / side;
        // The icon and its shadow from one call in a loop the compiler cannot unroll: written twice, the
        // icon set's code would be inlined twice, and the linked program holds every copy.
        int passes = uShadow > 0.0 ? 2 : 1;
        vec4 icon = vec4(0.0);
        float shadowAlpha = 0.0;
        for (int i = 0; i < passes; ++i) {
            vec4 drawn = drawIcon(uIcon, (i == 0 ? p : p + vec2(0.0, uShadow)) / side, px);
            if (i == 0) icon = drawn;
            else shadowAlpha = drawn.a;
        }
        c = vec4(icon.rgb * uColor.rgb, icon.a);
        if (uShadow > 0.0) c = over(c, vec4(kShadow.rgb, shadowAlpha * kShadow.a));
        fragColor = vec4(c.rgb, c.a * uColor.a);
    }
#else
    float body = sdBox(p, uHalf, uRadius);
    vec3 base = uColor.rgb;
    if (uLip > 0.0) {
        // The face sits on a darker lip along the bottom edge.
        float face = sdBox(p - vec2(0.0, uLip * 0.5), vec2(uHalf.x, max(uHalf.y - uLip * 0.5, 0.0)), uRadius);
        base = mix(uColor.rgb * vec3(0.70, 0.68, 0.72), uColor.rgb, clamp(0.5 - face, 0.0, 1.0));
    }
    if (uOutlineWidth > 0.0) {
        float inner = clamp(0.5 - (body + uOutlineWidth), 0.0, 1.0);
        base = mix(base, uOutline.rgb, uOutline.a * (1.0 - inner));
    }
    c = vec4(base, clamp(0.5 - body, 0.0, 1.0));
    if (uShadow > 0.0) {
        float s = sdBox(p + vec2(0.0, uShadow), uHalf, uRadius);
        c = over(c, vec4(kShadow.rgb, kShadow.a * (1.0 - smoothstep(-uShadow, uShadow, s))));
    }
    fragColor = vec4(c.rgb, c.a * uColor.a);
#endif
}
)";

// Distance functions shared by the panels and the icons of an IconSet.
const char* ShapeFunctions = R"(
float gPx;
vec4 over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    vec3 c = (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / max(a, 1e-5);
    return vec4(c, a);
}
vec4 layer(vec4 dst, vec3 c, float d) { return over(vec4(c, clamp(0.5 - d / gPx, 0.0, 1.0)), dst); }
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdBox(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdSeg(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float sdTri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// An arc centred on +y: sc is the sine and cosine of half its opening, ra its radius, rb half its width.
float sdArc(vec2 p, vec2 sc, float ra, float rb) {
    p.x = abs(p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float smin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}

)";

// Without an icon set every icon is a disc.
const char* DiscIcon = R"(
vec4 drawIcon(int id, vec2 q, float px) {
    gPx = px;
    return layer(vec4(0.0), vec3(1.0), sdCircle(q, 1.0));
}
)";

// Debug geometry: coloured world-space triangles and lines.
const char* DebugVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The alpha goes out as it came in, so how see-through debug shapes look is settled by the blend
// state ScenePass::drawDebug sets. The vertex stage before it takes position at location 0 and
// colour at 1, the layout ScenePass::init gives the debug vertex array.
const char* DebugFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The edge filter: one triangle over the screen, reading the scene drawn into a texture. Where the colour
// changes sharply it blends along the edge instead of across it, so stair-stepped edges read smooth at one
// sample per pixel.
const char* EdgeFilterVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Nine exact texel fetches, the pixel and its eight neighbours, are all it reads: a software rasteriser pays
// about as much for each fetch as for the rest of the filter. The four 2 x 2 blocks round the pixel give the
// edge's direction; the blend is taken along it, a third of a pixel and a whole pixel either way, bilinear
// between the nine, and the wider blend is kept unless it left the neighbourhood's range (it crossed
// another edge). Flat areas keep their own colour.
const char* EdgeFilterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform ivec2 uLast;  // the last texel's column and row
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 px(int x, int y) { return texelFetch(uScene, ivec2(x, y), 0).rgb; }
void main() {
    int x = int(gl_FragCoord.x), y = int(gl_FragCoord.y);
    // The neighbours' rows and columns, held inside the picture once for all eight.
    int w = max(x - 1, 0), e = min(x + 1, uLast.x), s = max(y - 1, 0), n = min(y + 1, uLast.y);
    vec3 cM = px(x, y), cN = px(x, n), cS = px(x, s), cE = px(e, y), cW = px(w, y);
    vec3 cNE = px(e, n), cNW = px(w, n), cSE = px(e, s), cSW = px(w, s);
    float lm = luma(cM), ln = luma(cN), ls = luma(cS), le = luma(cE), lw = luma(cW);
    float nw = 0.25 * (lm + ln + lw + luma(cNW));
    float ne = 0.25 * (lm + ln + le + luma(cNE));
    float sw = 0.25 * (lm + ls + lw + luma(cSW));
    float se = 0.25 * (lm + ls + le + luma(cSE));
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    vec2 dir = vec2((nw + ne) - (sw + se), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 0.0078125);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-1.0), vec2(1.0));
    // Two taps at o and -o, each bilinear between the pixel, its neighbours and the corner o points to, sum
    // to one blend of the pixel, the two pairs of opposite neighbours and the diagonal pair along o.
    vec3 across = cE + cW, upDown = cN + cS;
    vec3 diagonal = dir.x * dir.y >= 0.0 ? cNE + cSW : cNW + cSE;
    vec2 f = abs(dir);
    vec2 f3 = f * 0.3333;
    vec3 a = 0.5 * mix(mix(2.0 * cM, across, f3.x), mix(upDown, diagonal, f3.x), f3.y);
    vec3 b = 0.5 * a + 0.25 * mix(mix(2.0 * cM, across, f.x), mix(upDown, diagonal, f.x), f.y);
    float lb = luma(b);
    vec3 c = lb < lo || lb > hi ? a : b;
    fragColor = vec4(hi - lo < max(0.04, 0.125 * hi) ? cM : c, 1.0);
}
)";

// Turns one stage's text into a shader object, or logs the compiler's message and returns 0. On
// success the caller owns the shader and must delete it.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    // With no length array GL reads up to the terminating zero, so the source must be one
    // null-terminated string. Text made of several pieces has to be joined before it gets here.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // GL cuts the message to fit and terminates it, so at most 1023 characters are logged. The
        // zeroed array still reads as an empty string if GL writes nothing.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::error(str("Renderer: shader does not compile: ", log));
        // A shader that fails to compile still exists as an object, so it is deleted here; the 0
        // returned leaves the caller no name to delete it by.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages and joins them into a program the caller owns. It returns 0 if either stage
// or the link fails, and by then every object it made has been deleted, so a caller needs only to
// test the result, as ScenePass::linkProgram does before it looks up uniforms.
GLuint link(const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    // Compiled even when the vertex stage has failed, so one run logs the errors of both stages.
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // One of the two may have compiled, and nothing else holds its name.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program lets go of it. Done
    // before the status is read, this covers the successful and the failed link alike, and
    // deleting the program later frees the shaders too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // Two stages that compile can still fail here, for example when a fragment input has no
    // matching vertex output or the types differ.
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::error(str("Renderer: shaders do not link: ", log));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// Makes one variant of the scene shader. Pattern 0 is lit wholly in the vertex stage and passes a
// finished colour on; higher patterns carry the light and world position to the fragment stage,
// where surface() works on the colour first. A masked variant discards pixels inside a mask
// sphere, and also those within half its radius of the line from eye to centre: a radius of 2
// opens a tube of radius 1 towards the camera. uMasks holds 8 spheres, which MaxMasks in ScenePass
// must not exceed.
uint32_t linkSceneProgram(int pattern, bool masked) {
    // The version directive has to come before everything else in a shader, so the head goes first
    // and the two scene texts carry none of their own. Pattern 2 with masks gives "#define PATTERN
    // 2" and "#define MASKED 1", each on its own line as the preprocessor requires.
    const std::string head = "#version 300 es\nprecision highp float;\n#define PATTERN " +
                             std::to_string(pattern) + "\n#define MASKED " + (masked ? "1" : "0") + "\n";
    // Both stages get the same head, because the defines decide which outputs and inputs exist and
    // these must agree. The joined strings are temporaries that live until link returns, long
    // enough for GL to copy them. In the vertex text, a piece stretched by 2 in x turns a normal
    // along (1, 1, 0) into (0.25, 1, 0) by the division and (0.5, 1, 0) by the matrix, which is
    // square to the stretched face; this relies on the model's axes being perpendicular.
    return link((head + SceneVertex).c_str(), (head + SceneFragment).c_str());
}

// Takes the model matrix at locations 1 to 4 like the scene shader, so ScenePass::drawInstances
// feeds both with the same setup. The instance colour at location 5 is not read here, which is why
// drawShadows can leave it zero.
uint32_t linkShadowProgram() {
    return link(ShadowVertex, ShadowFragment);
}

// The vertex stage reads no attributes, only gl_VertexID: three vertices give corners (-1, -1),
// (3, -1) and (-1, 3), which cover the screen. The caller must set uLast to the size less one,
// 1279 and 719 for a 1280 x 720 scene. On the bright side of an upright edge, with 0 to the left
// and 1 elsewhere, dir comes to (0, -1): the blend runs up and down the edge and the pixel stays
// 1. Contrast below 0.04, or below an eighth of the brightest luma, leaves a pixel alone.
uint32_t linkEdgeFilterProgram() {
    return link(EdgeFilterVertex, EdgeFilterFragment);
}

// Its one uniform is uViewProj; ScenePass::drawDebug looks it up straight after the link and loads
// the matrix of the last drawn frame.
uint32_t linkDebugProgram() {
    return link(DebugVertexShader, DebugFragmentShader);
}

// Mode 1 draws an icon, 2 text, 3 a picture from a texture, and any other number a panel. A
// non-empty iconShader must define vec4 drawIcon(int, vec2, float) and carry no version line. It
// has to store its px argument in gPx before calling layer, which divides by it. Icon space runs
// to 1 at the shorter half side, so a half side of 16 pixels makes px 0.0625.
uint32_t linkUiProgram(int mode, const std::string& iconShader) {
    // GLSL wants names declared before use, which fixes the order: version and precision, mode,
    // shape functions, icon code that may call them, then the body that calls both. The icon code
    // is compiled in every mode, so an error in it stops panels and text from linking as well.
    const std::string fragment = std::string(UiFragmentHead) + "#define UI_MODE " + std::to_string(mode) +
                                 "\n" + ShapeFunctions +
                                 (iconShader.empty() ? DiscIcon : iconShader.c_str()) + UiFragmentBody;
    // The vertex text has its own version line and is the same for every mode. Its uAxis is the
    // cosine and sine of the turn and must have length 1, or the quad changes size: (1, 0) leaves
    // it upright, while (0, 1) takes local (10, 0) to (0, 10), a quarter turn anticlockwise.
    return link(UiVertex, fragment.c_str());
}

// Looks the names up once after linking, so that ScenePass::useProgram need not search by string
// for each draw. The program must have linked.
SceneUniforms sceneUniforms(uint32_t program) {
    auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
    // The values fill the struct by position, so this order must follow the order of its fields;
    // swapped names would still compile. A uniform the variant does not use, such as uMaskCount
    // without masks, gives -1, and GL silently ignores a value set at -1. The location of uMasks
    // is that of its first element, from which the whole array is filled.
    return {u("uViewProj"), u("uLight"), u("uEye"), u("uMaskCount"), u("uMasks")};
}

// One set of names serves all the UI programs. Those a mode does not use come back as -1, for
// example uRadius in the text program, so the same code can set them for any mode.
UiUniforms uiUniforms(uint32_t program) {
    auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
    // Also filled by position, so a new uniform has to be added at the same place here and in the
    // struct.
    return {u("uCentre"),       u("uAxis"), u("uQuadOffset"), u("uQuadHalf"), u("uScreen"),
            u("uIcon"),         u("uHalf"), u("uRadius"),     u("uColor"),    u("uOutline"),
            u("uOutlineWidth"), u("uLip"),  u("uShadow"),     u("uTex")};
}

}  // namespace engine::gl
