#pragma once

#include "engine/graphics/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An HTML document laid out by litehtml, one CSS pixel to a design unit. It runs no scripts and fetches nothing:
/// its owner supplies the pictures and style sheets that it asks for.
class WebPage {
public:
    /// A page's pictures, as they are decoded, and its glyphs, in all its fonts together, are kept to these; past them
    /// a picture is an empty box and a glyph a blank advance. One picture of the largest sides fits, and the game's own
    /// pages take some kilobytes of glyphs. Pictures are PNG or JPEG; others are empty boxes.
    static constexpr size_t MOST_PICTURE_BYTES = size_t{64} << 20;
    static constexpr size_t MOST_GLYPH_BYTES = size_t{8} << 20;
    /// A page asks for this many pictures and style sheets at most; the others are empty.
    static constexpr size_t MOST_RESOURCES = 64;
    /// A page's text, and its style sheets' together, are cut to this many bytes, between two characters: each word
    /// and each rule costs some hundred bytes once parsed, and the game's own pages are a few kilobytes.
    static constexpr size_t LONGEST_TEXT = size_t{128} << 10;

    explicit WebPage(std::string html);
    ~WebPage();

    /// Lays the page out for a view of that size, with whatever has been supplied so far.
    void layOut(int width, int height);
    int getHeight() const;

    /// The addresses, as written in the page, that it has asked for since the last call.
    std::vector<std::string> takeRequests();
    void supply(const std::string& address, std::string bytes);

    Image paint(int top, int height) const;

    /// The address of the link at a point, measured from the page's top left corner; empty when there is none.
    std::string linkAt(int x, int y) const;

    /// The words of the page's body.
    std::string getText() const;

private:
    class Host;

    std::unique_ptr<Host> _host;
};

}  // namespace engine
