precision highp float;
in vec2 vUv;
uniform vec4 uTop;
uniform vec4 uBottom;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(backdrop(vUv, uTop.rgb, uBottom.rgb), 1.0);
}
