#version 330 core
// Glyph quads of a text renderer: (x, y) in font units scaled to the text's model space, (u, v)
// into the glyph's bitmap. World-space text goes through the camera; screen-space text is
// placed on the target directly, its model matrix already flipped in y.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec4 vertex;

uniform mat4 model;
uniform int isWorldSpace;

out vec2 texCoord;

void main() {
    vec4 placed = model * vec4(vertex.xy, 0.0, 1.0);
    if (isWorldSpace != 0) {
        gl_Position = projection * view * placed;
    } else {
        gl_Position = vec4(placed.xy, 0.0, 1.0);
    }
    texCoord = vertex.zw;
}
