#pragma once

#include "shared/data/models/RecordT03Model.h"
#include "shared/viewmodels/ListViewModel.h"

#include <string>

namespace kelo {

#define KELO_RECORD_T03_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COMMAND(OpenLinkCommand)

template <class Record>
class IStampedFacade;
struct RecordT03;

// The owner's contacts (RecordT03): loads them, deletes one after the
// owner confirms, and calls a contact's number through the link opener.
class RecordT03ListViewModel final : public ListViewModel<RecordT03Model, RecordT03> {
public:
    explicit RecordT03ListViewModel(IStampedFacade<RecordT03>& facade);

    KELO_VIEW_MODEL(RecordT03ListViewModel, ListViewModel, KELO_RECORD_T03_LIST_MEMBERS)

    // Without a number the owner is told so and nothing opens.
    platform::async::Task<> OpenLinkAsync(ModelPtr row);

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const RecordT03& record, RecordT03Model& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const RecordT03Model& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const RecordT03Model& row) override;

private:
    IStampedFacade<RecordT03>& facade_;
};

} // namespace kelo
