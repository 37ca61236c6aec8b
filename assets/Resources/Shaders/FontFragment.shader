#version 330 core
// The glyph bitmap holds coverage in its one channel: the text colour, as opaque as it covers.

in vec2 texCoord;

uniform sampler2D glyph;
uniform vec4 color;

out vec4 fragColour;

void main() {
    float coverage = texture(glyph, texCoord).r;
    fragColour = vec4(color.rgb, color.a * coverage);
}
