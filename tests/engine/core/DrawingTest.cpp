/*
 * Draws small scenes in a world of 100 by 100 units and checks the result by reading back single
 * pixels, counting draw calls, or both. Pictures, sheets and particle files are written to a
 * temporary folder as a test needs them, so each expected colour can be worked out from the test
 * itself. Points are measured from the bottom left, whereas texture rows count from the top.
 * Several tests draw before and after a change, because the engine may reuse what it prepared for
 * an earlier frame.
 */
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::colors;

namespace {

// Allows each channel to be off by up to 3, which absorbs rounding in blending. The unary plus
// prints a channel as a number instead of a character.
MATCHER_P(Looks, color, "")
{
    *result_listener << "is " << +arg.r << ", " << +arg.g << ", " << +arg.b;
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) <= 3;
}

class DrawingTest : public testing::Test, public support::HeadlessEngine {
protected:
    // Empties the record of misses, so that a test which counts them sees only its own.
    DrawingTest() : HeadlessEngine({100, 100}) { Misses::take(); }

    // Sprites are anchored at their centre by default, so the rectangle's centre becomes the
    // position.
    static Sprite* box(const Rect& rect, Rgb color)
    {
        Sprite* sprite = Sprite::createPlain(rect.size, color);
        sprite->setPosition(rect.center());
        return sprite;
    }

    /// 20 by 20: red and green above, blue and a hole below.
    static Image quarters()
    {
        const Rgba quarter[2][2] = {{red, green}, {blue, transparent}};
        Image image{20, 20};
        for (int32_t i = 0; i < 400; ++i) {
            // The first 200 pixels are the upper ten rows, and the remainder by 20 is the column.
            // Pixel 215 is row 10, column 15: 215 / 200 = 1 and 15 / 10 = 1, the transparent
            // quarter.
            const Rgba c = quarter[i / 200][i % 20 / 10];
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
        return image;
    }

    static std::string png(const Image& image)
    {
        const auto bytes = image.encodePng();
        return {bytes.begin(), bytes.end()};
    }

    // Returns the full path. Sheets and particle files name their texture by its bare name, which
    // works because it lies in the same folder.
    std::string file(const std::string& name, const std::string& contents)
    {
        Files::write(_folder.path() / name, contents);
        return _folder.path() / name;
    }

    void expectPixels(std::initializer_list<std::pair<Vec2, Rgb>> expected)
    {
        for (const auto& [point, color] : expected)
            EXPECT_THAT(pixelAt(point), Looks(color)) << "at " << point.x << ", " << point.y;
    }

private:
    support::TemporaryFolder _folder;
};

TEST_F(DrawingTest, BlendsWithTextureAlphaAndOpacity)
{
    show(ColorLayer::create({100, 100, 100, 255}));
    Sprite* sprite = show(Sprite::create(Texture::create(Image::filled(200, 200, {200, 0, 0, 128}))));
    // The texture's alpha of 128 halves its red to 100 over a ground of 100. Normal gives 100 + 50
    // = 150, and half opacity 50 + 75 = 125. Multiply gives 100 * 100 / 255 + 50 = 89, and screen
    // 100 + 100 * (1 - 100 / 255) = 161.
    const std::tuple<Blend, uint8_t, Rgb> cases[] = {
        {Blend::Normal, 255, {150, 50, 50}},     {Blend::Normal, 128, {125, 75, 75}},
        {Blend::Additive, 255, {200, 100, 100}}, {Blend::Additive, 128, {150, 100, 100}},
        {Blend::Multiply, 255, {89, 50, 50}},    {Blend::Screen, 255, {161, 100, 100}},
    };
    for (const auto& [blend, opacity, expected] : cases) {
        sprite->setBlend(blend);
        sprite->setOpacity(opacity);
        EXPECT_THAT(pixelAt({50, 50}), Looks(expected)) << int(blend) << " at " << +opacity;
    }
}

TEST_F(DrawingTest, ATrimmedFrameKeepsItsPlaceWhenFlipped)
{
    file("page.png", png(quarters()));
    // The offset counts from the top left of the untrimmed 40 by 40 size, so the 20 by 10 picture
    // covers x 4 to 24 and y 28 to 38.
    ASSERT_TRUE(spriteFrames().loadSheet(file("sheet.plist", R"({"texture": "page.png", "frames": {
        "top": {"rect": [0, 0, 20, 10], "size": [40, 40], "offset": [4, 2]}}})")));
    Sprite* sprite = show(Sprite::create("top"));
    sprite->setAnchorPoint(anchor::bottomLeft);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    expectPixels({{{8, 33}, red}, {{20, 33}, green}, {{2, 33}, black}, {{8, 25}, black}});

    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    // Flipping mirrors the whole untrimmed size, not just the visible part: the red at (8, 33)
    // moves to (40 - 8, 40 - 33) = (32, 7).
    expectPixels({{{32, 7}, red}, {{20, 7}, green}});
}

TEST_F(DrawingTest, ASpriteDrawnBeforeShowsEachLaterChange)
{
    // The quarters over all of a grey ground, drawn twice before each change: red, green, blue and the ground.
    programs().add("flat", {}, "uniform float u_level; void main() { gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0); }");
    const Rgb grey(64, 64, 64);
    const Ref<Texture> picture = Texture::create(quarters());
    const Ref<Texture> small = Texture::create(Image::filled(4, 4, green));
    // The sprite is scaled by 5, so sizes in its own units grow fivefold on screen: a part of 10
    // by 10 covers 50 by 50, and the small texture of 4 by 4 covers 20 by 20. The transparent
    // quarter shows the ground under each blend, but the program writes opaque red there too,
    // since it ignores the texture.
    const struct {
        const char* change;
        std::function<void(Sprite*)> make;
        std::vector<std::pair<Vec2, Rgb>> expected;
    } cases[] = {
        {"flipped",
         [](Sprite* s) { s->setFlippedX(true); },
         {{{25, 75}, green}, {{75, 75}, red}, {{25, 25}, grey}, {{75, 25}, blue}}},
        {"a part of the texture",
         [](Sprite* s) {
             s->setTextureRect({0, 0, 10, 10});
         },
         {{{25, 25}, red}, {{25, 75}, grey}, {{75, 75}, grey}}},
        {"squeezed",
         [](Sprite* s) {
             s->setContentSize({10, 10});
         },
         {{{10, 40}, red}, {{40, 40}, green}, {{10, 10}, blue}, {{75, 75}, grey}}},
        {"another texture", [&](Sprite* s) { s->setTexture(small.get()); }, {{{10, 10}, green}, {{30, 30}, grey}}},
        {"added",
         [](Sprite* s) { s->setBlend(Blend::Additive); },
         {{{25, 75}, {255, 64, 64}}, {{25, 25}, {64, 64, 255}}, {{75, 25}, grey}}},
        {"multiplied", [](Sprite* s) { s->setBlend(Blend::Multiply); }, {{{25, 75}, {64, 0, 0}}, {{75, 25}, grey}}},
        {"a program",
         [](Sprite* s) { s->useProgram("flat")->set("u_level", 1.f); },
         {{{75, 25}, red}, {{75, 75}, red}}},
        {"a child",
         [](Sprite* s) {
             // The child is placed in the sprite's own units, so it covers the lower left quarter
             // on screen.
             s->addChild(box({0, 0, 10, 10}, white));
         },
         {{{25, 25}, white}, {{25, 75}, red}}},
        {"coloured", [](Sprite* s) { s->setColor(green); }, {{{25, 75}, black}, {{75, 75}, green}, {{75, 25}, grey}}},
        {"hidden", [](Sprite* s) { s->setVisible(false); }, {{{25, 75}, grey}, {{25, 25}, grey}}},
        {"scaled", [](Sprite* s) { s->setScale(2.5f); }, {{{10, 40}, red}, {{75, 75}, grey}}},
        {"moved",
         [](Sprite* s) {
             // What was at (25, 25) is now at (75, 75), hence blue there.
             s->setPosition({50, 50});
         },
         {{{75, 75}, blue}, {{25, 25}, grey}}},
    };
    for (const auto& [change, make, expected] : cases) {
        SCOPED_TRACE(change);
        // Each case starts from a new scene, so that changes do not pile up.
        scene()->removeAllChildren();
        show(box({0, 0, 100, 100}, grey));
        Sprite* sprite = show(Sprite::create(picture.get()));
        sprite->setAnchorPoint(anchor::bottomLeft);
        sprite->setScale(5);
        // Drawing the sprite before the change is the point of the test: anything kept from these
        // frames must be renewed afterwards.
        expectPixels({{{25, 75}, red}, {{75, 75}, green}, {{25, 25}, blue}, {{75, 25}, grey}});
        make(sprite);
        for (const auto& [point, color] : expected)
            EXPECT_THAT(pixelAt(point), Looks(color)) << "at " << point.x << ", " << point.y;
    }
}

TEST_F(DrawingTest, AKindOfSpriteThatDrawsItsOwnWayIsAskedEveryFrame)
{
    // Overrides drawing without altering it. If the engine replayed an earlier result for such a
    // class, the count would fall behind the number of frames.
    struct Counted : Sprite {
        int32_t draws = 0;
        void draw(DrawList& list, const Mat4& toWorld) override
        {
            ++draws;
            Sprite::draw(list, toWorld);
        }
    };
    auto* sprite = show(engine::create<Counted>());
    sprite->setTextureRect({0, 0, 10, 10});
    for (int32_t frame = 0; frame < 3; ++frame)
        director().buildDrawList();
    EXPECT_EQ(sprite->draws, 3);
}

TEST_F(DrawingTest, ANineSliceStretchesOnlyItsMiddle)
{
    // The insets cut the 20 by 20 picture past its colour borders, so the left band holds 10
    // columns of red and 2 of green, and the top band 10 rows of the upper colours and 2 of the
    // lower. Only the 6 by 6 middle stretches, so at 100 by 100 the red keeps its 10 units while
    // green, blue and the hole fill the rest.
    NineSlice* panel =
        show(NineSlice::create(file("q.png", png(quarters())), {.left = 12, .top = 12, .right = 2, .bottom = 2}));
    panel->setAnchorPoint(anchor::bottomLeft);
    panel->setContentSize({100, 100});
    expectPixels({{{5, 95}, red}, {{30, 95}, green}, {{5, 70}, blue}, {{30, 70}, black}});
}

TEST_F(DrawingTest, DamagedFilesGiveNullAndAMiss)
{
    // Five kinds of damage follow: no file, a picture cut in half, text instead of a picture, cut
    // JSON, and valid JSON that is a list instead of an object. Each must fail without a crash and
    // record exactly one miss.
    const std::string whole = png(quarters());
    EXPECT_FALSE(Sprite::create("absent.png"));
    EXPECT_FALSE(Sprite::create(file("cut.png", whole.substr(0, whole.size() / 2))));
    EXPECT_FALSE(Sprite::create(file("text.png", "not a picture")));
    EXPECT_FALSE(spriteFrames().loadSheet(file("cut.plist", R"({"frames": {)")));
    EXPECT_FALSE(ParticleSystem::create(file("list.plist", "[1]")));
    EXPECT_EQ(Misses::take().size(), 5u);
}

// Only the header of a picture too large is read: the pixels would take the memory of a phone.
TEST_F(DrawingTest, APictureLargerThanTheGameDrawsIsRefused)
{
    // The limit holds for each side and not for the area: 4097 by 1 has few pixels and is still
    // refused.
    const struct {
        int32_t width, height;
        bool decodes;
    } cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}, {20000, 2, false}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = Image::filled(c.width, c.height, white).encodePng();
        // Makes sure that a refusal below comes from decoding and not from a picture that was
        // never encoded.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Image::decode(bytes).has_value(), c.decodes) << c.width << " x " << c.height;
        EXPECT_EQ(Texture::decode(bytes) != nullptr, c.decodes) << c.width << " x " << c.height;
    }
}

TEST_F(DrawingTest, TheCachesDropOnlyWhatNothingShows)
{
    const std::string shown = file("shown.png", png(quarters()));
    const std::string idle = file("idle.png", png(quarters()));
    // Only "a" is shown, but "sibling" comes from the same sheet and must stay with it.
    spriteFrames().loadSheet(file("a.plist", R"({"texture": "shown.png", "frames": {"a": {}, "sibling": {}}})"));
    spriteFrames().loadSheet(file("b.plist", R"({"texture": "idle.png", "frames": {"b": {}}})"));
    show(Sprite::create("a"));
    stepFrames();

    // As the game does it, in the middle of a frame.
    scheduler().post([] {
        spriteFrames().removeUnused();
        textures().removeUnused();
    });
    // Posted work runs within a frame, so the caches can be looked at only after this step.
    stepFrames();
    EXPECT_TRUE(spriteFrames().find("sibling") && textures().find(shown));
    EXPECT_FALSE(spriteFrames().find("b") || textures().find(idle));
}

TEST_F(DrawingTest, ASheetThatLostAFrameToAnothersRemovalLoadsAgain)
{
    file("page.png", png(quarters()));
    const std::string first = file("first.plist", R"({"texture": "page.png", "frames": {"shared": {}, "own": {}}})");
    // Defines "shared" a second time, so the two sheets now claim the same frame name.
    const std::string second = file("second.plist", R"({"texture": "page.png", "frames": {"shared": {}}})");
    ASSERT_TRUE(spriteFrames().loadSheet(first) && spriteFrames().loadSheet(second));
    EXPECT_TRUE(spriteFrames().isSheetLoaded(first));  // asked twice: once to look, once as it was seen
    EXPECT_TRUE(spriteFrames().isSheetLoaded(first));

    // Takes "shared" away with the sheet. The first sheet is then incomplete and must report
    // itself as not loaded; otherwise nobody would load it again and the name would stay lost.
    spriteFrames().removeSheet(second);
    EXPECT_FALSE(spriteFrames().isSheetLoaded(second));
    EXPECT_FALSE(spriteFrames().isSheetLoaded(first)) << "it shared a frame with the removed sheet";
    ASSERT_TRUE(spriteFrames().loadSheet(first));
    EXPECT_TRUE(spriteFrames().isSheetLoaded(first));
    EXPECT_TRUE(spriteFrames().find("shared") && spriteFrames().find("own"));

    spriteFrames().clear();
    EXPECT_FALSE(spriteFrames().isSheetLoaded(first));
}

TEST_F(DrawingTest, OrdersByLocalAndGlobalZAndBatchesWhatIsAlike)
{
    Sprite* lifted = show(box({0, 0, 20, 100}, red));
    Sprite* parent = show(box({0, 0, 60, 100}, green));
    // A child with a negative order is drawn before its parent, so blue shows only where green
    // does not reach. The three boxes still share one call, since plain colours need no change of
    // texture.
    parent->addChild(box({0, 0, 100, 100}, blue), -1);
    expectPixels({{{10, 50}, green}, {{80, 50}, blue}});
    EXPECT_EQ(countDrawCalls(), 1);

    // A global order outranks the tree: the box shown first now covers the ones shown after it.
    lifted->setGlobalZOrder(1);
    expectPixels({{{10, 50}, red}, {{40, 50}, green}});
}

TEST_F(DrawingTest, AQuadOffThePlaneIsSeenInPerspectiveInTheCallOfOnesOnIt)
{
    show(box({0, 0, 10, 10}, red));
    // Halfway to the eye, 86.6 above the middle of this 100 by 100 world (a field of view of 60 degrees), everything
    // looks twice as large: 40 to 60 spans 30 to 70.
    Sprite* raised = show(box({40, 40, 20, 20}, green));
    raised->setPositionZ(View::eyeFor({100, 100}).z / 2);
    // The depth is applied to the corners of the quad, so a raised sprite needs no draw call of
    // its own.
    EXPECT_EQ(countDrawCalls(), 1);
    expectPixels({{{5, 5}, red},
                  {{32, 50}, green},
                  {{68, 50}, green},
                  {{50, 68}, green},
                  {{28, 50}, black},
                  {{50, 72}, black},
                  {{12, 5}, black}});
}

// Joining an earlier batch moves a quad forward in the drawing order. That is harmless only if
// nothing drawn in between lies on the same ground, so each story checks both the number of calls
// and the pixels.
TEST_F(DrawingTest, AQuadJoinsAnEarlierBatchOnlyWhereNothingDrawnSinceCoversItsGround)
{
    struct Patch {
        bool isRed;  ///< else blue: each colour is a texture of its own
        Rect rect;
        float globalZ = 0;
    };
    // One scene, its patches in the order they are shown, and what must come out of it.
    struct Case {
        const char* story;
        std::vector<Patch> patches;
        int32_t drawCalls;
        std::vector<std::pair<Vec2, Rgb>> pixels;
    };
    // The outer two leave gaps of 5 units to the middle one, so these three never touch. The last
    // one declared lies beneath part of the right one and sticks out by 10 to its left.
    const Rect left(0, 0, 30, 30), middle(35, 0, 30, 30), right(70, 0, 30, 30), top(0, 70, 100, 30);
    const Rect underRight(60, 10, 40, 10);
    // Two stories mark the limits of the rule. Sharing only an edge, at x 30 and 70, already
    // counts as covered and costs a third call. Lying between two quads of a batch does not: each
    // quad is compared by itself, not the box around both.
    const Case cases[] = {
        {"apart, in turns",
         {{true, left}, {false, middle}, {true, right}, {false, top}},
         2,
         {{{15, 15}, red}, {{50, 15}, blue}, {{85, 15}, red}, {{50, 85}, blue}}},
        {"over what came between",
         {{true, left}, {false, underRight}, {true, right}},
         3,
         {{{15, 15}, red}, {{85, 15}, red}, {{65, 15}, blue}}},
        {"over what is drawn later anyway",
         {{true, left}, {false, underRight, 1}, {true, right}},
         2,
         {{{15, 15}, red}, {{85, 15}, blue}, {{85, 25}, red}}},
        {"touching what came between",
         {{true, left}, {false, {30, 0, 40, 30}}, {true, right}},
         3,
         {{{15, 15}, red}, {{50, 15}, blue}, {{85, 15}, red}}},
        {"between the apart quads of what came between",
         {{false, top}, {true, left}, {true, right}, {false, middle}},
         2,
         {{{15, 15}, red}, {{50, 15}, blue}, {{85, 15}, red}, {{50, 85}, blue}}},
        {"over one of the apart quads of what came between",
         {{false, top}, {true, left}, {true, right}, {false, underRight}},
         3,
         {{{15, 15}, red}, {{65, 15}, blue}, {{85, 25}, red}, {{50, 85}, blue}}},
    };
    const Ref<Texture> paints[] = {Texture::create(Image::filled(2, 2, blue)),
                                   Texture::create(Image::filled(2, 2, red))};
    for (const Case& story : cases) {
        SCOPED_TRACE(story.story);
        director().getRunningScene()->removeAllChildren();
        for (const Patch& patch : story.patches) {
            // The flag serves as the index, so false picks the blue texture and true the red.
            Sprite* sprite = show(Sprite::create(paints[patch.isRed]));
            sprite->setAnchorPoint(anchor::bottomLeft);
            sprite->setPosition(patch.rect.origin);
            // The textures are 2 by 2, so a patch 30 wide is scaled by 15.
            sprite->setScale(patch.rect.size.width / 2, patch.rect.size.height / 2);
            sprite->setGlobalZOrder(patch.globalZ);
        }
        EXPECT_EQ(countDrawCalls(), story.drawCalls);
        for (const auto& [point, color] : story.pixels)
            EXPECT_THAT(pixelAt(point), Looks(color)) << "at " << point.x << ", " << point.y;
    }
}

TEST_F(DrawingTest, PlainColourNextToASheetThatHoldsWhiteJoinsItsDrawCall)
{
    const Ref<Texture> sheet = Texture::create(Image::filled(8, 8, white));
    show(box({0, 0, 50, 100}, red));
    Sprite* picture = show(Sprite::create(sheet));
    picture->setAnchorPoint(anchor::bottomLeft);
    picture->setPosition({50, 0});
    picture->setScale(50 / 8.f, 100 / 8.f);
    picture->setColor(green);
    EXPECT_EQ(countDrawCalls(), 2);
    expectPixels({{{25, 50}, red}, {{75, 50}, green}});

    // Tells the engine where the sheet is white. Plain colour can then be drawn from that point of
    // the sheet, which removes the change of texture between the two.
    sheet->setWhitePoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(countDrawCalls(), 1);
    expectPixels({{{25, 50}, red}, {{75, 50}, green}});
    // Another way of blending keeps them apart.
    picture->setBlend(Blend::Additive);
    EXPECT_EQ(countDrawCalls(), 2);
}

TEST_F(DrawingTest, LightFromASheetSharesTheCallOfItsOtherPicturesAndStillAdds)
{
    const Ref<Texture> sheet = Texture::create(Image::filled(8, 8, Rgba(64, 64, 64, 255)));
    show(box({0, 0, 100, 100}, blue));
    Sprite* light = nullptr;
    // The first picture covers x 0 to 60 and the second, which adds, 30 to 90. The variable keeps
    // the second one for the changes further down.
    for (const auto& [x, blend] : {std::pair{0.f, Blend::Normal}, std::pair{30.f, Blend::Additive}}) {
        light = show(Sprite::create(sheet.get()));
        // Stays one texel clear of the texture's edge, which is what lets the light share a call.
        light->setTextureRect({1, 1, 6, 6});
        light->setAnchorPoint(anchor::bottomLeft);
        light->setPosition({x, 0});
        light->setScale(60 / 6.f, 100 / 6.f);
        light->setBlend(blend);
    }
    EXPECT_EQ(countDrawCalls(), 2);
    // Grey on grey adds to 128 where they overlap, and grey on the blue ground gives (64, 64,
    // 255). The normal picture hides the blue, so none of it shows at x 15.
    expectPixels({{{15, 50}, Rgb(64, 64, 64)}, {{45, 50}, Rgb(128, 128, 128)}, {{80, 50}, Rgb(64, 64, 255)}});

    // A picture that reaches the texture's edge is drawn as light of its own.
    light->setTextureRect({0, 0, 8, 8});
    // The larger source needs a smaller scale to cover the same ground, so the expected pixels
    // stay as they were while the calls rise to 3.
    light->setScale(60 / 8.f, 100 / 8.f);
    EXPECT_EQ(countDrawCalls(), 3);
    expectPixels({{{15, 50}, Rgb(64, 64, 64)}, {{45, 50}, Rgb(128, 128, 128)}, {{80, 50}, Rgb(64, 64, 255)}});
}

TEST_F(DrawingTest, LightThatJoinsAnEarlierCallStillAdds)
{
    // Blue behind; the sheet's grey on the left; red on the right, which joins the blue's call; light from the sheet
    // between them, which passes the red to join the grey's call.
    const Ref<Texture> sheet = Texture::create(Image::filled(8, 8, Rgba(64, 64, 64, 255)));
    show(box({0, 0, 100, 100}, blue));
    const auto picture = [&](float left, float width, Blend blend) {
        Sprite* sprite = show(Sprite::create(sheet.get()));
        sprite->setTextureRect({1, 1, 6, 6});
        sprite->setAnchorPoint(anchor::bottomLeft);
        sprite->setPosition({left, 0});
        sprite->setScale(width / 6.f, 100 / 6.f);
        sprite->setBlend(blend);
    };
    picture(0, 30, Blend::Normal);
    show(box({60, 0, 40, 100}, red));
    // Covers x 30 to 55 and the red begins at 60, so they do not touch and the light may pass it.
    // If it lost its blending on the way, the blue at x 42 would vanish.
    picture(30, 25, Blend::Additive);
    EXPECT_EQ(countDrawCalls(), 2);
    expectPixels({{{15, 50}, Rgb(64, 64, 64)}, {{42, 50}, Rgb(64, 64, 255)}, {{80, 50}, red}});
}

TEST_F(DrawingTest, LettersAndASheetTakeTurnsInOneCallWhereNoCoordinateIsZero)
{
    const Ref<Texture> sheet = Texture::create(Image::filled(8, 8, white));
    Texture* page = Texture::createBlank(4, 4, PixelFormat::Alpha);
    // Without smoothing a texel keeps its exact value, so blank and written parts do not blur into
    // each other.
    page->setSmooth(false);
    // Scales the chosen part of the texture to the given width and to the full height of the
    // world, so that only the x range matters below.
    const auto place = [this](Texture* texture, const Rect& source, float x, float width, Rgb color) {
        Sprite* sprite = show(Sprite::create(texture));
        sprite->setTextureRect(source);
        sprite->setAnchorPoint(anchor::bottomLeft);
        sprite->setPosition({x, 0});
        sprite->setScale(width / source.size.width, 100 / source.size.height);
        sprite->setColor(color);
        return sprite;
    };
    // Each overlaps the one before: sheet, letter, sheet.
    place(sheet.get(), {1, 1, 6, 6}, 0, 60, red);
    Sprite* letter = place(page, {1, 1, 2, 2}, 30, 40, green);
    Sprite* last = place(sheet.get(), {1, 1, 6, 6}, 50, 50, blue);
    EXPECT_EQ(countDrawCalls(), 1);
    // The page is blank until it is written, and the call shows what was written since the last frame.
    expectPixels({{{15, 50}, red}, {{40, 50}, red}, {{60, 50}, blue}});
    // One byte of coverage for each of the 4 by 4 texels. Nothing else changes between the two
    // checks, so the green must come from the texture alone.
    page->update(0, 0, 4, 4, std::vector<uint8_t>(16, 255));
    expectPixels({{{15, 50}, red}, {{40, 50}, green}, {{60, 50}, blue}, {{85, 50}, blue}});

    // Light of the sheet may share the call too, and still adds.
    last->setBlend(Blend::Additive);
    EXPECT_EQ(countDrawCalls(), 1);
    // Blue added to the green letter gives (0, 255, 255) at x 60. At 85 there is only black
    // beneath, so it stays blue.
    expectPixels({{{15, 50}, red}, {{40, 50}, green}, {{60, 50}, Rgb(0, 255, 255)}, {{85, 50}, blue}});

    // A letter that reaches the page's edge has no mirror: it keeps a call of its own, between the sheet's.
    last->setBlend(Blend::Normal);
    letter->setTextureRect({0, 0, 2, 2});
    EXPECT_EQ(countDrawCalls(), 3);
    expectPixels({{{15, 50}, red}, {{40, 50}, green}, {{60, 50}, blue}});
}

TEST_F(DrawingTest, MoreQuadsThanOneCallTakesAreAllDrawn)
{
    // Quads of one texture and one blend would normally share a call, but 17,001 are more than one
    // call holds. The green box is shown last, so it would be the first to vanish if the rest were
    // cut off.
    for (int32_t i = 0; i < 17000; ++i)
        show(box({0, 0, 2, 2}, red));
    show(box({50, 50, 10, 10}, green));
    EXPECT_EQ(countDrawCalls(), 2);
    expectPixels({{{55, 55}, green}});
}

TEST_F(DrawingTest, StencilsClipByShapeOrAlphaInvertAndNest)
{
    Sprite* stencil = Sprite::create(Texture::create(quarters()));
    stencil->setPosition(50, 50);
    // 20 units scaled by 3 around (50, 50) cover 20 to 80, which puts the opaque red quarter over
    // (35, 65) and the hole over (65, 35).
    stencil->setScale(3);
    ClippingNode* clip = show(ClippingNode::create(stencil));
    Node* content = clip->add<ColorLayer>(yellow);
    const Vec2 solid(35, 65), hole(65, 35), outside(10, 10);
    // Without a threshold the stencil clips by its rectangle, so the hole lets the content through
    // as well.
    expectPixels({{solid, yellow}, {hole, yellow}, {outside, black}});

    // Now only texels with an alpha above 0 count, so the hole no longer belongs to the stencil.
    clip->setAlphaThreshold(0);
    expectPixels({{solid, yellow}, {hole, black}, {outside, black}});
    clip->setInverted(true);
    expectPixels({{solid, black}, {hole, yellow}, {outside, yellow}});

    // Sits inside the inverted clip, so its content shows only where both allow it: below y 30 and
    // outside the opaque quarters.
    ClippingNode* inner = ClippingNode::create(box({0, 0, 100, 30}, white));
    // The global order changes when it is drawn but must not free it from the clips of its
    // parents.
    inner->add<ColorLayer>(blue)->setGlobalZOrder(5);
    content->addChild(inner);
    show(box({90, 90, 10, 10}, red));
    // (35, 25) lies in the inner band but on an opaque quarter, so it stays black. The red box
    // belongs to no clip and shows in full.
    expectPixels({{outside, blue}, {{35, 25}, black}, {hole, yellow}, {{95, 95}, red}});
}

TEST_F(DrawingTest, ScissorsNestInMovedAndScaledParentsOnAScaledView)
{
    // The world is shown at twice its size with bars at the sides, so a scissor given in world
    // units would cut in the wrong place.
    view().setFrameSize({300, 200});
    view().setDesignResolution({100, 100}, Fit::ShowAll);
    ScissorNode* outer = show(ScissorNode::create({30, 30}));
    outer->setPosition(20, 20);
    // The outer area covers 20 to 80 in the world. The inner one begins at 20 + 2 * 10 = 40 and
    // would reach 140, but the outer cuts it at 80; its height is 40 to 60.
    outer->setScale(2);
    outer->add<ColorLayer>(red);
    ScissorNode* inner = ScissorNode::create({50, 10});
    inner->setPosition(10, 10);
    inner->add<ColorLayer>(green);
    outer->addChild(inner);

    expectPixels(
        {{{18, 50}, black}, {{22, 50}, red}, {{42, 50}, green}, {{78, 58}, green}, {{82, 50}, black}, {{50, 62}, red}});
}

TEST_F(DrawingTest, LikeQuadsOnEitherSideOfAClipStayOutOfItsCall)
{
    // All plain colour of one blend: only the change of clip keeps them apart.
    show(box({0, 0, 100, 100}, white));
    ScissorNode* left = show(ScissorNode::create({50, 100}));
    left->addChild(box({0, 0, 100, 100}, red));
    show(box({60, 40, 40, 20}, green));
    ClippingNode* masked = show(ClippingNode::create(box({0, 0, 100, 10}, white)));
    masked->addChild(box({0, 0, 100, 100}, blue));
    show(box({0, 90, 100, 10}, green));
    // White at (55, 50) shows that the red ended with its scissor at x 50, and white at (80, 30)
    // that the blue stayed within its stencil.
    expectPixels({{{25, 50}, red},
                  {{55, 50}, white},
                  {{80, 50}, green},
                  {{25, 5}, blue},
                  {{80, 5}, blue},
                  {{80, 30}, white},
                  {{25, 95}, green}});
}

TEST_F(DrawingTest, ARenderTargetKeepsWhatWasLastPaintedIntoIt)
{
    show(ColorLayer::create(white));
    RenderTarget* target = show(RenderTarget::create({100, 100}));
    // Hidden, so its children never reach the screen directly; what shows is the two copies of its
    // texture.
    target->setVisible(false);
    ClippingNode* note = ClippingNode::create(box({0, 60, 40, 40}, white));
    note->add<ColorLayer>(red);
    target->addChild(note);
    for (const bool isShadow : {true, false}) {
        Sprite* copy = show(Sprite::create(target->getTexture()));
        // The painted texture is upside down compared with a loaded picture, and flipping the copy
        // sets it right.
        copy->setFlippedY(true);
        copy->setPosition(isShadow ? Vec2(70, 30) : Vec2(50, 50));
        copy->setColor(isShadow ? black : white);
        copy->setOpacity(isShadow ? 64 : 255);
    }

    target->paintChildren();
    note->setPositionX(60);
    // Painted before the move, so the note still shows on the left. Its black copy lies 20 to the
    // right and 20 lower, and at opacity 64 it leaves 255 - 64 = 191 of the white.
    expectPixels({{{10, 90}, red}, {{50, 50}, {191, 191, 191}}, {{90, 90}, white}, {{10, 10}, white}});
    target->paintChildren();
    // Painting again starts from an empty target, so the note is gone from its old place.
    expectPixels({{{10, 90}, white}, {{90, 90}, red}});
}

TEST_F(DrawingTest, EachSpriteHasItsOwnUniformsAndProgramsReload)
{
    programs().add("flat", {}, "uniform float u_level; void main() { gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0); }");
    show(box({0, 0, 50, 100}, white))->useProgram("flat")->set("u_level", 1.f);
    show(box({50, 0, 50, 100}, white))->useProgram("flat")->set("u_level", 0.5f);
    expectPixels({{{25, 50}, red}, {{75, 50}, {128, 0, 0}}});

    // Adding a program under a known name replaces it for the sprites that already use it, and
    // their uniform values carry over: the level of 1 now feeds green.
    programs().add("flat", {}, "uniform float u_level; void main() { gl_FragColor = vec4(0.0, u_level, 0.0, 1.0); }");
    expectPixels({{{25, 50}, green}});
    programs().add("flat", {}, "nonsense");
    // A program that does not compile leaves the sprite drawn the ordinary way, in its own white,
    // and records one miss.
    expectPixels({{{25, 50}, white}});
    EXPECT_EQ(Misses::take().size(), 1u);
}

TEST_F(DrawingTest, ACoverageTextureShowsItsUpdatesInTheNodesColour)
{
    Texture* page = Texture::createBlank(3, 3, PixelFormat::Alpha);
    page->setSmooth(false);
    Sprite* sprite = show(Sprite::create(page));
    sprite->setAnchorPoint(anchor::bottomLeft);
    sprite->setScale(30);
    sprite->setColor(green);
    expectPixels({{{75, 45}, black}});
    // Writes column 2 of rows 1 and 2. At scale 30 that is x 60 to 90, with full coverage from y
    // 30 to 60 and half below it. Column 1 stays blank.
    page->update(2, 1, 1, 2, std::array<uint8_t, 2>{255, 128});
    expectPixels({{{75, 45}, green}, {{75, 15}, {0, 128, 0}}, {{45, 45}, black}});
}

TEST_F(DrawingTest, TrianglesTakeAColourAtEachCorner)
{
    DrawNode* shapes = show(DrawNode::create());
    shapes->drawTriangle({0, 0}, {200, 0}, {0, 200}, red, green, blue);
    // The point weighs the corners 1/2, 1/4 and 1/4, which gives 127 of red and 64 each of green
    // and blue.
    expectPixels({{{50, 50}, {127, 64, 64}}});
    shapes->clear();
    shapes->drawSegment({30, 50}, {70, 50}, 10, yellow);
    // The ends are round: (22, 50) is 8 from the end and inside the radius of 10, while (21, 58)
    // is about 12 away and would be covered only by a square end.
    expectPixels({{{22, 50}, yellow}, {{77, 50}, yellow}, {{21, 58}, black}});
}

TEST_F(DrawingTest, AStreakTrailsItsNodeAndFades)
{
    MotionStreak* streak =
        show(MotionStreak::create(1, 2, 10, red, file("white.png", png(Image::filled(2, 2, white)))));
    streak->setPosition(0, 50);
    streak->runAction(act::moveBy(0.5f, {100, 0}));
    stepSeconds(0.5f);
    // The node passed x 50 a quarter of a second ago and the trail fades over one second, so three
    // quarters of the red remain: 191.
    EXPECT_THAT(pixelAt({50, 52}), Looks(Rgb(191, 0, 0)));
    expectPixels({{{50, 60}, black}});
    stepSeconds(1);
    expectPixels({{{50, 52}, black}});
}

TEST_F(DrawingTest, ParticlesStayBehindOrFollowAndRemoveTheirEmitter)
{
    file("dot.png", png(Image::filled(2, 2, white)));
    // A rate of 600 over 0.1 seconds would make 60 particles, but the maximum holds it at 5. They
    // fly to the right at 60 a second, so after half a second they are near x 50.
    const Weak<ParticleSystem> sparks = show(ParticleSystem::create(file("sparks.plist", R"({"texture": "dot.png",
        "maxParticles": 5, "emissionRate": 600, "duration": 0.1, "life": 1, "angle": 0, "speed": 60, "startSize": 20,
        "startColor": [0, 1, 0, 1], "endColor": [0, 1, 0, 1]})")));
    sparks->setPosition(20, 20);
    sparks->setRemovesWhenFinished(true);
    stepSeconds(0.5f);
    EXPECT_EQ(sparks->getParticleCount(), 5u);
    EXPECT_FALSE(sparks->isEmitting());

    // Particles already in flight stay where they are when the emitter moves. Grouped ones are
    // drawn relative to it, so the same particles jump to the new height.
    sparks->setPosition(20, 80);
    expectPixels({{{50, 20}, green}, {{50, 80}, black}});
    sparks->setPlacement(ParticleSystem::Placement::Grouped);
    expectPixels({{{50, 20}, black}, {{50, 80}, green}});
    stepSeconds(0.6f);
    // 1.1 seconds have passed and a particle lives for 1, so the last has died and the emitter has
    // removed itself.
    EXPECT_FALSE(sparks);
}

// Particle files come in downloaded packs. Whole particles are owed as such: 90 a second at 60 frames a second is one
// and a half a frame, so one in the first and two in the second.
TEST_F(DrawingTest, AnEmitterKeepsToItsBoundsWhateverItsFileAsks)
{
    file("dot.png", png(Image::filled(2, 2, white)));
    const struct {
        const char* figures;
        int32_t most;
        // The counts after one and two frames. The particles live for 10 seconds, so none dies in
        // between and the second figure includes the first.
        size_t afterOne, afterTwo;
    } cases[] = {{R"("maxParticles": 20000000, "emissionRate": 1e12)", 2000, 2000, 2000},
                 {R"("maxParticles": 5000000000, "emissionRate": 60)", 2000, 1, 2},
                 {R"("maxParticles": -5, "emissionRate": 60)", 0, 0, 0},
                 {R"("maxParticles": 10, "emissionRate": -1e12)", 10, 0, 0},
                 {R"("maxParticles": 10, "emissionRate": 90)", 10, 1, 3}};
    int32_t made = 0;
    for (const auto& c : cases) {
        const std::string name = "flood" + std::to_string(++made) + ".plist";
        const Weak<ParticleSystem> sparks = show(ParticleSystem::create(
            file(name, std::string(R"({"texture": "dot.png", "life": 10, )") + c.figures + "}")));
        ASSERT_TRUE(sparks) << c.figures;
        ASSERT_EQ(sparks->settings().maxParticles, c.most) << c.figures;
        // 2,000 particles for each of 60 frames: a higher rate could not fill the largest system
        // any faster than in one frame.
        ASSERT_LE(sparks->settings().emissionRate, 2000 * 60.f) << c.figures;
        stepFrames();
        EXPECT_EQ(sparks->getParticleCount(), c.afterOne) << c.figures;
        stepFrames();
        EXPECT_EQ(sparks->getParticleCount(), c.afterTwo) << c.figures;
        sparks->removeFromParent();
    }
}

}  // namespace
