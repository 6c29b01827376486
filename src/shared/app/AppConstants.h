#pragma once

#include <string_view>

namespace kelo {

// Constants that several parts of the application share.
class AppConstants {
public:
    // Folder below the personal folder that holds the record files: one
    // folder per vehicle (its key as text) and the documents folder.
    static constexpr std::string_view DataFolderName = "Records";

    // Folder below DataFolderName that holds the supporting documents, one
    // folder per maintenance key.
    static constexpr std::string_view DataSubfolderName = "Documents";

    // Folder inside a vehicle's folder that holds its media files.
    static constexpr std::string_view MediaFolderName = "Media";

    // Subfolder of a vehicle's folder for the first file of a media entry;
    // the same folder as MediaFolderName.
    static constexpr std::string_view FirstFileSubfolder = MediaFolderName;

    // Subfolder of a vehicle's folder for the second file of a two-file entry.
    static constexpr std::string_view SecondFileSubfolder = "SecondMedia";

    // The name under which the media pages and the media repository know the
    // folder of the second files; the same folder as SecondFileSubfolder.
    static constexpr std::string_view MediaNameText = SecondFileSubfolder;

    // Passed with MediaFolderName to the platform's file operation by the
    // media list.
    static constexpr int MediaOptionValue = 10;

    // The cloud synchronisation retries each step SyncRetryCount times;
    // SyncRetryWait is the base of the wait before a retry.
    static constexpr int SyncRetryCount = 3;
    static constexpr int SyncRetryWait = 4;

    // The two folders below the personal folder that hold the vehicle photos
    // from before they moved into the media storage.
    static constexpr std::string_view PersonalFolderFirstPart = "Library";
    static constexpr std::string_view PersonalFolderSecondPart = "Photos";

    // The running platform names (platform::forms::Device::RuntimePlatform)
    // on which the start-up and the translated texts take the device's
    // culture: the platform this program is built for, and a second one.
    static constexpr std::string_view PrimaryPlatformName = "iOS";
    static constexpr std::string_view SecondaryPlatformName = "Android";

    // The string preference that remembers the name of the applied theme.
    static constexpr std::string_view ThemePreferenceKey = "SelectedTheme";

    // The eight colour themes, by the names under which the theme catalogue
    // knows them and the theme rows carry them. DefaultThemeName is the
    // theme applied when none is chosen.
    static constexpr std::string_view DefaultThemeName = "Harbour";
    static constexpr std::string_view ThemeName2 = "Midnight";
    static constexpr std::string_view ThemeName3 = "Meadow";
    static constexpr std::string_view ThemeName4 = "Sunset";
    static constexpr std::string_view ThemeName5 = "Lavender";
    static constexpr std::string_view ThemeName6 = "Crimson";
    static constexpr std::string_view ThemeName7 = "Lagoon";
    static constexpr std::string_view ThemeName8 = "Graphite";

    // The preview colours of the themes ("#RRGGBB"), shared with the theme
    // definitions. One main colour per theme, dark enough under the second
    // colours for 4.5:1:
    static constexpr std::string_view ThemePreviewColour1 = "#1C2A3A";
    static constexpr std::string_view ThemePreviewColour2 = "#1B64D6";
    static constexpr std::string_view ThemePreviewColour3 = "#237A48";
    static constexpr std::string_view ThemePreviewColour4 = "#A85A0F";
    static constexpr std::string_view ThemePreviewColour5 = "#7352AD";
    static constexpr std::string_view ThemePreviewColour6 = "#C8323C";
    static constexpr std::string_view ThemePreviewColour7 = "#0B7377";
    static constexpr std::string_view ThemePreviewColour8 = "#4A4F57";
    // Second colours, shared between themes:
    static constexpr std::string_view ThemePreviewColourA = "#FFFFFF";
    static constexpr std::string_view ThemePreviewColourB = "#F2F2F7";
    static constexpr std::string_view ThemePreviewColourC = "#E8F5EC";
    static constexpr std::string_view ThemePreviewColourD = "#E6F7F8";
    static constexpr std::string_view ThemePreviewColourI = "#DFF3F4";
    // Third colours, the current theme's mark on its band: light, as the
    // names on the bands are, so that the mark shows on every band.
    static constexpr std::string_view ThemePreviewColourE = "#FFFFFF";
    static constexpr std::string_view ThemePreviewColourF = "#F2F2F7";
    static constexpr std::string_view ThemePreviewColourG = "#E8F5EC";
    static constexpr std::string_view ThemePreviewColourH = "#D0D3D8";

    // Fixed formats of the application's own texts.
    // Money amounts: a decimal with two places, grouped per the culture.
    static constexpr std::string_view AmountFormat = "N2";
    // Calendar years: four digits, no grouping.
    static constexpr std::string_view YearFormat = "yyyy";
    // Dates and times of day shown in editors: the date in the culture's own
    // short form ("d"), never a fixed order of day and month.
    static constexpr std::string_view DateFormat = "d";
    static constexpr std::string_view TimeOfDayFormat = "HH:mm";
    // File name of a stored photo: the prefix, a new key (so two photos of
    // the same moment never meet) and the extension, such as
    // "Photo_0f8fad5b-d9cb-469f-a165-70867728950e.jpg".
    static constexpr std::string_view PhotoFilePrefix = "Photo_";
    static constexpr std::string_view PhotoFileExtension = ".jpg";

    // The text of the add items in the toolbars of the record lists.
    static constexpr std::string_view AddToolbarText = "+";
    // The contact actions of the lists call the stored number: the link is
    // this scheme followed by the number.
    static constexpr std::string_view ContactLinkPrefix = "tel:";
    // The style identifier of the editor forms' headings.
    static constexpr std::string_view TitleLabelStyleId = "TitleLabel";
};

} // namespace kelo
