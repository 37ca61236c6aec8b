#version 330 core
// The texture tinted by the particle's colour of the moment; the emitter blends additively.

struct Material {
    sampler2D textureDiffuse;
};

in vec2 texCoord;
in vec4 particleColour;

uniform Material material;

out vec4 fragColour;

void main() {
    fragColour = texture(material.textureDiffuse, texCoord) * particleColour;
}
