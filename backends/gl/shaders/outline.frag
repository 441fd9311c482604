// Outside the outlined silhouette: a thin dark rim against it, the coloured band, a soft glow.
precision highp float;
in vec2 vUv;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uRadius;
uniform vec4 uColor;
layout(location = 0) out vec4 oColor;
float ring(float r) {
    float o = 0.0;
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * 0.39269908;
        o = max(o, texture(uMask, vUv + vec2(cos(a), sin(a)) * uTexel * r).r);
    }
    return o;
}
void main() {
    float c = texture(uMask, vUv).r;
    if (c > 0.999) discard;
    float rim = max(ring(0.75), ring(1.5));
    float band = max(ring(uRadius * 0.55), ring(uRadius));
    float glow = ring(uRadius + 3.0);
    vec4 col = vec4(uColor.rgb, 1.0) * glow * 0.35;
    col = mix(col, vec4(uColor.rgb, 1.0), band);
    col = mix(col, vec4(0.10, 0.08, 0.06, 1.0), rim * 0.85);
    oColor = col * (1.0 - c) * uColor.a;
}
