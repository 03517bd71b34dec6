#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::gl {

// A vertex array of triangles on the GL side, indexed or a plain list of corners.
struct Mesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ebo = 0;  // 16-bit indices; 0 for a plain list of corners
    int count = 0;     // indices, or corners where there are none
};

using Triangles = std::vector<glm::vec3>;

// Every primitive fills the unit box centred on the origin.
Triangles boxTriangles();
Triangles cylinderTriangles(int segments, float topRadius);  // topRadius 0: a cone
Triangles sphereTriangles(int segments, int rings);
// The upper half of the sphere, open at its equator: a capsule's cap, the lower one drawn mirrored.
Triangles domeTriangles(int segments, int rings);
Triangles groundQuadTriangles();  // flat, in the y = 0 plane
// A box whose edges are cut at `bevel` of its size, so its silhouette reads soft.
Triangles roundedBoxTriangles(float bevel);
// A ring lying in the xz plane: the tube is `tube` of the width across, squashed or stretched to fill the
// height of the box.
Triangles torusTriangles(int segments, int sides, float tube);

// Uploads vertices of `components` floats each as attribute 0.
Mesh upload(const std::vector<float>& data, int components);
// Each corner carries its triangle's normal (attribute MeshNormalAttribute), so a face is lit once a corner
// instead of once a pixel; corners of one face that coincide become one vertex, which the triangles index.
constexpr uint32_t MeshNormalAttribute = 6;
Mesh upload(const Triangles& triangles);
void release(Mesh& mesh);

// The shapes a RenderItem names, with fewer sides for round shapes seen small, the capsule's caps, the disc
// under blob shadows and the UI's unit quad.
struct MeshSet {
    Mesh box, cylinder, sphere, cone, roundedBox, torus, dome;
    Mesh smallCylinder, smallSphere, smallCone, smallTorus, smallDome;
    Mesh disc, uiQuad;

    void build();
    void release();
};

}  // namespace engine::gl
