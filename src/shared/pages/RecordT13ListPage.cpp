/*
 * Shows the contract periods as rows and opens the period form to add or change one. The public
 * constructor makes the view model and delegates to the private one, which uses it for the row
 * template and as the binding context. Each appearance starts a load, while a row's delete action
 * goes straight to the view model's command.
 */
#include "shared/pages/RecordT13ListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/RecordT13Facade.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/pages/RecordT13EditPage.h"
#include "shared/ui/rows/ItemView04.h"
#include "shared/viewmodels/RecordT13ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <optional>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// A period's card with its delete action, which runs the list's command on the row.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<RecordT13ListViewModel>& list) {
    const Value source(list);
    return Template([source] {
        // Inside a row the binding context is the period, so DeleteCommand needs the list as its
        // explicit source, while the path "." passes the period itself as the parameter.
        return Make<ViewCell>({}, Id("RowCell"), std::make_shared<ItemView05>(),
                              Make<MenuItem>({{"Text", AppResources::DeleteText()},
                                              {"IsDestructive", true},
                                              {"Command", Binding{.Path = "DeleteCommand", .Source = source}},
                                              {"CommandParameter", Bind(".")}}));
    });
}

} // namespace

RecordT13ListPage::RecordT13ListPage()
    : RecordT13ListPage(std::make_shared<RecordT13ListViewModel>(std::make_shared<RecordT13Facade>())) {}

// The base class is initialised before viewModel_, so RowTemplate reads the parameter before it is
// moved from. The body has to use the member, since the parameter is empty by then.
RecordT13ListPage::RecordT13ListPage(std::shared_ptr<RecordT13ListViewModel> viewModel)
    : RecordListPage(std::nullopt, "RecordT13List", RowTemplate(viewModel)), viewModel_(std::move(viewModel)) {
    SetTitle(AppResources::RecordT13RecordsText());
    SetBindingContext(viewModel_);
    // Marks the list busy ahead of the first load, which OnAppearing starts.
    viewModel_->SetIsBusy(true);
    SetEditorOpeners([this] { ShowEditor(std::make_shared<RecordT13EditPage>(0, nullptr)); },
                     [this](const Value& item) {
                         // The row's value must hold a shared pointer to RecordT13Model, the type
                         // asked for here.
                         ShowEditor(std::make_shared<RecordT13EditPage>(1, item.As<std::shared_ptr<RecordT13Model>>()));
                     });
}

RecordT13ListPage::~RecordT13ListPage() = default;

void RecordT13ListPage::OnAppearing() {
    StartWork(viewModel_->LoadRecordsAsync(), "loading the contract periods");
}

} // namespace kelo
