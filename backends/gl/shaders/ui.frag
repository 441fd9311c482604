// Modes: 0 solid, 1 sprite (premultiplied, unit 0), 2 glyph (distance field, unit 1), 3 the
// backdrop (top colour, bottom colour; opaque). Local xy is the pixel from the shape's centre, zw
// its half size.
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vLocal;
in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2D uFont;
uniform vec2 uScreen;
layout(location = 0) out vec4 oColor;
float sdRound(vec2 p, vec2 b, float r) {
    vec2 d = abs(p) - (b - vec2(r));
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
void main() {
    float mode = vParams.y;
    if (mode > 2.5) {
        oColor = vec4(backdrop(gl_FragCoord.xy / uScreen, vColor.rgb, vColor2.rgb), 1.0);
        return;
    }
    if (mode > 1.5) {
        float s = texture(uFont, vUv).r;
        float dist = (s - 0.50196) * vParams.w;
        float fill = clamp(dist + 0.5, 0.0, 1.0);
        float outl = clamp(dist + vParams.z + 0.5, 0.0, 1.0);
        vec4 f = vec4(vColor.rgb, 1.0) * vColor.a * fill;
        vec4 o = vec4(vColor2.rgb, 1.0) * vColor2.a * outl;
        oColor = f + o * (1.0 - f.a);
        return;
    }
    float r = min(vParams.x, min(vLocal.z, vLocal.w));
    float cover = clamp(0.5 - sdRound(vLocal.xy, vLocal.zw, r), 0.0, 1.0);
    if (vParams.z < 0.9999) {  // radial fill from the bottom, clockwise
        float ang = atan(-vLocal.x, -vLocal.y);
        if (ang < 0.0) ang += 6.2831853;
        if (ang / 6.2831853 > vParams.z) cover = 0.0;
    }
    if (mode > 0.5) {
        oColor = texture(uTex, vUv) * vec4(vColor.rgb * vColor.a, vColor.a) * cover;
        return;
    }
    float a = vColor.a * cover;
    oColor = vec4(vColor.rgb * a, a);
}
