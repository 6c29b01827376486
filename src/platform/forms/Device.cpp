#include "platform/forms/Device.h"

#include "platform/async/Dispatcher.h"

#include <utility>

namespace platform::forms {
namespace {

// Toolkit-wide by nature: one device. Set at start-up on the main thread.
struct DeviceState {
    std::string RuntimePlatform = "Linux";
    TargetIdiom Idiom = TargetIdiom::Phone;
    double ScreenWidth = 0;
    double ScreenHeight = 0;
    double ScreenScale = 1;
    forms::FlowDirection FlowDirection = forms::FlowDirection::LeftToRight;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

} // namespace

const std::string& Device::RuntimePlatform() {
    return State().RuntimePlatform;
}

void Device::SetRuntimePlatform(std::string name) {
    State().RuntimePlatform = std::move(name);
}

TargetIdiom Device::Idiom() {
    return State().Idiom;
}

void Device::SetIdiom(TargetIdiom idiom) {
    State().Idiom = idiom;
}

double Device::ScreenWidth() {
    return State().ScreenWidth;
}

double Device::ScreenHeight() {
    return State().ScreenHeight;
}

void Device::SetScreenSize(double width, double height) {
    State().ScreenWidth = width;
    State().ScreenHeight = height;
}

double Device::ScreenScale() {
    return State().ScreenScale;
}

void Device::SetScreenScale(double scale) {
    State().ScreenScale = scale;
}

forms::FlowDirection Device::FlowDirection() {
    return State().FlowDirection;
}

void Device::SetFlowDirection(forms::FlowDirection direction) {
    State().FlowDirection = direction;
}

void Device::BeginInvokeOnMainThread(std::function<void()> action) {
    async::Dispatcher::Main().Post(std::move(action));
}

} // namespace platform::forms
