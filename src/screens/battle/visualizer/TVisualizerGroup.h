#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <map>

/// Shows one visualiser, chosen by a key, and keeps every one it has shown: one that is switched away keeps its
/// phases and goes on from them when it comes back.
template <class K>
class TVisualizerGroup : public IVisualizer {
public:
    bool updateTime(float dt) override { return mCurrent && mCurrent->updateTime(dt); }
    bool initVisualizer() override { return true; }
    bool setColorType(eColorIndex colorType) override
    {
        mColorType = static_cast<int32_t>(colorType);
        if (mCurrent)
            mCurrent->setColorType(colorType);
        return true;
    }
    void setBpm(int32_t bpm) override
    {
        mBpm = bpm;
        if (mCurrent)
            mCurrent->setBpm(bpm);
    }
    void resetLoopRate(float phase) override
    {
        if (mCurrent)
            mCurrent->resetLoopRate(phase);
    }
    bool setCallbackDelay(float seconds, std::function<void()> function) override
    {
        return mCurrent && mCurrent->setCallbackDelay(seconds, std::move(function));
    }
    /// A new visualiser for the key, or null for a key that shows nothing.
    virtual IVisualizer* genNode(K key) = 0;

    void update(float dt) override { updateTime(dt); }

    /// False when that key shows already, or when it shows nothing; the picture shown before is gone either way.
    bool changeType(K key)
    {
        const auto wanted = static_cast<int32_t>(key);
        if (mCurrent && mCurrentKey == wanted)
            return false;
        mCurrentKey = wanted;
        if (mCurrent) {
            removeChild(mCurrent, false);
            mCurrent = nullptr;
        }
        auto cached = mCache.find(key);
        if (cached == mCache.end()) {
            IVisualizer* made = genNode(key);
            if (!made)
                return false;
            cached = mCache.emplace(key, made).first;
            made->initVisualizer();
        }
        mCurrent = cached->second.get();
        mCurrent->setBpm(mBpm);
        mCurrent->setColorType(static_cast<eColorIndex>(mColorType));
        addChild(mCurrent);
        return true;
    }

    IVisualizer* getCurrent() const { return mCurrent; }
    int32_t getCurrentKey() const { return mCurrentKey; }

protected:
    explicit TVisualizerGroup(int32_t firstKey) : mCurrentKey(firstKey) { mBpm = 120; }

    std::map<K, engine::Ref<IVisualizer>> mCache;
    IVisualizer* mCurrent = nullptr;  // held by the cache
    int32_t mCurrentKey;
    int32_t mColorType = -1;
};
