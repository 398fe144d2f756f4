/*
 * Drawing helpers for widgets: one switches a sprite to a grey shader and back, the other builds a
 * transform that enlarges about a point.
 */
#include "engine/widgets/WidgetParts.h"

namespace engine {
namespace {

constexpr const char* GRAY_NAME = "engine.gray";
// The weights add up to 1 and give the luminance, which 0.8 then darkens: white becomes a grey of
// 0.8. Opacity is kept.
constexpr const char* GRAY_PROGRAM = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    vec4 color = texture2D(u_texture, v_uv) * v_color;
    gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.2126, 0.7152, 0.0722)) * 0.8), color.a);
}
)";

}  // namespace

void setGray(Sprite* sprite, bool gray)
{
    if (!gray)
        return sprite->setShader(nullptr);
    if (!programs().find(GRAY_NAME))
        programs().add(GRAY_NAME, {}, GRAY_PROGRAM);
    sprite->useProgram(GRAY_NAME);
}

Mat4 zoomedAbout(const Mat4& toWorld, Vec2 center, float factor)
{
    if (factor == 1)
        return toWorld;
    // The shift holds the centre still: for a centre at 50 and a factor of 1.2 it is -10, and 50 *
    // 1.2 - 10 is 50 again.
    return toWorld * Mat4::translation(center * (1 - factor)) * Mat4::scaling(factor, factor);
}

}  // namespace engine
