#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::gl {

// A vertex array of triangles on the GL side.
struct Mesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    int count = 0;  // vertices
};

using Triangles = std::vector<glm::vec3>;

// Every primitive fills the unit box centred on the origin.
Triangles boxTriangles();
Triangles cylinderTriangles(int segments, float topRadius);  // topRadius 0: a cone
Triangles sphereTriangles(int segments, int rings);
Triangles groundQuadTriangles();  // flat, in the y = 0 plane

// Uploads vertices of `components` floats each as attribute 0.
Mesh upload(const std::vector<float>& data, int components);
Mesh upload(const Triangles& triangles);
void release(Mesh& mesh);

// The shapes a RenderItem names, the disc under blob shadows and the UI's unit quad.
struct MeshSet {
    Mesh box, cylinder, sphere, cone, disc, uiQuad;

    void build();
    void release();
};

}  // namespace engine::gl
