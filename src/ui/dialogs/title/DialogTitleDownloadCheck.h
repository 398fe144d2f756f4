#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// The choice between the standard and the full download. It stays open behind the callbacks, which leave the scene.
class DialogTitleDownloadCheck : public TNodeObject<DialogTitleDownloadCheck, DialogBase> {
public:
    DialogTitleDownloadCheck() : TNodeObject({.removedOnClose = true}) {}
    /// With `reboots` it warns that the game starts over afterwards.
    void setup(bool reboots, float standardMegabytes, float fullMegabytes, Callback onFull, Callback onStandard);

    void pressFullDownloadButton(Callback onFull);
    void pressStandardDownloadButton(Callback onStandard);

private:
    ui::Element _body;  // on the paper
};

/// Asks before everything is downloaded at once.
class DialogTitleFullDownloadCheck : public TNodeObject<DialogTitleFullDownloadCheck, DialogBase> {
public:
    DialogTitleFullDownloadCheck() : TNodeObject({.removedOnClose = true}) {}
    void setup(float megabytes, Callback onDownload);

    void pressDownloadButton(Callback onDownload);
    void pressCancelButton() { closeDialog(false); }

private:
    ui::Element _body;  // on the paper
};
