/*
 * Fills the label of one news and reports taps on its details button. setupElement or setupFixed
 * first binds the nodes, and _bind does the part both layouts share; nodes a layout lacks stay
 * null and the later methods skip them. renew then stores the news and draws its category, badge
 * and content. The age and the picture change later without a new renew: the owner calls
 * updateDraw as time passes and renewContent when textures may have arrived.
 */
#include "parts/news/NewsListElement.h"

#include "data/account/records/ResponseNewsList.h"
#include "data/master/ConstData.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Sprite.h"
#include "ui/Ui.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// The three unit messages must follow the order of eAgeUnit: 170001 for days, 170002 for hours,
// 170003 for minutes.
constexpr int32_t MESSAGE_AGE_UNIT = 170001;  // + the unit
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int32_t MOST_DAYS = 99;
/// A touch that moves this far is a drag of the list, not a tap.
constexpr float TAP_SLOP = 15;
constexpr float EPSILON = 1.1920929e-7f;

// Indexed by eCategory, so the order must match the enum.
constexpr const char* CATEGORY_TITLES[] = {"重要", "イベント", "その他"};

bool isNearZero(float value)
{
    return std::abs(value) <= EPSILON;
}

}  // namespace

std::function<void(int32_t)> NewsListElement::_detailPressedCallback;

bool NewsListElement::setupElement()
{
    _layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!_layout)
        return false;
    addChild(_layout);
    const ui::Element layout(_layout);
    _newMark = layout.optional(NODE_NAME_SPRITE_NEW_ICON);
    _ageText = layout.find<Text>(NODE_NAME_TEXT_PAST_TIME);
    // Here the text is its own content node, so hiding the content hides just the text. The
    // dialog's layout passes the node around the text instead.
    _bind(_layout, NODE_NAME_TEXT_TITLE, NODE_NAME_SPRITE_BANNER, NODE_NAME_IMAGE_VIEW_BANNER, NODE_NAME_TEXT_CONTENT,
          NODE_NAME_TEXT_CONTENT, NODE_NAME_IMAGE_VIEW_LABEL_OTHER, NODE_NAME_IMAGE_VIEW_LABEL_IMPORTANT,
          NODE_NAME_IMAGE_VIEW_LABEL_EVENT);

    _detailButton = layout.find<Widget>(NODE_NAME_BUTTON_DETAIL);
    if (_detailButton) {
        // Lets the list beneath receive the same touch, so a drag that starts on the button can
        // still scroll; _onDetailTouch then tells taps from drags.
        _detailButton->setSwallowTouches(false);
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            _detailButton, _detailButton->getParent(), nullptr, [this](Widget* button, TouchPhase phase) {
                _onDetailTouch(button, phase);
                return true;
            });
    }
    if (auto* bannerButton = layout.find<Widget>(NODE_NAME_BUTTON_BANNER))
        bannerButton->setTouchEnabled(false);
    setup();
    return true;
}

bool NewsListElement::setupFixed(Node* layout)
{
    if (!layout)
        return false;
    _bind(layout, FIXED_NODE_NAME_TEXT_TITLE, FIXED_NODE_NAME_SPRITE_BANNER, FIXED_NODE_NAME_IMAGE_VIEW_BANNER,
          FIXED_NODE_NAME_TEXT_CONTENT, FIXED_NODE_NAME_NODE_CONTENT_TEXT, FIXED_NODE_NAME_IMAGE_VIEW_LABEL_OTHER,
          FIXED_NODE_NAME_IMAGE_VIEW_LABEL_IMPORTANT, FIXED_NODE_NAME_IMAGE_VIEW_LABEL_EVENT);
    setup();
    return true;
}

void NewsListElement::_bind(Node* root, const char* title, const char* banner, const char* bannerSize,
                            const char* content, const char* contentNode, const char* other, const char* important,
                            const char* event)
{
    const ui::Element layout(root);
    _categoryTitle = layout.find<Text>(title);
    _banner = layout.find<Sprite>(banner);
    if (Node* box = layout.optional(bannerSize))
        _bannerBox = box->getContentSize();
    _contentText = layout.find<Text>(content);
    _contentNode = layout.optional(contentNode);
    _labelOther = layout.optional(other);
    _labelImportant = layout.optional(important);
    _labelEvent = layout.optional(event);
}

void NewsListElement::setup()
{
    if (_contentText)
        _contentText->setString({});
}

// An empty function turns the taps of every label off, since _onDetailTouch checks it before
// calling.
void NewsListElement::setupClass(std::function<void(int32_t)> onDetailPressed)
{
    _detailPressedCallback = std::move(onDetailPressed);
}

void NewsListElement::renew(const ResponseNewsListElement* news, bool isNew)
{
    if (news)
        renew(news->infoId, news->startAt, news->infoCategoryId, news->infoImageUrl, news->infoTitle, isNew);
}

void NewsListElement::renew(const ResponseNewsDetail* news, bool isNew)
{
    if (news)
        renew(news->infoId, news->startAt, news->infoCategoryId, news->infoImageUrl, news->infoTitle, isNew);
}

void NewsListElement::renew(int32_t newsId, int64_t startTime, int32_t categoryId, const std::string& imageUrl,
                            const std::string& title, bool isNew)
{
    _newsId = newsId;
    _startTime = startTime;
    _imageUrl = imageUrl;
    _title = title;
    setNewBadge(isNew);
    renewCategory(transformCategoryId(categoryId));
    // Must be cleared before renewContent, which would otherwise return early and leave the
    // previous news' picture in a reused label.
    _contentDone = false;
    renewContent();
}

int32_t NewsListElement::transformCategoryId(int32_t categoryId)
{
    // Tabs count from 1 and eCategory from 0, so tab 1 becomes CATEGORY_IMPORTANT and tab 0
    // becomes -1.
    return ConstData::getInstance()->getTabIdFromInfoCategoryId(categoryId) - 1;
}

void NewsListElement::renewCategory(int32_t category)
{
    // Guards the array index; an unknown category such as -1 gets an empty title and no coloured
    // label.
    const bool known = category >= CATEGORY_IMPORTANT && category <= CATEGORY_OTHER;
    if (_categoryTitle)
        _categoryTitle->setString(known ? CATEGORY_TITLES[category] : "");
    if (_labelImportant)
        _labelImportant->setVisible(category == CATEGORY_IMPORTANT);
    if (_labelEvent)
        _labelEvent->setVisible(category == CATEGORY_EVENT);
    if (_labelOther)
        _labelOther->setVisible(category == CATEGORY_OTHER);
}

// Meant to be called again and again: until a picture with a real size has been fitted,
// _contentDone stays false and each call looks in the texture cache once more. After that, calls
// cost nothing until the next renew.
void NewsListElement::renewContent()
{
    if (_contentDone)
        return;
    Texture* texture = _imageUrl.empty() ? nullptr : textures().find(_imageUrl);
    const bool hasImage = texture != nullptr;
    if (_banner) {
        _banner->setVisible(hasImage);
        if (hasImage) {
            _banner->setTexture(texture);
            _banner->setScale(1);
            const Size size = _banner->getContentSize();
            // A picture without a size would give no usable scale, so it stays at scale 1 and the
            // next call tries again.
            if (size.width > 0 && size.height > 0) {
                _banner->setScale(calculateBannerImageScale(_bannerBox, size));
                _contentDone = true;
            }
        }
    }
    if (_contentText && _contentNode) {
        _contentNode->setVisible(!hasImage);
        if (!hasImage)
            _contentText->setString(_title);
    }
}

void NewsListElement::setNewBadge(bool isNew)
{
    if (_newMark)
        _newMark->setVisible(isNew);
}

// Each larger unit starts one second late: 3600 seconds are still 60 minutes and 3601 are 1 hour;
// 86400 are 24 hours and 86401 are 1 day. Days stop at 99, and a start time in the future counts
// as 0 minutes.
std::pair<int32_t, NewsListElement::eAgeUnit> NewsListElement::ageOf(int64_t elapsed)
{
    if (elapsed >= SECONDS_PER_DAY + 1)
        return {static_cast<int32_t>(std::min<int64_t>(elapsed / SECONDS_PER_DAY, MOST_DAYS)), AGE_DAYS};
    if (elapsed < SECONDS_PER_HOUR + 1)
        return {static_cast<int32_t>(std::max<int64_t>(elapsed / 60, 0)), AGE_MINUTES};
    return {static_cast<int32_t>(elapsed / SECONDS_PER_HOUR), AGE_HOURS};
}

void NewsListElement::updateDraw(int64_t now)
{
    const auto [value, unit] = ageOf(now - _startTime);
    // Called on every update by the banner strip, so the text is rebuilt just when it changes.
    // _shownUnit starts at -1, which matches no unit, so the first call does write the text.
    if (value == _shownValue && unit == _shownUnit)
        return;
    _shownValue = value;
    _shownUnit = unit;
    if (_ageText)
        _ageText->setString(fmt::format("{}{}前", value, messageText(MESSAGE_AGE_UNIT + unit)));
}

// For a box of 450 x 200, a 900 x 300 picture is wider in proportion (3 against 2.25) and is
// fitted by width: 450 / 900 = 0.5, drawn 450 x 150. A 400 x 400 picture is fitted by height: 200
// / 400 = 0.5. A picture or box without height gives 0, which avoids dividing by zero.
float NewsListElement::calculateBannerImageScale(Size box, Size image)
{
    if (isNearZero(image.height))
        return 0;
    if (!isNearZero(box.height) && image.width / image.height > box.width / box.height)
        return isNearZero(image.width) ? 0 : box.width / image.width;
    return box.height / image.height;
}

void NewsListElement::_onDetailTouch(Widget* button, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        _tapValid = true;
        _touchBegan = button->getTouchBeganPosition();
        return;
    case TouchPhase::Moved:
        // Measured in a straight line from the start: 9 across and 12 up make 15, already a drag.
        // Coming back does not make it a tap again; the next Began does.
        if ((button->getTouchMovePosition() - _touchBegan).length() >= TAP_SLOP)
            _tapValid = false;
        return;
    case TouchPhase::Ended:
        if (_tapValid && _detailPressedCallback)
            _detailPressedCallback(_newsId);
        return;
    // A cancelled touch ends here and opens nothing.
    default: return;
    }
}
