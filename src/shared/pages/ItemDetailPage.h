#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <memory>

namespace kelo {

class ScheduledServiceListViewModel;

// The filter sheet of the scheduled services: the vehicle choice and one
// row per filter option, whose switch selects it. The rows are built anew
// at every showing, so they show the options as they are now.
class ItemDetailPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(ItemDetailPage, platform::forms::ContentPage)

    // A null item gives an empty sheet.
    explicit ItemDetailPage(std::shared_ptr<ScheduledServiceListViewModel> item);
    ~ItemDetailPage() override;

    const std::shared_ptr<ScheduledServiceListViewModel>& Item() const noexcept { return item_; }
    const std::shared_ptr<platform::forms::Picker>& VehiclePicker() const noexcept { return vehiclePicker_; }
    const std::shared_ptr<platform::forms::TableSection>& Section() const noexcept { return section_; }

    // Clears the section and adds a row for each of the item's options.
    void BuildOptionRows();

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<ScheduledServiceListViewModel> item_;
    std::shared_ptr<platform::forms::Picker> vehiclePicker_;
    std::shared_ptr<platform::forms::TableView> table_;
    std::shared_ptr<platform::forms::TableSection> section_;
};

// The filter sheet's content as a view: the same vehicle choice and rows,
// built once, when the view is made.
class ItemDetailView : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(ItemDetailView, platform::forms::ContentView)

    explicit ItemDetailView(std::shared_ptr<ScheduledServiceListViewModel> item);

    const std::shared_ptr<platform::forms::Picker>& VehiclePicker() const noexcept { return vehiclePicker_; }
    const std::shared_ptr<platform::forms::TableSection>& Section() const noexcept { return section_; }

private:
    std::shared_ptr<ScheduledServiceListViewModel> item_;
    std::shared_ptr<platform::forms::Picker> vehiclePicker_;
    std::shared_ptr<platform::forms::TableView> table_;
    std::shared_ptr<platform::forms::TableSection> section_;
};

} // namespace kelo
