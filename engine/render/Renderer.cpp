#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Profiler.h"
#include "engine/render/IconShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

glm::mat4 viewMatrix(const RenderCamera& camera) {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const RenderCamera& camera, float aspect) {
    const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, camera.nearPlane, camera.farPlane);
}

namespace {

constexpr int MaxMasks = 8;
constexpr float Pi = 3.14159265f;

const char* SceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vLocal = aPos;
    gl_Position = uViewProj * world;
}
)";

// Normals from screen derivatives give every triangle one flat tone: the low-poly look without normal data.
const char* SceneFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform vec3 uEye;
uniform int uMode;
uniform int uMaskCount;
uniform vec4 uMasks[8];
out vec4 fragColor;
void main() {
    if (uMode == 2) {
        float fade = 1.0 - smoothstep(0.25, 0.5, length(vLocal.xz));
        fragColor = vec4(0.0, 0.0, 0.0, 0.32 * fade);
        return;
    }
    if (uMode == 1) {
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
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLight), 0.0);
    vec3 c = uColor.rgb * (0.62 + 0.45 * diffuse);
    fragColor = vec4(min(c, vec3(1.0)), uColor.a);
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
        vec4 icon = drawIcon(uIcon, p / side, px);
        c = vec4(icon.rgb * uColor.rgb, icon.a);
        if (uShadow > 0.0) {
            float a = drawIcon(uIcon, (p + vec2(0.0, uShadow)) / side, px).a;
            c = over(c, vec4(kShadow.rgb, a * kShadow.a));
        }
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

const char* DebugFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::error(str("Renderer: shader does not compile: ", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::error(str("Renderer: shaders do not link: ", log));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

using Triangles = std::vector<glm::vec3>;

void quad(Triangles& t, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    t.insert(t.end(), {a, b, c, a, c, d});
}

// Every mesh fills the unit box centred on the origin.
Triangles boxMesh() {
    Triangles t;
    const float h = 0.5f;
    const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    quad(t, p[0], p[1], p[2], p[3]);
    quad(t, p[5], p[4], p[7], p[6]);
    quad(t, p[4], p[0], p[3], p[7]);
    quad(t, p[1], p[5], p[6], p[2]);
    quad(t, p[3], p[2], p[6], p[7]);
    quad(t, p[4], p[5], p[1], p[0]);
    return t;
}

glm::vec3 ring(int i, int segments, float y, float radius) {
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

Triangles cylinderMesh(int segments, float topRadius) {
    Triangles t;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(i, segments, -0.5f, 0.5f), b1 = ring(i + 1, segments, -0.5f, 0.5f);
        const glm::vec3 t0 = ring(i, segments, 0.5f, topRadius), t1 = ring(i + 1, segments, 0.5f, topRadius);
        t.insert(t.end(), {b0, b1, t1, b0, t1, t0});
        t.insert(t.end(), {glm::vec3(0.0f, -0.5f, 0.0f), b1, b0});
        if (topRadius > 0.0f) t.insert(t.end(), {glm::vec3(0.0f, 0.5f, 0.0f), t0, t1});
    }
    return t;
}

Triangles sphereMesh(int segments, int rings) {
    Triangles t;
    auto point = [&](int i, int j) {
        const float lat = Pi * static_cast<float>(j) / static_cast<float>(rings) - Pi * 0.5f;
        return ring(i, segments, 0.5f * std::sin(lat), 0.5f * std::cos(lat));
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i)
            quad(t, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    return t;
}

struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
};

Mesh upload(const std::vector<float>& data, int components) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)),
                          nullptr);
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(data.size() / static_cast<size_t>(components));
    return mesh;
}

Mesh upload(const Triangles& triangles) {
    std::vector<float> data;
    data.reserve(triangles.size() * 3);
    for (const glm::vec3& v : triangles) data.insert(data.end(), {v.x, v.y, v.z});
    return upload(data, 3);
}

// Where a graphic lands on the screen: the rect masks above it (their overlap) and the turn of the rotated
// elements above it, each about its own pivot, composed from the innermost out.
struct Placement {
    bool clipped = false;
    Rect clip;
    float angle = 0.0f;           // radians, counter-clockwise
    glm::vec2 translation{0.0f};  // screen = R(angle) * unrotated + translation
    glm::vec2 map(const glm::vec2& p) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y) + translation;
    }
};

Placement placementOf(const Graphic& graphic) {
    Placement out;
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        const glm::quat& q = t->localRotation();
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
            const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
            const float turn = std::atan2(x.y, x.x);
            const auto* rect = object.getComponent<RectTransform>();
            if (rect && std::isfinite(turn) && turn != 0.0f) {
                const glm::vec2 pivot = rect->screenPosition();
                const float c = std::cos(turn), s = std::sin(turn);
                const glm::vec2 d = out.translation - pivot;
                out.translation = glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y) + pivot;
                out.angle += turn;
            }
        }
        const auto* mask = object.getComponent<RectMask>();
        const auto* rect = mask && mask->enabled() ? object.getComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect r = rect->screenRect();
        if (!out.clipped) {
            out.clip = r;
            out.clipped = true;
        } else {
            out.clip.min = glm::max(out.clip.min, r.min);
            out.clip.max = glm::min(out.clip.max, r.max);
        }
    }
    return out;
}

int WrappedAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

struct TextTexture {
    GLuint texture = 0;
    int width = 0;  // pixels, the rim included
    int height = 0;
    int rim = 0;  // outline pixels on every side
    uint64_t lastUsed = 0;
};

// A label's texture with what it was made from, so that it is made again only when one of those changes.
struct LabelTexture : TextTexture {
    std::string text;
    int pixels = 0;
    bool bold = false;
    int wrap = 0;
    int align = 0;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Which parts of a UI quad a draw uses.
enum UiMode { PanelMode = 0, IconMode = 1, TextMode = 2, RawMode = 3 };
constexpr int UiModes = 4;

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    GLuint scene = 0;
    GLuint uiPrograms[UiModes] = {};
    GLuint debug = 0;
    Mesh box, cylinder, sphere, cone, disc, uiQuad;
    GLuint debugVao = 0, debugVbo = 0;
    size_t debugCapacity = 0;
    struct {
        GLint model, viewProj, color, light, eye, mode, maskCount, masks;
    } sceneU{};
    struct UiUniforms {
        GLint centre, axis, quadOffset, quadHalf, screen, icon, half, radius, color, outline, outlineWidth,
            lip, shadow, tex;
    } uiU[UiModes]{};
    GLint debugViewProj = -1;
    glm::mat4 lastViewProj{1.0f};
    bool ttfStarted = false;
    bool fontMissingLogged = false;
    bool badRectLogged = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<const Text*, LabelTexture> labels;
    bool warnedRawTexture = false;
    std::unordered_map<std::string, TextTexture, StringHash, std::equal_to<>> overlayTexts;
    std::vector<uint8_t> glyphScratch;
    std::string textScratch;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::vector<std::string> unknownIcons;
    uint64_t frame = 0;
    int drawCalls = 0;
    int lastMode = -1;

    ~Impl() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        for (auto& [key, t] : labels) glDeleteTextures(1, &t.texture);
        for (auto& [key, t] : overlayTexts) glDeleteTextures(1, &t.texture);
        for (Mesh* m : {&box, &cylinder, &sphere, &cone, &disc, &uiQuad}) {
            if (m->vao) glDeleteVertexArrays(1, &m->vao);
            if (m->vbo) glDeleteBuffers(1, &m->vbo);
        }
        if (debugVao) glDeleteVertexArrays(1, &debugVao);
        if (debugVbo) glDeleteBuffers(1, &debugVbo);
        if (scene) glDeleteProgram(scene);
        for (GLuint program : uiPrograms) {
            if (program) glDeleteProgram(program);
        }
        if (debug) glDeleteProgram(debug);
        if (ttfStarted) TTF_Quit();
    }

    void drawMesh(const Mesh& mesh, const glm::mat4& model) {
        glUniformMatrix4fv(sceneU.model, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++drawCalls;
    }

    void drawItem(const RenderItem& item) {
        const glm::mat4 base = item.world * glm::translate(glm::mat4(1.0f), item.center);
        switch (item.shape) {
            case RenderShape::Box:
                drawMesh(box, glm::scale(base, item.size));
                break;
            case RenderShape::Cylinder:
                drawMesh(cylinder, glm::scale(base, item.size));
                break;
            case RenderShape::Sphere:
                drawMesh(sphere, glm::scale(base, item.size));
                break;
            case RenderShape::Cone:
                drawMesh(cone, glm::scale(base, item.size));
                break;
            case RenderShape::Capsule: {
                // Two caps and a tube, so the ends stay round however tall the capsule is.
                const float diameter = item.size.x;
                const float tube = std::max(item.size.y - diameter, 0.0f);
                const glm::vec3 cap(diameter, diameter, item.size.z);
                if (tube > 0.0f) drawMesh(cylinder, glm::scale(base, glm::vec3(diameter, tube, item.size.z)));
                for (float side : {-0.5f, 0.5f}) {
                    drawMesh(sphere,
                             glm::scale(glm::translate(base, glm::vec3(0.0f, side * tube, 0.0f)), cap));
                }
                break;
            }
        }
    }

    TTF_Font* font(int pixels, bool bold) {
        const auto key = std::make_pair(pixels, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = ttfStarted ? TTF_OpenFont((bold ? boldFontPath : fontPath).c_str(), pixels) : nullptr;
        if (!f && !fontMissingLogged) {
            fontMissingLogged = true;
            Debug::warning(str("Renderer: no font at ", bold ? boldFontPath : fontPath, " (", TTF_GetError(),
                               "): labels are left out"));
        }
        fonts[key] = f;
        return f;
    }

    // Copies a rendered line's coverage into one channel of the two-channel glyph picture.
    void coverage(SDL_Surface* surface, int channel, int offset, int width, int height) {
        if (!surface) return;
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h && y + offset < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            uint8_t* out =
                glyphScratch.data() + (static_cast<size_t>(y + offset) * width + offset) * 2 + channel;
            for (int x = 0; x < argb->w && x + offset < width; ++x)
                out[x * 2] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (argb != surface) SDL_FreeSurface(argb);
    }

    // Glyphs in red, their rim (`rim` pixels wide) in green, so that colours change without a new picture.
    // `align` places the lines of wrapped text: TTF_WRAPPED_ALIGN_LEFT, _CENTER or _RIGHT.
    bool rasterise(TextTexture& into, const std::string& text, int pixels, bool bold, int rim, int wrap,
                   int align = TTF_WRAPPED_ALIGN_LEFT) {
        TTF_Font* f = font(pixels, bold);
        if (!f || text.empty()) return false;
        TTF_SetFontWrappedAlign(f, align);
        const SDL_Color white{255, 255, 255, 255};
        const auto wrapLength = static_cast<Uint32>(std::max(wrap, 0));
        TTF_SetFontOutline(f, 0);
        SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapLength);
        if (!fill) return false;
        SDL_Surface* outline = nullptr;
        if (rim > 0) {
            TTF_SetFontOutline(f, rim);
            // The rim widens every glyph; the same wrap would break the outline's lines elsewhere.
            const auto rimWrap = wrapLength > 0 ? wrapLength + static_cast<Uint32>(2 * rim) : 0u;
            outline = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, rimWrap);
            TTF_SetFontOutline(f, 0);
        }
        const int width = std::max(fill->w + 2 * rim, outline ? outline->w : 0);
        const int height = std::max(fill->h + 2 * rim, outline ? outline->h : 0);
        glyphScratch.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 2, 0);
        coverage(fill, 0, rim, width, height);
        coverage(outline, 1, 0, width, height);
        SDL_FreeSurface(fill);
        if (outline) SDL_FreeSurface(outline);
        if (!into.texture) glGenTextures(1, &into.texture);
        glBindTexture(GL_TEXTURE_2D, into.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE,
                     glyphScratch.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        into.width = width;
        into.height = height;
        into.rim = rim;
        return true;
    }

    const TextTexture* labelTexture(const Text& label, int pixels, int rim, int wrap) {
        LabelTexture& entry = labels[&label];
        entry.lastUsed = frame;
        const int align = WrappedAlign(label.alignment);
        if (entry.texture && entry.text == label.text() && entry.pixels == pixels &&
            entry.bold == label.bold && entry.rim == rim && entry.wrap == wrap && entry.align == align) {
            return &entry;
        }
        entry.text = label.text();
        entry.pixels = pixels;
        entry.bold = label.bold;
        entry.wrap = wrap;
        entry.align = align;
        if (!rasterise(entry, entry.text, pixels, label.bold, rim, wrap, align)) {
            entry.width = entry.height = 0;
            return nullptr;
        }
        return &entry;
    }

    // Labels that went away leave their pictures for a while in case they come back.
    void evictOldTexts() {
        auto old = [this](const TextTexture& t) { return frame - t.lastUsed > 90; };
        for (auto it = labels.begin(); it != labels.end();) {
            if (old(it->second)) {
                glDeleteTextures(1, &it->second.texture);
                it = labels.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = overlayTexts.begin(); it != overlayTexts.end();) {
            if (old(it->second)) {
                glDeleteTextures(1, &it->second.texture);
                it = overlayTexts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void beginUi(int width, int height) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (int i = 0; i < UiModes; ++i) {
            glUseProgram(uiPrograms[i]);
            glUniform2f(uiU[i].screen, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(uiU[i].tex, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiQuad.vao);
        lastMode = -1;
    }

    void endUi() {
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
    }

    // One UI quad: a shape of half-size `half` centred at `centre` (screen pixels), turned by `angle`, with
    // `pad` pixels of room around it for its soft edge and shadow.
    struct Quad {
        UiMode mode = PanelMode;
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.0f};
        float angle = 0.0f;
        float pad = 1.5f;
        glm::vec4 color{1.0f};
        glm::vec4 outline{0.0f};
        float outlineWidth = 0.0f;
        float radius = 0.0f;
        float lip = 0.0f;
        float shadow = 0.0f;
        int icon = 0;
    };

    void drawQuad(const Quad& q) {
        if (q.mode != lastMode) glUseProgram(uiPrograms[lastMode = q.mode]);
        const UiUniforms& u = uiU[q.mode];
        glUniform2f(u.centre, q.centre.x, q.centre.y);
        glUniform2f(u.axis, std::cos(q.angle), std::sin(q.angle));
        const float below = q.shadow * 2.0f;
        glUniform2f(u.quadOffset, 0.0f, -below * 0.5f);
        glUniform2f(u.quadHalf, q.half.x + q.pad + q.shadow, q.half.y + q.pad + below * 0.5f);
        glUniform2f(u.half, q.half.x, q.half.y);
        glUniform4fv(u.color, 1, glm::value_ptr(q.color));
        glUniform1f(u.shadow, q.shadow);
        if (q.mode == PanelMode) {
            glUniform1f(u.radius, q.radius);
            glUniform4fv(u.outline, 1, glm::value_ptr(q.outline));
            glUniform1f(u.outlineWidth, q.outlineWidth);
            glUniform1f(u.lip, q.lip);
        } else if (q.mode == IconMode) {
            glUniform1i(u.icon, q.icon);
        } else {
            glUniform4fv(u.outline, 1, glm::value_ptr(q.outline));
        }
        glDrawArrays(GL_TRIANGLES, 0, uiQuad.count);
        ++drawCalls;
    }

    int iconId(const std::string& name) {
        icons::IconId id = icons::IconId::Disc;
        if (!icons::iconFor(name, id) &&
            std::find(unknownIcons.begin(), unknownIcons.end(), name) == unknownIcons.end()) {
            unknownIcons.push_back(name);
            Debug::warning(str("Renderer: no icon called \"", name, "\"; drawing a disc"));
        }
        return static_cast<int>(id);
    }

    void drawImage(const Image& image, const Rect& r, const glm::vec4& color, const Placement& place) {
        const float fill = std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
        if (fill <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
        Rect shown = r;
        shown.max.x = r.min.x + r.width() * fill;
        const float scale = std::abs(image.rectTransform()->screenScale().y);
        auto canvasUnits = [scale](float v) { return std::isfinite(v) ? std::max(v, 0.0f) * scale : 0.0f; };
        Quad q;
        q.centre = place.map(shown.center());
        q.half = shown.size() * 0.5f;
        q.angle = place.angle;
        q.color = color;
        q.shadow = canvasUnits(image.shadowOffset);
        if (!image.icon.empty()) {
            q.mode = IconMode;
            q.icon = iconId(image.icon);
        } else {
            q.radius = canvasUnits(image.cornerRadius);
            q.outline = image.outlineColor;
            q.outlineWidth = image.outlineColor.a > 0.0f ? canvasUnits(image.outlineWidth) : 0.0f;
            q.lip = std::min(canvasUnits(image.lipHeight), shown.height() * 0.5f);
        }
        drawQuad(q);
    }

    void drawRaw(const RawImage& raw, const Rect& r, const glm::vec4& color, const Placement& place) {
        if (raw.texture == 0 || r.width() <= 0.0f || r.height() <= 0.0f) return;
        if (!glIsTexture(raw.texture)) {
            if (!warnedRawTexture)
                Debug::warning(str("Renderer: raw image ", raw.gameObject().name(),
                                   " names no texture; it is left out"));
            warnedRawTexture = true;
            return;
        }
        Quad q;
        q.mode = RawMode;
        q.centre = place.map(r.center());
        q.half = r.size() * 0.5f;
        q.pad = 0.0f;
        q.angle = place.angle;
        q.color = color;
        q.outline = raw.uvRect;
        glBindTexture(GL_TEXTURE_2D, raw.texture);
        drawQuad(q);
    }

    // A label sits in its rectangle by its alignment; rasterised at the canvas's scale and stretched by the
    // element's own scale, so that pop-in animations do not make new pictures every frame.
    void drawText(const Text& label, const Rect& r, const glm::vec4& color, const Placement& place) {
        if (label.text().empty()) return;
        const RectTransform* rect = label.rectTransform();
        const Canvas* root = rect->rootCanvas();
        const RectTransform* rootRect = root ? root->gameObject().getComponent<RectTransform>() : nullptr;
        const float canvasScale = rootRect ? std::abs(rootRect->screenScale().y) : 1.0f;
        const float elementScale = std::abs(rect->screenScale().y);
        if (!(canvasScale > 0.0f) || !(elementScale > 0.0f) || !std::isfinite(elementScale)) return;
        const float stretch = elementScale / canvasScale;
        const int pixels = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(label.fontSize) * canvasScale)), 4, 400);
        const float rimUnits = std::isfinite(label.outlineWidth) ? std::max(label.outlineWidth, 0.0f) : 0.0f;
        const int rim = label.outlineColor.a > 0.0f && rimUnits > 0.0f
                            ? std::clamp(static_cast<int>(std::lround(rimUnits * canvasScale)), 1, 24)
                            : 0;
        // Sentences wrap inside the rectangle; a single word is never broken in two.
        const bool sentence = label.text().find_first_of(" \n") != std::string::npos;
        const int wrap = sentence ? static_cast<int>(std::max(r.width() / stretch, 1.0f)) : 0;
        const TextTexture* t = labelTexture(label, pixels, rim, wrap);
        if (!t) return;
        const glm::vec2 full = glm::vec2(t->width, t->height) * stretch;
        const glm::vec2 glyphs = full - glm::vec2(2.0f * static_cast<float>(t->rim) * stretch);
        const int a = static_cast<int>(label.alignment);
        const int column = a % 3, row = a / 3;
        float x = column == 0 ? r.min.x : column == 1 ? r.center().x - glyphs.x * 0.5f : r.max.x - glyphs.x;
        float y = row == 0 ? r.max.y - glyphs.y : row == 1 ? r.center().y - glyphs.y * 0.5f : r.min.y;
        glm::vec2 centre(x + glyphs.x * 0.5f, y + glyphs.y * 0.5f);
        centre = place.map(centre);
        if (place.angle == 0.0f && stretch == 1.0f) {
            // Whole pixels keep unscaled text as sharp as it was rasterised.
            centre = glm::round(centre - full * 0.5f) + full * 0.5f;
        }
        glBindTexture(GL_TEXTURE_2D, t->texture);
        Quad q;
        q.mode = TextMode;
        q.centre = centre;
        q.half = full * 0.5f;
        q.angle = place.angle;
        q.pad = 0.0f;
        q.color = color;
        q.outline = label.outlineColor;
        q.shadow =
            std::isfinite(label.shadowOffset) ? std::max(label.shadowOffset, 0.0f) * elementScale : 0.0f;
        drawQuad(q);
    }

    void collectCanvases() {
        canvases.clear();
        for (const auto& object : Engine::get().objects()) {
            if (object->isDestroyed() || !object->activeInHierarchy()) continue;
            Canvas* c = object->getComponent<Canvas>();
            if (c && c->enabled() && (c->isRootCanvas() || c->sortsOnItsOwn()) && c->shownThroughParents()) {
                canvases.push_back(c);
            }
        }
        // An insertion sort keeps equal orders in creation order without the buffer std::stable_sort takes.
        for (size_t i = 1; i < canvases.size(); ++i) {
            Canvas* c = canvases[i];
            size_t j = i;
            for (; j > 0 && c->effectiveSortingOrder() < canvases[j - 1]->effectiveSortingOrder(); --j)
                canvases[j] = canvases[j - 1];
            canvases[j] = c;
        }
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return impl_->ready;
}

int Renderer::drawCalls() const {
    return impl_->drawCalls;
}

bool Renderer::init() {
    Impl& m = *impl_;
    if (m.ready) return true;
    m.scene = link(SceneVertex, SceneFragment);
    m.debug = link(DebugVertexShader, DebugFragmentShader);
    if (!m.scene || !m.debug) return false;
    for (int i = 0; i < UiModes; ++i) {
        const std::string fragment = std::string(UiFragmentHead) + "#define UI_MODE " + std::to_string(i) +
                                     "\n" + icons::iconShader() + UiFragmentBody;
        const GLuint program = link(UiVertex, fragment.c_str());
        if (!program) return false;
        m.uiPrograms[i] = program;
        auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
        m.uiU[i] = {u("uCentre"),       u("uAxis"), u("uQuadOffset"), u("uQuadHalf"), u("uScreen"),
                    u("uIcon"),         u("uHalf"), u("uRadius"),     u("uColor"),    u("uOutline"),
                    u("uOutlineWidth"), u("uLip"),  u("uShadow"),     u("uTex")};
    }
    m.sceneU = {glGetUniformLocation(m.scene, "uModel"),     glGetUniformLocation(m.scene, "uViewProj"),
                glGetUniformLocation(m.scene, "uColor"),     glGetUniformLocation(m.scene, "uLight"),
                glGetUniformLocation(m.scene, "uEye"),       glGetUniformLocation(m.scene, "uMode"),
                glGetUniformLocation(m.scene, "uMaskCount"), glGetUniformLocation(m.scene, "uMasks")};
    m.debugViewProj = glGetUniformLocation(m.debug, "uViewProj");
    m.box = upload(boxMesh());
    m.cylinder = upload(cylinderMesh(14, 0.5f));
    m.cone = upload(cylinderMesh(14, 0.0f));
    m.sphere = upload(sphereMesh(12, 8));
    Triangles disc;
    quad(disc, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f});
    m.disc = upload(disc);
    m.uiQuad = upload({0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}, 2);
    glGenVertexArrays(1, &m.debugVao);
    glGenBuffers(1, &m.debugVbo);
    glBindVertexArray(m.debugVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.debugVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    static_assert(sizeof(DebugVertex) == 7 * sizeof(float));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DebugVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, color)));
    glBindVertexArray(0);
    if (TTF_Init() == 0) {
        m.ttfStarted = true;
    } else {
        Debug::warning(str("Renderer: no text (", TTF_GetError(), ")"));
    }
    if (glGetError() != GL_NO_ERROR) {
        Debug::error("Renderer: the GL context refused the meshes");
        return false;
    }
    m.ready = true;
    return true;
}

void Renderer::drawSceneInto(const RenderFrame& frame, RenderTarget& target) {
    if (!target.framebuffer()) {
        static bool warned = false;
        if (!warned) Debug::warning("Renderer: a scene was drawn into a render target that was never made");
        warned = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    drawScene(frame, target.width(), target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawScene(const RenderFrame& frame, int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    ++m.frame;
    m.drawCalls = 0;
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m.ready || width <= 0 || height <= 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(m.scene);
    const glm::mat4 viewProj =
        projectionMatrix(frame.camera, static_cast<float>(width) / static_cast<float>(height)) *
        viewMatrix(frame.camera);
    m.lastViewProj = viewProj;
    glUniformMatrix4fv(m.sceneU.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 light = glm::length(frame.lightDirection) > 0.0f ? glm::normalize(frame.lightDirection)
                                                                     : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(m.sceneU.light, 1, glm::value_ptr(light));
    glUniform3fv(m.sceneU.eye, 1, glm::value_ptr(frame.camera.position));
    glm::vec4 masks[MaxMasks];
    int maskCount = 0;
    for (const MaskSphere& s : frame.masks) {
        if (maskCount == MaxMasks) break;
        if (s.radius > 0.0f) masks[maskCount++] = glm::vec4(s.center, s.radius);
    }
    glUniform1i(m.sceneU.maskCount, maskCount);
    if (maskCount > 0) glUniform4fv(m.sceneU.masks, maskCount, glm::value_ptr(masks[0]));

    int mode = -1;
    for (const RenderItem& item : frame.items) {
        if (item.color.a <= 0.0f) continue;
        const int wanted = item.maskable && maskCount > 0 ? 1 : 0;
        if (wanted != mode) glUniform1i(m.sceneU.mode, mode = wanted);
        glUniform4fv(m.sceneU.color, 1, glm::value_ptr(item.color));
        m.drawItem(item);
    }

    if (!frame.shadows.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUniform1i(m.sceneU.mode, 2);
        for (const BlobShadow& s : frame.shadows) {
            const glm::mat4 model =
                glm::scale(glm::translate(glm::mat4(1.0f), s.position + glm::vec3(0.0f, 0.03f, 0.0f)),
                           glm::vec3(2.0f * s.radius, 1.0f, 2.0f * s.radius));
            m.drawMesh(m.disc, model);
        }
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

void Renderer::drawUI(int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || !Engine::tryGet()) return;
    m.collectCanvases();
    m.beginUi(width, height);
    for (Canvas* canvas : m.canvases) {
        m.graphics.clear();
        canvas->collectGraphics(m.graphics);
        for (Graphic* g : m.graphics) {
            const glm::vec4 color = g->visibleColor();
            if (color.a <= 0.0f || !g->rectTransform()) continue;
            const Rect r = g->rectTransform()->screenRect();
            if (!std::isfinite(r.min.x) || !std::isfinite(r.min.y) || !std::isfinite(r.max.x) ||
                !std::isfinite(r.max.y)) {
                if (!m.badRectLogged) {
                    m.badRectLogged = true;
                    Debug::warning(str("Renderer: ", g->gameObject().name(),
                                       " has a rectangle that is not a number; it is left out"));
                }
                continue;
            }
            const Placement place = placementOf(*g);
            if (place.clipped) {
                if (place.clip.width() <= 0.0f || place.clip.height() <= 0.0f) continue;
                glEnable(GL_SCISSOR_TEST);
                const glm::ivec2 lo(glm::floor(place.clip.min)), hi(glm::ceil(place.clip.max));
                glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (const auto* text = dynamic_cast<const Text*>(g)) {
                m.drawText(*text, r, color, place);
            } else if (const auto* image = dynamic_cast<const Image*>(g)) {
                m.drawImage(*image, r, color, place);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                m.drawRaw(*raw, r, color, place);
            } else if (r.width() > 0.0f && r.height() > 0.0f) {
                Impl::Quad q;
                q.centre = place.map(r.center());
                q.half = r.size() * 0.5f;
                q.angle = place.angle;
                q.color = color;
                m.drawQuad(q);
            }
        }
    }
    m.endUi();
    m.evictOldTexts();
}

void Renderer::drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                         int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || (triangles.empty() && lines.empty())) return;
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.debug);
    glUniformMatrix4fv(m.debugViewProj, 1, GL_FALSE, glm::value_ptr(m.lastViewProj));
    glBindVertexArray(m.debugVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.debugVbo);
    for (const auto* list : {&triangles, &lines}) {
        if (list->empty()) continue;
        const size_t bytes = list->size() * sizeof(DebugVertex);
        if (bytes > m.debugCapacity) {
            m.debugCapacity = std::max(bytes, m.debugCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.debugCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list->data());
        const GLsizei count =
            static_cast<GLsizei>(list == &triangles ? list->size() / 3 * 3 : list->size() / 2 * 2);
        glDrawArrays(list == &triangles ? GL_TRIANGLES : GL_LINES, 0, count);
        ++m.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawOverlayPanel(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, int width,
                                int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || !(max.x > min.x) || !(max.y > min.y)) return;
    m.beginUi(width, height);
    Impl::Quad q;
    q.centre = (min + max) * 0.5f;
    q.half = (max - min) * 0.5f;
    q.color = color;
    q.radius = std::max(radius, 0.0f);
    m.drawQuad(q);
    m.endUi();
}

void Renderer::drawOverlayText(std::string_view text, glm::vec2 topLeft, int pixels, glm::vec4 color,
                               int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || text.empty()) return;
    pixels = std::clamp(pixels, 4, 400);
    auto it = m.overlayTexts.find(text);
    if (it == m.overlayTexts.end()) {
        m.textScratch.assign(text.data(), text.size());
        TextTexture made;
        if (!m.rasterise(made, m.textScratch, pixels, true, std::max(1, pixels / 10), 0)) return;
        it = m.overlayTexts.emplace(m.textScratch, made).first;
    }
    it->second.lastUsed = m.frame;
    const TextTexture& t = it->second;
    m.beginUi(width, height);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    Impl::Quad q;
    q.mode = TextMode;
    const glm::vec2 full(t.width, t.height);
    q.centre = glm::round(topLeft + glm::vec2(0.0f, -full.y)) + full * 0.5f;
    q.half = full * 0.5f;
    q.pad = 0.0f;
    q.color = color;
    q.outline = {0.0f, 0.0f, 0.0f, 0.85f};
    m.drawQuad(q);
    m.endUi();
}

std::vector<uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) *
                                static_cast<size_t>(std::max(height, 0)) * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands the bottom row first; pictures start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Renderer::writePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                        int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::error(str("Renderer: no picture to write to ", file.string()));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::error(str("Renderer: cannot write ", file.string()));
        return false;
    }
    return true;
}

}  // namespace engine
