#include "base/app/GameApp.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/NativeBridge.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/graphics/Shader.h"

using engine::director;
using engine::Size;
using engine::view;

namespace {

constexpr const char* SHADER_PROGRAMS[] = {"color2", "color2gray", "addColor", "blur", "unitSprite"};

Size roomAboveDesign(Size area)
{
    return {0, (area.height - DESIGN_HEIGHT) / 2};
}

}  // namespace

void GameApp::resetApplication()
{
    getInstance()->restart();
}

void GameApp::exitApplication()
{
    director().quit();
}

void GameApp::fitDesignResolution()
{
    const Size frame = view().getFrameSize();
    const Size design = getDesignSize();
    const bool isTaller = frame.width / design.width < frame.height / design.height;
    const auto stretch = isTaller ? engine::Fit::FixedWidth : engine::Fit::FixedHeight;
    view().setDesignResolution(design, frame == design ? engine::Fit::ShowAll : stretch);
    _designRect = {(getVisibleSize() - design).center(), design};
}

void GameApp::loadUserGLProgram()
{
    for (const std::string name : SHADER_PROGRAMS)
        engine::programs().load(name, "shaders/sprite.vsh", "shaders/" + name + ".fsh");
}

bool GameApp::loadFirstConstData()
{
    return getConstData()->loadFirstData();
}

bool GameApp::loadConstData()
{
    return getConstData()->loadData();
}

GameApp* GameApp::getInstance()
{
    return dynamic_cast<GameApp*>(current());
}

engine::Rect GameApp::getDesignRect()
{
    return getInstance()->_designRect;
}

Size GameApp::getVisibleSize()
{
    return view().getVisibleSize();
}

Size GameApp::getSafeAreaSize()
{
    return view().getSafeArea().size;
}

Size GameApp::getDrawAdjustSize()
{
    return roomAboveDesign(getVisibleSize());
}

Size GameApp::getSafeAdjustSize()
{
    return roomAboveDesign(getSafeAreaSize());
}

SystemMessage* GameApp::getSystemMessage()
{
    return SystemMessage::getInstance();
}

AccountData* GameApp::getAccountData()
{
    return SingletonSlot<AccountData>::current();
}

ConstData* GameApp::getConstData()
{
    return SingletonSlot<ConstData>::current();
}

SoundManager* GameApp::getSoundManager()
{
    return SingletonSlot<SoundManager>::current();
}

std::string GameApp::getDeviceToken()
{
    return NativeBridge::getDeviceToken();
}
