#version 330 core

in vec2 texCoord;
in float heightAlong;

uniform sampler2D screen;
uniform vec4 color;
// The fraction of the rectangle's height, from its far edge, that is not drawn.
uniform float culledHeight;

out vec4 fragColour;

void main() {
    if (heightAlong > 1.0 - clamp(culledHeight, 0.0, 1.0)) discard;
    fragColour = texture(screen, texCoord) * color;
}
