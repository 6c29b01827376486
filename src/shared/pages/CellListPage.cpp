#include "shared/pages/CellListPage.h"

#include "platform/forms/Controls.h"

namespace kelo {

CellListPage::CellListPage() : SelectionPage("Vehicles") {
    NoticeLabel()->SetBinding(platform::forms::Label::TextProperty, "Message");
}

} // namespace kelo
