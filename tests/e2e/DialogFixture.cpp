// A page of the web head that asks the kinds of question the program may
// ask, for the browser tests: no page of the logbook prompts for a text,
// unlocks, notifies or picks photos yet. Started like the program (`serve --data DIR
// --port N`); each button asks through the same services the program uses
// and writes the answer into the label "Answer" ("Count" writes the taps so
// far there, for bench/tap_paint.mjs). The unlock asks for the passphrase
// that `kelo passphrase` set on the data folder. "Show a long list" opens a
// page of 600 rows, each with a "Delete" action; a tapped row writes its
// name into that page's label "Tapped".

#include "head/app/DeviceAuthHelper.h"
#include "head/app/LocalizeService.h"
#include "head/app/MediaPickerService.h"
#include "head/app/PhotoPickerService.h"
#include "head/app/PlatformServices.h"
#include "head/app/ProgramOptions.h"
#include "head/app/WebHead.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/FireAndForget.h"
#include "platform/async/Task.h"
#include "platform/core/DependencyService.h"
#include "platform/core/ObservableCollection.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "platform/web/render/WebAlertPresenter.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "shared/app/ILocalizeService.h"
#include "shared/ui/DialogHelper.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using platform::async::Task;

// Returns the button without a handler: main adds the buttons first, which fixes their order on
// the page, and connects them once the services they use exist.
std::shared_ptr<Button> MakeButton(StackLayout& stack, std::string text) {
    auto button = std::make_shared<Button>();
    button->SetText(std::move(text));
    stack.Children().Add(button);
    return button;
}

// Both pointers are taken by value, so the coroutine keeps the page and the label alive while the
// question is open, long after the click handler has returned.
Task<void> AskAlert(std::shared_ptr<ContentPage> page, std::shared_ptr<Label> answer) {
    const bool yes = co_await page->DisplayAlert("Tank", "Is the tank full?", "Yes", "No");
    answer->SetText(yes ? "alert: yes" : "alert: no");
}

Task<void> AskPrompt(std::shared_ptr<Label> answer) {
    auto text = co_await kelo::DialogHelper::PromptAsync("Name the set", "Tyres");
    answer->SetText("prompt: " + text);
}

// "<what>: png", "<what>: jpg" or "<what>: none"; the photo is kept for "Show the photo".
Task<void> PickPhoto(kelo::head::PhotoPickerService& picker, std::shared_ptr<Label> answer, std::string what,
                     std::shared_ptr<std::string> kept) {
    const auto file = co_await picker.PickPhotoAsync();
    // A cancelled pick leaves the earlier path in place, so the photo picked before can still be
    // shown.
    if (file) *kept = file->FullPath;
    // extension() includes the dot and substr(1) drops it: a path ending in ".png" gives "photo:
    // png" when what is "photo".
    answer->SetText(what + ": " + (file ? std::filesystem::path(file->FullPath).extension().string().substr(1) : "none"));
}

// "file: <the owner's name>" or "file: none"; the file is kept for "Show the file".
Task<void> PickFile(kelo::head::MediaPickerService& picker, std::shared_ptr<Label> answer,
                    std::shared_ptr<std::string> kept) {
    const auto file = co_await picker.PickFileAsync();
    if (file) *kept = file->Path.string();
    // The label gets FileName, the name the owner knows, while kept gets the path on disk, which
    // the viewer needs to open the file.
    answer->SetText("file: " + (file ? file->FileName : std::string("none")));
}

Task<void> PickPhotos(kelo::head::MediaPickerService& picker, std::shared_ptr<Label> answer) {
    const auto photos = co_await picker.PickPhotosIntoAsync("vehicle", "Media", 2);
    answer->SetText("photos: " + std::to_string(photos.size()));
}

} // namespace

// A page of a long list, for the tests of lists longer than the browser is given at once.
std::shared_ptr<ContentPage> MakeLongListPage() {
    constexpr int Rows = 600;
    // The list and the delete handlers share this one collection, so a removal changes the very
    // source the list was given. The names are unique, which lets a row be removed by its text.
    auto names = std::make_shared<platform::core::ObservableCollection<std::string>>();
    for (int row = 1; row <= Rows; ++row) names->Add("Row " + std::to_string(row));
    auto tapped = std::make_shared<Label>();
    tapped->SetAutomationId("Tapped");
    auto list = std::make_shared<ListView>();
    list->SetRowHeight(50);
    list->SetItemTemplate(std::make_shared<DataTemplate>([names] {
        auto name = std::make_shared<Label>();
        // The items are plain strings, so the path "." binds the label to the item itself rather
        // than to a property of it.
        name->SetBinding(Label::TextProperty, ".");
        auto cell = std::make_shared<ViewCell>(name);
        auto remove = std::make_shared<MenuItem>();
        remove->SetText("Delete");
        remove->SetIsDestructive(true);
        // The cell owns its context actions and through them this handler, so a shared pointer
        // back to the cell would form a cycle and neither would be freed.
        remove->Clicked.Add([names, row = std::weak_ptr<ViewCell>(cell)](MenuItem&) {
            // The name is read from the cell at the time of the click, not when the cell is made,
            // so the row removed is the one the cell is showing then. A missing text becomes an
            // empty name, which matches no row.
            if (const auto shown = row.lock()) names->Remove(shown->BindingContext().ToText().value_or(""));
        });
        cell->ContextActions().Add(remove);
        return cell;
    }));
    list->SetItemsSource(names);
    list->ItemTapped.Add([tapped](ListView&, const ItemTappedEventArgs& args) {
        tapped->SetText("tapped: " + args.Item.ToText().value_or(""));
    });
    auto stack = std::make_shared<StackLayout>();
    stack->Children().Add(tapped);
    stack->Children().Add(list);
    auto page = std::make_shared<ContentPage>();
    page->SetContent(stack);
    return page;
}

// The order matters: the page is built first, then the head that supplies dialogs, notifications,
// picker and viewer, then the handlers that use them, and the head starts only when all are
// connected. Several handlers hold references to locals of this function, which therefore have to
// live until the head has stopped.
int main(int argc, char** argv) {
    // argv[0] is the program's own name, so the options start at argv + 1.
    const auto options = kelo::head::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    std::filesystem::create_directories(options.DataFolder);
    platform::core::PlatformFolders::SetPersonal(options.DataFolder);
    auto& mainThread = platform::async::Dispatcher::Main();
    kelo::head::RegisterPlatformServices();
    platform::core::DependencyService::Register<kelo::ILocalizeService>(
        std::make_shared<kelo::head::LocalizeService>(std::vector<std::string>{options.Culture.value_or("en")}));

    Application app;
    auto page = std::make_shared<ContentPage>();
    auto stack = std::make_shared<StackLayout>();
    auto alert = MakeButton(*stack, "Ask yes or no");
    auto prompt = MakeButton(*stack, "Ask for a name");
    auto unlock = MakeButton(*stack, "Unlock");
    auto notify = MakeButton(*stack, "Notify");
    auto photo = MakeButton(*stack, "Pick a photo");
    auto twice = MakeButton(*stack, "Pick a photo twice");
    auto photos = MakeButton(*stack, "Pick photos");
    auto show = MakeButton(*stack, "Show the photo");
    auto pickFile = MakeButton(*stack, "Pick a file");
    auto showFile = MakeButton(*stack, "Show the file");
    auto count = MakeButton(*stack, "Count");
    auto longList = MakeButton(*stack, "Show a long list");
    auto answer = std::make_shared<Label>();
    answer->SetAutomationId("Answer");
    stack->Children().Add(answer);
    page->SetContent(stack);
    app.SetMainPage(page);

    platform::web::HttpServerOptions serverOptions;
    serverOptions.port = options.Port;
    serverOptions.dataFolder = options.DataFolder;
    serverOptions.fileRoots = {options.DataFolder};
    kelo::head::WebHead head(serverOptions, app, mainThread);
    // The presenter comes from the head, so it can be registered only after the head is built.
    platform::core::DependencyService::Register<IAlertPresenter>(head.Dialogs());
    kelo::head::DeviceAuthHelper owner(std::make_shared<platform::web::OwnerPassphrase>(options.DataFolder),
                                       mainThread);

    // Each click makes a new page with its own 600 names, so rows deleted on one page are back on
    // the next.
    longList->Clicked.Add([&app](Button&) { platform::async::FireAndForget(app.PushModalAsync(MakeLongListPage())); });
    // The counter lives inside the handler, which is why the lambda is mutable. It is raised
    // before it is written, so the first click shows "taps: 1".
    count->Clicked.Add([answer, taps = 0](Button&) mutable { answer->SetText("taps: " + std::to_string(++taps)); });
    alert->Clicked.Add([page, answer](Button&) { platform::async::FireAndForget(AskAlert(page, answer)); });
    prompt->Clicked.Add([answer](Button&) { platform::async::FireAndForget(AskPrompt(answer)); });
    unlock->Clicked.Add([&owner, answer](Button&) {
        // Written before the question is asked, so that an answer that comes at once is not
        // overwritten by "asked".
        answer->SetText("unlock: asked");
        owner.Authenticate([answer] { answer->SetText("unlock: yes"); }, [answer] { answer->SetText("unlock: no"); });
    });
    const auto notifications = head.Notifications();
    notify->Clicked.Add([notifications](Button&) {
        notifications->Present({"Oil change", "The car is due at 60,000 km.", 2});
    });
    // Both pickers are captured by reference and used by coroutines that outlast the click, so
    // they must stay in main's scope while the head runs.
    kelo::head::PhotoPickerService photoPicker(head.Picker());
    kelo::head::MediaPickerService mediaPicker(head.Picker());
    // Shared by both photo buttons and "Show the photo". It is an empty string until a pick
    // succeeds.
    const auto kept = std::make_shared<std::string>();
    photo->Clicked.Add([&photoPicker, answer, kept](Button&) {
        platform::async::FireAndForget(PickPhoto(photoPicker, answer, "photo", kept));
    });
    // The second pick ends the first.
    twice->Clicked.Add([&photoPicker, answer, kept](Button&) {
        // Neither pick is awaited here, so the second is started without waiting for the first to
        // finish. The words "first" and "second" tell the tests which of them wrote the label.
        platform::async::FireAndForget(PickPhoto(photoPicker, answer, "first", kept));
        platform::async::FireAndForget(PickPhoto(photoPicker, answer, "second", kept));
    });
    const auto viewer = head.Viewer();
    show->Clicked.Add([viewer, kept](Button&) { viewer->Show(*kept, "Photo.png"); });
    // Kept apart from the photo's path, so picking a file does not change what "Show the photo"
    // opens.
    const auto keptFile = std::make_shared<std::string>();
    pickFile->Clicked.Add([&mediaPicker, answer, keptFile](Button&) {
        platform::async::FireAndForget(PickFile(mediaPicker, answer, keptFile));
    });
    showFile->Clicked.Add([viewer, keptFile](Button&) { viewer->Show(*keptFile, "Bill.pdf"); });
    photos->Clicked.Add([&mediaPicker, answer](Button&) {
        platform::async::FireAndForget(PickPhotos(mediaPicker, answer));
    });
    head.Start();
    // endl flushes the line, so a test that reads the output through a pipe gets the address at
    // once, while the program goes on running.
    std::cout << "Open " << head.LoginUrl() << std::endl;
    head.RunUntilSignalled();
    head.Stop();
    // Dropped while the head still exists, so the registry does not keep a presenter whose head
    // has gone.
    platform::core::DependencyService::Unregister<IAlertPresenter>();
    return 0;
}
