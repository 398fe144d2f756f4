#pragma once

#include "engine/base/Object.h"
#include "shell/scene/eSceneID.h"

/// How much of the game to have on the device. A pack belongs to every level from its own "dltype" upwards.
enum eDownloadLevel : int32_t {
    DOWNLOAD_NOTHING = 0,
    DOWNLOAD_BOOT = 10,
    DOWNLOAD_OPENING_TUTORIAL = 20,
    DOWNLOAD_FIRST_TUTORIAL = 100,
    DOWNLOAD_AREA_1 = 150,
    DOWNLOAD_AREA_2 = 200,
    DOWNLOAD_AREA_3 = 300,
    DOWNLOAD_AREA_4 = 400,
    DOWNLOAD_AREA_5 = 500,
    DOWNLOAD_EVERYTHING = 1000,
};

/// The download scene's setting record.
struct DownloadLayerParam : engine::Object {
    int32_t level = DOWNLOAD_NOTHING;
    eSceneID nextScene = SCENE_TITLE;  ///< the boot scene stands for a reset
    engine::Ref<engine::Object> nextSetting;
    int32_t openingTutorialId = 0;  ///< the step to report before and after the download, if any
};
