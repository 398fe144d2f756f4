#include "engine/graphics/Rasterizer.h"

#include "engine/app/View.h"
#include "engine/graphics/GraphicsContext.h"
#include "engine/services/Misses.h"

#include <GLES2/gl2.h>

#include <bit>

namespace engine {

namespace {

enum Attribute : GLuint { position, uv, color };

constexpr const char* standardVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    gl_Position = u_projection * a_position;
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
})";

// The same for vertices that all lie on the plane z = 0, as nearly all do. Their x and y come from the same columns of
// the projection in the same order, so to the bit; w is then 1 and z 0, and as constants they spare the driver its
// division and depth work for every vertex. x, y, z and u are read as one attribute, v as another.
constexpr const char* onPlaneVertexSource = R"(
attribute vec4 a_placeAndU;
attribute float a_v;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    gl_Position = vec4((u_projection * vec4(a_placeAndU.xy, 0.0, 1.0)).xy, 0.0, 1.0);
    v_uv = vec2(a_placeAndU.w, a_v);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
})";

constexpr const char* defaultPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

std::string builtInFragmentSource(const std::string& body)
{
    return "uniform sampler2D u_texture; uniform float u_threshold; varying vec2 v_uv; varying vec4 v_color;\n"
           "void main() { vec4 texel = texture2D(u_texture, v_uv); " +
           body + " }";
}

struct Discards {
    std::mutex mutex;
    std::vector<GLuint> textures;
    std::vector<GLuint> programs;
};

Discards& discards()
{
    static auto* waiting = new Discards;
    return *waiting;
}

void freeDiscards()
{
    const std::scoped_lock lock(discards().mutex);
    for (const GLuint texture : std::exchange(discards().textures, {}))
        glDeleteTextures(1, &texture);
    for (const GLuint program : std::exchange(discards().programs, {}))
        glDeleteProgram(program);
}

/// Returns the compiler's complaints.
std::string attachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log;
}

/// 0, and a recorded miss, when the sources are faulty.
GLuint link(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource)
{
    const GLuint program = glCreateProgram();
    std::string log =
        attachShader(program, GL_VERTEX_SHADER, vertexSource.empty() ? standardVertexSource : vertexSource);
    log += attachShader(program, GL_FRAGMENT_SHADER, defaultPrecision + fragmentSource);
    // A program has one name of each pair.
    for (const char* name : {"a_position", "a_placeAndU"})
        glBindAttribLocation(program, position, name);
    for (const char* name : {"a_uv", "a_v"})
        glBindAttribLocation(program, uv, name);
    glBindAttribLocation(program, color, "a_color");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    Misses::record("shader", name + ": " + log);
    glDeleteProgram(program);
    return 0;
}

/// Whether every vertex has z = 0 (of either sign). An x or y that is not finite is not looked for: a quad with one
/// shows nothing under either program.
template <typename Vertex>
bool liesOnPlane(std::span<const Vertex> vertices)
{
    uint32_t bits = 0;
    for (const Vertex& vertex : vertices)
        bits |= std::bit_cast<uint32_t>(vertex.position.z);
    return (bits & 0x7fffffffu) == 0;
}

/// Whether the projection takes any point of the plane z = 0 with a finite x and y to clip z 0 and w 1, and to the
/// x and y that its first, second and fourth columns alone give: then the plane's own vertex program gives the same.
bool keepsThePlane(const Mat4& projection)
{
    const std::array<float, 16>& m = projection.m;
    const bool zColumnIsFinite = std::all_of(&m[8], &m[12], [](float value) { return value - value == 0; });
    return zColumnIsFinite && m[2] == 0 && m[6] == 0 && m[14] == 0 && m[3] == 0 && m[7] == 0 && m[15] == 1;
}

void setUniform(GLuint program, const Uniform& uniform)
{
    static constexpr std::array setters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
    setters[uniform.count - 1](glGetUniformLocation(program, uniform.name.c_str()), 1, uniform.values.data());
}

GLenum formatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Alpha: return GL_ALPHA;
    case PixelFormat::TwoChannel: return GL_LUMINANCE_ALPHA;
    default: return GL_RGBA;
    }
}

void applyBlend(Blend blend)
{
    switch (blend) {
    case Blend::Normal: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Light adds no coverage, so it still adds when a render target is drawn over something.
    case Blend::Additive: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    case Blend::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case Blend::Opaque: return glBlendFunc(GL_ONE, GL_ZERO);
    }
}

void setRectangle(void (*setter)(GLint, GLint, GLsizei, GLsizei), const Rect& pixels)
{
    const auto whole = [](float value) { return static_cast<GLint>(std::lround(value)); };
    setter(whole(pixels.minX()), whole(pixels.minY()), whole(pixels.maxX()) - whole(pixels.minX()),
           whole(pixels.maxY()) - whole(pixels.minY()));
}

void applyScissor(const std::optional<Rect>& scissor, const Rasterizer::Surface& surface)
{
    if (!scissor)
        return glDisable(GL_SCISSOR_TEST);
    const Size pixels = surface.viewport.size;
    const Mat4 toPixels =
        Mat4::translation(surface.viewport.origin) *
        Mat4::scaling(pixels.width / surface.worldSize.width, pixels.height / surface.worldSize.height);
    glEnable(GL_SCISSOR_TEST);
    setRectangle(glScissor, toPixels.apply(scissor->intersection({{}, surface.worldSize})));
}

/// The perspective of View::project. Nothing is sorted by depth, so depth is dropped.
Mat4 projectionFor(Size world)
{
    const float eye = View::eyeFor(world).z;
    return {{2 / world.width, 0, 0, 0, 0, 2 / world.height, 0, 0, 0, 0, 0, -1 / eye, -1, -1, 0, 1}};
}

void wipe(Rgba background)
{
    const ColorF c = ColorF::from(background);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// Sends drawing to a texture for as long as it lives.
class TextureFramebuffer {
public:
    TextureFramebuffer(GLuint texture, int32_t width, int32_t height)
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glGenRenderbuffers(1, &_stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    }

    ~TextureFramebuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, _previous);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_stencil);
    }

private:
    GLint _previous = 0;
    GLuint _framebuffer = 0;
    GLuint _stencil = 0;
};

}  // namespace

Rasterizer& Rasterizer::get()
{
    static auto* rasterizer = new Rasterizer;
    return *rasterizer;
}

Rasterizer::Rasterizer()
{
    graphicsContext::ensureOpen();
    const auto linkBuiltIn = [](const std::string& name, const std::string& fragmentSource) {
        return BuiltIn{link(name, standardVertexSource, fragmentSource),
                       link(name + " on the plane", onPlaneVertexSource, fragmentSource)};
    };
    // Mirrored coordinates mark light: the colour is added, with no coverage (see DrawList::addQuads).
    _standardProgram =
        linkBuiltIn("standard", "uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;\n"
                                "void main() { vec4 color = texture2D(u_texture, abs(v_uv)) * v_color;"
                                " gl_FragColor = v_uv.x < 0.0 && v_uv.y < 0.0 ? vec4(color.rgb, 0.0) : color; }");
    // The same for the many batches that hold no light, with none of its tests on each pixel.
    _plainProgram = linkBuiltIn("plain", "uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;\n"
                                         "void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }");
    // A mirrored u asks for the outline's channel, so that one batch holds both passes of outlined letters.
    _outlinedProgram = linkBuiltIn("outlined letters",
                                   "uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;\n"
                                   "void main() { vec4 texel = texture2D(u_texture, vec2(abs(v_uv.x), v_uv.y));"
                                   " gl_FragColor = v_color * (v_uv.x < 0.0 ? max(texel.r, texel.a) : texel.a); }");
    // A sheet and a page of letters in one call (see DrawList::_mixIn): the sheet's pictures and light as the
    // standard program draws them, letters mirrored in u and their outlines mirrored in v as the coverage and outline
    // programs do.
    _mixedProgram = linkBuiltIn(
        "sheet and letters",
        "uniform sampler2D u_texture; uniform sampler2D u_letters; varying vec2 v_uv; varying vec4 v_color;\n"
        "void main() { vec2 at = abs(v_uv); bool mirroredU = v_uv.x < 0.0; bool mirroredV = v_uv.y < 0.0;"
        " vec4 letter = texture2D(u_letters, at);"
        " vec4 texel = mirroredU == mirroredV ? texture2D(u_texture, at)"
        " : vec4(mirroredV ? max(letter.r, letter.a) : letter.a);"
        " vec4 color = texel * v_color;"
        " gl_FragColor = mirroredU && mirroredV ? vec4(color.rgb, 0.0) : color; }");
    for (const GLuint program : {_mixedProgram.anywhere, _mixedProgram.onPlane}) {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_letters"), 1);
    }
    _coverageProgram = linkBuiltIn("coverage", builtInFragmentSource("gl_FragColor = texel.a * v_color;"));
    _alphaTestProgram =
        linkBuiltIn("alpha test", builtInFragmentSource("if (texel.a <= u_threshold) discard; gl_FragColor = texel;"));

    std::vector<uint16_t> indices;
    for (size_t quad = 0; quad < maxQuadsPerCall; ++quad) {
        for (const size_t corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    }
    glGenBuffers(1, &_quadIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _white = Texture::create(Image::filled(1, 1, colors::white));
    _upload(*_white);
}

void Rasterizer::discardTexture(uint32_t handle)
{
    const std::scoped_lock lock(discards().mutex);
    discards().textures.push_back(handle);
}

void Rasterizer::discardProgram(uint32_t handle)
{
    const std::scoped_lock lock(discards().mutex);
    discards().programs.push_back(handle);
}

void Rasterizer::draw(const DrawList& list, const Surface& surface)
{
    freeDiscards();
    for (const DrawList::Batch& batch : list._batches) {
        if (batch.texture)
            _prepare(*batch.texture);
        if (batch.letters)
            _prepare(*batch.letters);
    }

    setRectangle(glViewport, surface.viewport);
    wipe(list._background);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    // The driver reads the vertices where the list keeps them, in each call: copying them all into a buffer of its
    // own first only costs another pass over them.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (const Attribute attribute : {position, uv, color})
        glEnableVertexAttribArray(attribute);

    const Mat4 projection = projectionFor(surface.worldSize);
    const bool projectionKeepsThePlane = keepsThePlane(projection);
    for (const DrawList::Batch& batch : list._batches) {
        applyScissor(batch.scissor, surface);
        _applyStencil(batch.stencil);
        if (batch.vertexCount > 0)
            _drawBatch(batch, list._vertices.data(), projection, projectionKeepsThePlane);
    }
}

Image Rasterizer::capture(const DrawList& list, const Surface& surface, int32_t width, int32_t height)
{
    Texture canvas(width, height, PixelFormat::Rgba);
    _upload(canvas);
    const TextureFramebuffer framebuffer(canvas._handle, width, height);
    draw(list, surface);

    const size_t rowBytes = size_t(width) * 4;
    Image image{width, height, std::vector<uint8_t>(rowBytes * height)};
    uint8_t* pixels = image.pixels.data();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + top * rowBytes, pixels + (top + 1) * rowBytes, pixels + bottom * rowBytes);
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        pixels[alpha] = 255;
    return image;
}

void Rasterizer::_prepare(Texture& texture)
{
    if (!texture._handle || texture._staleFrom < texture._staleTo || texture._smooth != texture._handleSmooth)
        _upload(texture);
    if (texture._painting)
        _paint(texture);
}

void Rasterizer::_upload(Texture& texture)
{
    const GLenum format = formatOf(texture._format);
    const bool isNew = !texture._handle;
    if (isNew)
        glGenTextures(1, &texture._handle);
    glBindTexture(GL_TEXTURE_2D, texture._handle);

    if (isNew) {
        if (!texture._decodeKeptFile())
            Misses::record("picture", texture._path);
        glTexImage2D(GL_TEXTURE_2D, 0, format, texture._width, texture._height, 0, format, GL_UNSIGNED_BYTE,
                     texture._pixels.empty() ? nullptr : texture._pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (texture._staleFrom < texture._staleTo) {
        const size_t rowBytes = texture._pixels.size() / texture._height;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture._staleFrom, texture._width, texture._staleTo - texture._staleFrom,
                        format, GL_UNSIGNED_BYTE, &texture._pixels[texture._staleFrom * rowBytes]);
    }
    texture._staleFrom = texture._staleTo = 0;
    if (!texture._isEditable)
        texture._pixels = std::vector<uint8_t>();

    texture._handleSmooth = texture._smooth;
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, texture._smooth ? GL_LINEAR : GL_NEAREST);
}

void Rasterizer::_paint(Texture& texture)
{
    const std::unique_ptr<DrawList> painting = std::move(texture._painting);
    const TextureFramebuffer framebuffer(texture._handle, texture._width, texture._height);
    draw(*painting, {{0, 0, texture._width, texture._height}, texture._size});
}

uint32_t Rasterizer::_compiled(Program& program)
{
    if (std::exchange(program._isStale, false)) {
        glDeleteProgram(program._handle);
        program._handle = link(program._name, program._vertexSource, program._fragmentSource);
    }
    return program._handle;
}

const Rasterizer::BuiltIn* Rasterizer::_builtInFor(const DrawList::Batch& batch)
{
    if (batch.stencil.mode == DrawList::Stencil::Mode::Write && batch.stencil.alphaThreshold < 1)
        return &_alphaTestProgram;
    if (batch.program && _compiled(*batch.program))
        return nullptr;
    if (batch.letters)
        return &_mixedProgram;
    if (batch.texture && batch.texture->_format != PixelFormat::Rgba)
        return batch.texture->_format == PixelFormat::Alpha ? &_coverageProgram : &_outlinedProgram;
    // Light comes mirrored, and so may a caller's coordinates: only the standard program reads their signs.
    return batch.hasMirrors ? &_standardProgram : &_plainProgram;
}

void Rasterizer::_applyStencil(const DrawList::Stencil& stencil)
{
    using Mode = DrawList::Stencil::Mode;
    const GLboolean showsColor = stencil.mode == Mode::Test;
    glColorMask(showsColor, showsColor, showsColor, showsColor);
    if (stencil.level == 0)
        return glDisable(GL_STENCIL_TEST);

    const GLuint ownBit = 1u << (stencil.level - 1);
    const GLuint allLevels = ownBit * 2 - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(ownBit);
    switch (stencil.mode) {
    case Mode::Reset:
        glClearStencil(stencil.inverted ? ownBit : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        break;
    case Mode::Write:
        glStencilFunc(GL_ALWAYS, stencil.inverted ? 0 : ownBit, ownBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        break;
    case Mode::Test:
        glStencilFunc(GL_EQUAL, allLevels, allLevels);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    }
}

void Rasterizer::_drawBatch(const DrawList::Batch& batch, const DrawList::WorldVertex* vertices, const Mat4& projection,
                            bool projectionKeepsThePlane)
{
    using V = DrawList::WorldVertex;
    const V* own = vertices + batch.firstVertex;
    const BuiltIn* builtIn = _builtInFor(batch);
    // A program of the batch's own reads a_position whole, so it always takes the vertices as they are.
    const bool isOnPlane = builtIn && projectionKeepsThePlane && liesOnPlane(std::span(own, batch.vertexCount));
    const GLuint program = !builtIn ? batch.program->_handle : isOnPlane ? builtIn->onPlane : builtIn->anywhere;
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, projection.m.data());
    if (builtIn == &_alphaTestProgram)
        glUniform1f(glGetUniformLocation(program, "u_threshold"), batch.stencil.alphaThreshold);
    for (const Uniform& uniform : batch.uniforms)
        setUniform(program, uniform);
    if (batch.letters) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.letters->_handle);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, (batch.texture ? batch.texture : _white)->_handle);
    applyBlend(batch.blend);

    const auto at = [&](size_t offset) { return reinterpret_cast<const char*>(own) + offset; };
    if (isOnPlane) {
        static_assert(offsetof(V, uv) == offsetof(V, position) + 3 * sizeof(float), "u follows z");
        glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, position)));
        glVertexAttribPointer(uv, 1, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, uv) + sizeof(float)));
    } else {
        glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, position)));
        glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, uv)));
    }
    glVertexAttribPointer(color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), at(offsetof(V, color)));
    if (batch.isQuads)
        glDrawElements(GL_TRIANGLES, batch.vertexCount / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, batch.vertexCount);

    // The program is shared, and the next node may not set these.
    for (const Uniform& uniform : batch.uniforms)
        setUniform(program, {uniform.name, {}, uniform.count});
}

}  // namespace engine
