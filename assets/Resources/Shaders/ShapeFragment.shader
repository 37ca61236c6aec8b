#version 330 core
// "shape" 0 a rectangle, 1 an ellipse; "outlined" non-zero keeps only an edge, thicker as the
// camera zooms out ("zoomSize" is 1 / zoom, between 0.1 and 5).

in vec2 local;

uniform int shape;
uniform int outlined;
uniform float zoomSize;
uniform vec4 color;

out vec4 fragColour;

void main() {
    float edge = clamp(0.05 * zoomSize, 0.005, 0.5);
    float distanceOut = shape == 1 ? length(local) : max(abs(local.x), abs(local.y));
    if (distanceOut > 1.0) discard;
    if (outlined != 0 && distanceOut < 1.0 - edge) discard;
    fragColour = color;
}
