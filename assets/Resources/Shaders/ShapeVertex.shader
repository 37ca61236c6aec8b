#version 330 core
// Debug shapes, drawn on the screen quad. With "isWorld" set, "position" and "size" are world
// units seen through the current camera; otherwise they are screen units of half the target's
// extent, the camera's own position at (0, 0) and the target's edges at -0.5 and 0.5.

layout(std140) uniform Camera {
    mat4 projection;
    mat4 view;
};

layout(location = 0) in vec3 vertexPosition;

uniform vec2 position;
uniform vec2 size;
uniform int isWorld;

out vec2 local;

void main() {
    // -1 to 1 across the shape whatever the quad's edge.
    local = sign(vertexPosition.xy);
    vec2 point = position + local * 0.5 * size;
    if (isWorld != 0) {
        // z 1 as a placed sprite has it, which the view matrix expects.
        gl_Position = projection * view * vec4(point, 1.0, 1.0);
    } else {
        gl_Position = vec4(2.0 * point, 0.0, 1.0);
    }
}
