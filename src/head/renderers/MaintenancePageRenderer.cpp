#include "head/renderers/MaintenancePageRenderer.h"

#include "head/native/PageDelegates.h"
#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/CollectionPageRenderer.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/pages/MaintenanceListPage.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelo::head {

namespace {

using platform::web::Node;

class MaintenancePageRenderer final : public platform::web::ElementRenderer {
public:
    explicit MaintenancePageRenderer(std::shared_ptr<platform::web::ElementRenderer> base) : base_(std::move(base)) {}

    void OnFirstRender(platform::forms::Element& element) override {
        if (auto* page = dynamic_cast<MaintenanceListPage*>(&element)) viewModel_ = page->ViewModel();
    }

    Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override {
        Node node = base_->Render(element, context);
        auto& children = node.Children();
        children.insert(children.begin(),
                        SearchBarNode(*search_, revision_, AppResources::MaintenanceSearchPlaceholderText()));
        return node;
    }

    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override {
        if (event.type == "text") {
            search_->SetText(event.text);
            Search(event.text);
            return true;
        }
        if (event.type == "completed") {
            Search(search_->Text());
            return true;
        }
        if (event.type == "tap" && event.key == kSearchCancelKey) {
            search_->SetText(std::nullopt);
            ++revision_;
            Search(std::nullopt);
            return true;
        }
        return base_->OnEvent(element, event);
    }

private:
    void Search(std::optional<std::string> text) {
        if (!viewModel_) return;
        StartWork([viewModel = viewModel_, text = std::move(text)] { return viewModel->SearchAsync(text); },
                  "searching the maintenance log");
    }

    std::shared_ptr<platform::web::ElementRenderer> base_;
    std::shared_ptr<MaintenanceListViewModel> viewModel_;
    std::shared_ptr<SearchController> search_ = std::make_shared<SearchController>();
    std::uint64_t revision_ = 0;
};

} // namespace

void RegisterMaintenancePageRenderer(platform::web::WebRendererRegistry& registry) {
    RegisterOver<MaintenanceListPage, MaintenancePageRenderer>(registry, platform::forms::ContentPage::StaticKind);
}

} // namespace kelo::head
