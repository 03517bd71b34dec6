/*
 * Builds simple shapes around the origin as plain triangle lists and turns them into GL vertex and
 * index buffers. The shape functions mostly emit corners without regard to winding and let
 * windOutwards settle it, because upload takes each triangle's flat normal from its corner order.
 * upload also drops triangles without area and merges corners that share position and normal.
 * MeshSet::build runs this for the whole set with the GL context current, and MeshSet::release
 * deletes the results.
 */
#include "engine/render/gl/Meshes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::gl {

namespace {

constexpr float Pi = 3.14159265f;

// Splits along the diagonal from a to c, so the corners must follow the edge round in either
// direction; a crossed order would make the two triangles overlap.
void quad(Triangles& t, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    for (const glm::vec3& corner : {a, b, c, a, c, d}) t.push_back(corner);
}

// Index `segments` comes back to the point of index 0 apart from rounding, which lets callers ask
// for i + 1 on the last segment without wrapping it.
glm::vec3 ring(int i, int segments, float y, float radius) {
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// Turns every triangle's normal away from the inside of the shape: `inside` gives, for a point of the
// surface, a point within the shape nearest it (the centre for a convex shape).
template <typename Inside>
Triangles windOutwards(Triangles t, Inside inside) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 centroid = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
        // A negative dot product means the normal points inwards, and swapping two corners
        // reverses it. A triangle without area gives zero and is left as it is.
        if (glm::dot(glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]), centroid - inside(centroid)) < 0.0f)
            std::swap(t[i + 1], t[i + 2]);
    }
    return t;
}

// Fits shapes whose surface faces away from the origin throughout; a ring needs its own `inside`.
Triangles windOutwards(Triangles t) {
    return windOutwards(std::move(t), [](glm::vec3) { return glm::vec3(0.0f); });
}

}  // namespace

Triangles boxTriangles() {
    Triangles t;
    const float h = 0.5f;
    const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // The corners only have to go round each face. This quad lies at z = -0.5 but its normal comes
    // out towards +z, so windOutwards flips it.
    quad(t, p[0], p[1], p[2], p[3]);
    quad(t, p[5], p[4], p[7], p[6]);
    quad(t, p[4], p[0], p[3], p[7]);
    quad(t, p[1], p[5], p[6], p[2]);
    quad(t, p[3], p[2], p[6], p[7]);
    quad(t, p[4], p[5], p[1], p[0]);
    return windOutwards(std::move(t));
}

// A topRadius of 0 makes a cone: the top cap is skipped, and t0 and t1 meet at the tip, so one
// side triangle per segment has no area and upload drops it. With 14 segments a cylinder keeps 56
// triangles and a cone 28.
Triangles cylinderTriangles(int segments, float topRadius) {
    Triangles t;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(i, segments, -0.5f, 0.5f), b1 = ring(i + 1, segments, -0.5f, 0.5f);
        const glm::vec3 t0 = ring(i, segments, 0.5f, topRadius), t1 = ring(i + 1, segments, 0.5f, topRadius);
        for (const glm::vec3& corner : {b0, b1, t1, b0, t1, t0}) t.push_back(corner);
        for (const glm::vec3& corner : {glm::vec3(0.0f, -0.5f, 0.0f), b1, b0}) t.push_back(corner);
        if (topRadius > 0.0f) {
            for (const glm::vec3& corner : {glm::vec3(0.0f, 0.5f, 0.0f), t0, t1}) t.push_back(corner);
        }
    }
    return windOutwards(std::move(t));
}

Triangles sphereTriangles(int segments, int rings) {
    Triangles t;
    auto point = [&](int i, int j) {
        // Latitude runs from -90 degrees at j = 0 to +90 at j = rings. At both ends the ring
        // shrinks to a point, so each quad there leaves one usable triangle: 12 segments by 8
        // rings give 192 triangles, of which 168 remain after upload.
        const float lat = Pi * static_cast<float>(j) / static_cast<float>(rings) - Pi * 0.5f;
        return ring(i, segments, 0.5f * std::sin(lat), 0.5f * std::cos(lat));
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i)
            quad(t, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    return windOutwards(std::move(t));
}

Triangles domeTriangles(int segments, int rings) {
    Triangles t;
    auto point = [&](int i, int j) {
        // Starts at the equator instead of the lower pole, so the dome stands on y = 0, reaches y
        // = 0.5 and has no floor.
        const float lat = 0.5f * Pi * static_cast<float>(j) / static_cast<float>(rings);
        return ring(i, segments, 0.5f * std::sin(lat), 0.5f * std::cos(lat));
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i)
            quad(t, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    return windOutwards(std::move(t));
}

Triangles groundQuadTriangles() {
    const glm::vec3 a{-0.5f, 0.0f, -0.5f}, b{0.5f, 0.0f, -0.5f}, c{0.5f, 0.0f, 0.5f}, d{-0.5f, 0.0f, 0.5f};
    // Wound by hand to face +y. The origin lies in this plane, so the test in windOutwards would
    // yield zero and could not choose a side.
    return {a, c, b, a, d, c};
}

Triangles roundedBoxTriangles(float bevel) {
    Triangles t;
    const float h = 0.5f;
    // Where the flat part of a face ends: a bevel of 0.14 leaves faces reaching from -0.36 to
    // 0.36. The bevel has to stay between 0 and 0.5, or the faces would turn inside out or stick
    // out past the box.
    const float i = 0.5f - bevel;
    // Point on axis a at s*h, the other two at (u, v) in order.
    auto at = [](int a, float along, float u, float v) {
        glm::vec3 p;
        p[a] = along;
        // The axes follow in a cycle, so for a = 2 the value u lands on x and v on y.
        p[(a + 1) % 3] = u;
        p[(a + 2) % 3] = v;
        return p;
    };
    for (int a = 0; a < 3; ++a) {
        for (const float s : {-1.0f, 1.0f}) {
            quad(t, at(a, s * h, -i, -i), at(a, s * h, i, -i), at(a, s * h, i, i), at(a, s * h, -i, i));
            // The bevel between this face and the next axis' faces, along the third axis.
            for (const float r : {-1.0f, 1.0f}) {
                // Pairing each axis only with the next one reaches all 12 edges exactly once: 3
                // axes, 2 sides, 2 neighbouring sides.
                quad(t, at(a, s * h, r * i, -i), at(a, s * i, r * h, -i), at(a, s * i, r * h, i),
                     at(a, s * h, r * i, i));
            }
        }
    }
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                // Closes the gap at a corner of the box by joining the nearest corners of the
                // three faces that meet there.
                t.insert(t.end(), {glm::vec3(x * h, y * i, z * i), glm::vec3(x * i, y * h, z * i),
                                   glm::vec3(x * i, y * i, z * h)});
            }
        }
    }
    return windOutwards(std::move(t));
}

Triangles torusTriangles(int segments, int sides, float tube) {
    Triangles t;
    // Radius of the tube's centre line, chosen so that the outer edge reaches 0.5: a tube of 0.16
    // gives 0.34 and a hole of radius 0.18.
    const float ring = 0.5f - tube;
    auto point = [&](int i, int j) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float b = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(sides);
        const float r = ring + tube * std::cos(b);
        // The height uses 0.5 rather than the tube's radius, so the ring fills y from -0.5 to 0.5
        // and its cross-section is an ellipse.
        return glm::vec3(std::cos(a) * r, 0.5f * std::sin(b), std::sin(a) * r);
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j)
            quad(t, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    // The inside of a ring is its tube's centre line.
    return windOutwards(std::move(t), [ring](glm::vec3 p) {
        const glm::vec2 across(p.x, p.z);
        const float length = glm::length(across);
        // On the axis there is no direction to follow, and dividing by a zero length would give
        // NaN.
        return length > 0.0f ? glm::vec3(across.x / length * ring, 0.0f, across.y / length * ring)
                             : glm::vec3(0.0f);
    });
}

// For bare positions without normals or indices. Here count is the number of vertices, whereas the
// overload below stores the number of indices.
Mesh upload(const std::vector<float>& data, int components) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    // The vertex array must be bound first, as it records the attribute format and the buffer set
    // up below.
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)),
                          nullptr);
    glBindVertexArray(0);
    mesh.count = static_cast<int>(data.size() / static_cast<size_t>(components));
    return mesh;
}

Mesh upload(const Triangles& triangles) {
    // Corners computed twice round a ring differ in the last bit; a grid a thousand times finer than the
    // smallest side still tells every real vertex apart.
    auto q = [](float x) { return static_cast<long long>(std::lround(x * 65536.0f)); };
    std::map<std::array<long long, 6>, uint16_t> seen;
    std::vector<float> data;
    std::vector<uint16_t> indices;
    indices.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const glm::vec3 a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        // A triangle squeezed to a line or a point (at a sphere's poles) covers no pixel.
        if (glm::dot(cross, cross) < 1e-12f) continue;
        // The check above also keeps normalize from dividing by a length of almost zero.
        const glm::vec3 n = glm::normalize(cross);
        for (const glm::vec3& v : {a, b, c}) {
            // The normal is part of the key to keep edges hard: a box corner stays three vertices,
            // one per face, so its 36 corners shrink to 24 vertices and not to 8.
            const std::array<long long, 6> key{q(v.x), q(v.y), q(v.z), q(n.x), q(n.y), q(n.z)};
            // The size before insertion is the new vertex's place in `data`. Sixteen bits allow
            // 65536 distinct vertices; the largest shape built here, the 16 by 8 torus, has 768
            // corners before merging.
            const auto [it, added] = seen.try_emplace(key, static_cast<uint16_t>(seen.size()));
            if (added) data.insert(data.end(), {v.x, v.y, v.z, n.x, n.y, n.z});
            indices.push_back(it->second);
        }
    }
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // Position and normal are interleaved, 24 bytes per vertex with the normal at byte 12.
    constexpr GLsizei Stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glEnableVertexAttribArray(MeshNormalAttribute);
    glVertexAttribPointer(MeshNormalAttribute, 3, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The element buffer binding belongs to the vertex array, so it has to be made while that
    // array is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.count = static_cast<int>(indices.size());
    return mesh;
}

void release(Mesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
    // Clearing the names means a second release finds nothing to delete.
    mesh = {};
}

// The small variants keep the same outer size with fewer segments, such as 32 triangles instead of
// 56 for a cylinder. Call release before building again, since the assignments overwrite the old
// GL names without deleting them.
void MeshSet::build() {
    box = upload(boxTriangles());
    cylinder = upload(cylinderTriangles(14, 0.5f));
    cone = upload(cylinderTriangles(14, 0.0f));
    sphere = upload(sphereTriangles(12, 8));
    roundedBox = upload(roundedBoxTriangles(0.14f));
    torus = upload(torusTriangles(16, 8, 0.16f));
    dome = upload(domeTriangles(12, 4));
    smallCylinder = upload(cylinderTriangles(8, 0.5f));
    smallCone = upload(cylinderTriangles(8, 0.0f));
    smallSphere = upload(sphereTriangles(8, 5));
    smallTorus = upload(torusTriangles(10, 5, 0.16f));
    smallDome = upload(domeTriangles(8, 2));
    disc = upload(groundQuadTriangles());
    // A unit square from (0, 0) to (1, 1) as two triangles, six vertices of two floats each.
    uiQuad = upload({0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}, 2);
}

void MeshSet::release() {
    // A mesh added to build must be listed here too, or its buffers outlive the set.
    for (Mesh* m : {&box, &cylinder, &sphere, &cone, &roundedBox, &torus, &dome, &smallCylinder, &smallSphere,
                    &smallCone, &smallTorus, &smallDome, &disc, &uiQuad})
        gl::release(*m);
}

}  // namespace engine::gl
