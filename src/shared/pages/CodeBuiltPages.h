#pragma once

#include "platform/forms/Page.h"

namespace kelo {

class RecordT01Model;

// A message's full text: its title over its text, scrolling. Shows the
// message as it was when the page was built.
class CodeBuiltPageU : public platform::forms::ContentPage {
public:
    explicit CodeBuiltPageU(const RecordT01Model& record);
};

// The tips that the settings menu opens.
class CodeBuiltPageAC : public platform::forms::ContentPage {
public:
    CodeBuiltPageAC();
};

} // namespace kelo
