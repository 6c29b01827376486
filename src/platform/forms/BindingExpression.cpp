/*
 * Keeps one target property and the end of a source path in step. Apply walks the path from
 * Source(), subscribes to the objects it passes and then hands the converted value to the target
 * or, for one-way-to-source, calls WriteBack. A change on the way leads through OnSourceChanged to
 * a full new walk, and a change of the target through OnTargetChanged to WriteBack. A shared_ptr
 * must already own the object when Apply or OnTargetChanged runs, as both call shared_from_this.
 */
#include "platform/forms/BindingExpression.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/BindingDiagnostics.h"
#include "platform/forms/ScopedFlag.h"
#include "platform/forms/TypeConversion.h"

#include <utility>

namespace platform::forms {

// binding_ is declared before mode_ and steps_, so both are read from the member after the
// argument has moved into it. Reordering the fields would break this.
BindingExpression::BindingExpression(BindableObject& target, const BindableProperty& property, Binding binding)
    : target_(target),
      property_(property),
      binding_(std::move(binding)),
      mode_(binding_.Mode == BindingMode::Default ? property.DefaultBindingMode() : binding_.Mode),
      steps_(ParsePath(binding_.Path)) {}

std::vector<std::string> BindingExpression::ParsePath(const std::string& path) {
    const std::string_view trimmed = detail::Trim(path);
    std::vector<std::string> steps;
    if (trimmed.empty() || trimmed == ".") return steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = trimmed.find('.', start);
        // Without a further dot the length runs past the end and substr takes the rest:
        // "Vehicle.Name" gives "Vehicle", then "Name" from position 8. An empty step, as in "A..B"
        // or "A.", throws.
        const std::string_view step = detail::Trim(trimmed.substr(start, dot - start));
        if (step.empty()) throw core::ArgumentException("Malformed binding path '" + path + "'", "path");
        steps.emplace_back(step);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return steps;
}

Value BindingExpression::Source() const {
    if (!binding_.Source.IsNull()) return binding_.Source;
    // A bound context starts from the parent's, not from itself.
    if (&property_ == &BindableObject::BindingContextProperty) return target_.inheritedContext_;
    return target_.BindingContext();
}

void BindingExpression::Apply() {
    if (detached_) return;
    // Keeps this object alive to the end of the call, even if a converter or the target drops the
    // binding meanwhile.
    const auto self = shared_from_this();
    subscriptions_.clear();
    const bool listens = mode_ != BindingMode::OneTime;
    const bool reads = mode_ != BindingMode::OneWayToSource;

    Value current = Source();
    bool resolved = !current.IsNull();
    for (std::size_t i = 0; resolved && i < steps_.size(); ++i) {
        const bool last = i + 1 == steps_.size();
        // One-way-to-source skips the last step: for "Vehicle.Name" it must notice a new Vehicle
        // to write to, but has no use for a new Name.
        if (listens && (reads || !last)) {
            subscriptions_.push_back(current.SubscribePropertyChanged(
                [this, name = steps_[i]](const core::PropertyChangedEventArgs& args) {
                    if (args.Affects(name)) OnSourceChanged();
                }));
        }
        if (last && !reads) {
            if (!current.MemberType(steps_[i])) {
                ReportUnresolvedBinding(current, steps_[i]);
                resolved = false;
            }
            break;
        }
        Value next;
        if (!current.TryGetMember(steps_[i], next)) {
            ReportUnresolvedBinding(current, steps_[i]);
            resolved = false;
            break;
        }
        current = std::move(next);
        // A null in the middle is not reported as a fault. The subscriptions made so far stay, so
        // a listening binding walks the path again once that member changes. A null last value
        // counts as resolved.
        if (!last && current.IsNull()) resolved = false;
    }

    if (!reads) {
        if (resolved) WriteBack();
        return;
    }
    if (!resolved) {
        target_.ApplyBindingValue(property_, std::nullopt);
        return;
    }
    const auto culture = core::CultureInfo::CurrentCulture();
    if (binding_.Converter)
        current = binding_.Converter->Convert(current, property_.ReturnType(), binding_.ConverterParameter, culture);
    if (!binding_.StringFormat.empty()) current = FormatString(binding_.StringFormat, current, culture);
    auto converted = property_.Convert(current, target_);
    // An empty text stands for "nothing to show" (the property falls back to
    // its default); any other value the property cannot take is a fault.
    if (const auto* text = current.TryGet<std::string>(); !converted && !(text && text->empty()))
        ReportUnshowableBindingValue(current, property_.PropertyName());
    target_.ApplyBindingValue(property_, std::move(converted));
}

void BindingExpression::OnSourceChanged() {
    // Our own write-back is already in the source; reading it back would
    // overwrite what the user is typing.
    if (writing_ || detached_) return;
    Apply();
}

void BindingExpression::OnTargetChanged() {
    if (detached_ || (mode_ != BindingMode::TwoWay && mode_ != BindingMode::OneWayToSource)) return;
    const auto self = shared_from_this();
    WriteBack();
}

// Walks the path afresh, so it writes to the current owner, and stops one step short: for
// "Vehicle.Name" the owner is the vehicle, on which "Name" is set.
void BindingExpression::WriteBack() {
    if (steps_.empty()) return; // the source itself cannot be replaced
    Value owner = Source();
    for (std::size_t i = 0; i + 1 < steps_.size() && !owner.IsNull(); ++i) {
        Value next;
        if (!owner.TryGetMember(steps_[i], next)) return;
        owner = std::move(next);
    }
    if (owner.IsNull()) return;
    Value value = target_.GetValue(property_);
    if (binding_.Converter) {
        const std::type_info* sourceType = owner.MemberType(steps_.back());
        value = binding_.Converter->ConvertBack(value, sourceType ? *sourceType : typeid(Value),
                                                binding_.ConverterParameter, core::CultureInfo::CurrentCulture());
    }
    // Raised for the set alone, so that OnSourceChanged ignores the notification it causes. A
    // source that alters the value while storing it is therefore not read back at that moment.
    const ScopedFlag writing(writing_);
    if (!owner.TrySetMember(steps_.back(), value))
        core::Log::Debug("Binding: '" + steps_.back() + "' of " + owner.TypeName() + " keeps its value");
}

void BindingExpression::Detach() {
    detached_ = true;
    subscriptions_.clear();
}

} // namespace platform::forms
