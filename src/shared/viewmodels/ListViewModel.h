#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/MemberTable.h"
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
// A load that fails shows the load-error text; a delete that fails leaves
// the row and ends with the failure, which DeleteCommand logs and shows.
template <class TModel>
class ListViewModel : public ListViewModelBase {
public:
    using ModelPtr = std::shared_ptr<TModel>;
    using Collection = platform::core::RangeObservableCollection<ModelPtr>;

    // The same collection for the whole life of the view model; only refilled.
    Collection& Records() { return records_; }
    const Collection& Records() const { return records_; }

    const CommandPtr& DeleteCommand() {
        return LazyCommand<ModelPtr>(deleteCommand_, [this](ModelPtr row) { return DeleteRecordAsync(std::move(row)); },
                                     "delete");
    }

    platform::async::Task<> LoadRecordsAsync() {
        ShowLoading();
        std::exception_ptr failure;
        try {
            auto fetching = FetchModelsAsync();
            std::vector<ModelPtr> models = co_await fetching;
            if (models.empty()) {
                ShowEmpty();
            } else {
                SetIsEmpty(false);
                records_.ReplaceRange(std::move(models));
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

    // Every record of the kind, one new model each, in the facade's order.
    virtual platform::async::Task<std::vector<ModelPtr>> FetchModelsAsync() = 0;
    // Kinds that other records refer to tell the owner why not and answer false.
    virtual platform::async::Task<bool> CanDeleteAsync(const TModel&) { co_return true; }
    // Awaits the facade's delete by the row's key.
    virtual platform::async::Task<> DeleteFromStoreAsync(const TModel& row) = 0;

private:
    Collection records_;
    CommandPtr deleteCommand_;
};

} // namespace kelo
