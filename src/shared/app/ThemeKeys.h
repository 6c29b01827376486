#pragma once

#include <string_view>

namespace kelo {

// The keys under which a theme writes its styles and colour texts into the
// application's resources, in the order the style builder writes them. Pages
// attach their elements to these keys as dynamic resources, so a theme switch
// restyles every open page.
struct ThemeKeys {
    static constexpr std::string_view TextPageBackgroundColor = "TextPageBackgroundColor";
    static constexpr std::string_view CellLabelStyle = "CellLabelStyle";
    static constexpr std::string_view ThemeColor003 = "ThemeColor003";
    static constexpr std::string_view FormButtonStyle = "FormButtonStyle";
    static constexpr std::string_view MenuListViewStyle = "MenuListViewStyle";
    static constexpr std::string_view IconColor = "IconColor";
    static constexpr std::string_view IconColor007 = "IconColor007";
    static constexpr std::string_view ChartColor1 = "ChartColor1";
    static constexpr std::string_view ChartColor2 = "ChartColor2";
    static constexpr std::string_view PageStyle = "PageStyle";
    static constexpr std::string_view EditorPageStyle = "EditorPageStyle";
    static constexpr std::string_view PageStyle012 = "PageStyle012";
    static constexpr std::string_view PageStyle013 = "PageStyle013";
    static constexpr std::string_view ListViewStyle = "ListViewStyle";
    static constexpr std::string_view ListViewStyle015 = "ListViewStyle015";
    static constexpr std::string_view ListViewStyle016 = "ListViewStyle016";
    static constexpr std::string_view LabelStyle017 = "LabelStyle017";
    static constexpr std::string_view ButtonStyle = "ButtonStyle";
    static constexpr std::string_view ButtonStyle019 = "ButtonStyle019";
    static constexpr std::string_view LabelStyle020 = "LabelStyle020";
    static constexpr std::string_view ThemeColor021 = "ThemeColor021";
    static constexpr std::string_view ActivityIndicatorStyle = "ActivityIndicatorStyle";
    static constexpr std::string_view NavigationPageStyle = "NavigationPageStyle";
    static constexpr std::string_view LabelStyle024 = "LabelStyle024";
    static constexpr std::string_view LabelStyle025 = "LabelStyle025";
    static constexpr std::string_view LabelStyle026 = "LabelStyle026";
    static constexpr std::string_view CurrentThemeIdentifier = "CurrentThemeIdentifier";
    static constexpr std::string_view LayoutStyle028 = "LayoutStyle028";
    static constexpr std::string_view LabelStyle029 = "LabelStyle029";
    static constexpr std::string_view StyleKey030 = "StyleKey030";
    static constexpr std::string_view LabelStyle031 = "LabelStyle031";
    static constexpr std::string_view LayoutStyle032 = "LayoutStyle032";
    static constexpr std::string_view LabelStyle033 = "LabelStyle033";
    static constexpr std::string_view LabelStyle034 = "LabelStyle034";
    static constexpr std::string_view LabelStyle035 = "LabelStyle035";
    static constexpr std::string_view LabelStyle036 = "LabelStyle036";
    static constexpr std::string_view StyleKey037 = "StyleKey037";
    static constexpr std::string_view LayoutStyle038 = "LayoutStyle038";
    static constexpr std::string_view FrameStyle039 = "FrameStyle039";
    static constexpr std::string_view LabelStyle040 = "LabelStyle040";
    static constexpr std::string_view StyleKey041 = "StyleKey041";
    static constexpr std::string_view StyleKey042 = "StyleKey042";
    static constexpr std::string_view TabbedPageStyle = "TabbedPageStyle";
    static constexpr std::string_view StyleKey044 = "StyleKey044";
    static constexpr std::string_view StyleKey045 = "StyleKey045";
    static constexpr std::string_view StyleKey046 = "StyleKey046";
    static constexpr std::string_view LabelStyle047 = "LabelStyle047";
    static constexpr std::string_view LabelStyle048 = "LabelStyle048";
    static constexpr std::string_view LabelStyle049 = "LabelStyle049";
    static constexpr std::string_view LabelStyle050 = "LabelStyle050";
    static constexpr std::string_view ThemeColor051 = "ThemeColor051";
    static constexpr std::string_view LabelStyle052 = "LabelStyle052";
    static constexpr std::string_view LabelStyle053 = "LabelStyle053";
    static constexpr std::string_view LabelStyle054 = "LabelStyle054";
    static constexpr std::string_view ThemeColor055 = "ThemeColor055";
    static constexpr std::string_view ThemeColor056 = "ThemeColor056";
    static constexpr std::string_view ThemeColor057 = "ThemeColor057";
    static constexpr std::string_view ThemeColor058 = "ThemeColor058";
    static constexpr std::string_view ThemeColor059 = "ThemeColor059";
    static constexpr std::string_view ThemeColor060 = "ThemeColor060";
    static constexpr std::string_view ThemeColor061 = "ThemeColor061";
    static constexpr std::string_view ThemeColor062 = "ThemeColor062";
    static constexpr std::string_view ThemeColor063 = "ThemeColor063";
    static constexpr std::string_view ThemeColor064 = "ThemeColor064";
    static constexpr std::string_view ThemeColor065 = "ThemeColor065";
    static constexpr std::string_view ThemeColor066 = "ThemeColor066";
    static constexpr std::string_view ThemeColor067 = "ThemeColor067";
    static constexpr std::string_view ThemeColor068 = "ThemeColor068";
    static constexpr std::string_view ThemeColor069 = "ThemeColor069";
    static constexpr std::string_view ThemeColor070 = "ThemeColor070";
    static constexpr std::string_view ThemeImage071 = "ThemeImage071";
    static constexpr std::string_view ThemeColor072 = "ThemeColor072";
    static constexpr std::string_view StyleKey073 = "StyleKey073";
    static constexpr std::string_view FrameStyle074 = "FrameStyle074";
    static constexpr std::string_view StyleKey075 = "StyleKey075";
    static constexpr std::string_view TableViewStyle = "TableViewStyle";
    static constexpr std::string_view StyleKey077 = "StyleKey077";
    static constexpr std::string_view ThemeText078 = "ThemeText078";
    static constexpr std::string_view SettingsListViewStyle = "SettingsListViewStyle";
    static constexpr std::string_view StyleKey080 = "StyleKey080";
    static constexpr std::string_view ThemeColor081 = "ThemeColor081";
    static constexpr std::string_view ChartColor3 = "ChartColor3";
    static constexpr std::string_view ThemeColor083 = "ThemeColor083";
    static constexpr std::string_view ThemeColor084 = "ThemeColor084";
    static constexpr std::string_view ThemeColor085 = "ThemeColor085";
    static constexpr std::string_view FrameStyle086 = "FrameStyle086";
    static constexpr std::string_view ChartButtonStyle = "ChartButtonStyle";
    static constexpr std::string_view StyleKey088 = "StyleKey088";
    static constexpr std::string_view ThemeColor089 = "ThemeColor089";
    static constexpr std::string_view ThemeColor090 = "ThemeColor090";
    static constexpr std::string_view ThemeColor091 = "ThemeColor091";
    static constexpr std::string_view StyleKey092 = "StyleKey092";
    static constexpr std::string_view FormRowBackgroundColor = "FormRowBackgroundColor";
    static constexpr std::string_view ThemeColor094 = "ThemeColor094";
    static constexpr std::string_view ThemeColor095 = "ThemeColor095";
    static constexpr std::string_view StyleKey096 = "StyleKey096";
    static constexpr std::string_view LabelStyle097 = "LabelStyle097";
    static constexpr std::string_view StyleKey098 = "StyleKey098";
    static constexpr std::string_view StyleKey099 = "StyleKey099";
    static constexpr std::string_view StyleKey100 = "StyleKey100";
    static constexpr std::string_view ThemeColor101 = "ThemeColor101";
    static constexpr std::string_view ThemeColor102 = "ThemeColor102";
};

} // namespace kelo
