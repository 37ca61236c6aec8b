#version 330 core
// The editor camera's scene under a grid of square cells. "gridX" and "gridY" are a cell's
// width and height as fractions of the view; "offset" holds, in the view's half units, the
// view position of the point opposite the camera (twice that of the world origin) and, in z,
// the lines' strength.

in vec2 texCoord;

uniform sampler2D screen;
uniform vec4 color;
uniform float gridX;
uniform float gridY;
uniform vec3 offset;

out vec4 fragColour;

const vec3 lineColour = vec3(0.45, 0.45, 0.45);
const float lineAlpha = 0.6;

void main() {
    vec4 scene = texture(screen, texCoord) * color;
    if (gridX <= 0.0 || gridY <= 0.0) {
        fragColour = scene;
        return;
    }
    vec2 fromOrigin = texCoord - 0.5 - 0.5 * offset.xy;
    vec2 cells = fromOrigin / vec2(gridX, gridY);
    // Distance to the nearest line in pixels, so lines stay one pixel wide at every zoom.
    vec2 toLine = abs(fract(cells - 0.5) - 0.5) / max(fwidth(cells), vec2(1e-6));
    float line = 1.0 - clamp(min(toLine.x, toLine.y), 0.0, 1.0);
    float strength = line * lineAlpha * clamp(offset.z, 0.0, 1.0);
    fragColour = vec4(mix(scene.rgb, lineColour, strength), max(scene.a, strength));
}
