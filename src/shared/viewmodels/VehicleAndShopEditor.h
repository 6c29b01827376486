#pragma once

#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ShopPicker.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelo {

class IShopFacade;
class IVehicleFacade;

// Shows the chooser in a sheet over the editor.
platform::async::Task<> PresentChooserSheetAsync(platform::forms::INavigation& navigation,
                                                 std::shared_ptr<platform::forms::Page> chooser);

// How an editor of a record that names a vehicle and a shop opens their
// choosers, and how it says that a stored record keeps both.
struct ChooserSheets {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The choosers for the editor; an empty maker opens nothing.
    std::function<PagePtr(std::shared_ptr<IVehicleSelectionHost>)> VehicleChooser;
    std::function<PagePtr(std::shared_ptr<IShopSelectionHost>)> ShopChooser;
    // The alert that shows a locked text, and the texts, read when shown.
    platform::async::Task<> (*ShowLocked)(std::string text) = nullptr;
    std::string (*VehicleLockedText)() = nullptr;
    std::string (*ShopLockedText)() = nullptr;
};

// The editor of a record that names a vehicle and a shop, both chosen in a
// chooser sheet while the record is new and fixed once it is stored. Self
// is the editor's class, made with make_shared: the choosers hold it.
template <class Self, class TModel>
class VehicleAndShopEditor : public WithShopPicker<WithVehiclePicker<EditorViewModel<TModel>>>,
                             public IVehicleSelectionHost,
                             public IShopSelectionHost {
    using Pickers = WithShopPicker<WithVehiclePicker<EditorViewModel<TModel>>>;

public:
    using typename Pickers::ShopModelPtr;
    using typename Pickers::VehicleModelPtr;

    const VehicleModelPtr& SelectedVehicle() const override { return Pickers::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { Pickers::SetSelectedVehicle(std::move(value)); }
    const ShopModelPtr& SelectedShop() const override { return Pickers::SelectedShop(); }
    void SetSelectedShop(ShopModelPtr value) override { Pickers::SetSelectedShop(std::move(value)); }

    // Refill the choices, the default vehicle and shop first; without any
    // they keep what they held. The first is chosen when none is.
    platform::async::Task<> LoadVehiclesAsync() {
        auto loading = this->LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
        co_await loading;
        if (!Pickers::SelectedVehicle()) this->SelectFirstVehicle();
    }
    platform::async::Task<> LoadShopsAsync() {
        auto loading = this->LoadShopsFromAsync(*shopFacade_);
        co_await loading;
    }

    // Open the chooser in a sheet while the record is new; for a stored
    // record the alert says that it keeps its vehicle and shop.
    platform::async::Task<> ShowVehicleSelectionAsync() {
        if (this->EditorMode() != 0) return sheets_.ShowLocked(sheets_.VehicleLockedText());
        if (!sheets_.VehicleChooser) return platform::async::Task<>::CompletedTask();
        return PresentChooserSheetAsync(this->Navigation(), sheets_.VehicleChooser(SharedSelf()));
    }
    platform::async::Task<> ShowShopSelectionAsync() {
        if (this->EditorMode() != 0) return sheets_.ShowLocked(sheets_.ShopLockedText());
        if (!sheets_.ShopChooser) return platform::async::Task<>::CompletedTask();
        return PresentChooserSheetAsync(this->Navigation(), sheets_.ShopChooser(SharedSelf()));
    }

protected:
    VehicleAndShopEditor(platform::forms::INavigation& navigation, std::uint8_t editorMode,
                         std::shared_ptr<TModel> model, std::string addTitle, std::string editTitle,
                         std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IShopFacade> shopFacade,
                         ChooserSheets sheets)
        : Pickers(navigation, editorMode, std::move(model), EditorPresentation::Stack, std::move(addTitle),
                  std::move(editTitle)),
          vehicleFacade_(std::move(vehicleFacade)), shopFacade_(std::move(shopFacade)), sheets_(std::move(sheets)) {
        if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
        if (!shopFacade_) throw platform::core::ArgumentNullException("shopFacade");
    }

    // The names of the chosen vehicle and shop go into the model's texts
    // that their rules require, then the editor's own fields.
    void CopyChoicesIntoModel() final {
        auto& model = *this->Model();
        model.SetVehicleText(SelectedVehicle() ? SelectedVehicle()->Name() : std::nullopt);
        model.SetShopText(SelectedShop() ? SelectedShop()->Name() : std::nullopt);
        CopyFieldsIntoModel();
    }
    // What the form keeps apart from the model goes into it before its rules are checked.
    virtual void CopyFieldsIntoModel() {}

private:
    std::shared_ptr<Self> SharedSelf() { return static_cast<Self&>(*this).shared_from_this(); }

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IShopFacade> shopFacade_;
    ChooserSheets sheets_;
};

} // namespace kelo
