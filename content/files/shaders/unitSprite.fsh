// A character: coloured as in color2, greyed by degrees, and outlined behind.
uniform vec2 u_texSize;
uniform float u_grayRate;
uniform float u_outline;  // in texels; 0 for none
uniform vec4 u_outlineColor;  // not premultiplied
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

float coverageNearby()
{
    vec2 reach = u_outline / u_texSize;
    float coverage = 0.0;
    for (float angle = 0.0; angle < 360.0; angle += 45.0) {
        vec2 direction = vec2(cos(radians(angle)), sin(radians(angle)));
        coverage = max(coverage, texture2D(u_texture, v_uv + direction * reach).a);
    }
    return coverage;
}

void main()
{
    vec4 texel = texture2D(u_texture, v_uv);
    vec4 color = texel * v_color;
    color.rgb = min(color.rgb * 2.0, color.a);
    color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), u_grayRate);

    if (u_outline > 0.0)
        color += vec4(u_outlineColor.rgb, 1.0) * u_outlineColor.a * coverageNearby() * (1.0 - texel.a) * v_color.a;
    gl_FragColor = color;
}
