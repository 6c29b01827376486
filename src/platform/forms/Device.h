#pragma once

#include "platform/forms/Enums.h"

#include <functional>
#include <string>

namespace platform::forms {

// The kind of device the program runs on.
enum class TargetIdiom { Unsupported, Phone, Tablet, Desktop, TV, Watch };

// What the toolkit knows of the device. The platform head sets the values
// at start-up, before the first page is built; tests set them as a case
// needs and put them back.
class Device {
public:
    // The running platform's name ("Linux" until the head says otherwise).
    static const std::string& RuntimePlatform();
    static void SetRuntimePlatform(std::string name);

    // Phone until the head says otherwise.
    static TargetIdiom Idiom();
    static void SetIdiom(TargetIdiom idiom);

    // The screen's width and height in device-independent units; zero until
    // the head says otherwise.
    static double ScreenWidth();
    static double ScreenHeight();
    static void SetScreenSize(double width, double height);

    // Device pixels per device-independent unit: 1 until the head says otherwise.
    static double ScreenScale();
    static void SetScreenScale(double scale);

    // The reading direction of the device's language: left to right until
    // the head says otherwise.
    static forms::FlowDirection FlowDirection();
    static void SetFlowDirection(forms::FlowDirection direction);

    // Runs the action later on the main thread, from any thread.
    static void BeginInvokeOnMainThread(std::function<void()> action);
};

} // namespace platform::forms
