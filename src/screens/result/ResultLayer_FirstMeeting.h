#pragma once

#include "net/responses/RoomResponses.h"
#include "screens/result/ResultLayer_Base.h"

#include <optional>

class DialogResult;

/// After a room's stage in which the player met people for the first time, over the page before it: how many, and
/// the disks that they brought.
class ResultLayer_FirstMeeting : public ResultLayer_Base {
public:
    static constexpr int32_t MESSAGE_TITLE = 160057;
    static constexpr int32_t MESSAGE_TEXT = 160058;
    static constexpr int32_t MESSAGE_BUTTON = 160059;

    static bool checkExistData(const std::string& answer);
    /// False when the answer cannot be read.
    static bool parseFirstTimeData(const std::string& answer, MultiResultFirstTimeData& data);
    /// The message's text, filled with the three numbers.
    static std::string messageOf(const MultiResultFirstTimeData& data);

    DialogResult* getDialog() const { return _dialog; }

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;

private:
    void _openDialog();
    void _setSceneEnd();

    std::optional<MultiResultFirstTimeData> _data;
    DialogResult* _dialog = nullptr;  // in the scene's pop-up node
};
