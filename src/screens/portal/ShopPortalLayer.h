#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <string>
#include <vector>

class DialogShop;

namespace Pemo {
class Touchproof;
}

namespace engine {
class ScrollView;
}

/// The way into spending: a row for the medal exchange with the three medal counts, and a row for the disk store
/// with the disks held, which opens the store's window over the scene and refreshes the counts when a purchase
/// changed the disks. A third kind of row leads to the disk exchange; the list does not hold one.
class ShopPortalLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/11_event/ui_11_EventList.csb";
    static constexpr int32_t LAYOUT_PRIORITY = 0;
    static constexpr const char* CSB_FILE_NAME_MEDAL = "menu/09_shop/ui_09_Medal_label.csb";
    static constexpr const char* CSB_FILE_NAME_DIAMOND = "menu/09_shop/ui_09_Diamond_label.csb";
    static constexpr const char* CSB_FILE_NAME_EXCHANGE = "menu/09_shop/ui_09_Exchange_label.csb";
    static constexpr const char* MEDAL_PICTURE = "item/icon/00025.png";
    static constexpr const char* DISK_PICTURE = "item/icon/00026.png";
    static constexpr float ROW_HEIGHT = 138;
    static constexpr int32_t MOST_SHOWN = 99999;
    static constexpr int32_t MESSAGE_TITLE = 70009;
    static constexpr int32_t MESSAGE_MEDAL_ROW = 70010;
    static constexpr int32_t MESSAGE_EXCHANGE_ROW = 70011;
    static constexpr int32_t MESSAGE_STORE_ROW = 70012;

    enum ArticleType : int32_t { ARTICLE_MEDAL = 1, ARTICLE_STORE = 2, ARTICLE_EXCHANGE = 3 };

    /// The screen's steps.
    enum class State : int32_t {
        None = 0,
        WaitOpening,
        WaitFrame,
        Unblock,
        Return,
        Input,
        OpenShop,
        WaitShop,
        ShopClosed,
        ToExchange,
        ToMedals,
        Leave,
        Left,
    };

    struct Values {
        int32_t backwardScene = SCENE_HOME;
    };

    struct Article {
        int32_t type = 0;
        engine::Node* label = nullptr;
        engine::Node* holder = nullptr;  // kept alive by the scene
    };

    ShopPortalLayer();
    ~ShopPortalLayer() override;

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    /// Fills a row's counts, and the first time also its picture and caption. Counts show between 0 and 99999.
    void updateInfo(Article& article, bool firstTime);
    /// The scene that back leads to, from the intent; home when it names none.
    static int32_t backSceneFrom(const Intent* intent);

    State getState() const { return _steps.state(); }
    const std::vector<Article>& getArticles() const { return _articles; }

private:
    void _buildList();
    void _addRows();
    void _addArticle(int32_t type, engine::Vec2 position);
    bool _onArticleTouch(const Article& article, engine::TouchPhase phase);
    void _step(State state);

    TouchManager _touchManager;
    ui::Chrome _chrome;
    engine::Node* _root = nullptr;
    engine::ScrollView* _list = nullptr;
    float _offsetX = 0;
    float _offsetY = 0;
    engine::Node* _clip = nullptr;  ///< the clipping panel beside the list that holds the rows
    engine::Node* _rowRoot = nullptr;
    Pemo::Touchpad _touchpad;
    std::vector<Article> _articles;
    engine::Node* _touchedHolder = nullptr;
    engine::Node* _frontHolder = nullptr;
    int32_t _frontOrder = 0;
    ui::StepMachine<State> _steps{State::None};
    int32_t _shownDisks = 0;
    Pemo::Touchproof* _touchproof = nullptr;
    bool _opened = false;
    bool _navigating = false;
    DialogShop* _shop = nullptr;
    bool _shopOpen = false;
    Pemo::ConnectingLayoutControl _connecting;
    Values _values;
};
