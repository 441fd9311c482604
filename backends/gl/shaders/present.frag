// The finished frame onto the window, pixel for pixel.
precision highp float;
uniform sampler2D uFrame;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
