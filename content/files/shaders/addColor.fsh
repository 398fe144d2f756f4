// Adds the node's colour to the picture: black leaves it as it is.
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    vec4 texel = texture2D(u_texture, v_uv);
    float alpha = texel.a * v_color.a;
    gl_FragColor = vec4(min(texel.rgb * v_color.a + v_color.rgb * texel.a, alpha), alpha);
}
