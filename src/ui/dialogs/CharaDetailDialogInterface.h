#pragma once

#include "ui/dialogs/DialogBase.h"

#include <vector>

struct UnitData;

/// What the toolkit needs of the character detail dialog, which is built with the growth screens above it. Those
/// screens register a maker, so that a long press on a dancer anywhere can open the detail.
class CharaDetailDialogInterface : public DialogBase {
public:
    using Maker = std::function<CharaDetailDialogInterface*()>;

    /// Null until the detail dialog has registered its maker.
    static CharaDetailDialogInterface* make() { return _maker() ? _maker()() : nullptr; }
    static void registerMaker(Maker maker) { _maker() = std::move(maker); }

    virtual void setup() = 0;
    /// Master ids: a page counts as the player's own only where its flag says so.
    virtual void setArgByUnitBaseIdList(ServerAPICall* call, const std::vector<int32_t>& unitBaseIds,
                                        const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly) = 0;
    /// Copies of unit records, usually of other players.
    virtual void setArgByUnitDataList(ServerAPICall* call, const std::vector<UnitData>& units,
                                      const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly) = 0;
    /// For the back key: true when the dialog, or a window inside it, had something to close.
    virtual bool closeSomething() = 0;
    virtual bool isSomethingBusy() const { return false; }

private:
    static Maker& _maker()
    {
        static Maker maker;
        return maker;
    }
};
