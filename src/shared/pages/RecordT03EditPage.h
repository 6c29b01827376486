#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/RecordT03Facade.h"

#include <memory>

namespace kelo {

class RecordT03EditViewModel;
class RecordT03Model;

// The form of one contact, shown in a sheet: name, number and note, each
// rule's message under its field, and a save button. Cancel closes the
// sheet without storing anything.
class RecordT03EditPage : public platform::forms::ContentPage {
public:
    // With isEditMode and a record the form edits that record; otherwise it adds one.
    RecordT03EditPage(bool isEditMode, std::shared_ptr<RecordT03Model> record);
    ~RecordT03EditPage() override;

    const std::shared_ptr<RecordT03EditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::Editor>& InfoTextEditor() const noexcept { return infoTextEditor_; }

private:
    platform::async::Task<> CloseAsync();

    RecordT03Facade facade_;
    std::shared_ptr<RecordT03EditViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> cancelToolbarItem_;
    std::shared_ptr<platform::forms::Label> nameLabel_;
    std::shared_ptr<platform::forms::Label> contactLabel_;
    std::shared_ptr<platform::forms::Editor> infoTextEditor_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
