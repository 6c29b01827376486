/*
 * Keeps one set of device values for the whole process and hands work to the main thread's
 * dispatcher. Getters and setters reach the same state object without a lock, so the values belong
 * to start-up on the main thread, before others read them.
 */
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

DeviceState& DeviceStateNow() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // the defaults in place.
    static DeviceState state;
    return state;
}

} // namespace

// The reference is to the stored string itself, so a later SetRuntimePlatform changes what a
// holder sees.
const std::string& Device::RuntimePlatform() {
    return DeviceStateNow().RuntimePlatform;
}

void Device::SetRuntimePlatform(std::string name) {
    DeviceStateNow().RuntimePlatform = std::move(name);
}

TargetIdiom Device::Idiom() {
    return DeviceStateNow().Idiom;
}

void Device::SetIdiom(TargetIdiom idiom) {
    DeviceStateNow().Idiom = idiom;
}

double Device::ScreenWidth() {
    return DeviceStateNow().ScreenWidth;
}

double Device::ScreenHeight() {
    return DeviceStateNow().ScreenHeight;
}

void Device::SetScreenSize(double width, double height) {
    DeviceStateNow().ScreenWidth = width;
    DeviceStateNow().ScreenHeight = height;
}

double Device::ScreenScale() {
    return DeviceStateNow().ScreenScale;
}

void Device::SetScreenScale(double scale) {
    DeviceStateNow().ScreenScale = scale;
}

forms::FlowDirection Device::FlowDirection() {
    return DeviceStateNow().FlowDirection;
}

void Device::SetFlowDirection(forms::FlowDirection direction) {
    DeviceStateNow().FlowDirection = direction;
}

// The action is posted even when the caller is already on the main thread.
void Device::BeginInvokeOnMainThread(std::function<void()> action) {
    async::Dispatcher::Main().Post(std::move(action));
}

} // namespace platform::forms
