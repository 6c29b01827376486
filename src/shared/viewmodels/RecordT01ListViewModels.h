#pragma once

#include "shared/data/Entities.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/viewmodels/ListViewModel.h"

#include <string>

namespace kelo {

template <class Record>
class IStampedFacade;

// The owner's messages (RecordT01) of one state: the archived ones
// (RecordFlag set) or the current ones. Both lists show the title in upper
// case, delete a message after the owner confirms, and report every failure
// of a row's operation to the owner instead of failing the row's caller.
class RecordT01ListViewModelBase : public ListViewModel<RecordT01Model, RecordT01> {
public:
    platform::async::Task<> LoadAsync() { return LoadRecordsAsync(); }
    platform::async::Task<> DeleteAsync(ModelPtr row);

    static const platform::forms::MemberTable<RecordT01ListViewModelBase>& BindableMembers();

protected:
    RecordT01ListViewModelBase(IStampedFacade<RecordT01>& facade, bool archived);

    IStampedFacade<RecordT01>& Facade() const { return facade_; }
    // The record of a row, stamp left to the store, with this archive flag.
    static std::shared_ptr<RecordT01> ToRecord(const RecordT01Model& row, bool archived);

    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const RecordT01& record, RecordT01Model& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const RecordT01Model& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const RecordT01Model& row) override;

private:
    IStampedFacade<RecordT01>& facade_;
    bool archived_;
};

// The archived messages: a message can be restored to the current ones.
class RecordT01ListViewModel final : public RecordT01ListViewModelBase {
public:
    explicit RecordT01ListViewModel(IStampedFacade<RecordT01>& facade);

    // Stores the message with RecordFlag cleared and takes it off this list.
    platform::async::Task<> RestoreAsync(ModelPtr row);

protected:
    std::string EmptyListText() const override;

private:
    platform::async::Task<> RestoreRecordAsync(ModelPtr row);
};

// The current messages: a tapped message is written back (marked read), and
// a message can be copied as a new one.
class RecordT01ListViewModelB final : public RecordT01ListViewModelBase {
public:
    explicit RecordT01ListViewModelB(IStampedFacade<RecordT01>& facade);

    // Adds a copy dated now, unread and flagged new; it is listed from the next load.
    platform::async::Task<> CopyAsNewAsync(ModelPtr row);
    // Stores the row as it is and shows its read flag on every row of its key.
    platform::async::Task<> UpdateAsync(ModelPtr row);

protected:
    std::string EmptyListText() const override;

private:
    platform::async::Task<> CopyRecordAsync(ModelPtr row);
    platform::async::Task<> UpdateRecordAsync(ModelPtr row);
};

} // namespace kelo
