/*
 * Loads both word animations once under the same holder and keeps them looping, so that switching
 * words is a matter of visibility alone.
 */
#include "screens/boot/LoadingWords.h"

#include "base/app/GameApp.h"

namespace {

constexpr const char* CSB_NOW_LOADING = "built_in/loading/ui_30_anime_Nowloading.csb";
constexpr const char* CSB_DOWNLOADING = "built_in/splash/csd/ui_02_anime_Downloading.csb";

}  // namespace

void LoadingWords::setup(const ui::Element& layout)
{
    layout.setPosition(GameApp::getVisibleSize().center()).loop("loading_loop");
    const ui::Element holder = layout["text_anime"];
    _nowLoading = ui::load(CSB_NOW_LOADING, holder).loop("loop");
    _downloading = ui::load(CSB_DOWNLOADING, holder).loop("loop");
    // Both were just loaded into one place, so one must be hidden here.
    show(false);
}

void LoadingWords::show(bool isDownloading) const
{
    _nowLoading.setVisible(!isDownloading);
    _downloading.setVisible(isDownloading);
}
