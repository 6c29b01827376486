/*
 * Holds at most one file pick and draws it as a modal sheet with a file input, a status line and a
 * Cancel button. Show sets the pick and its cancelled step together, and Close and Cancel clear
 * both; only Cancel runs the step. Both compare ids first, so that a late call for an earlier pick
 * leaves the current one alone.
 */
#include "platform/web/render/PickerSheet.h"

#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform::web {

namespace attr = wire::attr;

void PickerSheet::Show(Pick pick, std::function<void()> cancelled) {
    shown_ = std::move(pick);
    cancelled_ = std::move(cancelled);
}

void PickerSheet::Close(const std::string& pickId) {
    if (!shown_ || shown_->Id != pickId) return;
    shown_.reset();
    cancelled_ = nullptr;
}

Node PickerSheet::Render() const {
    Node layer("div");
    layer.Attr(attr::Region, wire::region::Picker);
    // Without a pick the region is still drawn, as an empty div that replaces the closed sheet.
    if (!shown_) return layer;
    layer.Class("k-modal k-picker").Attr("role", "dialog").Attr("aria-modal", "true");
    layer.Attr("aria-label", shown_->Title.empty() ? shown_->ChooseText : shown_->Title);
    Node& sheet = layer.Add(Node("div"));
    sheet.Class("k-picker-sheet").Attr(attr::Pick, shown_->Id);
    if (!shown_->Title.empty()) sheet.AddElement("h2", shown_->Title).Class("k-picker-title");
    Node& choose = sheet.Add(Node("label"));
    choose.Class("k-picker-choose");
    choose.AddElement("span", shown_->ChooseText);
    Node& input = choose.Add(Node("input"));
    input.Attr("type", "file").Class("k-picker-file");
    if (!shown_->Accept.empty()) input.Attr("accept", shown_->Accept);
    input.Flag("multiple", shown_->Multiple);
    if (shown_->Capture) input.Attr("capture", "environment");
    sheet.AddElement("p", "").Class("k-picker-status").Attr("role", "status")
        .Attr(attr::RefusedTexts, nlohmann::json{{"413", shown_->TooLargeText},
                                                 {"415", shown_->UnsupportedText},
                                                 {"other", shown_->FailedText}}.dump());
    Node& cancel = sheet.AddElement("button", shown_->CancelText);
    cancel.Attr("type", "button").Class("k-picker-cancel");
    return layer;
}

bool PickerSheet::Cancel(const WebEvent& event) {
    if (!shown_ || event.id != shown_->Id) return false;
    // The step is taken out and the state cleared before it runs, so that it can show a new pick
    // without having it wiped afterwards.
    auto cancelled = std::move(cancelled_);
    shown_.reset();
    cancelled_ = nullptr;
    if (cancelled) cancelled();
    return true;
}

} // namespace platform::web
