#pragma once

#include "shared/data/models/RecordT03Model.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <memory>
#include <string>

namespace kelo {

// The messages of the failed rules next to their fields, worked out from the
// last validation (raised with every property when a save validates).
#define KELO_RECORD_T03_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    DERIVED(std::string, NameMessage)                                                             \
    DERIVED(std::string, ContactMessage)

class ISystemSoundService;
template <class Record>
class IStampedFacade;
struct RecordT03;

// The add-or-edit form of one contact (RecordT03): name, number and note.
// Name and number are required; their messages show next to the fields
// (NameMessage, ContactMessage) and together in one alert.
class RecordT03EditViewModel final : public EditorViewModel<RecordT03Model> {
public:
    // Edit flag true with a record edits that record in place; anything
    // else adds a new one.
    RecordT03EditViewModel(platform::forms::INavigation& navigation, IStampedFacade<RecordT03>& facade, bool isEditMode,
                           std::shared_ptr<RecordT03Model> record);

    bool IsEditMode() const { return EditorMode() != 0; }
    // Null when the platform has none.
    const std::shared_ptr<ISystemSoundService>& SoundService() const { return soundService_; }

    KELO_VIEW_MODEL(RecordT03EditViewModel, EditorViewModel<RecordT03Model>, KELO_RECORD_T03_EDIT_MEMBERS)

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void SignalSave() override;

private:
    // The row the model stands for, its texts trimmed; the key only for an update.
    std::shared_ptr<RecordT03> ToRecord(bool withKey) const;

    IStampedFacade<RecordT03>& facade_;
    std::shared_ptr<ISystemSoundService> soundService_;
};

} // namespace kelo
