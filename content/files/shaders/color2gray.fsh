// color2, in shades of grey.
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    vec4 color = texture2D(u_texture, v_uv) * v_color;
    float grey = dot(min(color.rgb * 2.0, color.a), vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), color.a);
}
