#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <array>
#include <memory>

namespace kelo {

class VehicleEditViewModel;
class VehicleModel;

// The long form of one vehicle, pushed by the garage: the date and the
// current-vehicle switch, the name and ten more texts and two numbers, then
// the save row. Every input writes into the view model's model as the
// owner types; each required row shows its failed rule under the input,
// and a number row also a text that is no whole number. A stored vehicle
// pops the page; the back button stores nothing.
class VehicleEditPage : public platform::forms::ContentPage {
public:
    // With isEditMode and a vehicle the form edits that vehicle; otherwise it adds one.
    VehicleEditPage(bool isEditMode, std::shared_ptr<VehicleModel> vehicle);
    ~VehicleEditPage() override;

    // The input rows 02 to 12, in order.
    static constexpr std::size_t MoreRowCount = 11;

    const std::shared_ptr<VehicleEditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::TableView>& FormTable() const noexcept { return formTable_; }

private:
    std::shared_ptr<VehicleEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::TableView> formTable_;
    std::shared_ptr<platform::forms::TableSection> detailsSection_;
    std::shared_ptr<platform::forms::TableSection> textSection_;
    std::shared_ptr<platform::forms::TableSection> moreSection_;
    std::shared_ptr<platform::forms::Label> dateLabel_;
    std::shared_ptr<platform::forms::Label> flagLabel_;
    std::shared_ptr<platform::forms::Label> nameLabel_;
    std::shared_ptr<platform::forms::Entry> nameEntry_;
    std::array<std::shared_ptr<platform::forms::Label>, MoreRowCount> rowLabels_;
    std::array<std::shared_ptr<platform::forms::Entry>, MoreRowCount> rowEntries_;
    std::shared_ptr<platform::forms::Button> saveButton_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
};

} // namespace kelo
