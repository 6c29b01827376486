#include "shared/viewmodels/VehicleItemEditViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/INavigation.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IVehicleFacade.h"

#include <algorithm>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// The editor always edits: mode 1, and no title of its own.
constexpr std::uint8_t EditMode = 1;

} // namespace

VehicleItemEditViewModel::VehicleItemEditViewModel(platform::forms::INavigation& navigation,
                                                   std::shared_ptr<IVehicleFacade> facade,
                                                   std::shared_ptr<VehiclePhotoModel> photo)
    : EditorViewModel(navigation, EditMode, std::move(photo), EditorPresentation::Sheet, {}, {}),
      facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    openedFlag_ = Model()->Flag1();
}

const platform::forms::MemberTable<VehicleItemEditViewModel>& VehicleItemEditViewModel::BindableMembers() {
    static const auto members =
        platform::forms::MemberTable<VehicleItemEditViewModel>().Include(EditorViewModel::BindableMembers());
    return members;
}

Task<> VehicleItemEditViewModel::CancelAsync() {
    Model()->SetFlag1(openedFlag_);
    auto closing = Navigation().PopModalAsync();
    (void)co_await closing;
}

Task<> VehicleItemEditViewModel::WriteNewRecordAsync() { return WriteChangedRecordAsync(); }

Task<> VehicleItemEditViewModel::WriteChangedRecordAsync() {
    const auto& model = *Model();
    // The update writes every column: the image bytes and the columns the
    // page does not edit are taken from the stored row, so that none is lost.
    auto reading = facade_->GetPhotosAsync(model.VehicleId(), model.RecordFlag());
    const auto stored = co_await reading;
    const auto found = std::ranges::find_if(stored, [&](const auto& photo) { return photo->Id == model.Id(); });
    auto record = found != stored.end() ? std::make_shared<VehiclePhoto>(**found) : std::make_shared<VehiclePhoto>();
    record->Vehicle = nullptr;
    record->Id = model.Id();
    record->Text1 = model.Text1();
    record->Flag1 = model.Flag1();
    record->VehicleId = model.VehicleId();
    auto updating = facade_->UpdatePhotoAsync(std::move(record));
    co_await updating;
    // Saved: a later cancel keeps what is stored.
    openedFlag_ = model.Flag1();
}

} // namespace kelo
