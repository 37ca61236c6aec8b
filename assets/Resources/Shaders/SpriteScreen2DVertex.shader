#version 330 core
#define SCREEN_SPACE
// Sprites placed on the target itself, whatever the camera looks at, one instance each, their
// values in the sprite instance stream: "position" is the sprite's centre and "size" its extent, in fractions of the target measured from its centre (its edges
// at -0.5 and 0.5), y up; the renderer sends y already negated, since targets hold the picture
// upside down and nothing here goes through the projection. "culledHeight" carries the sprite's
// rotation in degrees, counter-clockwise; the cell's last two values pick the sheet cell. Colour,
// emission and light factor go on to the fragment stage unchanged. The camera block gives the target's aspect, so a
// rotated sprite keeps its shape, and the world point under each corner, for the lighting.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 3) in vec2 vertexTileSize;
layout(location = 4) in vec4 spritePlacement;
layout(location = 5) in vec4 spriteTurn;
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
    vec2 position = spritePlacement.xy;
    vec2 size = spritePlacement.zw;
    float culledHeight = spriteTurn.x;
    vec2 index = spriteCell.zw;
    color = spriteColour;
    emission = spriteEmission;
    lightFactor = spriteLightFactor;
    float aspect = projection[1][1] != 0.0 ? abs(projection[1][1] / projection[0][0]) : 1.0;
    float angle = radians(culledHeight);
    vec2 corner = vertexPosition.xy * size;
    corner.x *= aspect;
    corner = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * corner;
    corner.x /= aspect;
    vec2 placed = position + vec2(corner.x, -corner.y);
    gl_Position = vec4(2.0 * placed, 0.0, 1.0);
    // z -0.2 is where the projection puts a placed sprite's plane.
    vec4 world = inverse(projection * view) * vec4(gl_Position.xy, -0.2, 1.0);
    worldPosition = world.xy / world.w;
    vec2 cell = vec2(index.x * vertexTileSize.x, 1.0 - (index.y + 1.0) * vertexTileSize.y);
    texCoord = vertexTexCoord + cell;
}
