#pragma once

#include "ui/nodes/Element.h"

/// The moving words at the foot of the boot and loading screens, which say either "loading" or "downloading".
class LoadingWords {
public:
    /// Puts the layout in the middle of the screen, starts its loop, and adds the words to its "text_anime".
    void setup(const ui::Element& layout);
    void show(bool isDownloading) const;

private:
    ui::Element _nowLoading;
    ui::Element _downloading;
};
