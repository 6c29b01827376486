/*
 * Sets up a provider list on top of a shared list page base, which gets the header text, the
 * list's id and the row template. This class adds the view model, the two ways to open the editor
 * and a load on each appearance. Row actions go straight to the view model's commands through
 * bindings.
 */
#include "shared/pages/RecordT04ListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/pages/RecordT04EditPage.h"
#include "shared/ui/rows/ItemView04.h"
#include "shared/viewmodels/RecordT04ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// A provider's card with its two actions, which run the list's commands on the row.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<RecordT04ListViewModel>& list) {
    // A row's own context is its record, so the commands need the list's view model as explicit
    // source, while "." still passes the record as parameter.
    const Value source(list);
    return Template([source] {
        return Make<ViewCell>(
            {}, Id("RowCell"), std::make_shared<ItemView04>(),
            Make<MenuItem>({{"Text", AppResources::DeleteText()},
                            {"IsDestructive", true},
                            {"Command", Binding{.Path = "DeleteCommand", .Source = source}},
                            {"CommandParameter", Bind(".")}}),
            Make<MenuItem>({{"Text", AppResources::OpenContactText()},
                            {"Command", Binding{.Path = "OpenLinkCommand", .Source = source}},
                            {"CommandParameter", Bind(".")}}));
    });
}

} // namespace

RecordT04ListPage::RecordT04ListPage()
    : RecordT04ListPage(std::make_shared<RecordT04ListViewModel>(std::make_shared<RecordT04Facade>())) {}

// The base is initialised before the member, so RowTemplate reads the pointer before it is moved
// into viewModel_. The public constructor delegates here because the view model must exist by
// then.
RecordT04ListPage::RecordT04ListPage(std::shared_ptr<RecordT04ListViewModel> viewModel)
    : RecordListPage(AppResources::RecordT04ListHeaderText(), "RecordT04List", RowTemplate(viewModel)),
      viewModel_(std::move(viewModel)) {
    SetBindingContext(viewModel_);
    viewModel_->SetIsBusy(true);
    SetEditorOpeners(
        [this] { ShowEditor(std::make_shared<RecordT04EditPage>(0, nullptr)); },
        [this](const Value& item) {
            ShowEditor(std::make_shared<RecordT04EditPage>(1, item.As<std::shared_ptr<RecordT04Model>>()));
        });
}

RecordT04ListPage::~RecordT04ListPage() = default;

void RecordT04ListPage::OnAppearing() {
    StartWork(viewModel_->LoadRecordsAsync(), "loading the providers");
}

} // namespace kelo
