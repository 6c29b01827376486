#include "shared/ui/ProgressTrackers.h"

#include "platform/core/Errors.h"
#include "shared/ui/BindableContentViews.h"

#include <algorithm>

namespace kelo {

namespace {

void ValidateDisplay() {
    if (ProgressTrackerBase::DisplayHeight == 0 || ProgressTrackerBase::DisplayWidth == 0)
        throw platform::core::InvalidOperationException("The display size is not known yet");
}

} // namespace

ProgressTrackerBase::ProgressTrackerBase(BindableContentViewB& view, double scale, bool vertical)
    : Scale(scale), vertical_(vertical) {
    ValidateDisplay();
    const double k = Scale;
    const double size = vertical ? view.Height() : view.Width();
    if (size <= 0)
        throw platform::core::InvalidOperationException(vertical ? "The panel has no height" : "The panel has no width");
    // The vertical panel reads its extent from MeasureC and its offset from
    // OffsetX; the horizontal one from MeasureD and MeasureE.
    const double extent = vertical ? view.MeasureC() : view.MeasureD();
    const double offset = vertical ? view.OffsetX() : view.MeasureE();
    const double display = vertical ? DisplayHeight : DisplayWidth;
    const double across = vertical ? DisplayWidth : DisplayHeight;
    const double crossSize = vertical ? view.Width() : view.Height();
    UpperFirst = 0;
    LowerFirst = (extent - size) * k;
    UpperSecond = size * k;
    LowerSecond = extent * k;
    const auto flipped = vertical ? ContentViewMode::Bottom : ContentViewMode::Right;
    if (view.Mode() == flipped) {
        IsStandard = false;
        UpperFirst = (display - extent) * k;
        LowerFirst = (display - size) * k;
        UpperSecond = (display + size - extent) * k;
        LowerSecond = display * k;
    }
    double& crossFirst = vertical ? Left : Top;
    double& crossSecond = vertical ? Right : Bottom;
    crossFirst = view.Flag() ? 0 : offset * k;
    crossSecond = view.Flag() ? across * k : (offset + crossSize) * k;
    // The panel may outlive its tracker: then it is shut and stays so.
    view.Predicate = [this, alive = lifetime_.Watch()] { return alive && IsExpanded(); };
    view.Callback = [this, alive = lifetime_.Watch()] {
        if (alive) Collapse();
    };
}

void ProgressTrackerBase::Begin(double x, double y) {
    last_ = vertical_ ? y : x;
    ExpandOnRelease = true;
}

void ProgressTrackerBase::Move(double x, double y) {
    const double position = vertical_ ? y : x;
    const double delta = position - last_;
    if (delta > -2 && delta < 2) return;
    if (delta > 0) ExpandOnRelease = IsStandard;
    if (delta < 0) ExpandOnRelease = !IsStandard;
    First() += delta;
    Second() += delta;
    ClampToUpper();
    ClampToLower();
    ReportPosition();
    if (ProgressChanged) {
        const double q = (First() - LowerFirst) / (UpperFirst - LowerFirst);
        if (q > 0 && q < 1) ProgressChanged(true, IsStandard ? q : 1 - q);
        else if (ExpandOnRelease) ProgressChanged(true, 1.0);
        else ProgressChanged(false, 0.0);
    }
    last_ = position;
}

void ProgressTrackerBase::ClampToUpper() {
    First() = std::min(First(), UpperFirst);
    Second() = std::min(Second(), UpperSecond);
}

void ProgressTrackerBase::ClampToLower() {
    First() = std::max(First(), LowerFirst);
    Second() = std::max(Second(), LowerSecond);
}

void ProgressTrackerBase::Release() {
    if (ExpandOnRelease) Expand();
    else Collapse();
}

void ProgressTrackerBase::ReportPosition() const {
    if (PositionChanged) PositionChanged(Left, Top, Right, Bottom, Scale);
}

void ProgressTrackerBase::Expand() {
    if (PositionChanged) {
        SetExpandedPosition();
        ReportPosition();
    }
    if (ProgressChanged) ProgressChanged(true, 1.0);
}

void ProgressTrackerBase::Collapse() {
    if (PositionChanged) {
        SetCollapsedPosition();
        ReportPosition();
    }
    if (ProgressChanged) ProgressChanged(false, 0.0);
}

ProgressTrackerBase::Rectangle ProgressTrackerBase::SetExpandedPosition() {
    ExpandOnRelease = false;
    First() = IsStandard ? UpperFirst : LowerFirst;
    Second() = IsStandard ? UpperSecond : LowerSecond;
    return {Left, Top, Right, Bottom};
}

ProgressTrackerBase::Rectangle ProgressTrackerBase::SetCollapsedPosition() {
    ExpandOnRelease = true;
    First() = IsStandard ? LowerFirst : UpperFirst;
    Second() = IsStandard ? LowerSecond : UpperSecond;
    return {Left, Top, Right, Bottom};
}

void ProgressTrackerBase::Detach() {
    PositionChanged = nullptr;
    ProgressChanged = nullptr;
}

DragProgressTracker::DragProgressTracker(BindableContentViewB& view, double scale)
    : ProgressTrackerBase(view, scale, true) {}

PanProgressTracker::PanProgressTracker(BindableContentViewB& view, double scale)
    : ProgressTrackerBase(view, scale, false) {}

void PanProgressTracker::Collapse() {
    ProgressTrackerBase::Collapse();
    ExpandOnRelease = true;
}

std::unique_ptr<ProgressTrackerBase> ProgressTrackerFactory::Create(BindableContentViewB& view, double scale) {
    const auto mode = view.Mode();
    if (mode == ContentViewMode::Left || mode == ContentViewMode::Right)
        return std::make_unique<PanProgressTracker>(view, scale);
    return std::make_unique<DragProgressTracker>(view, scale);
}

} // namespace kelo
