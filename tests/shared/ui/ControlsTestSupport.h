#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Device.h"
#include "platform/forms/TypeConversion.h"
#include "shared/app/ThemePalettes.h"

#include <string>
#include <utility>

namespace controlstest {

// The colour that a theme's parameter gives.
inline platform::core::Color ThemeColour(int theme, int parameter) {
    return platform::forms::TextConverter<platform::core::Color>::FromText(kelo::ThemePalettes::Parameter(theme, parameter))
        .value();
}

// Sets what the device reports for one test and puts the previous values back.
class DeviceScope {
public:
    DeviceScope()
        : idiom_(platform::forms::Device::Idiom()),
          direction_(platform::forms::Device::FlowDirection()),
          platform_(platform::forms::Device::RuntimePlatform()) {}
    ~DeviceScope() {
        platform::forms::Device::SetIdiom(idiom_);
        platform::forms::Device::SetFlowDirection(direction_);
        platform::forms::Device::SetRuntimePlatform(platform_);
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

    DeviceScope& Idiom(platform::forms::TargetIdiom idiom) {
        platform::forms::Device::SetIdiom(idiom);
        return *this;
    }
    DeviceScope& Direction(platform::forms::FlowDirection direction) {
        platform::forms::Device::SetFlowDirection(direction);
        return *this;
    }
    DeviceScope& Platform(std::string name) {
        platform::forms::Device::SetRuntimePlatform(std::move(name));
        return *this;
    }

private:
    platform::forms::TargetIdiom idiom_;
    platform::forms::FlowDirection direction_;
    std::string platform_;
};

} // namespace controlstest
