precision highp float;
in vec2 vUv;
uniform vec4 uTop;
uniform vec4 uBottom;
layout(location = 0) out vec4 oColor;
void main() {
    float t = smoothstep(0.0, 1.0, vUv.y);
    vec3 c = mix(uBottom.rgb, uTop.rgb, t);
    // A soft light pool behind the cluster, and dither against banding.
    float glow = 1.0 - clamp(length((vUv - vec2(0.5, 0.55)) * vec2(1.0, 0.8)) * 1.35, 0.0, 1.0);
    c += vec3(0.05, 0.05, 0.045) * glow * glow;
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) / 255.0;
    oColor = vec4(c, 1.0);
}
