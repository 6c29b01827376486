#pragma once

#include "platform/async/Dispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/MemberTable.h"
#include "shared/viewmodels/RowsByKey.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

// What every record list shows besides its rows: Message in place of the
// rows (none while loading, the empty-list text, the load-error text) and
// IsEmpty.
class ListViewModelBase : public ViewModelBase {
public:
    const std::optional<std::string>& Message() const { return message_; }
    void SetMessage(std::optional<std::string> value) { SetProperty(message_, std::move(value), "Message"); }

    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool value) { SetProperty(isEmpty_, value, "IsEmpty"); }

    static const platform::forms::MemberTable<ListViewModelBase>& BindableMembers();

protected:
    ListViewModelBase() = default;

    // The localised texts of the kind, read when shown.
    virtual std::string EmptyListText() const = 0;
    virtual std::string LoadErrorText() const = 0;

    void ShowLoading();
    void ShowEmpty();
    // Shows the load-error text in place of the rows and logs the failure.
    void ShowLoadFailure(const std::exception_ptr& failure);

private:
    std::optional<std::string> message_;
    bool isEmpty_ = false;
};

// A list of the records of one kind as models: loads them all, deletes one.
// The page raises IsBusy when it makes the view model and awaits
// LoadRecordsAsync each time it is shown; the load ends the busy state.
//
// A reload keeps the rows on show: a record whose key a shown model has
// goes into that model, so only the values that differ are raised and the
// bound list redraws only those rows; new records, gone ones and a changed
// order reach the list as single changes, never as a reset.
//
// A load that fails shows the load-error text; a delete that fails leaves
// the row and ends with the failure, which DeleteCommand logs and shows.
template <class TModel, class TRecord>
class ListViewModel : public ListViewModelBase {
public:
    using ModelPtr = std::shared_ptr<TModel>;
    using RecordList = std::vector<std::shared_ptr<TRecord>>;
    using Collection = platform::core::RangeObservableCollection<ModelPtr>;

    // The same collection for the whole life of the view model; only refilled.
    Collection& Records() { return records_; }
    const Collection& Records() const { return records_; }

    const CommandPtr& DeleteCommand() {
        return LazyCommand<ModelPtr>(deleteCommand_, [this](ModelPtr row) { return DeleteRecordAsync(std::move(row)); },
                                     "delete");
    }

    platform::async::Task<> LoadRecordsAsync() {
        if (IsEmpty() || records_.Empty()) {
            ShowLoading();
        } else {
            // Rows on show stay on show while they reload, and the reload
            // waits until nothing else is queued: the screen's render of what
            // showed the list again (an editor closing over it, asked for
            // after the event that closed it) goes out without waiting for
            // every record to be read. The read comes after the wait, so it
            // finds whatever changed meanwhile.
            const auto alive = lifetime_.Watch();
            co_await platform::async::Dispatcher::Main().WhenIdle();
            if (!alive) co_return;
        }
        std::exception_ptr failure;
        try {
            auto fetching = FetchRecordsAsync();
            const RecordList records = co_await fetching;
            records_.Reconcile(ModelsOf(records));
            if (records_.Empty()) {
                ShowEmpty();
            } else {
                SetMessage(std::nullopt);
                SetIsEmpty(false);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) ShowLoadFailure(failure);
        SetIsBusy(false);
    }

    platform::async::Task<> DeleteRecordAsync(ModelPtr row) {
        BusyScope busy(*this);
        auto allowed = CanDeleteAsync(*row);
        const bool mayDelete = co_await allowed;
        if (!mayDelete) co_return;
        auto deleting = DeleteFromStoreAsync(*row);
        co_await deleting;
        records_.Remove(row);
        if (records_.Count() == 0) ShowEmpty();
    }

    static const platform::forms::MemberTable<ListViewModel>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<ListViewModel>()
                                        .Include(ListViewModelBase::BindableMembers())
                                        .ReadOnly("Records", [](ListViewModel& self) -> Collection& {
                                            return self.records_;
                                        })
                                        .ReadOnly("DeleteCommand", &ListViewModel::DeleteCommand);
        return members;
    }

protected:
    ListViewModel() = default;

    // Every record of the kind, in the facade's order.
    virtual platform::async::Task<RecordList> FetchRecordsAsync() = 0;
    // Copies a record into a model, new or shown: the bound columns
    // (ToModel) and what the row shows made from them. Each property is set
    // once, to its final value, so that a shown row redraws only on a change.
    virtual void CopyToModel(const TRecord& record, TModel& model) const = 0;
    // Kinds that other records refer to tell the owner why not and answer false.
    virtual platform::async::Task<bool> CanDeleteAsync(const TModel&) { co_return true; }
    // Awaits the facade's delete by the row's key.
    virtual platform::async::Task<> DeleteFromStoreAsync(const TModel& row) = 0;

private:
    // A model for each record, in the records' order: the shown model of its
    // key, or a new one.
    std::vector<ModelPtr> ModelsOf(const RecordList& records) const {
        return RowsByKey(
            records_, records, [](const TRecord&) { return std::make_shared<TModel>(); },
            [this](const TRecord& record, TModel& model) { CopyToModel(record, model); });
    }

    Collection records_;
    CommandPtr deleteCommand_;
    platform::core::Lifetime lifetime_;
};

} // namespace kelo
