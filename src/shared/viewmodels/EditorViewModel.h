#pragma once

#include "platform/forms/MemberTable.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class IFeedbackService;
class ValidatableModelBase;

// How an editor was shown, and so how it closes itself.
enum class EditorPresentation {
    // In a sheet container on the modal stack: closes with PopModalAsync.
    Sheet,
    // Pushed on the navigation stack: closes with PopAsync.
    Stack,
};

// The add-or-edit editor: a form over one bindable model and one save that
// validates the model, writes it as a new record (EditorMode 0) or as a
// change of the edited one, and then closes the editor, or shows every
// failed rule's message in one alert and stays open.
//
// A write that fails is not dropped: the save ends with the failure, the
// editor stays open with the form as it was, and SaveCommand logs it and
// shows it in the error dialog, so the owner never takes a failed write for
// a stored one.
class EditorViewModelBase : public ViewModelBase {
public:
    std::uint8_t EditorMode() const { return editorMode_; }
    void SetEditorMode(std::uint8_t value) { editorMode_ = value; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { SetProperty(title_, std::move(value), "Title"); }

    // Null when the platform has none.
    const std::shared_ptr<IFeedbackService>& FeedbackService() const { return feedbackService_; }

    const CommandPtr& SaveCommand();

    platform::async::Task<> SaveAsync();
    platform::async::Task<> SaveRecordAsync();
    platform::async::Task<> AddRecordAsync();
    platform::async::Task<> UpdateRecordAsync();
    // Copies the choices into the model, validates it and tells whether any
    // of its rules failed. Raises a change of every property of the view
    // model, so that the field messages follow.
    bool HasValidationErrors();

    // The messages of the failed rules of one property of the model, one a
    // line: what the form shows next to that field. Empty when the property
    // passed the last save attempt, or before the first one.
    std::string FieldMessage(std::string_view modelProperty) const;

    static const platform::forms::MemberTable<EditorViewModelBase>& BindableMembers();

protected:
    // Mode 0 adds and shows addTitle; any other mode edits and shows editTitle.
    EditorViewModelBase(platform::forms::INavigation& navigation, std::uint8_t editorMode,
                        EditorPresentation presentation, std::string addTitle, std::string editTitle);

    // The edited model; never null once the derived constructor has run.
    virtual ValidatableModelBase& EditedModel() const = 0;
    // Copies the names of the chosen items (a vehicle, a shop) into the
    // model's texts that their rules require; editors without choices copy nothing.
    virtual void CopyChoicesIntoModel() {}
    // Builds the new record from the model and awaits the facade's add.
    virtual platform::async::Task<> WriteNewRecordAsync() = 0;
    // Builds the record, key included, from the model and awaits the facade's update.
    virtual platform::async::Task<> WriteChangedRecordAsync() = 0;
    // Empties the model after an add.
    virtual void ClearModel() = 0;
    // The signal given to the owner at the start of every save: the
    // feedback service's, when the platform has one.
    virtual void SignalSave();

    platform::forms::INavigation& Navigation() const { return navigation_; }

private:
    platform::async::Task<> CloseAsync();

    platform::forms::INavigation& navigation_;
    EditorPresentation presentation_;
    std::string title_;
    std::shared_ptr<IFeedbackService> feedbackService_;
    CommandPtr saveCommand_;
    std::uint8_t editorMode_ = 0;
};

// The editor of one model class: Model is the caller's object in edit mode
// (edited in place, so the list shows a change before any save) and a new
// one in add mode or when none was passed.
template <class TModel>
class EditorViewModel : public EditorViewModelBase {
public:
    const std::shared_ptr<TModel>& Model() const { return model_; }
    void SetModel(std::shared_ptr<TModel> value) { SetProperty(model_, std::move(value), "Model"); }

    static const platform::forms::MemberTable<EditorViewModel>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<EditorViewModel>()
                                        .Include(EditorViewModelBase::BindableMembers())
                                        .Property("Model", &EditorViewModel::Model, &EditorViewModel::SetModel);
        return members;
    }

protected:
    EditorViewModel(platform::forms::INavigation& navigation, std::uint8_t editorMode, std::shared_ptr<TModel> model,
                    EditorPresentation presentation, std::string addTitle, std::string editTitle)
        : EditorViewModelBase(navigation, editorMode, presentation, std::move(addTitle), std::move(editTitle)) {
        // A model passed in add mode is not taken: an add starts empty.
        if (editorMode != 0 && model) SetModel(std::move(model));
        if (!model_) SetModel(std::make_shared<TModel>());
    }

    ValidatableModelBase& EditedModel() const override { return *model_; }
    // Models with a Reset clear their edited fields with it; an editor whose
    // model clears otherwise overrides this.
    void ClearModel() override {
        if constexpr (requires(TModel& model) { model.Reset(); }) model_->Reset();
    }

private:
    std::shared_ptr<TModel> model_;
};

} // namespace kelo
