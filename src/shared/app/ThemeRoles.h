#pragma once

#include "shared/app/ThemeKeys.h"

#include <string_view>

namespace kelo {

// The theme key behind each role an element plays on a page. Pages take their
// looks from here rather than picking keys, so two pages that show the same
// kind of element (a caption, a card frame, a form picker) can never end up
// on different keys. Several roles may share one key; a key that only one
// view uses for a look of its own stays a ThemeKeys use in that view.
struct ThemeRoles {
    // Page backgrounds: ordinary pages, the editors, the RecordT01 lists, the
    // media text pages and the navigation bars around pages.
    static constexpr std::string_view Page = ThemeKeys::PageStyle;
    static constexpr std::string_view EditorPage = ThemeKeys::EditorPageStyle;
    static constexpr std::string_view RecordT01Page = ThemeKeys::PageStyle012;
    static constexpr std::string_view TextPageBackground = ThemeKeys::TextPageBackgroundColor;
    static constexpr std::string_view NavigationPage = ThemeKeys::NavigationPageStyle;

    // Lists, and what lies over them while they load or when they are empty.
    static constexpr std::string_view List = ThemeKeys::ListViewStyle;
    static constexpr std::string_view RecordT01List = ThemeKeys::ListViewStyle016;
    static constexpr std::string_view ActivityIndicator = ThemeKeys::ActivityIndicatorStyle;
    static constexpr std::string_view BusyLabel = ThemeKeys::LabelStyle048;
    // The statistics overview's loading text has a look of its own.
    static constexpr std::string_view OverviewLoadingLabel = ThemeKeys::LabelStyle047;
    static constexpr std::string_view EmptyStateLabel = ThemeKeys::LabelStyle035;

    // Labels. Captions are the general small text above and beside content;
    // field captions name an input of the simple editors; row captions name a
    // row of the table forms and of the list row views.
    static constexpr std::string_view CaptionLabel = ThemeKeys::LabelStyle033;
    static constexpr std::string_view FieldCaption = ThemeKeys::LabelStyle017;
    static constexpr std::string_view SecondaryLabel = ThemeKeys::LabelStyle017;
    static constexpr std::string_view RowCaption = ThemeKeys::LabelStyle050;
    static constexpr std::string_view MenuLabel = ThemeKeys::LabelStyle020;
    static constexpr std::string_view SectionTitle = ThemeKeys::LabelStyle020;
    static constexpr std::string_view TextTitle = ThemeKeys::LabelStyle020;
    static constexpr std::string_view TextTitleB = ThemeKeys::LabelStyle025;
    static constexpr std::string_view TextBody = ThemeKeys::LabelStyle040;
    static constexpr std::string_view HighlightLabel = ThemeKeys::LabelStyle049;
    static constexpr std::string_view CardTitleLabel = ThemeKeys::LabelStyle031;
    static constexpr std::string_view CellLabel = ThemeKeys::CellLabelStyle;
    static constexpr std::string_view ScrollFormLabel = ThemeKeys::LabelStyle026;
    static constexpr std::string_view ActionSheetText = ThemeKeys::LabelStyle054;

    // Frames and marks: the cards of the row views, the panels that hold a
    // chart or a group of rows, dots, glyphs and the form rows' background.
    static constexpr std::string_view RowCardFrame = ThemeKeys::FrameStyle039;
    static constexpr std::string_view PanelFrame = ThemeKeys::FrameStyle074;
    static constexpr std::string_view MarkerDot = ThemeKeys::StyleKey037;
    static constexpr std::string_view StatusDot = ThemeKeys::ThemeColor085;
    static constexpr std::string_view RowGlyph = ThemeKeys::IconColor;
    static constexpr std::string_view DocumentsMark = ThemeKeys::IconColor007;
    static constexpr std::string_view FormRowBackground = ThemeKeys::FormRowBackgroundColor;
    static constexpr std::string_view SelectionMark = ThemeKeys::ThemeColor003;
    static constexpr std::string_view CardHeaderImage = ThemeKeys::ThemeImage071;

    // Charts: the detail chart's theme colour and the card title buttons.
    static constexpr std::string_view ChartTheme = ThemeKeys::ChartColor3;
    static constexpr std::string_view ChartTitleButton = ThemeKeys::ChartButtonStyle;

    // Buttons: the simple editors' and dialogs' buttons, the save buttons of
    // the scroll forms and the buttons of the table forms.
    static constexpr std::string_view Button = ThemeKeys::ButtonStyle;
    static constexpr std::string_view ScrollFormButton = ThemeKeys::ButtonStyle019;
    static constexpr std::string_view FormButton = ThemeKeys::FormButtonStyle;

    // Inputs of the simple editors and of the scroll forms.
    static constexpr std::string_view Entry = ThemeKeys::StyleKey044;
    static constexpr std::string_view ScrollFormEntry = ThemeKeys::StyleKey092;
    static constexpr std::string_view MultiLineEditor = ThemeKeys::StyleKey080;
    static constexpr std::string_view DatePicker = ThemeKeys::StyleKey045;
    static constexpr std::string_view Picker = ThemeKeys::StyleKey046;
    static constexpr std::string_view Switch = ThemeKeys::StyleKey073;

    // The table forms: the table, its value inputs and its pickers.
    static constexpr std::string_view FormTable = ThemeKeys::TableViewStyle;
    static constexpr std::string_view FormValue = ThemeKeys::StyleKey096;
    static constexpr std::string_view FormDatePicker = ThemeKeys::StyleKey098;
    static constexpr std::string_view FormPicker = ThemeKeys::StyleKey100;
    static constexpr std::string_view FormTimePicker = ThemeKeys::StyleKey099;
};

} // namespace kelo
