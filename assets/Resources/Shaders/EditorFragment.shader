#version 330 core

in vec2 uv;
in vec4 colour;

uniform sampler2D tex;

out vec4 fragColour;

void main() {
    fragColour = colour * texture(tex, uv);
}
