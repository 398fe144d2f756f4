/*
 * Shows one dialog with the numbers that the stage's end answer holds under first_time_data, and
 * ends the page once the player decides it. checkExistData tests an answer without needing a page,
 * while _initWork parses the settings' answer again and keeps the record in _data. _createBaseCSB
 * then opens the dialog with the text from messageOf, so _initWork has to run before it.
 */
#include "screens/result/ResultLayer_FirstMeeting.h"

#include "base/app/GameApp.h"
#include "data/json/Json.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

bool ResultLayer_FirstMeeting::parseFirstTimeData(const std::string& answer, MultiResultFirstTimeData& data)
{
    data.init();
    // Read into a record of its own, so an answer that fails partway leaves data as init() set it,
    // not half filled.
    MultiResultFirstTimeData read;
    const bool isRead = json::attempt([&] {
        const json::Document document(answer);
        read = document.root().get<MultiResultFirstTimeData>("first_time_data");
    });
    if (isRead)
        data = read;
    return isRead;
}

bool ResultLayer_FirstMeeting::checkExistData(const std::string& answer)
{
    MultiResultFirstTimeData data;
    return !answer.empty() && parseFirstTimeData(answer, data) && data.first_time_num > 0;
}

std::string ResultLayer_FirstMeeting::messageOf(const MultiResultFirstTimeData& data)
{
    return formatText(messageText(MESSAGE_TEXT), data.first_time_num, data.first_time_total_num, data.disk_num);
}

void ResultLayer_FirstMeeting::_initWork()
{
    MultiResultFirstTimeData data;
    if (_settingData && parseFirstTimeData(_settingData->endStageResponse, data))
        _data = data;
}

Node* ResultLayer_FirstMeeting::_createBaseCSB()
{
    Node* base = engine::create<Node>();
    addChild(base);
    _baseNode = base;
    _openDialog();
    return base;
}

void ResultLayer_FirstMeeting::_openDialog()
{
    _dialog = ui::addDialog<DialogResult>(popupPlace(0), ui::DialogLock::own(), ui::setUpWith([](DialogResult& made) {
                                              made.setPosition(GameApp::getDesignRect().origin);
                                              made.setup();
                                          }));
    // Without a readable record the dialog still opens, with an empty text.
    _dialog->setString(messageText(MESSAGE_TITLE), _data ? messageOf(*_data) : std::string(),
                       messageText(MESSAGE_BUTTON));
    _dialog->setDecidedFunc(guarded(this, [this] { _setSceneEnd(); }));
    _dialog->openDialog();
}

void ResultLayer_FirstMeeting::_setSceneEnd()
{
    // Taken out before the call, so a second end finds an empty callback and calls nothing.
    if (const std::function<void()> onEnd = std::exchange(_pageEndCallback, {}))
        onEnd();
    _pageEnded = true;
}
