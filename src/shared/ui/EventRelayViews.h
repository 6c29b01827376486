#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Element.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Value.h"
#include "shared/ui/LargeViewCell.h"
#include "shared/ui/rows/TappableCells.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kelo {

class AncestorFinder {
public:
    AncestorFinder() = default;

    // The nearest element above the given one (following parent overrides)
    // whose class is exactly T; subclasses of T are passed over.
    // InvalidOperationException when there is none.
    template <class T>
    static T& FindAncestor(const platform::forms::Element& element) {
        for (auto* current = element.Parent(); current; current = current->Parent())
            if (typeid(*current) == typeid(T)) return static_cast<T&>(*current);
        ThrowNotFound(typeid(T), element);
    }

private:
    [[noreturn]] static void ThrowNotFound(const std::type_info& type, const platform::forms::Element& element);
};

// The header of a settings section: HeaderText shown in its display form.
class SmallXamlView05 : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(SmallXamlView05, platform::forms::ContentView)

    SmallXamlView05();

    KELO_BINDABLE_PROPERTY(std::string, HeaderText)

    const std::shared_ptr<platform::forms::Label>& HeaderLabel() const noexcept { return headerLabel_; }

protected:
    void OnPropertyChanged(std::string_view propertyName) override;

private:
    std::shared_ptr<platform::forms::Label> headerLabel_;
};

// A list that re-raises, as its CellTapped, every Tapped of its row cells of
// the class WatchedCell (subclasses too): a cell is watched while the list
// has it set up. A cell set up twice without a release is watched twice.
template <class WatchedCell>
class EventRelayView : public platform::forms::ListView {
public:
    using TappedEvent = std::remove_cvref_t<decltype(std::declval<WatchedCell&>().Tapped)>;

    TappedEvent CellTapped;

protected:
    void SetupContent(platform::forms::Cell& cell, int index) override {
        ListView::SetupContent(cell, index);
        auto* watched = dynamic_cast<WatchedCell*>(&cell);
        if (!watched) return;
        const auto token =
            watched->Tapped.Add([this](auto&&... args) { OnCellTapped(std::forward<decltype(args)>(args)...); });
        watches_.push_back(Watch{watched, token});
    }

    void UnhookContent(platform::forms::Cell& cell) override {
        if (auto* watched = dynamic_cast<WatchedCell*>(&cell)) {
            for (auto it = watches_.begin(); it != watches_.end(); ++it) {
                if (it->Cell != watched) continue;
                watched->Tapped.Remove(it->Token);
                watches_.erase(it);
                break;
            }
        }
        ListView::UnhookContent(cell);
    }

private:
    template <class... Args>
    void OnCellTapped(Args&&... args) {
        if (!CellTapped.Empty()) CellTapped.Invoke(std::forward<Args>(args)...);
    }

    // The subscriptions, so that a release can end one; not state of the cells.
    struct Watch {
        WatchedCell* Cell;
        typename TappedEvent::Token Token;
    };
    std::vector<Watch> watches_;
};

// The relays of the expense, maintenance, shop and document rows.
class EventRelayView01 : public EventRelayView<TappableCellA> {
public:
    KELO_ELEMENT_KIND(EventRelayView01, platform::forms::ListView)
};

class EventRelayView02 : public EventRelayView<TappableCellB> {
public:
    KELO_ELEMENT_KIND(EventRelayView02, platform::forms::ListView)
};

class EventRelayView03 : public EventRelayView<TappableCellC> {
public:
    KELO_ELEMENT_KIND(EventRelayView03, platform::forms::ListView)
};

class EventRelayView04 : public EventRelayView<TappableCellD> {
public:
    KELO_ELEMENT_KIND(EventRelayView04, platform::forms::ListView)
};

// The relay of the supporting-document list.
class EventRelayView05 : public EventRelayView<LargeViewCell> {
public:
    KELO_ELEMENT_KIND(EventRelayView05, platform::forms::ListView)
};

struct ValueRaisedEventArgs {
    explicit ValueRaisedEventArgs(platform::forms::Value value) : Value(std::move(value)) {}
    platform::forms::Value Value;
};

// A list with a bindable list value and an event that a caller raises.
class BindableEventView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(BindableEventView, platform::forms::ListView)

    using ItemList = std::vector<platform::forms::Value>;

    // Views without a list of their own share one list object.
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ItemList>, ItemsList)

    platform::core::Event<BindableEventView& /*sender*/, const ValueRaisedEventArgs&> ValueRaised;

    // Raises ValueRaised with the value, when anyone listens.
    void RaiseValue(platform::forms::Value value);
};

} // namespace kelo
