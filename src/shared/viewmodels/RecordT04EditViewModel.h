#pragma once

#include "shared/data/models/RecordT04Model.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <memory>
#include <string>

namespace kelo {

// The messages of the failed rules next to their fields, worked out from the
// last validation (raised with every property when a save validates).
#define KELO_RECORD_T04_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    DERIVED(std::string, NameMessage)                                                             \
    DERIVED(std::string, DetailMessage)                                                           \
    DERIVED(std::string, ContactMessage)                                                          \
    DERIVED(std::string, SubDetailMessage)

class IRecordT04Facade;
struct RecordT04;

// The add-or-edit form of one provider (RecordT04), shown in a sheet. Name,
// Detail8, Detail1 and Detail3 are required; their messages show next to
// the fields and together in one alert. Detail2 has no input: an update
// writes back what the model carries.
class RecordT04EditViewModel final : public EditorViewModel<RecordT04Model> {
public:
    RecordT04EditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT04Facade> facade,
                           std::uint8_t editorMode, std::shared_ptr<RecordT04Model> model);

    KELO_VIEW_MODEL(RecordT04EditViewModel, EditorViewModel<RecordT04Model>, KELO_RECORD_T04_EDIT_MEMBERS)

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;

private:
    // The row the model stands for, its texts trimmed; key and flag only for an update.
    std::shared_ptr<RecordT04> ToRecord(bool update) const;

    std::shared_ptr<IRecordT04Facade> facade_;
};

} // namespace kelo
