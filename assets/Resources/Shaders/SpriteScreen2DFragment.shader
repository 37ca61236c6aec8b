#version 330 core
// The sprite's texel tinted by "color" as its blend mode says ("multiplyFactor" 1: multiplied;
// "additionFactor" 1 or -1: added or taken away), lit when "flagLighting" is set by the active
// lights of the lighting block on top of "ambient", "lightFactor" of the way from unlit to lit
// (0 leaves the sprite unlit). With no active light the sprite shows unlit. The emissive map,
// times "emission", glows over the result. A normal map with no alpha counts as flat. Colour,
// emission and light factor come from the vertex stage, one value per sprite. Built once more
// with NO_ACTIVE_LIGHT defined, the form drawn with while no light is active or lighting is off,
// which leaves the lighting work out (the sprite shows unlit either way), and with
// NO_EMISSIVE_MAP, drawn with while the emissive map adds no glow, which leaves its fetch out.
//
// Lights: type 0 shines along the light's up direction everywhere; 1 falls off to nothing at
// its radius (world units); 2 does too, inside a cone around its up direction whose cut-offs
// are the cosines of the inner and outer half-angles.

struct Material {
    sampler2D textureDiffuse;
    sampler2D textureEmissive;
    sampler2D textureNormal;
};

struct LightData {
    vec4 diffuse;
    vec4 specular;
    vec3 position;
    vec3 direction;
    float radius;
    float intensity;
    float cutOff;
    float cutOffOuter;
    int type;
    int isActive;
};

layout(std140) uniform Lighting {
    LightData lights[8];
};

in vec2 texCoord;
in vec2 worldPosition;
flat in vec4 color;
flat in vec4 emission;
flat in float lightFactor;

uniform Material material;
uniform vec4 ambient;
uniform int flagLighting;
uniform int multiplyFactor;
uniform int additionFactor;

out vec4 fragColour;

vec3 SurfaceNormal() {
    vec4 texel = texture(material.textureNormal, texCoord);
    return texel.a == 0.0 ? vec3(0.0, 0.0, 1.0) : normalize(texel.rgb * 2.0 - 1.0);
}

// The light falling on this point, ambient included; white when no light is active.
vec3 Illumination(vec3 normal) {
    vec3 total = ambient.rgb;
    bool anyActive = false;
    for (int i = 0; i < 8; ++i) {
        if (lights[i].isActive == 0) continue;
        anyActive = true;
        vec2 along = normalize(lights[i].direction.xy + vec2(0.0, 1e-6));
        vec3 toLight = normalize(vec3(-along, 1.0));
        float reach = 1.0;
        if (lights[i].type != 0) {
            vec2 offset = lights[i].position.xy - worldPosition;
            reach = clamp(1.0 - length(offset) / max(lights[i].radius, 1e-4), 0.0, 1.0);
            toLight = normalize(vec3(offset, 1.0));
            if (lights[i].type == 2) {
                float facing = dot(normalize(-offset + vec2(1e-6, 0.0)), along);
                float width = max(lights[i].cutOff - lights[i].cutOffOuter, 1e-4);
                reach *= clamp((facing - lights[i].cutOffOuter) / width, 0.0, 1.0);
            }
        }
        total += lights[i].diffuse.rgb * lights[i].intensity * reach * max(dot(normal, toLight), 0.0);
    }
    return anyActive ? total : vec3(1.0);
}

void main() {
    vec4 texel = texture(material.textureDiffuse, texCoord);
    vec3 tinted = mix(texel.rgb, texel.rgb * color.rgb, float(multiplyFactor)) + float(additionFactor) * color.rgb;
    vec3 shaded = tinted;
#ifndef NO_ACTIVE_LIGHT
    if (flagLighting != 0) {
        shaded = mix(tinted, tinted * Illumination(SurfaceNormal()), clamp(lightFactor, 0.0, 1.0));
    }
#endif
#ifndef NO_EMISSIVE_MAP
    vec4 glow = texture(material.textureEmissive, texCoord);
    shaded += glow.rgb * glow.a * emission.rgb * emission.a;
#endif
    fragColour = vec4(clamp(shaded, 0.0, 1.0), texel.a * color.a);
}
