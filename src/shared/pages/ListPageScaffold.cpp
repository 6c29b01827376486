/*
 * Builds the common layout of a page around one list and holds on to the parts the list depends
 * on. The constructor lays the list, the busy panel and the message into one grid, adds the
 * entrance and clears selections. Texts and visibility come through bindings, so the page can set
 * its view model as binding context afterwards. AddYearHeader is a separate, later step for pages
 * with a year header, and the destructor takes that header off again.
 */
#include "shared/pages/ListPageScaffold.h"

#include "platform/forms/Animation.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ListEntrance.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/YearListViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ExpenseListHeader::Paths YearListHeaderPaths() {
    return {.VehicleRows = std::string(YearListViewModel::Names::HeaderEntries),
            .Caption = std::string(YearListViewModel::Names::TotalCaption)};
}

ListPageScaffold::ListPageScaffold(ContentPage& page, std::shared_ptr<ListView> list, ListPageMessage message)
    : list_(std::move(list)) {
    // The list comes ready made, so its place and look are applied to the existing object and
    // replace what the caller set for these three properties.
    for (const Prop& property : {Prop(Grid::RowProperty, 1), Prop("HasUnevenRows", false),
                                 Prop("BackgroundColor", Colors::Transparent)})
        property.ApplyTo(*list_);
    auto messagePanel = Make<StackLayout>({{Grid::RowProperty, 1},
                                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                                           {"Padding", "16,0,16,0"}},
                                          Make<Label>({{"Text", Bind(std::string(message.Path))},
                                                       {"HorizontalOptions", LayoutOptions::Center()},
                                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                                       {"VerticalOptions", LayoutOptions::Center()},
                                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                                      Id(std::string(message.Id)), Ref(messageLabel_)));
    // Without this binding the panel stays visible all the time, and only an empty text keeps it
    // from showing.
    if (message.HiddenWithRows) Prop("IsVisible", Bind("IsEmpty")).ApplyTo(*messagePanel);
    page.SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::Page));
    page.SetContent(Make<Grid>({{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                               Rows("Auto,*"), list_, ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
                               std::move(messagePanel)));
    // The list slides into place when the page first shows; later
    // appearances find it there already.
    entrance_ = ListEntrance::Attach(page, list_);
    // Clearing the selection can raise this event again with a null item, and the check ends it
    // there. The list is captured as a bare pointer because a shared one inside its own handler
    // would keep it alive for good.
    list_->ItemSelected.Add([list = list_.get()](ListView&, const SelectedItemChangedEventArgs& args) {
        if (!args.SelectedItem.IsNull()) list->SetSelectedItem(Value());
    });
}

ListPageScaffold::~ListPageScaffold() {
    // The header's rows go before the header that watches the view model's options.
    if (header_) list_->SetHeaderTemplate(nullptr);
}

void ListPageScaffold::AddYearHeader(OptionCollection& yearOptions, std::function<void()> onVehicleRow,
                                     std::function<void()> onYearChosen, ExpenseListHeader::Paths paths) {
    // Hands the list's whole binding context to the header, so the header's paths start at the
    // view model.
    Prop("Header", Bind(".")).ApplyTo(*list_);
    header_ = std::make_unique<ExpenseListHeader>(yearOptions, std::move(onVehicleRow), std::move(onYearChosen),
                                                  std::move(paths));
    list_->SetHeaderTemplate(header_->MakeTemplate());
}

} // namespace kelo
