#pragma once

#include "engine/widgets/LoadingBar.h"

namespace engine {

/// A thumb on a horizontal track, at a whole position from 0 to the maximum.
class Slider : public Widget {
public:
    enum class Event { Changed, Pressed, Released, Cancelled };

    static Slider* create() { return engine::create<Slider>(); }
    Slider();

    void setTrackPicture(const std::string& picture);
    void setProgressPicture(const std::string& picture);
    void setThumbPicture(const std::string& picture) { _thumb->setPicture(picture); }
    void setInsets(Insets insets);

    /// Kept within 0 to the maximum. It sends no event.
    void setPercent(int32_t percent);
    int32_t getPercent() const { return _percent; }
    /// 100 by default.
    void setMaxPercent(int32_t maximum);
    int32_t getMaxPercent() const { return _maximum; }
    /// Changed follows Pressed, and comes again whenever the finger moves.
    void setOnEvent(std::function<void(Event)> handler) { _onEvent = std::move(handler); }

    /// The thumb counts too where it overhangs the track.
    bool hitTest(Vec2 point) const override;
    NineSlice* getRenderer() const override { return _track; }
    Sprite* getThumb() const { return _thumb; }

protected:
    Size getNaturalSize() const override { return _track->getPictureSize(); }
    void onSizeChanged() override;
    void onLookChanged() override;
    void onPress(TouchPhase phase, const Touch& touch) override;

private:
    void _follow(const Touch& touch);
    void _send(Event event);

    NineSlice* _track;
    LoadingBar* _progress;
    Sprite* _thumb;
    int32_t _percent = 0;
    int32_t _maximum = 100;
    std::function<void(Event)> _onEvent;
};

}  // namespace engine
