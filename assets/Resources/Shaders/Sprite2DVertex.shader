#version 330 core
// Sprites placed in the world, one instance each, their values in the sprite instance stream:
// the renderer's model matrix (which puts 1 in z) places the quad, the camera's view (which
// takes that 1 back out) and projection show it. The cell's first two values shift the texture;
// the last two pick the sheet cell, column then row, row 0 at the top of the picture. Colour,
// emission and light factor go on to the fragment stage unchanged.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 3) in vec2 vertexTileSize;
layout(location = 4) in mat4 spriteModel;
layout(location = 8) in vec4 spriteCell;
layout(location = 9) in vec4 spriteColour;
layout(location = 10) in vec4 spriteEmission;
layout(location = 11) in float spriteLightFactor;

out vec2 texCoord;
out vec2 worldPosition;
flat out vec4 color;
flat out vec4 emission;
flat out float lightFactor;

void main() {
    vec2 offset = spriteCell.xy;
    vec2 index = spriteCell.zw;
    color = spriteColour;
    emission = spriteEmission;
    lightFactor = spriteLightFactor;
    vec4 world = spriteModel * vec4(vertexPosition.xy, 0.0, 1.0);
    worldPosition = world.xy;
    gl_Position = projection * view * world;
    // The quad covers the bottom-left cell; pictures reach OpenGL bottom row first.
    vec2 cell = vec2(index.x * vertexTileSize.x, 1.0 - (index.y + 1.0) * vertexTileSize.y);
    texCoord = vertexTexCoord + cell + offset;
}
