#pragma once

#include "shared/data/models/RecordT13Model.h"
#include "shared/viewmodels/ListViewModel.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

class IRecordT13Facade;
struct RecordT13;

// The list of every contract period (RecordT13), each row with the names of
// its vehicle and provider and its dates as text. A delete asks the owner
// to confirm.
class RecordT13ListViewModel final : public ListViewModel<RecordT13Model, RecordT13> {
public:
    explicit RecordT13ListViewModel(std::shared_ptr<IRecordT13Facade> facade);

    static const platform::forms::MemberTable<RecordT13ListViewModel>& BindableMembers();

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const RecordT13& record, RecordT13Model& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const RecordT13Model& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const RecordT13Model& row) override;

private:
    std::shared_ptr<IRecordT13Facade> facade_;
};

} // namespace kelo
