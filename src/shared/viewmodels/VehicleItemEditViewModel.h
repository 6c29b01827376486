#pragma once

#include "shared/data/models/VehiclePhotoModel.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <memory>

namespace kelo {

class IVehicleFacade;

// The page of one vehicle photo, shown modally: the owner switches the
// photo's main-photo flag (Flag1) on the list's own row model, which shows
// the change at once. SaveCommand stores the row (key, file name, flag and
// vehicle key) and closes the page; the repository takes the flag from the
// vehicle's other photos in the same save. A failed write keeps the page
// open and is shown. CancelAsync puts the flag back as it was when the page
// opened and closes the page, so nothing the owner did not save stays, in
// the store or on the list.
class VehicleItemEditViewModel final : public EditorViewModel<VehiclePhotoModel> {
public:
    VehicleItemEditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> facade,
                             std::shared_ptr<VehiclePhotoModel> photo);

    platform::async::Task<> CancelAsync();

    static const platform::forms::MemberTable<VehicleItemEditViewModel>& BindableMembers();

protected:
    // The page edits one stored photo; there is nothing to add.
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override {}
    // A photo's flag is no record the owner needs to feel stored.
    void SignalSave() override {}

private:
    std::shared_ptr<IVehicleFacade> facade_;
    bool openedFlag_ = false;
};

} // namespace kelo
