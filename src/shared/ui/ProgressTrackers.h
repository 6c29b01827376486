#pragma once

#include "platform/core/Lifetime.h"

#include <functional>
#include <memory>

namespace kelo {

class BindableContentViewB;

// Follows a finger dragging a sliding panel (BindableContentViewB) along
// one axis: keeps the panel's rectangle between its expanded and collapsed
// limits, reports where it is and how far it is open (0 shut, 1 open), and
// on release snaps it open or shut by the last direction of movement.
// Movements under 2 units are held back until they add up to 2.
class ProgressTrackerBase {
public:
    // The display's size in device-independent units: set by the platform
    // before any tracker is made.
    static inline double DisplayHeight = 0;
    static inline double DisplayWidth = 0;

    using PositionCallback = std::function<void(double left, double top, double right, double bottom, double scale)>;
    using ProgressCallback = std::function<void(bool expanded, double progress)>;

    virtual ~ProgressTrackerBase() = default;
    ProgressTrackerBase(const ProgressTrackerBase&) = delete;
    ProgressTrackerBase& operator=(const ProgressTrackerBase&) = delete;

    PositionCallback PositionChanged;
    ProgressCallback ProgressChanged;

    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double Scale = 1;
    bool ExpandOnRelease = true;

    bool IsExpanded() const noexcept { return !ExpandOnRelease; }

    void Begin(double x, double y);
    void Move(double x, double y);
    void ClampToUpper();
    void ClampToLower();
    void Release();
    virtual void Expand();
    virtual void Collapse();
    // The rectangle (left, top, right, bottom) afterwards.
    struct Rectangle {
        double Left, Top, Right, Bottom;
    };
    Rectangle SetExpandedPosition();
    Rectangle SetCollapsedPosition();
    void Detach();

    double UpperFirst = 0, LowerFirst = 0, UpperSecond = 0, LowerSecond = 0;
    bool IsStandard = true;

protected:
    // vertical: the panel's top and bottom move; otherwise its left and right.
    ProgressTrackerBase(BindableContentViewB& view, double scale, bool vertical);

private:
    double& First() noexcept { return vertical_ ? Top : Left; }
    double& Second() noexcept { return vertical_ ? Bottom : Right; }
    void ReportPosition() const;

    bool vertical_;
    double last_ = 0;
    platform::core::Lifetime lifetime_;
};

// The panel at the top (mode 0) or, flipped, the bottom (mode 1).
class DragProgressTracker final : public ProgressTrackerBase {
public:
    // Throws InvalidOperationException while a display size is 0 or the
    // panel has no height.
    DragProgressTracker(BindableContentViewB& view, double scale);
};

// The panel at the left (mode 2) or, flipped, the right (mode 3).
class PanProgressTracker final : public ProgressTrackerBase {
public:
    PanProgressTracker(BindableContentViewB& view, double scale);
    // Also leaves the tracker ready to expand when nothing shows the position.
    void Collapse() override;
};

class ProgressTrackerFactory {
public:
    // A pan tracker for modes 2 and 3, a drag tracker for any other.
    static std::unique_ptr<ProgressTrackerBase> Create(BindableContentViewB& view, double scale);
};

} // namespace kelo
