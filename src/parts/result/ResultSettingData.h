#pragma once

#include "engine/base/Object.h"

#include <string>

class StageController;

/// What a finished battle hands to the result scene.
struct ResultSettingData : engine::Object {
    static ResultSettingData* create() { return engine::make<ResultSettingData>(); }

    /// 0 without a controller, else the stage result (1 retired, 2 failed, 3 cleared).
    int32_t getResult() const;

    engine::Ref<StageController> mController;
    int32_t backSceneId = 0;
    std::string endStageResponse;  ///< the "response" of the end-stage answer
    std::string freqUsedUserData;  ///< the body of the result scene's first user-data answer
    std::string edgeLayoutName;    ///< the background edge; empty for the default
};
