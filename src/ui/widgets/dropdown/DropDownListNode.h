#pragma once

#include "engine/layout/Timeline.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

/// A pull-down selector: a button unrolls a list of elements, and a top element shows the one that is chosen.
class DropDownListNode : public TNodeObject<DropDownListNode> {
public:
    /// Hears true on opening and false on closing, even when the list was so already.
    using Notification = std::function<void(bool opens)>;

    class ElementNode : public TNodeObject<ElementNode> {
    public:
        using Selection = std::function<void(int32_t id)>;

        bool setup(const std::string& file, const std::string& buttonName, Selection onSelect);
        virtual void renew(int32_t id) { _id = id; }
        int32_t getId() const { return _id; }
        engine::Widget* getButton() const;

    protected:
        ui::Element _layout;

    private:
        ui::Element _button;
        int32_t _id = -1;
    };
    using Elements = std::vector<engine::Ref<ElementNode>>;

    struct ElementInitailizeData {
        ElementNode* topElement = nullptr;
        int32_t defaultId = -1;
        Elements elements;
        float height = 0;
        /// How far down an element its origin lies, as a fraction of its height.
        float anchor = 0;
        float spacing = 0;
        float x = 0;
        float margin = 0;
    };

    /// Lines the elements up in the scroll view.
    class ListScrollViewNode : public TNodeObject<ListScrollViewNode> {
    public:
        void setup(engine::ScrollView* view, const ElementInitailizeData& data);
        void renew();
        const Elements& getElements() const { return _data.elements; }

    private:
        engine::Weak<engine::ScrollView> _view;
        ElementInitailizeData _data;
    };

    /// Opposite animations of one timeline. One that interrupts another starts from the mirrored point.
    class RateAnimation {
    public:
        using InitializeData = std::vector<std::pair<int32_t, std::string>>;

        struct RateAnimationData {
            engine::FrameRange frames;

            void setup(const engine::Timeline& timeline, const std::string& animation);
            float getAnimationRate(int32_t frame) const;
            void play(engine::Timeline& timeline, float rate) const;
        };

        void setup(engine::Timeline* timeline, const InitializeData& animations);
        void play(int32_t index);

    private:
        engine::Weak<engine::Timeline> _timeline;
        std::map<int32_t, RateAnimationData> _animations;
        int32_t _running = 0;
    };

    void setup(const std::string& file, const std::string& scrollViewName, const std::string& buttonName,
               const std::string& openAnimation, const std::string& closeAnimation, const ElementInitailizeData& data,
               Notification notification);

    void open();
    void close();
    void toggleOpenAndClose() { _isOpen ? close() : open(); }
    bool isOpen() const { return _isOpen; }

    int32_t getCurrentElementId() const { return _currentId; }
    /// The top element shows it after renew.
    void setCurrentElementId(int32_t id) { _currentId = id; }
    void renew();
    void reset();

    void setButtonTouchEnable(bool enabled);
    void setListButtonsEnabled(bool enabled);

protected:
    ui::Element _layout;

private:
    void _switchTo(bool opens);

    ui::Element _view;
    ui::Element _button;
    ListScrollViewNode* _list = nullptr;  // a child
    engine::Weak<ElementNode> _topElement;
    RateAnimation _animation;
    bool _isOpen = false;
    int32_t _currentId = -1;
    int32_t _defaultId = -1;
    Notification _notification;
};
