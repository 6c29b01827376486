/*
 * Joins a property's validation errors into one text, and passes the model's change of all
 * properties on to an editor so that its message texts are read again.
 */
#include "shared/viewmodels/FieldMessages.h"

#include "shared/base/ObservableBase.h"
#include "shared/base/ValidatableModelBase.h"

#include <utility>

namespace kelo {

std::string FieldMessageOf(const ValidatableModelBase& model, std::string_view property) {
    std::string text;
    if (const auto* errors = model.Errors().Find(property))
        for (const auto& error : *errors) {
            if (!text.empty()) text += '\n';
            text += error->Message();
        }
    return text;
}

FieldMessageRelay::FieldMessageRelay(std::shared_ptr<ValidatableModelBase> model, ObservableBase& editor)
    : model_(std::move(model)) {
    // The handler holds a plain reference to the editor, so the editor must live at least as long
    // as this relay.
    token_ = model_->PropertyChanged.Add(
        [&editor](platform::core::INotifyPropertyChanged&, const platform::core::PropertyChangedEventArgs& args) {
            // The empty name stands for all properties; a change of one named property is not
            // passed on.
            if (args.AffectsAll()) editor.RaisePropertyChanged("");
        });
}

FieldMessageRelay::~FieldMessageRelay() { model_->PropertyChanged.Remove(token_); }

} // namespace kelo
