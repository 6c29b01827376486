#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <memory>

namespace kelo {

class MaintenanceEditViewModel;
class MaintenanceModel;

// The form of one maintenance entry, pushed by the maintenance list: mode 0
// adds, any other edits the given row. The vehicle, shop, notes and
// documents rows open their own pages; the second date shows while the
// switch is on. Every appearance reloads the choices. Left without a save
// (popped off the stack), a new entry's documents go with it.
class MaintenanceEditPage : public platform::forms::ContentPage {
public:
    MaintenanceEditPage(int mode, std::shared_ptr<MaintenanceModel> record);
    ~MaintenanceEditPage() override;

    const std::shared_ptr<MaintenanceEditViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    std::shared_ptr<MaintenanceEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::TableSection> recordSection_;
    std::shared_ptr<platform::forms::TableSection> secondDateSection_;
    std::shared_ptr<platform::forms::Button> vehicleButton_;
    std::shared_ptr<platform::forms::Button> shopButton_;
    std::shared_ptr<platform::forms::Button> descriptionButton_;
    std::shared_ptr<platform::forms::Button> documentsButton_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
