/*
 * Draws the same 5000 moving sprites through the engine's nodes and through bare OpenGL ES calls,
 * and reports how much longer the nodes take. Both ways take their positions from one function and
 * draw into one offscreen canvas, whose pixels must match exactly before the timed frames start.
 * The timed frames then run in pairs, and the median of the pairs' ratios is the figure. Each way
 * waits for the GPU before it returns, so its time covers the drawing as well as the calls.
 */
#include "Figures.h"
#include "engine/graphics/Rasterizer.h"
#include "support/EngineTest.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {

// The raw quads use 16-bit indices, which reach vertex 65535, so 16384 sprites is the most that
// this can hold. 5000 sprites need 20000 vertices.
constexpr int32_t spriteCount = 5000;
constexpr int32_t spriteSide = 16;
// The raw vertex shader has half of this width and height written into it as 320 and 568, so the
// sizes must change together.
constexpr int32_t frameWidth = 640;
constexpr int32_t frameHeight = 1136;
// An odd count gives the median a true middle: with 301 ratios, index 150 has 150 on either side.
const int32_t PAIRS = std::getenv("ORVN_SPRITES_PAIRS") ? std::atoi(std::getenv("ORVN_SPRITES_PAIRS")) : 301;

// Spreads the sprites over the canvas and shifts each by 3 and 5 pixels a frame, wrapping at the
// edges. Sprite 20 in frame 1 lands at (743 % 640, 1825 % 1136), which is (103, 689).
Vec2 positionOf(int32_t sprite, int32_t frame)
{
    return {(sprite * 37 + frame * 3) % frameWidth, (sprite * 91 + frame * 5) % frameHeight};
}

// Null pixels only reserve the storage, as for the canvas. The new texture is left bound.
GLuint makeTexture(int32_t width, int32_t height, const uint8_t* pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter reads mipmaps, and none are made here, so without this line the
    // texture would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The framebuffer stays bound after the return, which is how the later draws and readCanvas reach
// it. A GL context must be current by now.
void bindCanvas()
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           makeTexture(frameWidth, frameHeight, nullptr), 0);
}

/// The same tinted, blended quads with nothing between them and the driver.
class RawSprites {
public:
    explicit RawSprites(const Image& picture)
        : _texture(makeTexture(picture.width, picture.height, picture.pixels.data()))
    {
        // Maps pixels to clip space: x from 0 to 640 becomes -1 to 1, so 480 gives 480 / 320 - 1 =
        // 0.5. One attribute carries the position in xy and the texture coordinates in zw.
        _attach(GL_VERTEX_SHADER, "attribute vec4 placeAndUv; attribute vec4 color; varying vec2 uv; varying vec4 tint;"
                                  "void main() { gl_Position = vec4(placeAndUv.xy / vec2(320, 568) - 1.0, 0, 1);"
                                  "uv = placeAndUv.zw; tint = color; }");
        _attach(GL_FRAGMENT_SHADER,
                "precision highp float; uniform sampler2D picture; varying vec2 uv; varying vec4 tint;"
                "void main() { gl_FragColor = texture2D(picture, uv) * tint; }");
        // Locations bound by name take effect only at the next link, so both calls must come
        // before glLinkProgram. submit relies on 0 and 1.
        glBindAttribLocation(_program, 0, "placeAndUv");
        glBindAttribLocation(_program, 1, "color");
        glLinkProgram(_program);

        std::vector<uint16_t> indices;
        for (int32_t quad = 0; quad < spriteCount; ++quad) {
            // Two triangles share the diagonal from corner 1 to corner 2. Quad 3 gets the indices
            // 12, 13, 14 and 14, 13, 15.
            for (const int32_t corner : {0, 1, 2, 2, 1, 3})
                indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
        }
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
    }

    void draw(int32_t frame)
    {
        fill(frame);
        submit();
    }

    // The processor's share of a raw frame, kept apart from submit so that the two can be timed
    // separately.
    void fill(int32_t frame)
    {
        for (int32_t sprite = 0; sprite < spriteCount; ++sprite) {
            const Vec2 center = positionOf(sprite, frame);
            for (int32_t corner = 0; corner < 4; ++corner) {
                // Corners 0 to 3 become (0, 0), (1, 0), (0, 1) and (1, 1), the order that the
                // index buffer expects.
                const Vec2 unit(corner % 2, corner / 2);
                // The picture's first row is uploaded at v = 0, so the upper corners, with unit.y
                // of 1, take v = 0. The color is left at Vertex's default, and the pixel check
                // holds only while that matches the tint of a new sprite.
                _vertices[sprite * 4 + corner] = {center + (unit - anchor::center) * spriteSide, {unit.x, 1 - unit.y}};
            }
        }
    }

    // Sets all the state it needs on every call, because the rasterizer draws in the same context
    // between calls.
    void submit()
    {
        glViewport(0, 0, frameWidth, frameHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // Giving the buffer new storage each frame lets the driver avoid waiting for a draw that
        // still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, _vertices.size() * sizeof(Vertex), _vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        // Reads four floats from the start of each Vertex, so position and texture coordinates
        // must stay its first members, side by side. The pointer calls record the buffer bound at
        // that moment, so _vertexBuffer must be bound before them.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        // Normalized bytes reach the shader as 0 to 1, with 255 as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glDrawElements(GL_TRIANGLES, spriteCount * 6, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    void _attach(GLenum kind, const char* source) const
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(_program, shader);
    }

    GLuint _texture;
    // Created by its initializer, so it exists before the constructor's body attaches shaders to
    // it.
    GLuint _program = glCreateProgram();
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    // Allocated once and overwritten by each fill, so no timed raw frame pays for an allocation
    // here.
    std::vector<Vertex> _vertices = std::vector<Vertex>(spriteCount * 4);
};

// Reads whichever framebuffer is bound, and waits until the drawing issued before it is done.
std::vector<uint8_t> readCanvas()
{
    std::vector<uint8_t> pixels(frameWidth * frameHeight * 4);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

double measureSprites()
{
    support::HeadlessEngine headless({frameWidth, frameHeight});
    Rasterizer& rasterizer = Rasterizer::get();
    bindCanvas();

    const Image picture = Image::filled(spriteSide, spriteSide, colors::yellow);
    RawSprites raw(picture);
    Texture* texture = Texture::create(picture);
    std::vector<Sprite*> sprites;
    for (int32_t i = 0; i < spriteCount; ++i)
        sprites.push_back(headless.show(Sprite::create(texture)));

    // ORVN_SPRITES_SPLIT=1 also prints the median time of each part of a node frame, to see where it goes.
    const bool split = std::getenv("ORVN_SPRITES_SPLIT") != nullptr;
    // Entries 0 to 4 are the parts of a node frame and 5 to 7 those of a raw one, in the order of
    // the names printed below.
    std::vector<double> parts[8];
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };

    // Both lambdas capture this by reference, so they draw whatever frame the loop has reached.
    int32_t frame = 0;
    // Held as std::function because the loop picks between the two with a conditional operator,
    // which needs a common type.
    const std::function<void()> drawNodes = [&] {
        const Clock::time_point start = Clock::now();
        for (int32_t i = 0; i < spriteCount; ++i)
            sprites[i]->setPosition(positionOf(i, frame));
        // Each reading counts from the frame's start, so a part is the difference of two
        // neighbors: placed at 300 and stepped at 450 make 150 microseconds of stepping.
        const double placed = since(start);
        headless.stepFrames();
        const double stepped = since(start);
        const DrawList& list = director().buildDrawList();
        const double built = since(start);
        rasterizer.draw(list, {view().getViewport(), visibleSize()});
        const double handed = since(start);
        // Blocks until the GPU is done. Without it the time would leave out pending work, which
        // could then fall on the other half of the pair.
        glFinish();
        if (split) {
            const double finished = since(start);
            parts[0].push_back(placed);
            parts[1].push_back(stepped - placed);
            parts[2].push_back(built - stepped);
            parts[3].push_back(handed - built);
            parts[4].push_back(finished - handed);
        }
    };
    const std::function<void()> drawRaw = [&] {
        const Clock::time_point start = Clock::now();
        raw.fill(frame);
        const double filled = since(start);
        raw.submit();
        const double handed = since(start);
        glFinish();
        if (split) {
            parts[5].push_back(filled);
            parts[6].push_back(handed - filled);
            parts[7].push_back(since(start) - handed);
        }
    };

    // Frame 0 serves the comparison and adds no ratio. submit clears the canvas first, so the
    // nodes' picture cannot linger and pass for the raw one.
    drawNodes();
    const std::vector<uint8_t> nodePixels = readCanvas();
    drawRaw();
    if (readCanvas() != nodePixels)
        throw std::runtime_error("the two ways of drawing the sprites give different pictures");

    // Frames in pairs, one of each way, so that both halves of a pair meet the same load of the machine; which way
    // goes first alternates, so that neither always finds the driver's threads just woken. The figure is the median
    // of the pairs' ratios: a busy spell that falls on one half of a pair moves only that pair, where the quickest
    // of each way alone may come from two different quiet moments.
    std::vector<double> ratios;
    for (frame = 1; frame <= PAIRS; ++frame) {
        const bool nodesFirst = frame % 2 == 1;
        const double first = bench::bestSeconds(nodesFirst ? drawNodes : drawRaw, 1);
        const double second = bench::bestSeconds(nodesFirst ? drawRaw : drawNodes, 1);
        // Nodes over raw in either order, so 1.02 means that the nodes took 2 percent longer.
        ratios.push_back(nodesFirst ? first / second : second / first);
    }
    if (split) {
        // The two hand-offs of one pair met the same load, so their difference is steadier than that of the medians.
        std::vector<double> handOffGap;
        // Each list gains one entry per frame, frame 0 included, so equal indices belong to the
        // same pair. This must come before the loop below, which reorders the lists.
        for (size_t pair = 0; pair < parts[3].size() && pair < parts[6].size(); ++pair)
            handOffGap.push_back(parts[3][pair] - parts[6][pair]);
        std::ranges::nth_element(handOffGap, handOffGap.begin() + static_cast<std::ptrdiff_t>(handOffGap.size() / 2));
        // Goes to stderr, which leaves stdout to the figure's own line.
        std::fprintf(stderr, "hand-off, nodes less raw %.0f us\n", handOffGap[handOffGap.size() / 2]);
        const char* names[] = {"setPosition", "stepFrames", "buildDrawList", "rasterizer.draw",
                               "glFinish",    "raw: fill",  "raw: hand-off", "raw: glFinish"};
        for (int part = 0; part < 8; ++part) {
            std::vector<double>& times = parts[part];
            std::ranges::nth_element(times, times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2));
            std::fprintf(stderr, "%s %.0f us\n", names[part], times[times.size() / 2]);
        }
    }
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    // Only the middle element has to land in its sorted place, so a full sort is not needed. An
    // even count takes the upper of the two middle ratios.
    std::ranges::nth_element(ratios, middle);
    return *middle;
}

const bench::Figure figure("sprites_vs_raw", bench::atMost(1.05), measureSprites);

}  // namespace
