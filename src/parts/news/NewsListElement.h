#pragma once

#include "engine/events/Listeners.h"
#include "engine/scene/Node.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

namespace engine {
class ImageView;
class Sprite;
class Text;
class Widget;
}  // namespace engine

struct ResponseNewsListElement;
struct ResponseNewsDetail;

/// The label of one news: its category, its banner or title, its age, a new mark and a details button. It is a row of
/// the news list, a page of the banner strip, and, bound to a detail dialog's layout, that dialog's header.
class NewsListElement : public TNodeObject<NewsListElement> {
public:
    enum eCategory : int32_t { CATEGORY_IMPORTANT = 0, CATEGORY_EVENT = 1, CATEGORY_OTHER = 2 };
    enum eAgeUnit : int32_t { AGE_DAYS = 0, AGE_HOURS = 1, AGE_MINUTES = 2 };

    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_NewsLabel.csb";
    static constexpr const char* NODE_NAME_SPRITE_NEW_ICON = "LaberBlue/pq_NewImage";
    static constexpr const char* NODE_NAME_TEXT_TITLE = "LaberBlue/pq_TitleText";
    static constexpr const char* NODE_NAME_TEXT_PAST_TIME = "LaberBlue/WindowNode/pq_time";
    static constexpr const char* NODE_NAME_BUTTON_DETAIL = "LaberBlue/DetailsButton/pq_DetailsButton";
    static constexpr const char* NODE_NAME_SPRITE_BANNER = "LaberBlue/BannerNode/pq_BannerImage";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_BANNER = "LaberBlue/BannerNode/BannerImageSize";
    static constexpr const char* NODE_NAME_BUTTON_BANNER = "LaberBlue/BannerNode/Button";
    static constexpr const char* NODE_NAME_TEXT_CONTENT = "LaberBlue/pq_Text";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_LABEL_OTHER = "LaberBlue/BgImage_b";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_LABEL_IMPORTANT = "LaberBlue/BgImage_p";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_LABEL_EVENT = "LaberBlue/BgImage_g";
    static constexpr const char* FIXED_NODE_NAME_TEXT_TITLE = "DetailAll/TitleNode/pq_TitleText";
    static constexpr const char* FIXED_NODE_NAME_SPRITE_BANNER = "DetailAll/BannerNode";
    static constexpr const char* FIXED_NODE_NAME_IMAGE_VIEW_BANNER = "DetailAll/BannerImageSize";
    static constexpr const char* FIXED_NODE_NAME_TEXT_CONTENT = "DetailAll/TextNode/pq_InfoText";
    static constexpr const char* FIXED_NODE_NAME_NODE_CONTENT_TEXT = "DetailAll/TextNode";
    static constexpr const char* FIXED_NODE_NAME_IMAGE_VIEW_LABEL_OTHER = "DetailAll/TitleNode/TitleBG_b";
    static constexpr const char* FIXED_NODE_NAME_IMAGE_VIEW_LABEL_IMPORTANT = "DetailAll/TitleNode/TitleBG_p";
    static constexpr const char* FIXED_NODE_NAME_IMAGE_VIEW_LABEL_EVENT = "DetailAll/TitleNode/TitleBG_g";

    /// The size of a label of the list.
    static constexpr float WIDTH = 464;
    static constexpr float HEIGHT = 211;

    /// Loads the label's own layout; false when it cannot be made.
    bool setupElement();
    /// Binds the header of a detail dialog, which has no new mark, age or details button.
    bool setupFixed(engine::Node* layout);
    void setup();

    /// The one function, shared by every label, that a details button calls with its news. Only the open list sets it.
    static void setupClass(std::function<void(int32_t)> onDetailPressed);

    void renew(const ResponseNewsListElement* news, bool isNew);
    void renew(const ResponseNewsDetail* news, bool isNew);
    void renew(int32_t newsId, int64_t startTime, int32_t categoryId, const std::string& imageUrl,
               const std::string& title, bool isNew);
    /// The category by its tab: 0 important, 1 event, 2 other, -1 for a category without one.
    static int32_t transformCategoryId(int32_t categoryId);
    void renewCategory(int32_t category);
    /// Shows the banner once the texture cache holds it, and the title until then.
    void renewContent();
    void setNewBadge(bool isNew);
    /// The age, against the server's time in seconds.
    void updateDraw(int64_t now);
    /// How far a picture must be scaled to fit the box, keeping its proportions.
    static float calculateBannerImageScale(engine::Size box, engine::Size image);
    /// The value and unit of an age in seconds.
    static std::pair<int32_t, eAgeUnit> ageOf(int64_t elapsed);

    int32_t getNewsId() const { return _newsId; }

private:
    void _bind(engine::Node* root, const char* title, const char* banner, const char* bannerSize, const char* content,
               const char* contentNode, const char* other, const char* important, const char* event);
    void _onDetailTouch(engine::Widget* button, engine::TouchPhase phase);

    static std::function<void(int32_t)> _detailPressedCallback;

    engine::Ref<engine::Node> _layout;
    engine::Node* _newMark = nullptr;
    engine::Text* _categoryTitle = nullptr;
    engine::Node* _labelImportant = nullptr;
    engine::Node* _labelEvent = nullptr;
    engine::Node* _labelOther = nullptr;
    engine::Text* _ageText = nullptr;
    engine::Sprite* _banner = nullptr;
    engine::Text* _contentText = nullptr;
    engine::Node* _contentNode = nullptr;
    int32_t _newsId = 0;
    int64_t _startTime = 0;
    std::string _imageUrl;
    std::string _title;
    bool _contentDone = false;
    engine::Size _bannerBox;
    int32_t _shownUnit = -1;
    int32_t _shownValue = 0;
    engine::Widget* _detailButton = nullptr;
    engine::Vec2 _touchBegan;
    bool _tapValid = true;
};
