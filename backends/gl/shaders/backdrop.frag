// The backdrop gradient, put before the background pass and the interface shader (which draws
// it as its own mode where the frame has nothing 3D, so that such a frame needs one program).
precision highp float;
vec3 backdrop(vec2 uv, vec3 top, vec3 bottom) {
    float t = smoothstep(0.0, 1.0, uv.y);
    vec3 c = mix(bottom, top, t);
    // A soft light pool behind the cluster, and dither against banding.
    float glow = 1.0 - clamp(length((uv - vec2(0.5, 0.55)) * vec2(1.0, 0.8)) * 1.35, 0.0, 1.0);
    c += vec3(0.05, 0.05, 0.045) * glow * glow;
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) / 255.0;
    return c;
}
