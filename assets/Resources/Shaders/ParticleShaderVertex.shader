#version 330 core
// Pooled particles, one instance per pool slot. Dead slots arrive with an all-zero model matrix
// and colour, so they collapse to a point and add nothing.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec3 vertexPosition;
layout(location = 2) in vec2 vertexTexCoord;
layout(location = 4) in vec4 instanceColour;
layout(location = 5) in mat4 instanceModel;

out vec2 texCoord;
out vec4 particleColour;

void main() {
    gl_Position = projection * view * instanceModel * vec4(vertexPosition, 1.0);
    texCoord = vertexTexCoord;
    particleColour = instanceColour;
}
