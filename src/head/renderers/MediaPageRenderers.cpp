/*
 * Draws the media viewer and its caption editor as web nodes and turns browser events into calls
 * on their view models. Each renderer attaches in the first render that finds a view model;
 * afterwards every render rebuilds the nodes from fields, so an event only has to change fields or
 * start work. In the viewer the paging delegate calls back through the private ISwipePage methods,
 * and ShowIndex keeps the renderer's index and the view model's current item in step. Work that
 * outlasts an event checks a lifetime watch before it touches the renderer again. The editor
 * shares its text by pointer with its Save item, which therefore does not need the renderer.
 */
#include "head/renderers/MediaPageRenderers.h"

#include "head/app/ThemeColorHelper.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/native/MediaViewControllers.h"
#include "head/native/PageDelegates.h"
#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/DescriptionPageRenderers.h"
#include "head/renderers/MediaFileKinds.h"
#include "head/renderers/NavigationRenderers.h"
#include "head/renderers/SymbolIcons.h"
#include "platform/core/Errors.h"
#include "platform/core/Lifetime.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "platform/web/render/ContextMenu.h"
#include "shared/app/AppResources.h"
#include "shared/pages/EditMediaDescriptionPage.h"
#include "shared/pages/MediaSwipePage.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/MediaItemActions.h"
#include "shared/viewmodels/RecordT16EditorViewModels.h"
#include "shared/viewmodels/RecordT16SheetViewModel.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/TrimmedText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Element;
using platform::web::EventType;
using platform::web::MenuEntry;
using platform::web::Node;
using MediaPtr = std::shared_ptr<RecordT16Model>;

// Render writes these keys on its buttons and OnEvent compares the key of a tap with them. The
// swipe-up key is on no node drawn here; it arrives as a tap and opens the same sheet as the
// caption button.
constexpr std::string_view ToggleKey = "media-toggle";
constexpr std::string_view CaptionKey = "media-caption";
constexpr std::string_view ActionsKey = "media-actions";
constexpr std::string_view InfoKey = "media-info";
constexpr std::string_view InfoCloseKey = "media-info-close";
constexpr std::string_view SwipeUpKey = "media-swipe-up";
constexpr std::string_view CaptionCloseKey = "media-caption-close";
constexpr std::string_view CaptionSaveKey = "media-caption-save";
constexpr std::string_view ZoomMaximum = "12";

// The button shows only a symbol, so its label is written twice: for screen readers and as the
// tooltip. A disabled button sends no tap, which is why OnEvent does not test actionEnabled_.
Node ToolbarButton(std::string_view key, std::string_view symbol, const std::string& label, bool enabled = true) {
    Node button("button");
    button.Attr("type", "button").Class("k-media-tool").Attr(attr::Key, std::string(key));
    button.Attr("aria-label", label).Attr("title", label);
    if (!enabled) button.Attr("disabled", "");
    button.Add(SymbolSvg(symbol, 24, std::nullopt, ""));
    return button;
}

// The two kinds differ by class alone; their widths are left to the stylesheet.
Node Space(bool flexible) {
    Node space("span");
    space.Class(flexible ? "k-media-flex" : "k-media-gap");
    return space;
}

// The details of an item: its date, name and caption, each that it has on a line of its own.
std::vector<std::string> InfoLines(const RecordT16Model& item) {
    // Missing and empty texts are treated alike. An item with only a name gives one line; one with
    // none of the three gives no lines, and its sheet shows just the close button.
    std::vector<std::string> lines;
    for (const auto& text : {item.SummaryText(), item.Name(), item.Description()})
        if (text && !text->empty()) lines.push_back(*text);
    return lines;
}

// Plays two parts: the renderer of the page, and the ISwipePage that paging_ talks back to. What
// must survive from one render to the next (index, full screen, open sheets) is kept in fields, as
// the nodes are made anew each time.
class MediaSwipePageRenderer final : public BaseStepRenderer, private ISwipePage {
public:
    using BaseStepRenderer::BaseStepRenderer;

    Node Render(Element& element, platform::web::RenderContext& context) override {
        auto& page = static_cast<MediaSwipePage&>(element);
        // A page without a view model is tried again at the next render. Once one is found Attach
        // does not run again, so its handler is added to the page only once.
        if (!viewModel_) Attach(page);
        Node node = Base(element, context);
        node.Class("k-media-page").Attr(attr::MenuHost, "");
        if (fullScreen_) node.Class("k-media-full");
        // The base's page body is emptied rather than removed, and the viewer's own nodes are
        // added beside it. Without a view model the page stays like this, with an empty body.
        for (Node& child : node.Children())
            if (child.HasClass("k-page-body")) child.Children().clear();
        if (!viewModel_) return node;

        auto& items = viewModel_->Items();
        Node& strip = node.Add(Node("div"));
        strip.Class("k-media-strip").Attr(attr::PageEnd, "");
        // The strip comes to the item the owner tapped once, when it is first drawn.
        strip.Attr(attr::Start, std::to_string(index_));
        // Slides stand in the order of the items, so a slide's place in the strip is its item's
        // index.
        for (const auto& item : items) strip.Add(Slide(*item, context));

        const auto current = viewModel_->CurrentItem();
        // Adding to a node may move the children it already has, so a reference to one is good
        // only until the next Add. The strip is complete before the toolbar is added, and the
        // toolbar before the sheets.
        Node& toolbar = node.Add(Node("div"));
        toolbar.Class("k-media-toolbar").Attr("role", "toolbar");
        toolbar.Add(ToolbarButton(CaptionKey, "caption", AppResources::MediaCaptionText()));
        toolbar.Add(Space(false));
        toolbar.Add(Space(true));
        toolbar.Add(ToolbarButton(ActionsKey, "action-menu", LocalisedText("MenuShareText"), actionEnabled_));
        toolbar.Add(Space(false));
        toolbar.Add(ToolbarButton(InfoKey, "info", AppResources::MediaInfoText()));

        if (infoShown_ && current) node.Add(InfoSheet(*current));
        if (captionSheet_) node.Add(CaptionSheet());
        if (auto popover = menu_.Draw(MenuSymbols())) node.Add(std::move(*popover));
        return node;
    }

    // The result tells whether the event was used. Events known by their type come first, then
    // taps by key; whatever is left goes to the base renderer, as every event does until a view
    // model is attached.
    bool OnEvent(Element& element, const platform::web::WebEvent& event) override {
        if (!viewModel_) return BaseStepRenderer::OnEvent(element, event);
        if (event.type == EventType::PageRelease) {
            paging_.ScrollViewWillBeginDecelerating();
            return true;
        }
        // Both numbers are read, so both must be there, and the second must be above zero. A
        // report that fails the test matches nothing below either and ends at the base renderer.
        if (event.type == EventType::PageEnd && event.numbers.size() >= 2 && event.numbers[1] > 0) {
            StartWork(paging_.ScrollViewDidEndDeceleratingAsync(event.numbers[0], event.numbers[1]), "showing a photo");
            return true;
        }
        if (event.type == EventType::MenuAction) return menu_.Choose(event.text);
        // While the caption sheet is open, every text event goes to its field without a look at
        // the key. With the sheet closed, text falls through to the base.
        if (event.type == EventType::Text && captionSheet_) {
            captionSheet_->SetCaptionField(event.text);
            return true;
        }
        if (event.type != EventType::Tap || event.key.empty()) return BaseStepRenderer::OnEvent(element, event);
        auto& page = static_cast<MediaSwipePage&>(element);
        if (event.key == ToggleKey) {
            // The navigation bar is switched along with the flag. The toolbar is still drawn in
            // full screen; Render only adds the k-media-full class to the page.
            fullScreen_ = !fullScreen_;
            platform::forms::NavigationPage::SetHasNavigationBar(page, !fullScreen_);
        } else if (event.key == CaptionKey || event.key == SwipeUpKey) {
            OpenCaptionSheet();
        } else if (event.key == CaptionCloseKey) {
            // Closing is refused while a save runs, because the end of that save decides whether
            // the sheet goes or stays with its text.
            if (!captionSaving_) captionSheet_.reset();
        } else if (event.key == CaptionSaveKey) {
            SaveCaption();
        } else if (event.key == ActionsKey) {
            menu_.Open("media", ActionsMenu());
        } else if (event.key == InfoKey) {
            infoShown_ = true;
        } else if (event.key == InfoCloseKey) {
            infoShown_ = false;
        } else {
            // Any other key belongs to a node that the viewer did not draw, so the base gets the
            // tap.
            return BaseStepRenderer::OnEvent(element, event);
        }
        return true;
    }

private:
    // Finds where the view model's current item stands, so that the viewer opens on it: the third
    // of five items gives index 2. An item that is not in the list gives index 0.
    void Attach(MediaSwipePage& page) {
        viewModel_ = page.ViewModel();
        if (!viewModel_) return;
        const auto& items = viewModel_->Items();
        const auto at = std::find(items.begin(), items.end(), viewModel_->CurrentItem());
        ShowIndex(at == items.end() ? 0 : static_cast<int>(at - items.begin()));
        // Comes after ShowIndex, which has just set the current item whose kind is read here.
        // Later changes of item reach the flag through the paging delegate or the delete action.
        SetActionItemEnabled(CurrentMediaKind() != kMediaKindWithoutAction);
        // The closing of the viewer ends full screen: the next viewer starts framed.
        page.Disappearing.Add([this, alive = lifetime_.Watch()](platform::forms::Page&) {
            if (alive) fullScreen_ = false;
        });
    }

    // The paging delegate's view of the viewer.
    void SetPageIndex(int index) override { ShowIndex(index); }
    // Needs an attached view model, and throws when it has no current item instead of making up a
    // kind. Attach and the delete action both call ShowIndex just before it.
    int CurrentMediaKind() const override {
        const auto& current = viewModel_->CurrentItem();
        if (!current) throw platform::core::InvalidOperationException("No media item is shown");
        return current->Number1();
    }
    // Only stores the flag; the button itself changes at the next render.
    void SetActionItemEnabled(bool enabled) override { actionEnabled_ = enabled; }
    void BeginPaging() override { viewModel_->ClearCurrentTitle(); }

    // The one place that sets index_. An index outside the list is pulled to its nearest end: with
    // three items, 5 becomes 2 and -1 becomes 0. An empty list must return first, since std::clamp
    // is undefined when its upper bound (-1) is below its lower one (0).
    void ShowIndex(int index) {
        const int count = static_cast<int>(viewModel_->Items().Count());
        if (count == 0) return;
        index_ = std::clamp(index, 0, count - 1);
        viewModel_->SetCurrentIndex(index_);
    }

    // Each slide has a zoom view, and the rest depends on the file. Without an address it holds a
    // photo symbol, and a picture goes inside it. A video hides it and stands beside it. Other
    // files put a symbol and their name in it and add a download link, with a frame before the
    // link for PDF and text.
    Node Slide(const RecordT16Model& item, platform::web::RenderContext& context) {
        Node slide("div");
        // Keyed by the item's id and not by its index, so deleting an item leaves the keys of
        // those after it unchanged.
        slide.Class("k-media-slide").Attr(attr::Key, item.Id().ToString());
        // Taps on it are media.js's: one toggles full screen, two zoom.
        Node& zoom = slide.Add(Node("div"));
        // The zoom views of all slides share one key, because switching full screen needs no item.
        // The id attribute is what tells them apart.
        zoom.Attr("role", "button").Attr("tabindex", "0").Class("k-zoom").Class("k-media-zoom").Attr(attr::Key, std::string(ToggleKey));
        zoom.Attr("id", "k-media-" + item.Id().ToString()).Attr(attr::ZoomMin, "1");
        zoom.Attr(attr::ZoomMax, std::string(ZoomMaximum));
        // The caption stands in only for a missing name. A name that is present but empty is kept,
        // and the view is then labelled with the full-screen text.
        const std::string name = item.Name().value_or(item.Description().value_or(""));
        zoom.Attr("aria-label", name.empty() ? AppResources::MediaFullScreenText() : name);
        std::string url;
        if (const auto& path = item.ExtraText1(); path && !path->empty())
            url = context.Images().UrlOf(*platform::forms::ImageSource::FromFile(*path));
        // The kind is told from the stored name in Detail6, not from Name, which the owner can
        // change with the rename action.
        const MediaFileKind content = MediaFileKindOf(item.Detail6());
        if (url.empty()) {
            // The block for other files below also requires an address, so a slide without one
            // gets this symbol and no download link.
            zoom.Add(SymbolSvg("photo", 64, std::nullopt, ""));
        } else if (content == MediaFileKind::Picture) {
            zoom.Add(Node("img")).Class("k-media-image").Attr("src", url).Attr("alt", name).Attr("draggable", "false");
        } else if (content == MediaFileKind::Video) {
            // Before the slide's next children: they may move the zoom view.
            zoom.Attr("hidden", "");
            Node& video = slide.Add(Node("video"));
            // A playing video is the browser's: the renders leave it alone.
            video.Class("k-media-video").Attr("src", url).Attr("controls", "").Attr("playsinline", "");
            // The last use of the video reference: adding the fallback to the slide may move the
            // video node.
            video.Attr("preload", "metadata").Attr(attr::ClientOwned, "");
            // Starts hidden. Its link offers the stored name for the saved file; when there is
            // none the download attribute is empty, which leaves the name to the browser.
            Node& fallback = slide.Add(Node("p"));
            fallback.Class("k-media-unplayable").Attr("hidden", "");
            fallback.AddText(AppResources::MediaVideoUnplayableText() + " ");
            fallback.Add(Node("a")).Attr("href", url).Attr("download", item.Detail6().value_or("")).AddText(
                AppResources::DownloadText());
        }
        // What is left here is Pdf, Text and Download. All three get the symbol, the file name and
        // the link; only the first two get a frame.
        if (!url.empty() && content != MediaFileKind::Picture && content != MediaFileKind::Video) {
            // Used three times: as the text under the symbol, as the frame's title and as the name
            // of the saved file. Here the owner's name for the item goes before the stored one.
            const std::string fileName = item.Name().value_or(item.Detail6().value_or(""));
            zoom.Add(SymbolSvg("document", 64, std::nullopt, ""));
            zoom.Add(Node("p")).Class("k-media-file-name").AddText(fileName);
            if (content != MediaFileKind::Download) {
                // What the browser shows itself (PDF, text) in place of the symbol; the file's sandbox keeps it apart.
                Node& frame = slide.Add(Node("iframe"));
                frame.Class("k-media-document").Attr("src", url).Attr("title", fileName);
                if (content == MediaFileKind::Pdf) frame.Class("k-media-pdf");
            }
            slide.Add(Node("a")).Class("k-media-download").Attr("href", url).Attr("download", fileName)
                .AddText(AppResources::DownloadText());
        }
        return slide;
    }

    // For the current item; its ground follows the full screen.
    void OpenCaptionSheet() {
        // A sheet that is already open is left alone, so a second tap or swipe does not replace
        // what the owner has typed with the stored caption. The details sheet gives way to this
        // one.
        const auto& current = viewModel_->CurrentItem();
        if (!current || captionSheet_) return;
        infoShown_ = false;
        captionSheet_.emplace(MediaCaptionEntry{current->Description().value_or(""), fullScreen_});
    }

    void SaveCaption() {
        // A second press during a save is ignored, so two saves of one sheet never run side by
        // side. The flag is set before the work starts, and the next render shows the spinner.
        if (!captionSheet_ || captionSaving_) return;
        captionSaving_ = true;
        // Blanks alone leave an empty caption.
        const std::string text = TrimmedText(captionSheet_->CaptionField()).value_or("");
        // The text is copied before the work starts, so typing during the save does not change
        // what is saved. The task holds the view model itself, while the renderer's fields are
        // touched only after the watch has been checked.
        StartWork([this, viewModel = viewModel_, text, alive = lifetime_.Watch()]() -> platform::async::Task<> {
            auto saving = viewModel->SaveCaptionAsync(text);
            const bool saved = co_await saving;
            if (!alive) co_return;
            captionSaving_ = false;
            // A failed save keeps the sheet and what the owner typed.
            if (saved) captionSheet_.reset();
        }, "saving a caption");
    }

    // Over the viewer's bottom: Close, then Save and the spinner while it
    // saves, over the caption panel.
    Node CaptionSheet() const {
        // Needs captionSheet_ to be set, as it is dereferenced below; Render calls this only then.
        Node sheet("div");
        sheet.Class("k-media-caption-sheet").Attr("role", "dialog").Attr("aria-label", AppResources::MediaCaptionText());
        Node& bar = sheet.Add(Node("div"));
        bar.Class("k-media-caption-bar");
        Node& close = bar.Add(Node("button"));
        close.Attr("type", "button").Class("k-media-caption-close").Attr("data-key", std::string(CaptionCloseKey));
        // Escape closes the sheet, not the viewer under it.
        close.Attr("aria-label", AppResources::CloseText()).Attr("aria-keyshortcuts", "Escape");
        close.Add(SymbolSvg("close", 20, std::nullopt, ""));
        bar.Add(Space(true));
        // The spinner and the disabled Save both follow captionSaving_. Close stays enabled here,
        // but OnEvent ignores it for that time.
        if (captionSaving_) bar.Add(Node("span")).Class("k-spinner").Attr("role", "progressbar")
            .Attr("aria-label", AppResources::SaveText());
        Node& save = bar.Add(Node("button"));
        save.Attr("type", "button").Class("k-media-caption-save").Attr("data-key", std::string(CaptionSaveKey));
        // The page's Save: Enter in the field presses it.
        save.Attr("data-aid", "SaveButton");
        if (captionSaving_) save.Attr("disabled", "");
        save.AddText(AppResources::SaveText());
        // Added last, when the bar is complete. The sheet's controller outlives the render, so it
        // still has what SetCaptionField was given.
        sheet.Add(captionSheet_->ViewDidLoad());
        return sheet;
    }

    Node InfoSheet(const RecordT16Model& item) const {
        Node sheet("div");
        sheet.Class("k-media-info").Attr("role", "dialog").Attr("aria-label", AppResources::MediaInfoText());
        // Light text on the panel's dark ground, in every theme.
        sheet.Style("background", MediaPanelGround(fullScreen_)).Style("color", HeadColor::FromRgb(255, 255, 255).Css());
        Node& close = sheet.Add(Node("button"));
        close.Attr("type", "button").Class("k-media-info-close").Attr(attr::Key, std::string(InfoCloseKey));
        close.Attr("aria-label", AppResources::CloseText()).Attr("aria-keyshortcuts", "Escape");
        close.Add(SymbolSvg("close", 20, std::nullopt, ""));
        for (const auto& line : InfoLines(item)) sheet.Add(Node("p")).AddText(line);
        return sheet;
    }

    // Fills one menu entry. The symbol may be empty, as it is for renaming, and only deleting
    // passes true for the last parameter.
    MenuEntry Action(std::string title, std::string_view symbol, std::string id, std::function<void()> run,
                     bool destructive = false) {
        MenuEntry entry;
        entry.Title = std::move(title);
        entry.Symbol = std::string(symbol);
        entry.Id = std::move(id);
        entry.Destructive = destructive;
        entry.Run = std::move(run);
        return entry;
    }

    // The root entry only holds the others. Their actions keep the view model alive by shared
    // pointer and do without the renderer, except for deleting, which has to move index_ and so
    // also takes a lifetime watch.
    MenuEntry ActionsMenu() {
        auto viewModel = viewModel_;
        MenuEntry root;
        root.Children.push_back(Action(LocalisedText("MenuShareText"), "share", "share", [viewModel] {
            StartWork(viewModel->ShareCurrentAsync(), "sharing a photo");
        }));
        root.Children.push_back(Action(AppResources::MediaRenameText(), {}, "rename", [viewModel] {
            StartWork([viewModel]() -> platform::async::Task<> {
                const auto current = viewModel->CurrentItem();
                auto asking = DialogHelper::PromptAsync(AppResources::MediaRenameText(),
                                                        current ? current->Name().value_or("") : std::string());
                const std::string name = co_await asking;
                // An empty answer is a cancel.
                if (name.empty()) co_return;
                // Blanks alone pass the test for an empty answer. The trimmed result is passed on
                // as the optional it is, without the empty text that the captions fall back to.
                auto renaming = viewModel->RenameCurrentAsync(TrimmedText(name));
                co_await renaming;
            }, "renaming a photo");
        }));
        // The whole page for a longer text; the toolbar's caption item is the quick sheet.
        root.Children.push_back(Action(AppResources::NoteText(), "caption", "note", [viewModel] {
            StartWork(viewModel->EditDescriptionAsync(), "editing a caption");
        }));
        root.Children.push_back(Action(AppResources::DeleteText(), "delete", "delete", [this, viewModel,
                                                                                      alive = lifetime_.Watch()] {
            StartWork([this, viewModel, alive]() -> platform::async::Task<> {
                auto deleting = viewModel->DeleteCurrentAsync();
                co_await deleting;
                // The item that took the deleted one's place is the current one now.
                if (!alive || viewModel->Items().Empty()) co_return;
                // The same index is shown again and clamped to the shorter list. Of four items,
                // deleting index 1 shows the former index 2; deleting index 3 leaves three items
                // and shows index 2. The new item may be of another kind, so the actions button is
                // set again too.
                ShowIndex(index_);
                SetActionItemEnabled(CurrentMediaKind() != kMediaKindWithoutAction);
            }, "deleting a photo");
        }, true));
        return root;
    }

    std::shared_ptr<RecordT16SheetViewModel> viewModel_;
    platform::web::ContextMenu menu_;
    // Bound to this renderer, whose ISwipePage methods it calls.
    CustomSwipeCollectionViewDelegate paging_{*this};
    int index_ = 0;
    bool actionEnabled_ = true;
    bool fullScreen_ = false;
    bool infoShown_ = false;
    // Present exactly while the caption sheet is open; it holds the typed text between renders.
    std::optional<AddMediaCaptionViewController> captionSheet_;
    bool captionSaving_ = false;
    // Declared last, so it is destroyed before the other fields: the tasks and page handlers that
    // outlive the renderer see its end through their watches.
    platform::core::Lifetime lifetime_;
};

class EditMediaDescriptionPageRenderer final : public BaseStepRenderer {
public:
    using BaseStepRenderer::BaseStepRenderer;

    Node Render(Element& element, platform::web::RenderContext& context) override {
        auto& page = static_cast<EditMediaDescriptionPage&>(element);
        // Must come before the text area is drawn, because Attach loads the caption that the area
        // shows.
        if (!viewModel_) Attach(page);
        Node node = Base(element, context);
        // The placeholder is a hint of the browser's, never the caption's text.
        AddFullPageTextArea(node, AppResources::MediaCaptionPlaceholderText(), AppResources::MediaCaptionText(), *text_)
            .Attr(attr::Aid, "media-caption-text");
        return node;
    }

    bool OnEvent(Element& element, const platform::web::WebEvent& event) override {
        if (event.type != EventType::Text) return BaseStepRenderer::OnEvent(element, event);
        *text_ = event.text;
        return true;
    }

private:
    // Loads the caption once and puts Cancel and Save on the page's bar. Later renders draw from
    // text_, so they do not overwrite what has been typed with the stored caption.
    void Attach(EditMediaDescriptionPage& page) {
        viewModel_ = page.ViewModel();
        if (!viewModel_) return;
        *text_ = viewModel_->Description().value_or("");
        // The items outlive this renderer when the page leaves the screen.
        const std::weak_ptr model(viewModel_);
        auto cancel = std::make_shared<platform::forms::ToolbarItem>(
            AppResources::CancelButtonText(), std::string(), [model] {
                if (const auto target = model.lock()) StartWork(target->CancelAsync(), "closing the caption editor");
            });
        cancel->SetAutomationId("media-caption-cancel");
        // This mark makes the navigation renderer move Cancel to the start of the bar, before the
        // title; Save, unmarked, stays in the toolbar.
        BarItemPlacement::SetIsLeading(*cancel, true);
        // Save shares the text by pointer, so it reads what stands there when it is pressed, not
        // what stood there when the item was made.
        auto save = std::make_shared<platform::forms::ToolbarItem>(AppResources::SaveText(), std::string(),
                                                                   [model, text = text_] {
            const auto target = model.lock();
            if (!target) return;
            // Blanks and line breaks alone leave an empty caption.
            StartWork(target->SaveAsync(TrimmedText(*text).value_or("")), "saving a caption");
        });
        save->SetAutomationId("media-caption-save");
        // Cleared first, so that a new renderer attaching to the same page replaces the two items
        // instead of adding them again.
        page.ToolbarItems().Clear();
        page.ToolbarItems().Add(std::move(cancel));
        page.ToolbarItems().Add(std::move(save));
    }

    std::shared_ptr<RecordT16NativeViewModel> viewModel_;
    // Never null: it is made with the renderer, and OnEvent and the Save item both use it
    // unchecked.
    std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
};

} // namespace

// Both renderers are built around the base renderer handed to them, which draws the page's frame
// and takes the events they do not use.
void RegisterMediaPageRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterOverBase<MediaSwipePage>(registry, [](auto base) {
        return std::make_unique<MediaSwipePageRenderer>(std::move(base));
    });
    RegisterOverBase<EditMediaDescriptionPage>(registry, [](auto base) {
        return std::make_unique<EditMediaDescriptionPageRenderer>(std::move(base));
    });
}

} // namespace kelo::head
