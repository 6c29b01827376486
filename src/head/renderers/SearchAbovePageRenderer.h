#pragma once

#include "head/native/PageDelegates.h"
#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/CollectionPageRenderer.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/ElementRenderer.h"
#include "shared/viewmodels/StartWork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace kelo::head {

// A page that keeps its own list, drawn as its base renderer draws it with a
// search field above. Every keystroke searches the page's view model once
// (SearchAsync), however often the page was shown; cancel empties the field,
// even while it has the focus, and searches for nothing, which shows the
// chosen year again.
template <class Page>
class SearchAbovePageRenderer final : public platform::web::ElementRenderer {
public:
    // The placeholder is read at every drawing, in the texts' language then.
    SearchAbovePageRenderer(std::shared_ptr<platform::web::ElementRenderer> base, std::string (*placeholder)(),
                            std::string what)
        : base_(std::move(base)), placeholder_(std::move(placeholder)), what_(std::move(what)) {}

    void OnFirstRender(platform::forms::Element& element) override {
        if (auto* page = dynamic_cast<Page*>(&element)) viewModel_ = page->ViewModel();
    }

    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override {
        platform::web::Node node = base_->Render(element, context);
        auto& children = node.Children();
        children.insert(children.begin(), SearchBarNode(*search_, revision_, placeholder_()));
        return node;
    }

    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override {
        if (event.type == platform::web::EventType::Text) {
            search_->SetText(event.text);
            Search(event.text);
            return true;
        }
        if (event.type == platform::web::EventType::Completed) {
            Search(search_->Text());
            return true;
        }
        if (event.type == platform::web::EventType::Tap && event.key == kSearchCancelKey) {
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
        StartWork([viewModel = viewModel_, text = std::move(text)] { return viewModel->SearchAsync(text); }, what_);
    }

    std::shared_ptr<platform::web::ElementRenderer> base_;
    std::string (*placeholder_)();
    std::string what_;
    std::remove_cvref_t<decltype(std::declval<Page&>().ViewModel())> viewModel_;
    std::shared_ptr<SearchController> search_ = std::make_shared<SearchController>();
    std::uint64_t revision_ = 0;
};

// Registers the search renderer of Page over the content page's renderer.
template <class Page>
void RegisterSearchAbovePage(platform::web::WebRendererRegistry& registry, std::string (*placeholder)(),
                             std::string what) {
    RegisterOverBase<Page>(
        registry,
        [placeholder, what](std::shared_ptr<platform::web::ElementRenderer> base) {
            return std::make_unique<SearchAbovePageRenderer<Page>>(std::move(base), placeholder, what);
        },
        platform::forms::ContentPage::StaticKind);
}

} // namespace kelo::head
