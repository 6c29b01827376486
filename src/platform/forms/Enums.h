#pragma once

namespace platform::forms {

// Flags: Bold | Italic.
enum class FontAttributes { None = 0, Bold = 1, Italic = 2 };

constexpr FontAttributes operator|(FontAttributes a, FontAttributes b) {
    return static_cast<FontAttributes>(static_cast<int>(a) | static_cast<int>(b));
}

enum class TextAlignment { Start, Center, End };

enum class LineBreakMode { NoWrap, WordWrap, CharacterWrap, HeadTruncation, TailTruncation, MiddleTruncation };

// The on-screen keyboard an input asks for.
enum class Keyboard { Default, Chat, Email, Numeric, Plain, Telephone, Text, Url };

enum class Aspect { AspectFit, AspectFill, Fill };

enum class StackOrientation { Vertical, Horizontal };

enum class ScrollOrientation { Vertical, Horizontal, Both, Neither };

enum class FlowDirection { MatchParent, LeftToRight, RightToLeft };

// The platform's named font sizes; their point sizes depend on the element kind.
enum class NamedSize { Default, Micro, Small, Medium, Large, Body, Header, Title, Subtitle, Caption };

// How an absolute layout reads a child's bounds: flags that make parts of
// them proportional.
enum class AbsoluteLayoutFlags {
    None = 0,
    XProportional = 1,
    YProportional = 2,
    WidthProportional = 4,
    HeightProportional = 8,
    PositionProportional = 3,
    SizeProportional = 12,
    All = -1
};

} // namespace platform::forms
