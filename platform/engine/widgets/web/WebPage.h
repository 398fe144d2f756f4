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
