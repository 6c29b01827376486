/*
 * Adapts the maintenance, document and shop view models to the one record-owner interface that the
 * context-menu delegates work through. A lookup function casts a list's binding context to its
 * view model and wraps it in an owner, or returns null when the kind does not match. The owner
 * hands out the view model's rows as values; when an action comes back with such a value, it
 * unwraps the row pointer and returns the view model's task for the delegate's side to run.
 */
#include "head/renderers/MaintenanceListOwners.h"

#include "platform/core/PropertyChanged.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"
#include "shared/viewmodels/ShopListViewModel.h"
#include "shared/viewmodels/SupportingDocumentListViewModel.h"

#include <utility>
#include <vector>

namespace kelo::head {

namespace {

using platform::async::Task;
using platform::forms::Value;

// Goes through the property-changed interface and then casts down at run time. A context that
// yields no such pointer and one holding a different view model both end as null, so callers need
// a single test.
template <class ViewModel>
std::shared_ptr<ViewModel> ViewModelOf(const Value& context) {
    return std::dynamic_pointer_cast<ViewModel>(context.AsPointer<platform::core::INotifyPropertyChanged>());
}

// A record passed to an action must hold a Row, the pointer type each action unwraps before
// calling the view model. The third and fourth actions are left to the interface's own versions.
class MaintenanceListOwner final : public IRecordListOwner {
public:
    using Row = MaintenanceListViewModel::ModelPtr;

    explicit MaintenanceListOwner(std::shared_ptr<MaintenanceListViewModel> viewModel)
        : viewModel_(std::move(viewModel)) {}

    std::vector<Value> Records() const override { return RowsOf(viewModel_->Records()); }
    Task<> EditAsync(Value record) override { return viewModel_->ShowRecordEditorAsync(record.As<Row>()); }
    Task<> DeleteAsync(Value record) override { return viewModel_->DeleteRecordAsync(record.As<Row>()); }
    Task<> SecondActionAsync(Value record) override { return viewModel_->OpenShopLinkAsync(record.As<Row>()); }

private:
    std::shared_ptr<MaintenanceListViewModel> viewModel_;
};

// Here the second action is more than a menu entry: activating a document's row runs it too, so a
// change to it alters both.
class DocumentListOwner final : public IRecordListOwner {
public:
    using Row = SupportingDocumentListViewModel::ModelPtr;

    explicit DocumentListOwner(std::shared_ptr<SupportingDocumentListViewModel> viewModel)
        : viewModel_(std::move(viewModel)) {}

    std::vector<Value> Records() const override { return RowsOf(viewModel_->Documents()); }
    Task<> EditAsync(Value record) override { return viewModel_->EditDocumentAsync(record.As<Row>()); }
    Task<> DeleteAsync(Value record) override { return viewModel_->RemoveDocumentAsync(record.As<Row>()); }
    Task<> SecondActionAsync(Value record) override { return viewModel_->ShowDocumentAsync(record.As<Row>()); }

private:
    std::shared_ptr<SupportingDocumentListViewModel> viewModel_;
};

// The only owner of the three that overrides all four numbered or editing actions beyond delete,
// as a shop also has a map position and a website to open.
class ShopListOwner final : public IRecordListOwner {
public:
    using Row = ShopListViewModel::ModelPtr;

    explicit ShopListOwner(std::shared_ptr<ShopListViewModel> viewModel) : viewModel_(std::move(viewModel)) {}

    std::vector<Value> Records() const override { return RowsOf(viewModel_->Records()); }
    Task<> EditAsync(Value record) override { return viewModel_->EditShopAsync(record.As<Row>()); }
    Task<> DeleteAsync(Value record) override { return viewModel_->DeleteRecordAsync(record.As<Row>()); }
    Task<> SecondActionAsync(Value record) override { return viewModel_->OpenLinkAsync(record.As<Row>()); }
    Task<> ThirdActionAsync(Value record) override { return viewModel_->ShowOnMapAsync(record.As<Row>()); }
    Task<> FourthActionAsync(Value record) override { return viewModel_->OpenWebsiteAsync(record.As<Row>()); }

private:
    std::shared_ptr<ShopListViewModel> viewModel_;
};

} // namespace

// The lookups are plain functions of one signature, so that registration can take their addresses.
// The null test comes before the move, which leaves the local pointer empty.
std::shared_ptr<IRecordListOwner> MaintenanceOwnerOf(const Value& context) {
    auto viewModel = ViewModelOf<MaintenanceListViewModel>(context);
    return viewModel ? std::make_shared<MaintenanceListOwner>(std::move(viewModel)) : nullptr;
}

std::shared_ptr<IRecordListOwner> DocumentOwnerOf(const Value& context) {
    auto viewModel = ViewModelOf<SupportingDocumentListViewModel>(context);
    return viewModel ? std::make_shared<DocumentListOwner>(std::move(viewModel)) : nullptr;
}

std::shared_ptr<IRecordListOwner> ShopOwnerOf(const Value& context) {
    auto viewModel = ViewModelOf<ShopListViewModel>(context);
    return viewModel ? std::make_shared<ShopListOwner>(std::move(viewModel)) : nullptr;
}

} // namespace kelo::head
