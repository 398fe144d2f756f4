// The node's colour can brighten as well as darken: 127 leaves the picture as it is.
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    vec4 color = texture2D(u_texture, v_uv) * v_color;
    gl_FragColor = vec4(min(color.rgb * 2.0, color.a), color.a);
}
