#include "head/renderers/DescriptionPageRenderers.h"

#include "head/renderers/BaseStepRenderer.h"

#include "shared/app/AppResources.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/viewmodels/DescriptionViewModel.h"

#include "platform/forms/MenuItem.h"
#include "platform/web/WebEvent.h"
#include "shared/viewmodels/StartWork.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo::head {

namespace {

using platform::forms::Element;
using platform::web::EventType;
using platform::web::Node;

class DescriptionPageRenderer final : public BaseStepRenderer {
public:
    using BaseStepRenderer::BaseStepRenderer;

    Node Render(Element& element, platform::web::RenderContext& context) override {
        auto& page = static_cast<DescriptionPage&>(element);
        if (!viewModel_) Attach(page);
        Node node = Base(element, context);
        AddFullPageTextArea(node, AppResources::DescriptionPlaceholderText(), AppResources::DescriptionPlaceholderText(),
                            *text_);
        return node;
    }

    bool OnEvent(Element& element, const platform::web::WebEvent& event) override {
        if (event.type != EventType::Text) return BaseStepRenderer::OnEvent(element, event);
        *text_ = event.text;
        return true;
    }

private:
    // Taken once, at the first render: the view model and its text, and the
    // Save item in the page's bar.
    void Attach(DescriptionPage& page) {
        viewModel_ = page.ViewModel();
        if (!viewModel_) return;
        *text_ = viewModel_->DescriptionText().value_or("");
        // The item outlives this renderer when the page leaves the screen:
        // it holds the text and the view model itself.
        auto save = std::make_shared<platform::forms::ToolbarItem>(
            AppResources::SaveText(), std::string(), [text = text_, model = std::weak_ptr(viewModel_)] {
                const auto target = model.lock();
                if (!target) return;
                // An empty text clears the description.
                std::optional<std::string> saved;
                if (!text->empty()) saved = *text;
                StartWork(target->SaveDescriptionAsync(std::move(saved)), "saving a description");
            });
        save->SetAutomationId("description-save");
        page.ToolbarItems().Clear();
        page.ToolbarItems().Add(std::move(save));
    }

    std::shared_ptr<DescriptionViewModel> viewModel_;
    std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
};

} // namespace

Node& AddFullPageTextArea(Node& page, const std::string& placeholder, const std::string& label,
                          const std::string& text) {
    page.Class("k-description-page");
    // The page's own body stays empty: the text area takes its place.
    for (Node& child : page.Children())
        if (child.HasClass("k-page-body")) child.Children().clear();
    Node& area = page.Add(Node("textarea"));
    area.Class("k-description").Attr("placeholder", placeholder).Attr("aria-label", label);
    area.Attr("autocapitalize", "sentences").Attr("spellcheck", "true").Attr("enterkeyhint", "enter");
    area.AddText(text);
    return area;
}

void RegisterDescriptionPageRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterOverBase<DescriptionPage>(registry, [](auto base) {
        return std::make_unique<DescriptionPageRenderer>(std::move(base));
    });
}

} // namespace kelo::head
