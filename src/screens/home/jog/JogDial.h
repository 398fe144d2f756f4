#pragma once

#include "engine/base/Geometry.h"
#include "ui/nodes/TNodeObject.h"

#include <cstdint>
#include <vector>

/// A wheel of entries at the right of the screen, the world map's areas or one area's stages. The player drags it up
/// and down, a quick drag keeps it turning, and it always comes to rest on one entry, which is lit. Its owner feeds it
/// the touches and calls `updateState` every frame; the wheel only reports the selected entry.
class JogDial : public TNodeObject<JogDial> {
public:
    enum eJogType : int32_t { JOG_TYPE_AREA = 0, JOG_TYPE_STAGE = 1 };
    enum eState : int32_t {
        STATE_TOUCHING = 0,
        STATE_INERTIA = 1,
        STATE_SNAPPING = 2,
        STATE_MOVING = 3,
        STATE_REST = 4
    };

    static constexpr const char* CSB_FILE_NAME_STAGE = "menu/04_map/ui_04_LocalMapJogButton.csb";
    static constexpr const char* CSB_FILE_NAME_AREA = "menu/04_map/ui_04_WorldMapJogButton.csb";
    static constexpr engine::Vec2 CENTER{700, 308};
    static constexpr float RADIUS = 116.5f;
    static constexpr float STEP = 80;  ///< pixels of drag for one entry
    static constexpr float MARGIN = 0.2f;
    static constexpr float INERTIA_DIVISOR = 22;
    static constexpr float INERTIA_LARGEST_STEP = 16;
    static constexpr float INERTIA_SLOWEST = 0.3f;
    static constexpr float INERTIA_FASTEST = 1.8f;
    static constexpr float FLICK_SECONDS = 0.5f;
    static constexpr float PRESS_TOLERANCE = 12;
    static constexpr float SNAP_SPEED = 4;    ///< pixels a frame
    static constexpr float MOVE_SPEED = 800;  ///< pixels a second
    static constexpr float SCALE_POP = 1.57f;
    static constexpr float SCALE_PRESSED = 1.552f;
    static constexpr float SCALE_SELECTED = 1.54f;

    bool init() override { return engine::Node::init(); }
    void setup(eJogType type, int32_t id, int32_t startIndex);
    /// Builds the wheel from entries made elsewhere; `setup` uses it.
    void setupEntries(std::vector<engine::Node*> entries, bool showsConsumption, int32_t startIndex);

    static bool judgementTouchPossible(engine::Vec2 point);
    void touchBeganFunc(engine::Vec2 point);
    void touchMovedFunc(engine::Vec2 point);
    void touchEndedFunc(engine::Vec2 point);
    /// Applies the drag and clamps, as a release does first.
    void touchEndMold(engine::Vec2 point);
    void updateState(float dt);
    void setForce(int32_t index);
    void moveJog(float entryPosition);

    int32_t getSelectedIndex() const { return _selected; }
    int32_t getEntryCount() const { return static_cast<int32_t>(_entries.size()); }
    float getPosition() const { return _position; }
    int32_t getState() const { return _state; }
    float getSpeed() const { return _speed; }
    const std::vector<engine::Node*>& getEntries() const { return _entries; }

private:
    float _lowest() const { return -MARGIN * STEP; }
    float _highest() const { return (static_cast<float>(_entries.size()) - 1 + MARGIN) * STEP; }
    float _clamped(float position);
    /// Lays the entries out around entry position p, which is in range.
    void _place(float p);

    eJogType _type = JOG_TYPE_AREA;
    std::vector<engine::Node*> _entries;  // children
    bool _showsConsumption = false;
    float _position = 0;
    int32_t _selected = 0;
    engine::Vec2 _start;
    engine::Vec2 _current;
    bool _pressed = false;
    float _touchTime = 0;
    int32_t _state = STATE_REST;
    float _direction = 0;
    float _speed = 0;
    float _target = 0;
};
