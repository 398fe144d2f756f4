#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre. Setting the picture sets the content size; setting the size stretches it.
class Sprite : public Node {
public:
    /// An empty sprite, which draws nothing.
    static Sprite* create() { return engine::create<Sprite>(); }
    /// From a loaded sheet's frame or else a file of that name; null and a recorded miss when there is neither.
    static Sprite* create(const std::string& picture) { return engine::create<Sprite>(picture); }
    /// Null when given null.
    static Sprite* create(SpriteFrame* frame);
    static Sprite* create(Texture* texture);
    /// A rectangle of plain colour.
    static Sprite* createPlain(Size size, Rgb color = colors::white);

    Sprite();
    using Node::init;
    bool init(const std::string& picture) { return setPicture(picture); }

    /// A frame or else a file. When there is neither it records a miss, changes nothing and returns false.
    bool setPicture(const std::string& picture);
    /// Null empties the sprite.
    void setFrame(SpriteFrame* frame);
    /// Shows the whole texture.
    void setTexture(Texture* texture);
    /// Shows a part of the texture, measured from its top left corner; without a texture, plain colour of that size.
    void setTextureRect(const Rect& rect);
    SpriteFrame* getFrame() const { return _frame; }
    Texture* getTexture() const { return _texture; }
    const Rect& getTextureRect() const { return _textureRect; }
    /// The name of the frame or file that is shown.
    std::string getPictureName() const;
    /// The picture's own size, however it is stretched.
    Size getPictureSize() const { return _pictureSize; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlend(Blend blend)
    {
        _blend = blend;
        setPlainPicture(nullptr);
    }
    Blend getBlend() const { return _blend; }
    /// Null means the standard program.
    void setShader(Shader* shader)
    {
        _shader = shader;
        setPlainPicture(nullptr);
    }
    Shader* getShader() const { return _shader; }
    /// Gives the sprite a shader of its own for the named program and returns it; null when there is no such program.
    Shader* useProgram(const std::string& name);

    void setContentSize(Size size) override;

protected:
    void draw(DrawList& list, const Mat4& toWorld) override;
    /// Cuts the picture into quads that fill the content size.
    virtual void buildQuads(std::vector<Quad>& quads) const;
    /// The quad that shows `source`, a part of the untrimmed picture measured from its bottom left corner, in
    /// `destination`; nothing when all of it was trimmed away. Flipping is applied afterwards.
    std::optional<Quad> cut(const Rect& source, const Rect& destination) const;
    void invalidateQuads()
    {
        _quadsAreStale = true;
        setPlainPicture(nullptr);
    }

private:
    void _show(const Rect& textureRect, Size pictureSize, Vec2 trimOffset);
    void _rebuildQuads();

    // What drawing reads, beside the node's own: the only quad first, which is all that a plain picture needs.
    /// The only quad, with the texture and blend while it is drawn as a plain picture.
    PlainPicture _picture;
    Ref<Texture> _texture;
    Ref<Shader> _shader;
    bool _quadsAreStale = false;
    /// There is one quad, the common case, and _picture holds a copy of it, so that drawing finds it beside the rest.
    bool _hasOnlyQuad = false;
    bool _flippedX = false;
    bool _flippedY = false;
    Blend _blend = Blend::Normal;
    std::vector<Quad> _quads;
    Ref<SpriteFrame> _frame;
    Rect _textureRect;
    Size _pictureSize;
    Vec2 _trimOffset;
};

/// A sprite whose borders keep their size when it is stretched. With no insets it is a plain sprite.
class NineSlice : public Sprite {
public:
    static NineSlice* create() { return engine::create<NineSlice>(); }
    static NineSlice* create(const std::string& picture, Insets insets);

    void setInsets(Insets insets);
    Insets getInsets() const { return _insets; }

protected:
    void buildQuads(std::vector<Quad>& quads) const override;

private:
    Insets _insets;
};

}  // namespace engine
