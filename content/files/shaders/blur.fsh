// Averages the five by five texels around each point, the nearer ones counting for more.
uniform vec2 u_texSize;  // 256 by 256 when it is not set
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    vec2 texel = 1.0 / (u_texSize.x > 0.0 ? u_texSize : vec2(256.0));
    vec4 sum = vec4(0.0);
    for (float y = -2.0; y <= 2.0; y += 1.0) {
        for (float x = -2.0; x <= 2.0; x += 1.0)
            sum += texture2D(u_texture, v_uv + vec2(x, y) * texel) * (3.0 - abs(x)) * (3.0 - abs(y));
    }
    gl_FragColor = sum / 81.0 * v_color;
}
