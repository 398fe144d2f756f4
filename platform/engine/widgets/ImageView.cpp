/*
 * Shows one nine-slice sprite as a widget of the picture's natural size, so a change of picture or
 * texture is followed by refreshSize() to take up the new measurements.
 */
#include "engine/widgets/ImageView.h"

#include "engine/widgets/WidgetParts.h"

namespace engine {

ImageView* ImageView::create(const std::string& picture)
{
    ImageView* view = create();
    view->setPicture(picture);
    return view;
}

ImageView::ImageView() : _sprite(addCornerPart<NineSlice>(this))
{
    setSizeFollowsContent(true);
}

bool ImageView::setPicture(const std::string& picture)
{
    const bool found = _sprite->setPicture(picture);
    refreshSize();
    return found;
}

void ImageView::setTexture(Texture* texture)
{
    _sprite->setTexture(texture);
    refreshSize();
}

}  // namespace engine
