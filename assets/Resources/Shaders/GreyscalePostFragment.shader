#version 330 core
// "postProcessFloat" of the way from the scene's colours to its greys (0 leaves them, 1 is all
// grey), times "color".

in vec2 texCoord;

uniform sampler2D screen;
uniform vec4 color;
uniform float postProcessFloat;

out vec4 fragColour;

void main() {
    vec4 texel = texture(screen, texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 mixed = mix(texel.rgb, vec3(grey), clamp(postProcessFloat, 0.0, 1.0));
    fragColour = vec4(mixed, texel.a) * color;
}
