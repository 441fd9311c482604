precision highp float;
in vec3 vNormal;
in vec3 vViewPos;
in vec2 vUv;
flat in float vKind;
in vec4 vColor;
in vec4 vAccent;
in vec4 vParams;
uniform vec3 uLightDir;
uniform vec3 uUp;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oMask;

float sdBox(vec2 p, vec2 b, float r) {
    vec2 d = abs(p) - (b - vec2(r));
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
// An upward triangle: tip at y = t, base at y = b, half width w at the base.
float sdHead(vec2 p, float t, float b, float w) {
    p.x = abs(p.x);
    vec2 n = normalize(vec2(t - b, w));
    return max(dot(p - vec2(0.0, t), n), b - p.y);
}
float markDistance(vec2 p, float kind) {
    if (kind < 1.5) {  // side face: the arrow along +y
        float head = sdHead(p, 0.80, 0.02, 0.56);
        float shaft = sdBox(p - vec2(0.0, -0.32), vec2(0.18, 0.42), 0.07);
        return min(head, shaft);
    }
    if (kind < 2.5) {  // the face the arrow points out of: a dot in a ring
        float r = length(p);
        float dot_ = r - 0.28;
        float ring = abs(r - 0.64) - 0.09;
        return min(dot_, ring);
    }
    // the face it points away from: a cross
    vec2 q = vec2(p.x + p.y, p.x - p.y) * 0.70710678;
    return min(sdBox(q, vec2(0.60, 0.11), 0.08), sdBox(q, vec2(0.11, 0.60), 0.08));
}

void main() {
    vec3 N = normalize(vNormal);
    vec3 V = normalize(-vViewPos);
    vec3 albedo = vColor.rgb;
    if (vKind > 0.5) {
        float d = markDistance(vUv, vKind);
        float w = max(fwidth(d), 1e-4);
        float a = 1.0 - smoothstep(-w, w, d);
        albedo = mix(albedo, vAccent.rgb, a * vAccent.a);
    }
    // Soft studio light: sky and ground fill, one wrapped key light, gentle highlight and rim.
    float hemi = dot(N, uUp) * 0.5 + 0.5;
    vec3 ambient = mix(vec3(0.62, 0.60, 0.68), vec3(1.0, 1.0, 1.04), hemi);
    float ndl = dot(N, uLightDir);
    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 H = normalize(uLightDir + V);
    float spec = pow(max(dot(N, H), 0.0), 40.0) * 0.22;
    float rim = pow(1.0 - max(dot(N, V), 0.0), 3.0) * 0.10;
    // Faces darken a little towards their edges, as soft plastic does in the crevices.
    float edge = max(abs(vUv.x), abs(vUv.y));
    float cavity = mix(1.0, 0.86, smoothstep(0.55, 1.0, edge));
    vec3 col = albedo * cavity * (0.52 * ambient + 0.58 * diffuse * vec3(1.0, 0.98, 0.94));
    col += vec3(spec + rim);
    col += vColor.rgb * vParams.x;
    oColor = vec4(col, 1.0);
    oMask = vec4(vParams.y, 0.0, 0.0, 1.0);
}
