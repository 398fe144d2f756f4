/*
 * Runs a file-check job and shows its progress both as a count and as the share of the bar. When
 * the job has finished, the next update moves on to the title with no setting.
 */
#include "screens/download/ResourceRecoverLayer.h"

#include "base/text/FormatText.h"
#include "parts/download/ResourceDownloaderNode.h"

std::vector<std::string> ResourceRecoverLayer::precreateCsbFilename()
{
    auto files = ResourceBaseLayer::precreateCsbFilename();
    files.push_back(layoutFile());
    return files;
}

ResourceDownloaderNode* ResourceRecoverLayer::createJob() const
{
    return ResourceDownloaderNode::createFileCheck();
}

void ResourceRecoverLayer::updateUI_ProgressCountText(const ui::Element& countText)
{
    float share = 0;
    if (const ResourceDownloaderNode* job = getJob()) {
        const auto& progress = job->getProgress();
        countText.setText(formatText("%d/%d", progress.checked, progress.checkCount)).show();
        // A zero count keeps the share at 0 and avoids the division; 3 of 12 gives 0.25.
        if (progress.checkCount != 0)
            share = static_cast<float>(progress.checked) / static_cast<float>(progress.checkCount);
    } else {
        countText.hide();
    }
    showProgress(share);
}

void ResourceRecoverLayer::update(float dt)
{
    ResourceBaseLayer::update(dt);
    // The base update comes first, so the bar shows its full value before the screen leaves.
    if (isStepFinish())
        transitionsScene(SCENE_TITLE, nullptr);
}
