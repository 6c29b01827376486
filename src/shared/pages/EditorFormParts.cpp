/*
 * Builds the shared pieces of the editor forms and lists: title area, captions, field messages,
 * table rows, save row, busy panels and the cancel item. Most functions return a new element whose
 * bindings name paths such as Title, SaveCommand and IsBusy, so the page must have a binding
 * context that offers them. Where a caller needs an inner control later, the function fills a
 * reference parameter with it through Ref. FormTableRow puts a row together from parts that the
 * smaller functions here can make, and BindBusyIndicator completes an indicator that was built
 * bare.
 */
#include "shared/pages/EditorFormParts.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ChevronSource.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The colour of the messages of failed rules, the same in every theme.
constexpr std::string_view FieldMessageColor = "#D32F2F";

} // namespace

// The heading wraps at words, so a long title grows downwards and is not cut. The indicator below
// it is made without a style or bindings; passing it to BindBusyIndicator afterwards ties it to
// IsBusy.
std::shared_ptr<View> EditorTitleArea(std::string_view headingStyleKey, std::shared_ptr<ActivityIndicator>& indicator) {
    auto heading = Make<Label>({{"Style", DynamicResource{std::string(headingStyleKey)}},
                                {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                {"LineBreakMode", LineBreakMode::WordWrap},
                                {"FontSize", "Medium"},
                                {"Text", Bind("Title")}},
                               Id("TitleLabel"));
    heading->SetStyleId(std::string(AppConstants::TitleLabelStyleId));
    return Make<StackLayout>({{Grid::RowProperty, 0}, {"Spacing", 30.0}, {"Padding", "16,24,16,24"}}, std::move(heading),
                             Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(indicator)));
}

std::shared_ptr<Label> FormCaptionLabel(std::string text, std::string id) {
    return Make<Label>({{"Text", std::move(text)},
                        {"Style", ThemeResource(ThemeRoles::RowCaption)},
                        {"LineBreakMode", LineBreakMode::TailTruncation},
                        {"VerticalOptions", LayoutOptions::Center()}},
                       Id(std::move(id)));
}

// The label shows whatever text the path holds. Its colour is a fixed value and not a theme
// resource, so a change of theme leaves it as it is.
std::shared_ptr<Label> FieldMessageLabel(std::string path, std::string automationId) {
    return Make<Label>(
        {{"Text", Bind(std::move(path))},
         {"FontSize", "Small"},
         {"TextColor", std::string(FieldMessageColor)},
         {"IsFieldMessage", true}},
        Id(std::move(automationId)));
}

// Places the parts in a grid of two automatic rows: caption, input and icon take columns 0, 1 and
// 2 of the first, and the message takes column 1 of the second. Caption and input are used
// unchecked and must not be null; only the icon may be.
std::shared_ptr<ViewCell> FormTableRow(std::string_view columns, const FormRowInset& inset,
                                       std::string_view messagePath, std::shared_ptr<View> caption,
                                       std::shared_ptr<View> input, std::shared_ptr<View> icon) {
    // The inset supplies the name of the property as well as its value, so one entry serves both
    // kinds of row. FormRowInset::Chooser gives Padding "16,0,5,0", inside the grid, while
    // FormRowInset::Wide gives Margin "16,0,16,0", outside it.
    auto grid = Make<Grid>({{inset.Property, std::string(inset.Thickness)},
                            {"ColumnSpacing", 8.0},
                            {"RowSpacing", 0.0},
                            {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                           Rows("Auto,Auto"), Columns(columns));
    // The columns are set before the elements are moved into the grid, because the moves leave
    // these pointers empty.
    caption->SetValue(Grid::ColumnProperty, Value(0));
    input->SetValue(Grid::ColumnProperty, Value(1));
    grid->Children().Add(std::move(caption));
    grid->Children().Add(std::move(input));
    // The icon goes to a third column, which neither FormRowColumns nor FormSwitchColumns defines,
    // so a row with an icon needs a columns string with three entries to size it.
    if (icon) {
        icon->SetValue(Grid::ColumnProperty, Value(2));
        grid->Children().Add(std::move(icon));
    }
    // Without a message path the second row stays empty. Being automatic in height, and with a row
    // spacing of 0, it then takes no space.
    if (!messagePath.empty()) {
        auto message = FieldMessageLabel(std::string(messagePath), "");
        message->SetValue(Grid::RowProperty, Value(1));
        message->SetValue(Grid::ColumnProperty, Value(1));
        grid->Children().Add(std::move(message));
    }
    // The outer stack carries the background, so the colour also covers the strip that a margin on
    // the grid leaves free.
    return std::make_shared<ViewCell>(Make<StackLayout>(
        {{"BackgroundColor", ThemeResource(ThemeRoles::FormRowBackground)}}, std::move(grid)));
}

// The button takes its natural width in the first column and the busy panel gets the rest. The
// panel's visibility is bound to IsBusy here, but the indicator's style and running state are not;
// the caller can set those through `indicator`. The button is handed back through `saveButton` in
// the same way.
std::shared_ptr<ViewCell> FormSaveRow(std::shared_ptr<Button>& saveButton, std::shared_ptr<ActivityIndicator>& indicator) {
    auto row = std::make_shared<ViewCell>(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal}, {"BackgroundColor", ThemeResource(ThemeRoles::FormRowBackground)}},
        Make<Grid>({{"Margin", "16,0,0,0"}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto"),
                   Columns("Auto,*"),
                   Make<Button>({{Grid::ColumnProperty, 0},
                                 {"Command", Bind("SaveCommand")},
                                 {"Style", ThemeResource(ThemeRoles::FormButton)}},
                                Id("SaveButton"), Ref(saveButton)),
                   Make<StackLayout>({{Grid::ColumnProperty, 1},
                                      {Grid::RowProperty, 0},
                                      {"IsVisible", Bind("IsBusy")},
                                      {"Margin", "0,0,16,0"},
                                      {"Orientation", StackOrientation::Horizontal}},
                                     Id("BusyPanel"), Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(indicator)),
                                     Make<Label>({{"IsVisible", Bind("IsBusy")},
                                                  {"Style", ThemeResource(ThemeRoles::BusyLabel)}},
                                                 Id("BusyLabel"))))));
    row->SetHeight(44);
    return row;
}

// Visibility and running state are bound separately to the same flag, so the spinner does not keep
// running while it is hidden.
void BindBusyIndicator(ActivityIndicator& indicator) {
    indicator.SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::ActivityIndicator));
    indicator.SetBinding(VisualElement::IsVisibleProperty, Bind("IsBusy"));
    indicator.SetBinding(ActivityIndicator::IsRunningProperty, Bind("IsBusy"));
}

// Hands back the panel, the indicator and the label through the reference parameters, so the
// caller can adjust each of them after the tree is built. The panel is also the return value,
// ready to be added to the list's grid.
std::shared_ptr<StackLayout> ListBusyPanel(std::shared_ptr<StackLayout>& panel,
                                           std::shared_ptr<ActivityIndicator>& indicator, std::shared_ptr<Label>& label,
                                           int row) {
    auto built = Make<StackLayout>({{Grid::RowProperty, row},
                                    {"IsVisible", Bind("IsBusy")},
                                    {"Orientation", StackOrientation::Horizontal},
                                    {"HorizontalOptions", LayoutOptions::CenterAndExpand()},
                                    {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                                   Id("BusyPanel"), Ref(panel), Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(indicator)),
                                   Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                                {"IsVisible", Bind("IsBusy")},
                                                {"Style", DynamicResource{std::string(ThemeRoles::BusyLabel)}},
                                                {"Text", AppResources::LoadingText()}},
                                               Id("BusyLabel"), Ref(label)));
    // This has to follow the Make call above, since `indicator` is filled only while the tree is
    // being built; earlier it could still be null. Unlike the title area and the save row, the
    // panel comes back with its indicator fully bound.
    BindBusyIndicator(*indicator);
    return built;
}

// The click handler keeps a reference to the page, not a shared pointer. The returned item is the
// same one that was added to the page's toolbar, so a caller that holds on to it must not let it
// be clicked after the page is gone.
std::shared_ptr<ToolbarItem> AddCancelToolbarItem(ContentPage& page, std::function<platform::async::Task<>()> close) {
    auto item = std::make_shared<ToolbarItem>(AppResources::CancelButtonText(), "", [&page, close = std::move(close)] {
        // An empty function, which is the default argument, tests false and leads to the modal pop
        // below. When `close` is given, the handler returns after starting it and pops nothing, so
        // `close` has to dismiss the page itself.
        if (close) {
            StartWork(close(), "closing an editor");
            return;
        }
        // The click callback is synchronous, so the pop is handed to StartWork as a task and the
        // callback returns without waiting for it.
        StartWork(page.Navigation().PopModalAsync(), "closing an editor");
    });
    item->SetAutomationId("CancelToolbarItem");
    page.ToolbarItems().Add(item);
    return item;
}

// No padding and a transparent background leave just the caption visible, so the button starts
// where a plain caption label would. It can be passed to FormTableRow as the caption; the text is
// not set here and is left to the caller through `field`.
std::shared_ptr<platform::forms::Button> FormRowButton(std::string id, std::shared_ptr<platform::forms::Button>& field) {
    using namespace platform::forms;
    using namespace platform::forms::build;
    return Make<Button>({{"Style", ThemeResource(ThemeRoles::FormButton)},
                         {"Padding", "0"},
                         {"BackgroundColor", Colors::Transparent},
                         {"HorizontalOptions", LayoutOptions::Start()}},
                        Id(std::move(id)), Ref(field));
}

// The value is aligned to the end of its column, next to where FormTableRow puts the icon. A long
// value is cut at its end, so it stays on one line.
std::shared_ptr<platform::forms::Label> FormValueLabel(std::string path, std::string id) {
    using namespace platform::forms;
    using namespace platform::forms::build;
    return Make<Label>({{"Text", Bind(std::move(path))},
                        {"Style", ThemeResource(ThemeKeys::LabelStyle050)},
                        {"LineBreakMode", LineBreakMode::TailTruncation},
                        {"HorizontalTextAlignment", TextAlignment::End},
                        {"VerticalOptions", LayoutOptions::Center()}},
                       Id(std::move(id)));
}

// Centres the glyph vertically, in line with the caption and value labels, which are centred too.
std::shared_ptr<platform::forms::Image> FormRowIcon(const std::shared_ptr<platform::forms::FontImageSource>& source) {
    auto image = MakeGlyphImage(source);
    image->SetVerticalOptions(platform::forms::LayoutOptions::Center());
    return image;
}

} // namespace kelo
