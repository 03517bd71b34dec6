#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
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
            if (distance(vWorld, uMasks[i].xyz) < uMasks[i].w) discard;
        }
    }
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLight), 0.0);
    vec3 c = uColor.rgb * (0.62 + 0.45 * diffuse);
    fragColor = vec4(min(c, vec3(1.0)), uColor.a);
}
)";

const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUV;
void main() {
    vec2 p = mix(uRect.xy, uRect.zw, aPos);
    vUV = vec2(aPos.x, 1.0 - aPos.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* UiFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
uniform int uShape;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (uTextured == 1) {
        fragColor = uColor * texture(uTex, vUV);
        return;
    }
    vec2 centre = (uRect.xy + uRect.zw) * 0.5;
    vec2 half_ = abs(uRect.zw - uRect.xy) * 0.5;
    if (uShape != 0) {
        float outer = min(half_.x, half_.y);
        float from = length(gl_FragCoord.xy - centre);
        float thickness = outer * 0.16;
        float e = uShape == 1 ? abs(from - (outer - thickness)) - thickness : from - outer;
        fragColor = vec4(uColor.rgb, uColor.a * clamp(0.5 - e, 0.0, 1.0));
        return;
    }
    float r = min(uRadius, min(half_.x, half_.y));
    vec2 q = abs(gl_FragCoord.xy - centre) - half_ + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    fragColor = vec4(uColor.rgb, uColor.a * clamp(0.5 - d, 0.0, 1.0));
}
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

// The overlap of every rect mask above a graphic; false when nothing clips it.
bool clipOf(const Graphic& graphic, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        const auto* mask = object.getComponent<RectMask>();
        const auto* rect = mask && mask->enabled() ? object.getComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect r = rect->screenRect();
        if (!clipped) {
            clip = r;
            clipped = true;
        } else {
            clip.min = glm::max(clip.min, r.min);
            clip.max = glm::min(clip.max, r.max);
        }
    }
    return clipped;
}

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    GLuint scene = 0;
    GLuint ui = 0;
    Mesh box, cylinder, sphere, cone, disc, uiQuad;
    struct {
        GLint model, viewProj, color, light, eye, mode, maskCount, masks;
    } sceneU{};
    struct {
        GLint rect, screen, color, radius, shape, textured, tex;
    } uiU{};
    bool ttfStarted = false;
    bool fontMissingLogged = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, TextTexture> texts;
    uint64_t frame = 0;

    ~Impl() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        for (auto& [key, text] : texts) glDeleteTextures(1, &text.texture);
        for (Mesh* m : {&box, &cylinder, &sphere, &cone, &disc, &uiQuad}) {
            if (m->vao) glDeleteVertexArrays(1, &m->vao);
            if (m->vbo) glDeleteBuffers(1, &m->vbo);
        }
        if (scene) glDeleteProgram(scene);
        if (ui) glDeleteProgram(ui);
        if (ttfStarted) TTF_Quit();
    }

    void drawMesh(const Mesh& mesh, const glm::mat4& model) {
        glUniformMatrix4fv(sceneU.model, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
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
        TTF_Font* f = TTF_OpenFont((bold ? boldFontPath : fontPath).c_str(), pixels);
        if (!f && !fontMissingLogged) {
            fontMissingLogged = true;
            Debug::warning(str("Renderer: no font at ", bold ? boldFontPath : fontPath, " (", TTF_GetError(),
                               "): labels are left out"));
        }
        fonts[key] = f;
        return f;
    }

    const TextTexture* textTexture(const std::string& text, int pixels, bool bold, int wrapWidth) {
        std::string key =
            std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "|" + text;
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* f = font(pixels, bold);
        if (!f) return nullptr;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                               static_cast<Uint32>(std::max(wrapWidth, 0)));
        if (!rendered) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return nullptr;
        TextTexture entry;
        entry.width = rgba->w;
        entry.height = rgba->h;
        entry.lastUsed = frame;
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SDL_FreeSurface(rgba);
        return &(texts[key] = entry);
    }

    // Labels that change every frame (timers) would otherwise pile up.
    void evictOldTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 90) {
                glDeleteTextures(1, &it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void uiRect(const glm::vec4& rect, const glm::vec4& color, float radius) {
        glUniform4f(uiU.rect, rect.x, rect.y, rect.z, rect.w);
        glUniform4fv(uiU.color, 1, glm::value_ptr(color));
        glUniform1f(uiU.radius, radius);
        glDrawArrays(GL_TRIANGLES, 0, uiQuad.count);
    }

    void drawImage(const Image& image, const Rect& r, const glm::vec4& color) {
        Rect shown = r;
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        shown.max.x = r.min.x + r.width() * fill;
        const float radius = image.cornerRadius * image.rectTransform()->screenScale().y;
        glUniform1i(uiU.textured, 0);
        // The few icons are drawn in code: rings as outlines, the rest as discs.
        const int shape = image.icon.empty() ? 0 : image.icon.find("ring") != std::string::npos ? 1 : 2;
        glUniform1i(uiU.shape, shape);
        uiRect({shown.min.x, shown.min.y, shown.max.x, shown.max.y}, color, radius);
        glUniform1i(uiU.shape, 0);
    }

    void drawText(const Text& label, const Rect& r, const glm::vec4& color) {
        if (label.text().empty()) return;
        const float scale = label.rectTransform()->screenScale().y;
        const int pixels =
            std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)), 4, 400);
        const TextTexture* t = textTexture(label.text(), pixels, label.bold, static_cast<int>(r.width()));
        if (!t) return;
        const int a = static_cast<int>(label.alignment);
        const int column = a % 3, row = a / 3;
        const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
        float x = column == 0 ? r.min.x : column == 1 ? r.center().x - w * 0.5f : r.max.x - w;
        float y = row == 0 ? r.max.y - h : row == 1 ? r.center().y - h * 0.5f : r.min.y;
        x = std::round(x);
        y = std::round(y);
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glUniform1i(uiU.textured, 1);
        uiRect({x, y, x + w, y + h}, color, 0.0f);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return impl_->ready;
}

bool Renderer::init() {
    Impl& m = *impl_;
    if (m.ready) return true;
    m.scene = link(SceneVertex, SceneFragment);
    m.ui = link(UiVertex, UiFragment);
    if (!m.scene || !m.ui) return false;
    m.sceneU = {glGetUniformLocation(m.scene, "uModel"),     glGetUniformLocation(m.scene, "uViewProj"),
                glGetUniformLocation(m.scene, "uColor"),     glGetUniformLocation(m.scene, "uLight"),
                glGetUniformLocation(m.scene, "uEye"),       glGetUniformLocation(m.scene, "uMode"),
                glGetUniformLocation(m.scene, "uMaskCount"), glGetUniformLocation(m.scene, "uMasks")};
    m.uiU = {glGetUniformLocation(m.ui, "uRect"),  glGetUniformLocation(m.ui, "uScreen"),
             glGetUniformLocation(m.ui, "uColor"), glGetUniformLocation(m.ui, "uRadius"),
             glGetUniformLocation(m.ui, "uShape"), glGetUniformLocation(m.ui, "uTextured"),
             glGetUniformLocation(m.ui, "uTex")};
    m.box = upload(boxMesh());
    m.cylinder = upload(cylinderMesh(14, 0.5f));
    m.cone = upload(cylinderMesh(14, 0.0f));
    m.sphere = upload(sphereMesh(12, 8));
    Triangles disc;
    quad(disc, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f});
    m.disc = upload(disc);
    m.uiQuad = upload({0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}, 2);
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

void Renderer::drawScene(const RenderFrame& frame, int width, int height) {
    Impl& m = *impl_;
    ++m.frame;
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
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || !Engine::tryGet()) return;
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::get().findObjectsOfType<Canvas>()) {
        if (c->enabled() && (c->isRootCanvas() || c->sortsOnItsOwn()) && c->shownThroughParents()) {
            canvases.push_back(c);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.ui);
    glUniform2f(m.uiU.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m.uiU.tex, 0);
    glUniform1i(m.uiU.shape, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.uiQuad.vao);
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : canvases) {
        graphics.clear();
        canvas->collectGraphics(graphics);
        for (Graphic* g : graphics) {
            const glm::vec4 color = g->visibleColor();
            if (color.a <= 0.0f || !g->rectTransform()) continue;
            const Rect r = g->rectTransform()->screenRect();
            Rect clip;
            if (clipOf(*g, clip)) {
                if (clip.width() <= 0.0f || clip.height() <= 0.0f) continue;
                glEnable(GL_SCISSOR_TEST);
                const glm::ivec2 lo(glm::floor(clip.min)), hi(glm::ceil(clip.max));
                glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (const auto* text = dynamic_cast<const Text*>(g)) {
                m.drawText(*text, r, color);
            } else if (const auto* image = dynamic_cast<const Image*>(g)) {
                m.drawImage(*image, r, color);
            } else {
                glUniform1i(m.uiU.textured, 0);
                m.uiRect({r.min.x, r.min.y, r.max.x, r.max.y}, color, 0.0f);
            }
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    m.evictOldTexts();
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
