#version 330 core
#define SCREEN_SPACE
// Lays a picture over a rectangle of the bound target. "position" and "size" are fractions of
// the target: the rectangle's corner and extent, measured from the corner a camera's viewport
// is measured from. Targets hold the picture as the cameras drew it; turning it upright is left
// to the composite onto the window.

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 3) in vec2 vertexTileSize;

uniform vec2 position;
uniform vec2 size;
uniform vec2 index;

out vec2 texCoord;
out float heightAlong;

void main() {
    // The size-2 quad's corners at -1 and 1 span the rectangle exactly.
    vec2 placed = 2.0 * position + size - 1.0 + vertexPosition.xy * size;
    gl_Position = vec4(placed, 0.0, 1.0);
    texCoord = vertexTexCoord + index * vertexTileSize;
    heightAlong = vertexTexCoord.y / vertexTileSize.y;
}
