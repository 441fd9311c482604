precision highp float;
in vec4 vColor;
in float vAcross;
layout(location = 0) out vec4 oColor;
void main() {
    float a = vColor.a * (1.0 - vAcross * vAcross);
    oColor = vec4(vColor.rgb * a, a);
}
