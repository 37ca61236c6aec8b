#version 330 core
// Sprites placed in the world: the renderer's model matrix (which puts 1 in z) places the quad,
// the camera's view (which takes that 1 back out) and projection show it. "index" picks the
// sheet cell, column then row, row 0 at the top of the picture; "offset" shifts the texture.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 3) in vec2 vertexTileSize;

uniform mat4 model;
uniform vec2 offset;
uniform vec2 index;

out vec2 texCoord;
out vec2 worldPosition;

void main() {
    vec4 world = model * vec4(vertexPosition.xy, 0.0, 1.0);
    worldPosition = world.xy;
    gl_Position = projection * view * world;
    // The quad covers the bottom-left cell; pictures reach OpenGL bottom row first.
    vec2 cell = vec2(index.x * vertexTileSize.x, 1.0 - (index.y + 1.0) * vertexTileSize.y);
    texCoord = vertexTexCoord + cell + offset;
}
