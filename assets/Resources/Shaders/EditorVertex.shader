#version 330 core
// The editor's user interface: vertices in display pixels (y growing downwards), font-atlas
// coordinates and 8-bit colours, placed by the display's orthographic projection.

in vec2 inPos;
in vec2 inUV;
in vec4 inColor;

uniform mat4 projection;

out vec2 uv;
out vec4 colour;

void main() {
    uv = inUV;
    colour = inColor;
    gl_Position = projection * vec4(inPos, 0.0, 1.0);
}
