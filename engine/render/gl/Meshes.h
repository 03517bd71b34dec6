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
// A box whose edges are cut at `bevel` of its size, so its silhouette reads soft.
Triangles roundedBoxTriangles(float bevel);
// A ring lying in the xz plane: the tube is `tube` of the width across, squashed or stretched to fill the
// height of the box.
Triangles torusTriangles(int segments, int sides, float tube);

// Uploads vertices of `components` floats each as attribute 0.
Mesh upload(const std::vector<float>& data, int components);
Mesh upload(const Triangles& triangles);
void release(Mesh& mesh);

// The shapes a RenderItem names, the disc under blob shadows and the UI's unit quad.
struct MeshSet {
    Mesh box, cylinder, sphere, cone, roundedBox, torus, disc, uiQuad;

    void build();
    void release();
};

}  // namespace engine::gl
