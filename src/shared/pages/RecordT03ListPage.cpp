#include "shared/pages/RecordT03ListPage.h"

#include "platform/forms/Animation.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "platform/forms/Triggers.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ListEntrance.h"
#include "shared/pages/RecordT03EditPage.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/rows/ItemView01.h"
#include "shared/viewmodels/RecordT03ListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The add item's text is the same sign in every language.
constexpr std::string_view AddToolbarText = "+";

// One contact's row: its card, and the row actions on the list's view model.
std::shared_ptr<DataTemplate> RowTemplate(const std::shared_ptr<RecordT03ListViewModel>& viewModel) {
    return Template([viewModel] {
        return Make<ViewCell>(
            {}, Id("RowCell"),
            Make<MenuItem>({{"Text", AppResources::RecordT03DeleteText()},
                            {"IsDestructive", true},
                            {"Command", viewModel->DeleteCommand()},
                            {"CommandParameter", Bind(".")}}),
            Make<MenuItem>({{"Text", AppResources::RecordT03OpenContactText()},
                            {"IsDestructive", false},
                            {"Command", viewModel->OpenLinkCommand()},
                            {"CommandParameter", Bind(".")}}),
            std::make_shared<ItemView01>());
    });
}

} // namespace

RecordT03ListPage::RecordT03ListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*,Auto"),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"ItemsSource", Bind("Records")},
                        {"HasUnevenRows", false},
                        {"RowHeight", 90},
                        {"BackgroundColor", Colors::Transparent},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id("RecordT03List"), Ref(list_)),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("MessageLabel"), Ref(messageLabel_)))));

    // The list slides into place when the page first shows; later
    // appearances find it there already.
    entrance_ = ListEntrance::Attach(*this, list_);

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    SetTitle(AppResources::ContactsText());
    viewModel_ = std::make_shared<RecordT03ListViewModel>(facade_);
    SetBindingContext(viewModel_);
    // The busy row shows until the first load ends.
    viewModel_->SetIsBusy(true);
    list_->SetItemTemplate(RowTemplate(viewModel_));
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(AddToolbarText), "", [this] {
        StartWork(AddAsync(), "opening the contact editor");
    }));
    list_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(EditAsync(args.Item), "opening a contact");
    });
    // A tapped row does not stay selected.
    list_->ItemSelected.Add([this](ListView&, const SelectedItemChangedEventArgs& args) {
        if (!args.SelectedItem.IsNull()) list_->SetSelectedItem(Value());
    });
}

RecordT03ListPage::~RecordT03ListPage() = default;

void RecordT03ListPage::OnAppearing() {
    StartWork(viewModel_->LoadRecordsAsync(), "loading the contacts");
}

platform::async::Task<> RecordT03ListPage::AddAsync() {
    auto editor = std::make_shared<RecordT03EditPage>(false, nullptr);
    auto pushing = Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(editor), 4, 3));
    (void)co_await pushing;
}

platform::async::Task<> RecordT03ListPage::EditAsync(Value item) {
    auto editor = std::make_shared<RecordT03EditPage>(true, item.As<std::shared_ptr<RecordT03Model>>());
    auto pushing = Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(editor), 4, 3));
    (void)co_await pushing;
}

} // namespace kelo
