#pragma once

#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// A chart card of its own: a one-line title (black in every theme) over a
// column chart of the binding context's ChartPoints, titled by its
// ChartTitle (a chart detail view model, or anything with those two).
class RootXamlViewB : public platform::forms::ContentView {
public:
    RootXamlViewB();

    const std::shared_ptr<platform::forms::Label>& CardTitleLabel() const noexcept { return cardTitleLabel_; }
    const std::shared_ptr<platform::charts::Chart>& CardChart() const noexcept { return cardChart_; }

private:
    std::shared_ptr<platform::forms::Label> cardTitleLabel_;
    std::shared_ptr<platform::charts::Chart> cardChart_;
};

} // namespace kelo
