/*
 * Builds a page's control tree in one nested expression and ties it to a context object that
 * supplies the bound values. The order in the constructor matters: the tree comes first, because
 * Ref fills the control fields while it is built, then the context is attached, and last the fixed
 * texts and the indicator's style are set through those fields. Bindings find their values by name
 * in the context's member table, so a path in the tree and a name in the table must match. The
 * toolbar item starts CloseAsync, which hands the page to SheetContainerPage.
 */
#include "shared/pages/XamlPageQ.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/ValueConverters.h"
#include "shared/viewmodels/StartWork.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

// The table is a function-local static, built on the first call and shared by later ones.
// Including the base class's table brings in the inherited members: IsBusy, which the page binds
// to, is not listed here and has to come from there.
const platform::forms::MemberTable<BlankBindingContext>& BlankBindingContext::BindableMembers() {
    using Self = BlankBindingContext;
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .ReadOnly("ActionCommand", &Self::ActionCommand)
                                    .ReadOnly("ActionOpacity", &Self::ActionOpacity)
                                    .ReadOnly("EmptyMessage", &Self::EmptyMessage)
                                    .ReadOnly("SecondaryText", &Self::SecondaryText);
    return members;
}

namespace {

// Makes one of the two text lines, which differ only in id, field and binding path. The field is
// taken by reference so that Ref can store the new label in the page's own member.
std::shared_ptr<Label> InfoLabel(std::string id, std::shared_ptr<Label>& field, const char* path) {
    return Make<Label>({{"HorizontalOptions", LayoutOptions::Start()},
                        {"FontSize", "Medium"},
                        {"Text", Bind(path)},
                        {"Style", ThemeResource(ThemeKeys::LabelStyle033)}},
                       Id(std::move(id)), Ref(field));
}

} // namespace

XamlPageQ::XamlPageQ() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // Turns IsBusy around for the stack that holds the button: IsBusy false gives IsEnabled true.
    const auto inverse = std::make_shared<InverseBoolConverter>();
    SetContent(Make<ScrollView>(
        {}, Make<StackLayout>(
                {{"VerticalOptions", LayoutOptions::Start()},
                 {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                 {"Padding", "16,16,20,5"}},
                Make<StackLayout>({}, Make<Label>({{"HorizontalOptions", LayoutOptions::Start()},
                                                   {"FontSize", "Medium"},
                                                   {"Style", ThemeResource(ThemeKeys::LabelStyle033)}},
                                                  Id("TitleLabel"), Ref(titleLabel_))),
                Make<StackLayout>(
                    {{"Orientation", StackOrientation::Horizontal}, {"HorizontalOptions", LayoutOptions::Center()}},
                    Make<StackLayout>({{"VerticalOptions", LayoutOptions::Center()}},
                                      Make<ActivityIndicator>({{"IsRunning", Bind("IsBusy")}, {"IsVisible", Bind("IsBusy")}},
                                                              Id("BusyIndicator"), Ref(busyIndicator_))),
                    Make<StackLayout>({{"IsEnabled", Binding{.Path = "IsBusy", .Converter = inverse}}},
                                      Make<Button>({{"WidthRequest", 170.0},
                                                    {"HorizontalOptions", LayoutOptions::Center()},
                                                    {"Command", Bind("ActionCommand")},
                                                    {"Margin", "0,16,0,0"},
                                                    {"Opacity", Bind("ActionOpacity")},
                                                    {"Style", ThemeResource(ThemeKeys::ButtonStyle019)},
                                                    {"BackgroundColor", ThemeResource(ThemeKeys::FormRowBackgroundColor)}},
                                                   Id("ActionButton"), Ref(actionButton_)))),
                Make<StackLayout>({}, InfoLabel("FirstInfoLabel", firstInfoLabel_, "EmptyMessage"),
                                  InfoLabel("SecondInfoLabel", secondInfoLabel_, "SecondaryText")))));
    // The bindings above name only a path and no source, so they take their values from this
    // context.
    context_ = std::make_shared<BlankBindingContext>();
    SetBindingContext(context_);
    // The handler holds a plain pointer to the page, not a shared one, so an item kept in the
    // page's own toolbar does not keep the page alive in a cycle.
    auto close = std::make_shared<ToolbarItem>(AppResources::CloseText(), "", [this] {
        StartWork(CloseAsync(), "closing the sheet");
    });
    close->SetAutomationId("CloseToolbarItem");
    ToolbarItems().Add(std::move(close));
    // Both fields are null until the tree has been built, so these calls cannot move above
    // SetContent.
    titleLabel_->SetText(TitleText);
    actionButton_->SetText(ActionText);
    busyIndicator_->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::ActivityIndicator));
}

XamlPageQ::~XamlPageQ() = default;

platform::async::Task<> XamlPageQ::CloseAsync() {
    // The garage pushes the sheet rather than showing it modally; the sheet
    // closes the way it was shown, so a modal pop never fails on it.
    auto closing = SheetContainerPage::CloseAsync(*this);
    co_await closing;
}

} // namespace kelo
