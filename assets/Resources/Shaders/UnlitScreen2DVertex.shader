#version 330 core
#define SCREEN_SPACE
// Lays a camera's picture over the window. "position" and "size" place it as Unlit2D does, and
// the whole result is mirrored top to bottom, which turns the picture the cameras drew upright.

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 3) in vec2 vertexTileSize;

uniform vec2 position;
uniform vec2 size;
uniform vec2 index;

out vec2 texCoord;
out float heightAlong;

void main() {
    vec2 placed = 2.0 * position + size - 1.0 + vertexPosition.xy * size;
    gl_Position = vec4(placed.x, -placed.y, 0.0, 1.0);
    texCoord = vertexTexCoord + index * vertexTileSize;
    heightAlong = vertexTexCoord.y / vertexTileSize.y;
}
