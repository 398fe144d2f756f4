#pragma once

#include <cstdint>

/// Reports milestones to the Java side's marketing attribution.
class AppsFlyer {
public:
    static void sendBoot(int32_t auid);
    static void sendTutorialEnd();
    static void sendPurchase();
    static void sendGacha(int32_t first, int32_t second);
    static void sendBeginStage(int32_t stage, int32_t mode, bool isMulti);
    static void sendEndStage(int32_t value);
};
