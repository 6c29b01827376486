#pragma once

#include "shared/pages/SelectionPage.h"

namespace kelo {

// The selection list without code of its own: whoever shows it gives it a
// binding context with the rows ("Vehicles"), IsBusy, IsEmpty and the
// message ("Message"), as the vehicle chooser's view model has them.
class CellListPage : public SelectionPage {
public:
    CellListPage();

    using SelectionPage::ChoiceList;
};

} // namespace kelo
