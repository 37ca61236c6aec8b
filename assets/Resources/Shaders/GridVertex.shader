#version 330 core
// The editor camera's post-process: lays its scene over the viewport rectangle of its post
// target as Unlit2D does ("position" and "size" in fractions of the target).

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;

uniform vec2 position;
uniform vec2 size;

out vec2 texCoord;

void main() {
    vec2 placed = 2.0 * position + size - 1.0 + vertexPosition.xy * size;
    gl_Position = vec4(placed, 0.0, 1.0);
    texCoord = vertexTexCoord;
}
