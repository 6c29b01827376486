#pragma once

#include "shared/data/models/RecordT04Model.h"
#include "shared/viewmodels/ListViewModel.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

#define KELO_RECORD_T04_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COMMAND(OpenLinkCommand)

class IRecordT04Facade;
struct RecordT04;

// The list of every provider (RecordT04). A delete first asks whether
// contract periods still use the provider: then it is refused with an alert
// naming what uses it; otherwise the owner confirms it. A row's contact
// action calls the provider's number.
class RecordT04ListViewModel final : public ListViewModel<RecordT04Model, RecordT04> {
public:
    explicit RecordT04ListViewModel(std::shared_ptr<IRecordT04Facade> facade);

    KELO_VIEW_MODEL(RecordT04ListViewModel, ListViewModel, KELO_RECORD_T04_LIST_MEMBERS)

    // Tells the owner when the row has no number, or the device could not call it.
    platform::async::Task<> OpenLinkAsync(ModelPtr row);

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const RecordT04& record, RecordT04Model& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const RecordT04Model& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const RecordT04Model& row) override;

private:
    std::shared_ptr<IRecordT04Facade> facade_;
};

} // namespace kelo
