/*
 * Runs the screen where the player pages through gacha machines, looks at their pictures and
 * rates, and draws from one. Two step machines share the work: one builds and takes down the
 * machine on view, the other leads a tapped button through the confirm dialog, the server draw and
 * the change of scene. They meet in _machine.selected, which the banner pager and a tap both
 * write; once it differs from _machine.shown, the view is rebuilt. Indices refer to the list in
 * AccountData, which is fetched again at each use and checked through _gachaAt.
 */
#include "screens/gacha/GachaVendingmachineLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/ShopRequests.h"
#include "net/requests/TutorialRequests.h"
#include "screens/gacha/DialogConfirmGachaPurchase.h"
#include "screens/gacha/DialogGachaProbabilityTop.h"
#include "screens/gacha/GachaCutsceneLayer.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/intents/GachaCutsceneIntent.h"
#include "shell/intents/GachaVendingmachineIntent.h"
#include "shell/scene/Leave.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/touch/ScreenTouches.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 60015;
constexpr int32_t BASIC_INFO = 1;
constexpr float PAGER_SPACING = 32;
constexpr const char* FALLBACK_IMAGE = "gacha_banner/gacha_image.png";

/// What the holdings show, by what the first button spends.
enum Holdings : int32_t { H_NONE = 1, H_CAPPED = 2, H_DISKS = 3, H_PAID_DISKS = 4 };

// Turns the item a button spends into a kind of holdings. Items 4 to 7 become 5 to 8, which have
// no enumerator but are displayed like H_CAPPED, as a single amount. An unknown item keeps the
// previous kind, so the display does not switch on it.
int32_t holdingsKindOf(int32_t consumeType, int32_t previous)
{
    switch (consumeType) {
    case -1: return H_NONE;
    case 1: return H_CAPPED;
    case 2: return H_DISKS;
    case 3: return H_PAID_DISKS;
    case 4:
    case 5:
    case 6:
    case 7: return consumeType + 1;
    default: return previous;
    }
}

// A null node and a node that is not a Text are both passed over, because the cast yields null for
// either.
void setText(Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<Text*>(node))
        label->setString(text);
}

void show(Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// The sprite is added to the parent even when it has no picture, only hidden. The layout methods
// rely on this: they pass an empty path to get a blank sprite and give it a picture afterwards.
Sprite* loadedSprite(Node* parent, const std::string& path)
{
    auto* sprite = Sprite::create();
    sprite->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(sprite);
    sprite->setVisible(!path.empty() && sprite->setPicture(path));
    return sprite;
}

}  // namespace

GachaVendingmachineLayer::~GachaVendingmachineLayer() = default;

std::vector<std::string> GachaVendingmachineLayer::precreateCsbFilename()
{
    return withChromeLayouts({}, {{CSB_FILE_NAME}});
}

// The && asks checkIsNeedConnection only while the first-time tutorial is unfinished. The gacha
// list is requested here because initWithIntent already lays out banners from it.
bool GachaVendingmachineLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    return _entry
        .thenOwnSend<PostDataKVS_setTutorialProgress>([] {
            return !TutorialOutGame::isFirstTimeTutorialAllEnded() &&
                   PostDataKVS_setTutorialProgress::checkIsNeedConnection();
        })
        .then<PostDataKVS_listGachaInfo>()
        .start(this, call, completion);
}

bool GachaVendingmachineLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // Without a group in the intent the id is -1. If no listed machine has the wanted id, the
    // selection stays on machine 0.
    if (intent)
        _initialGroupId = GachaVendingmachineIntent::readFrom(intent).groupId.value_or(-1);
    scheduleUpdate();
    ui::listenToTouches(this, &_touchManager, {.firstFinger = true, .release = ui::Release::Always});
    // Back does nothing while the rates are visible, then tries to close the confirm dialog, and
    // otherwise asks for the way home. The null checks matter because this is wired before the two
    // dialogs are created further down.
    _back.sound()
        .ignoreWhile([this] { return _rates && _rates->isVisible(); })
        .closeWith([this] { return _confirm && _confirm->closeSomething(); })
        .leave([this] { _purchase.request(PurchaseStep::ToHome); });

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return true;
    Pemo::disableAllSwallowers(_layout);
    addChild(_layout);
    _beat.addNodesByRoot(this);

    _makePurchaseButtons();
    _setupPagers();
    _wireRatesButton();

    Node* dialogNode = _find("pq_DialogNode");
    const ui::Chrome chrome = ui::placeChrome(this, ui::Element(_layout),
                                              {.lock = &_touchManager,
                                               .placed = _layout,
                                               .holders = {.invite = _find("pq_Menuwindow")},
                                               .statusBackground = false,
                                               .windowHolderZ = ui::MENU_WINDOW_Z,
                                               .dialogHolderZ = ui::DIALOG_Z,
                                               .backStack = &_back,
                                               .title = MESSAGE_TITLE});
    _dialogs = chrome.dialogs;
    _menu = chrome.menu;
    _titleBand = chrome.title;

    _rates = ui::addDialog<DialogGachaProbabilityTop>(dialogNode, &_touchManager);
    _confirm =
        ui::addDialog<DialogConfirmGachaPurchase>(dialogNode, &_touchManager, getServerAPICall(), &_touchManager);

    // The order counts: _layOutBanners needs the scroll view from _setupPagers and ends by
    // selecting banner 0, so the group from the intent has to be selected after it.
    _layOutBanners();
    _preloadPictures();
    _selectInitialGroup();
    // -1 matches no picture index, so it means that no automatic page change is waiting to be
    // shown.
    _machine.autoAdvanced = -1;
    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    return true;
}

// Gives each slot both of its looks, normal and rare, once for the life of the screen. They are
// retained because the slots are disposed and prepared again whenever the machine changes, and the
// layouts have to outlast the time in between.
void GachaVendingmachineLayer::_makePurchaseButtons()
{
    for (Pemo::GachaPurchaseButton& slot : _machine.buttons) {
        Node* normal = LayoutCache::createNodeAndTimeline(Pemo::GachaPurchaseButton::CSB_BUTTON);
        Node* rare = LayoutCache::createNodeAndTimeline(Pemo::GachaPurchaseButton::CSB_BUTTON_RARE);
        _retainer.retain(normal);
        _retainer.retain(rare);
        slot.setLayouts(normal, rare);
    }
}

// The machine selector pages by the banners' width; the pictures by theirs.
void GachaVendingmachineLayer::_setupPagers()
{
    // Both pagers are only configured here and start disabled. Their lengths depend on the number
    // of machines or pictures, which _layOutBanners and _layOutImages fill in before they enable
    // paging.
    _bannerView = dynamic_cast<ScrollView*>(_find("pq_Scroll"));
    if (_bannerView) {
        _bannerSet.carrier = Pemo::createNamedNode("namelessNode");
        _bannerView->addChild(_bannerSet.carrier);
        _banners.setUiParts(_bannerView, dynamic_cast<Widget*>(_find("pq_BackButton")),
                            dynamic_cast<Widget*>(_find("pq_NextButton")));
        _banners.loop = true;
        _banners.paging = true;
        _banners.stepSize = BANNER_STEP;
        _banners.disabled = true;
        // Evaluated later, while the pager runs. _menu is still null at this point and is assigned
        // once the chrome is placed, hence the check.
        _banners.blocked = [this] { return !_bannerView->isVisible() || (_menu && _menu->isDrawMenuWindow()); };
        _bannerView->setBarEnabled(false);
        _bannerView->setInnerSize(_bannerView->getContentSize());
    }
    // The arrows stay hidden until _layOutBanners finds at least two machines to page between.
    show(_find("pq_BackButton"), false);
    show(_find("pq_NextButton"), false);
    if (auto* images = dynamic_cast<ScrollView*>(_find("GachaImage/pq_ScrollView"))) {
        _machine.imageCarrier = Pemo::createNamedNode("namelessNode");
        images->addChild(_machine.imageCarrier);
        _machine.images.setUiParts(images);
        _machine.images.loop = true;
        _machine.images.paging = true;
        _machine.images.stepSize = IMAGE_STEP;
        _machine.images.disabled = true;
        images->setBarEnabled(false);
        images->setInnerSize(images->getContentSize());
    }
}

// The rates button opens the rates of the machine shown.
void GachaVendingmachineLayer::_wireRatesButton()
{
    if (auto* rates = dynamic_cast<Widget*>(_find("teikyou_button/BgButton"))) {
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(
            rates, _find("teikyou_button"), nullptr, [this](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended) {
                    // The machine is looked up at the moment of the tap, so the rates belong to
                    // the one on view. With no machine there, neither the sound nor the dialog
                    // follows.
                    if (const GachaDetailInfoData* gacha = _gachaAt(_machine.shown)) {
                        SoundUtils::playSe(SE_SYS_OK);
                        _rates->setArg(gacha->gacha_button_group_id, getServerAPICall());
                        _rates->openDialog();
                    }
                }
                return phase == TouchPhase::Began || phase == TouchPhase::Moved;
            });
    }
}

// Every machine's banner and introduction pictures are read ahead of their showing.
void GachaVendingmachineLayer::_preloadPictures()
{
    for (const GachaDetailInfoData& gacha : AccountData::getInstance()->getGachaInfoDataList()) {
        Sprite::create(Pemo::getGachaBannerImagePath(gacha.gacha_banner));
        for (const std::string& image : _introductionImages(gacha))
            Sprite::create(image);
    }
}

// The machine that the intent names, if it is listed.
void GachaVendingmachineLayer::_selectInitialGroup()
{
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    // Both the pager and _machine.selected are set, since Show reads _machine.selected before
    // _carousel has copied anything from the pager. Setting the pager alone would build machine 0
    // first and then change over with the paging sound.
    for (size_t i = 0; i < gachas.size(); ++i) {
        if (gachas[i].gacha_button_group_id == _initialGroupId) {
            _banners.setSelectedValue(static_cast<int32_t>(i));
            _machine.selected = static_cast<int32_t>(i);
        }
    }
}

// Returns null for an index outside the list, including the negative ones. The pointer leads into
// the list held by AccountData, so use it at once and do not keep it across a refresh.
const GachaDetailInfoData* GachaVendingmachineLayer::_gachaAt(int32_t index) const
{
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    return index >= 0 && index < std::ssize(gachas) ? &gachas[static_cast<size_t>(index)] : nullptr;
}

// The first button's pictures win over the machine's own. A name without a path becomes the
// fallback image, so the number of paths equals the number of names. The result is empty when
// neither source has names, and _layOutImages deals with that case.
std::vector<std::string> GachaVendingmachineLayer::_introductionImages(const GachaDetailInfoData& gacha)
{
    std::vector<std::string> names;
    if (!gacha.buttons.empty())
        names = gacha.buttons.front().getIntroductionImageFileNameList();
    if (names.empty())
        names = gacha.getIntroductionImageFileNameList();
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        const std::string path = Pemo::getGachaBannerImagePath(name);
        paths.push_back(path.empty() ? FALLBACK_IMAGE : path);
    }
    return paths;
}

// Lays the banners in a row that can loop. With two or more machines there are two extra sprites,
// a copy of the last banner before the first and a copy of the first after the last, so that
// paging over either end still shows a neighbour. A single machine gets one sprite and no paging.
void GachaVendingmachineLayer::_layOutBanners()
{
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    const auto n = static_cast<int32_t>(gachas.size());
    if (!_bannerView || n == 0)
        return;
    // Sprites are reused and not removed, so those left over from a longer list must be hidden
    // first.
    for (const Banners::Banner& banner : _bannerSet.list)
        banner.sprite->setVisible(false);
    const Size view = _bannerView->getContentSize();
    // Leaves one and a half view widths free on either side of the banners. With a view of 400, a
    // step of 100 and 3 machines the inner width is 1500 and the carrier sits at 650, so the
    // banners stand at 650, 750 and 850, centred on 750.
    _bannerView->setInnerSize({3 * view.width + n * BANNER_STEP, view.height});
    _bannerSet.carrier->setPosition(BANNER_STEP / 2 + 1.5f * view.width, 0.5f * view.height);
    _banners.disabled = n < 2;
    show(_find("pq_BackButton"), n >= 2);
    show(_find("pq_NextButton"), n >= 2);
    const int32_t sprites = n < 2 ? 1 : n + 2;
    for (int32_t i = 0; i < sprites; ++i) {
        // The added n is needed because -1 % n is -1 in C++. For 3 machines the sprites 0 to 4
        // show machines 2, 0, 1, 2, 0.
        const int32_t gacha = n < 2 ? 0 : ((i - 1) % n + n) % n;
        if (i >= std::ssize(_bannerSet.list))
            _bannerSet.list.push_back({loadedSprite(_bannerSet.carrier, "")});
        Sprite* sprite = _bannerSet.list[static_cast<size_t>(i)].sprite;
        const std::string path = Pemo::getGachaBannerImagePath(gachas[static_cast<size_t>(gacha)].gacha_banner);
        sprite->setVisible(!path.empty() && sprite->setPicture(path));
        sprite->setPosition(n < 2 ? 0 : (i - 1) * BANNER_STEP, 0);
    }
    _banners.setSelectedValue(0);
}

// Creates the dots again only when their number differs from count. _carousel calls this on every
// run, so the comparison spares it from rebuilding the nodes each time.
void GachaVendingmachineLayer::_rebuildPager(Node* holder, std::vector<PagerEntry>& entries, int32_t count)
{
    if (!holder)
        return;
    if (std::ssize(entries) != count) {
        holder->removeAllChildren();
        entries.clear();
        for (int32_t v = 0; v < count; ++v) {
            Node* dot = LayoutCache::createNodeAndTimeline(CSB_PAGER);
            if (!dot)
                continue;
            // Centres the row on the holder: three dots land at -32, 0 and 32, two at -16 and 16.
            dot->setPosition((v + 0.5f) * PAGER_SPACING - count * PAGER_SPACING / 2, 0);
            holder->addChild(dot);
            entries.push_back({dot, Pemo::findNodeByName(dot, "ON"), Pemo::findNodeByName(dot, "OFF")});
        }
    }
}

// Writes the end of the sale into pairs of labels, a front one and a back one with the same text.
// The texts are filled in even when the schedule flag then hides the whole group.
void GachaVendingmachineLayer::_fillPeriod(const GachaDetailInfoData& gacha)
{
    // tm_mon counts from 0, which is why 1 is added below: December is 11 and reads 12. Single
    // digits are padded, so 7 becomes 07.
    const std::tm end = Clock::toLocal(static_cast<int64_t>(gacha.gacha_end_datetime));
    const auto two = [](int32_t value) { return fmt::format("{:02d}", value); };
    const std::pair<const char*, std::string> fields[] = {
        {"kikann/pq_date_back", two(end.tm_mon + 1)}, {"kikann/pq_date", two(end.tm_mon + 1)},
        {"kikann/pq_date_back_0", two(end.tm_mday)},  {"kikann/pq_date_0", two(end.tm_mday)},
        {"kikann/pq_time_back", two(end.tm_hour)},    {"kikann/pq_time", two(end.tm_hour)},
        {"kikann/pq_time_back_0", two(end.tm_min)},   {"kikann/pq_time_0", two(end.tm_min)},
    };
    for (const auto& [path, text] : fields)
        setText(_find(path), text);
    show(_find("kikann"), gacha.show_schedule_flg != 0);
}

void GachaVendingmachineLayer::_placeButtons(const GachaDetailInfoData& gacha)
{
    // The row is chosen by the number of buttons and the column by the slot. With two buttons,
    // slot 0 goes to 2button/pq_ButtonNode_0 and slot 1 to 2button/pq_ButtonNode. A machine with
    // no buttons or more than three gets none placed.
    static const std::vector<std::vector<const char*>> holders = {
        {"1button/pq_ButtonNode"},
        {"2button/pq_ButtonNode_0", "2button/pq_ButtonNode"},
        {"3button/pq_ButtonNode_0", "3button/pq_ButtonNode", "3button/pq_Button_rare_Node"},
    };
    const size_t count = gacha.buttons.size();
    if (count < 1 || count > holders.size())
        return;
    for (size_t slot = 0; slot < count; ++slot) {
        const int32_t index = static_cast<int32_t>(slot);
        _machine.buttons[slot].prepareGachaButton(
            gacha.gacha_button_group_id, index, false, _find(holders[count - 1][slot]),
            [this, slot](Widget*, TouchPhase phase) {
                // Taps count only in Idle, so a second tap cannot start another purchase while a
                // dialog or a draw is under way.
                if (phase == TouchPhase::Ended && _purchase.is(PurchaseStep::Idle)) {
                    // A copy is taken because the slot is disposed and prepared anew when the
                    // machine changes, while the purchase needs this button up to the change of
                    // scene.
                    _tapped = _machine.buttons[slot];
                    _purchase.set(PurchaseStep::Tapped);
                    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
                }
                return true;
            });
    }
}

// Lays out the pictures the way _layOutBanners lays out the banners, with a copy at either end
// from two pictures on. Four pictures give six sprites showing 3, 0, 1, 2, 3, 0. Surplus sprites
// need no hiding here, because the Change step has already hidden them all.
void GachaVendingmachineLayer::_layOutImages(const GachaDetailInfoData& gacha)
{
    auto* view = dynamic_cast<ScrollView*>(_find("GachaImage/pq_ScrollView"));
    if (!view)
        return;
    const std::vector<std::string> images = _introductionImages(gacha);
    const auto c = static_cast<int32_t>(images.size());
    const Size size = view->getContentSize();
    // At least one step of width is kept, as an empty list still shows one sprite.
    view->setInnerSize({3 * size.width + std::max(c, 1) * IMAGE_STEP, size.height});
    _machine.imageCarrier->setPosition(IMAGE_STEP / 2 + 1.5f * size.width, 0.5f * size.height);
    _machine.loops = c >= 2;
    _machine.images.disabled = !_machine.loops;
    const int32_t sprites = _machine.loops ? c + 2 : 1;
    for (int32_t i = 0; i < sprites; ++i) {
        if (i >= std::ssize(_machine.introductionImages))
            _machine.introductionImages.push_back({loadedSprite(_machine.imageCarrier, "")});
        Sprite* sprite = _machine.introductionImages[static_cast<size_t>(i)].sprite;
        const int32_t image = _machine.loops ? ((i - 1) % c + c) % c : 0;
        // With no pictures, image 0 is not below c, so the fallback image is shown instead of
        // reading past the end of the list.
        const std::string path = image < c ? images[static_cast<size_t>(image)] : FALLBACK_IMAGE;
        sprite->setVisible(sprite->setPicture(path));
        sprite->setPosition(_machine.loops ? (i - 1) * IMAGE_STEP : 0, 0);
    }
    _machine.images.setSelectedValue(0);
    _rebuildPager(_find("GachaImage/pq_pager_s_Node"), _machine.imagePager, c);
    show(_find("GachaImage/pq_pager_s_Node"), c > 1);
    _machine.selectedImage = 0;
    // Deliberately different from selectedImage, so that the next _carousel sees a change and sets
    // the dots. autoAdvanced at 0 makes it take that change for an automatic one, and no paging
    // sound is played.
    _machine.shownImage = 1;
    _machine.autoAdvanced = 0;
}

// Handles one frame of both pagers. It first shows the picture selection read in the previous run,
// then moves the pagers and reads them again, so a new page reaches the dots one run later. A new
// machine selection is picked up by the Run step.
void GachaVendingmachineLayer::_carousel(float dt)
{
    if (_machine.selectedImage != _machine.shownImage) {
        _machine.shownImage = _machine.selectedImage;
        // Only paging by the player makes a sound. An automatic change is recognised by its index
        // and then forgotten, so that a later visit to the same picture by hand is heard.
        if (_machine.shownImage == _machine.autoAdvanced)
            _machine.autoAdvanced = -1;
        else
            SoundUtils::playSe(SE_SYS_KIRIKAE);
        for (size_t n = 0; n < _machine.imagePager.size(); ++n) {
            const bool on = static_cast<int32_t>(n) == _machine.shownImage;
            show(_machine.imagePager[n].on, on);
            show(_machine.imagePager[n].off, !on);
        }
    }
    _banners.update(dt);
    _machine.images.update(dt);
    _machine.selected = _banners.getSelectedValue(true);
    _machine.selectedImage = _machine.images.getSelectedValue(true);

    if (!_machine.loops) {
        _machine.autoTimer = 0;
    } else if (!_confirmOpen && !getServerAPICall()->isConnecting()) {
        // A missing record or a wait of 0 turns automatic paging off. With a wait of 3 the page
        // turns on the first run after the timer has gone above 3. Touching the pictures starts
        // the wait over, while an open dialog or a running connection merely halts the timer.
        const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(BASIC_INFO);
        const float wait = basic ? basic->gacha_introductionimage_autoforwarding_wait : 0;
        if (_machine.images.isTouched()) {
            _machine.autoTimer = 0;
        } else if (wait != 0 && _machine.autoTimer > wait) {
            _machine.autoTimer = 0;
            const int32_t next = _machine.images.getSelectedValue(true) + 1;
            _machine.images.setConvergeBySelectedValue(next);
            // The index is read back from the pager because next can lie one past the end: on the
            // last of three pictures it is 2 + 1 = 3, which would not match the selection compared
            // above.
            _machine.autoAdvanced = _machine.images.getSelectedValue(true);
        } else {
            _machine.autoTimer += dt;
        }
    }

    const auto n = static_cast<int32_t>(AccountData::getInstance()->getGachaInfoDataList().size());
    _rebuildPager(_find("BannerList/pq_pagerNode"), _machinePager, n);
    for (size_t i = 0; i < _machinePager.size(); ++i) {
        const bool on = static_cast<int32_t>(i) == _machine.selected;
        show(_machinePager[i].on, on);
        show(_machinePager[i].off, !on);
    }
    show(_find("BannerList/pq_pagerNode"), n >= 2);
}

// Show fills in the period and the buttons, Images adds the pictures, and Run pages until another
// machine is selected. Change then takes the old machine down and leads back to Show, the only
// step that updates _machine.shown.
void GachaVendingmachineLayer::_runMachine(float dt)
{
    _machine.steps.run(dt, [this, dt](MachineStep state) {
        switch (state) {
        case MachineStep::Show: {
            _machine.shown = _machine.selected;
            _machine.selectedImage = 0;
            if (const GachaDetailInfoData* gacha = _gachaAt(_machine.shown)) {
                _fillPeriod(*gacha);
                _placeButtons(*gacha);
            }
            return _machine.steps.go(MachineStep::Images);
        }
        case MachineStep::Images:
            // If the selection has moved on since Show, the pictures of the outgoing machine are
            // not laid out at all.
            if (_machine.selected != _machine.shown)
                return _machine.steps.go(MachineStep::Change);
            if (const GachaDetailInfoData* gacha = _gachaAt(_machine.shown))
                _layOutImages(*gacha);
            return _machine.steps.go(MachineStep::Run);
        case MachineStep::Run:
            if (_machine.selected != _machine.shown) {
                SoundUtils::playSe(SE_SYS_KIRIKAE);
                return _machine.steps.go(MachineStep::Change);
            }
            return _carousel(dt);
        case MachineStep::Change:
            // The slots are shared by all machines, so they are released before Show prepares them
            // for the next one.
            for (Pemo::GachaPurchaseButton& slot : _machine.buttons)
                slot.disposeGachaButton();
            for (const GachaVendingMachine::IntroductionImage& image : _machine.introductionImages)
                image.sprite->setVisible(false);
            return _machine.steps.go(MachineStep::Show);
        default: return _machine.steps.go(MachineStep::Show);
        }
    });
}

// Runs each frame but touches the nodes only when the kind or an amount differs from what was last
// displayed. The first button of the machine decides what is shown, even if the others spend
// something else.
void GachaVendingmachineLayer::_runHoldings()
{
    const GachaDetailInfoData* gacha = _gachaAt(_machine.shown);
    if (!gacha || gacha->buttons.empty())
        return;
    const GachaDetailButtonData& button = _machine.buttons[0].getButtonData();
    const UserData& user = AccountData::getInstance()->getUserData();
    // _holdingsKind is the fallback for an unknown item, whereas _holdingsKindShown records what
    // the nodes display.
    const int32_t kind = holdingsKindOf(button.gacha_consume_item_id, _holdingsKind);
    _holdingsKind = kind;
    bool changed = false;
    // Disks are compared by both counters, because the free and the purchased amounts have their
    // own labels.
    if (kind == H_DISKS || kind == H_PAID_DISKS) {
        changed = user.disks_free != _freeShown || user.disks_purchased != _paidShown;
        _freeShown = user.disks_free;
        _paidShown = user.disks_purchased;
    } else if (kind != H_NONE) {
        const int64_t owned = Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(button);
        changed = owned != _ownedShown;
        _ownedShown = owned;
    }
    if (kind == _holdingsKindShown && !changed)
        return;
    _holdingsKindShown = kind;
    const bool any = kind != H_NONE;
    const bool disks = kind == H_DISKS || kind == H_PAID_DISKS;
    show(_find("syoji/syojiFrame"), any);
    show(_find("syoji/text"), any);
    show(_find("syoji/pq_IconNode"), any);
    show(_find("pq_KobanValue"), any && !disks);
    show(_find("DiamondText"), disks);
    if (!any)
        return;
    if (disks) {
        const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(BASIC_INFO);
        // The amounts are clamped before the cast, since a negative one would turn into a huge
        // unsigned number. With a limit of 100, 120 reads as 100 and -5 as 0. Without the record
        // the limit is 0 and both labels show 0.
        const int64_t most = basic ? basic->disks_limit_num : 0;
        setText(_find("pq_value_musyou"),
                Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::clamp<int64_t>(_freeShown, 0, most))));
        setText(_find("pq_value_yuusyou"),
                Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::clamp<int64_t>(_paidShown, 0, most))));
    } else {
        setText(_find("pq_KobanValue"), Pemo::getAmountOfPropertyString(static_cast<uint64_t>(_ownedShown)));
    }
    if (Node* icon = _find("syoji/pq_IconNode")) {
        // The previous icon has to go first, or the new one would be drawn over it. An empty path
        // leaves the holder without an icon.
        icon->removeAllChildren();
        const std::string path = Pemo::getGachaPurchaseTypeIconPath(button);
        if (!path.empty()) {
            auto* sprite = Sprite::create();
            Pemo::setSpriteFrameByNameSafely(sprite, path);
            icon->addChild(sprite);
        }
    }
}

void GachaVendingmachineLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    _touchManager.touchButtonBegin();
    MenuNode::setBackSceneMenuButtonPosition();
    ui::leave(scene, intent);
}

void GachaVendingmachineLayer::_selectTappedMachine()
{
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    for (size_t i = 0; i < gachas.size(); ++i) {
        if (gachas[i].gacha_button_group_id == _tapped.getGroupId()) {
            _banners.setSelectedValue(static_cast<int32_t>(i));
            _machine.selected = static_cast<int32_t>(i);
        }
    }
}

void GachaVendingmachineLayer::_openConfirm()
{
    // The callback and the flag are set before the dialog opens. Setting the flag afterwards could
    // overwrite a close that came during opening, and AwaitConfirm would then wait for good. The
    // flag also pauses the automatic paging of the pictures.
    _confirm->setArg(_tapped.getButtonData(), _tapped.getGroupId());
    _confirm->setClosedCallback([this] { _confirmOpen = false; });
    _confirmOpen = true;
    _confirm->openDialog();
}

// Turns the closed dialog's result into the next step. Only RESULT_DRAW starts a purchase; a
// result without a case of its own goes to CloseConfirm, which shuts whatever is still open before
// the screen returns to Idle.
void GachaVendingmachineLayer::_takeConfirmation()
{
    switch (_confirm->getResult()) {
    case DialogConfirmGachaPurchase::RESULT_DRAW:
        // Remembered for _toShow, which offers no further draw after one made during the tutorial.
        if (!TutorialOutGame::isFirstTimeTutorialAllEnded() && TutorialOutGame::getIsTutorialPlaying())
            _tutorialDraw = true;
        events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
        _purchasing.start(Pemo::GachaPurchasing::KIND_DRAW, _tapped, getServerAPICall(), this);
        return _purchase.go(PurchaseStep::Drawing);
    case DialogConfirmGachaPurchase::RESULT_CLOSED: return _purchase.go(PurchaseStep::BackToIdle);
    case DialogConfirmGachaPurchase::RESULT_TO_ACCESSORIES: return _purchase.go(PurchaseStep::ToAccessories);
    default: return _purchase.go(PurchaseStep::CloseConfirm);
    }
}

// Passes on the group and the position of the button so that the cutscene can offer the same draw
// again. The offer is made only if the refreshed list still has that button in its place.
void GachaVendingmachineLayer::_toShow()
{
    const Intent intent = GachaCutsceneIntent{.hasGachaButton = !_tutorialDraw && _purchasing.isRepurchasable(),
                                              .groupId = _tapped.getGroupId(),
                                              .buttonIndex = _tapped.getButtonIndex()}
                              .toIntent();
    _switchScene(SCENE_GACHA_CUTSCENE, &intent);
}

void GachaVendingmachineLayer::_toAccessories()
{
    // To the accessories' sale, to make room; this switch goes without the usual locking and fade.
    const Intent intent = AccessoryIntent{.mode = AccessoryIntent::MODE_SALE}.toIntent();
    ui::leaveWithoutFade(SCENE_ACCESSORY, &intent);
}

// A draw goes from Idle through Tapped, OpenConfirm, AwaitConfirm, Confirmed, Drawing and Drawn to
// ToShow and Done. A failed one goes through CloseConfirm, BackToIdle, Resettle and Settle back to
// Idle, where taps count again.
void GachaVendingmachineLayer::_runPurchase(float dt)
{
    _purchase.run(dt, [this, dt](PurchaseStep state) {
        switch (state) {
        case PurchaseStep::Settle:
            if (_purchase.time() > 0)
                _purchase.go(PurchaseStep::Idle);
            return;
        case PurchaseStep::Idle:
            // The request made by the back button is taken up only in Idle, so it does not leave
            // the screen in the middle of a draw.
            if (_purchase.take(PurchaseStep::ToHome))
                _purchase.go(PurchaseStep::ToHome);
            return;
        case PurchaseStep::Resettle: return _purchase.set(PurchaseStep::Settle);
        case PurchaseStep::Tapped: _selectTappedMachine(); return _purchase.set(PurchaseStep::OpenConfirm);
        case PurchaseStep::OpenConfirm: _openConfirm(); return _purchase.go(PurchaseStep::AwaitConfirm);
        case PurchaseStep::AwaitConfirm:
            if (_purchase.time() > 0 && !_confirmOpen)
                _purchase.go(PurchaseStep::Confirmed);
            return;
        case PurchaseStep::Confirmed: return _takeConfirmation();
        case PurchaseStep::Drawing:
            // False means that the purchase is over, whether well or badly; Drawn reads which from
            // the result.
            if (!_purchasing.update(dt))
                _purchase.go(PurchaseStep::Drawn);
            return;
        case PurchaseStep::Drawn:
            if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_SUCCEEDED)
                return _purchase.go(PurchaseStep::ToShow);
            if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_FAILED)
                _purchase.set(PurchaseStep::CloseConfirm);
            return;
        case PurchaseStep::BackToIdle: return _purchase.set(PurchaseStep::Resettle);
        case PurchaseStep::CloseConfirm:
            // Repeated until the dialog reports nothing more to close, as more than one thing may
            // be open.
            if (!_confirm->closeSomething())
                _purchase.go(PurchaseStep::BackToIdle);
            return;
        case PurchaseStep::ToShow: _toShow(); return _purchase.set(PurchaseStep::Done);
        case PurchaseStep::ToAccessories: _toAccessories(); return _purchase.set(PurchaseStep::Done);
        case PurchaseStep::ToHome: _switchScene(SCENE_HOME, nullptr); return _purchase.set(PurchaseStep::Done);
        // The screen rests here until the new scene replaces it, so the change of scene is not
        // started twice.
        case PurchaseStep::Done: return;
        default: return _purchase.go(PurchaseStep::Settle);
        }
    });
}

void GachaVendingmachineLayer::update(float dt)
{
    // The purchase runs before the machine, so that a selection made by _selectTappedMachine is
    // seen in the same frame. The holdings come last because they read the first slot, which the
    // Show step may just have prepared.
    _beat.update(dt);
    _runPurchase(dt);
    _runMachine(dt);
    _runHoldings();
}
