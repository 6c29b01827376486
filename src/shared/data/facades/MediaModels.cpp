/*
 * Turns RecordT16 rows into models in layers: FromRow takes over the row, WithKindFlag adds the
 * two-file mark, and WithFile adds the path and the date text. Shown, Listed and ShownOne combine
 * these layers and differ in what becomes of a row whose first file is not found: left out, kept
 * without a path, or answered with null.
 */
#include "shared/data/facades/MediaModels.h"

#include "platform/core/DependencyService.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/VehicleMediaFiles.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/stores/StoreBase.h"

#include <utility>

namespace kelo {

namespace {

// The media kind of the rows that name a second file (Text2).
constexpr int TwoFileKind = 3;

std::shared_ptr<IDateDisplayService> DateDisplay() {
    return platform::core::DependencyService::Get<IDateDisplayService>();
}

// Changes the model it is given and returns that same one. Without a file ExtraText1 stays as it
// was, while the date text is set in both cases.
MediaModels::ModelPtr WithFile(MediaModels::ModelPtr model, const std::optional<std::filesystem::path>& file,
                               IDateDisplayService& dates) {
    if (file) model->SetExtraText1(file->string());
    model->SetSummaryText(dates.GetDateText(model->Date1(), IDateDisplayService::MediaDate));
    return model;
}

} // namespace

MediaModels::ModelPtr MediaModels::FromRow(const RecordT16& row) {
    // The third flag too: a model written back is stored whole.
    auto model = ToModel(row, ModelCode(ChangeKind::Added));
    model->SetFlag3(row.Flag3);
    return model;
}

MediaModels::ModelPtr MediaModels::WithKindFlag(const RecordT16& row) {
    auto model = FromRow(row);
    model->SetExtraFlag1(row.Number1 == TwoFileKind);
    return model;
}

// Of three rows whose second has no file, the first and third come back, in that order. The date
// service is fetched once, ahead of the loop.
MediaModels::ModelList MediaModels::Shown(const RowList& rows, bool kindFlag) {
    auto dates = DateDisplay();
    const VehicleMediaFiles media;
    ModelList models;
    for (const auto& row : rows) {
        const auto file = media.ExistingFirstFile(*row);
        if (!file) continue;
        auto model = kindFlag ? WithKindFlag(*row) : FromRow(*row);
        models.push_back(WithFile(std::move(model), *file, *dates));
    }
    return models;
}

MediaModels::ModelList MediaModels::Listed(const RowList& rows) {
    auto dates = DateDisplay();
    const VehicleMediaFiles media;
    ModelList models;
    // The optional path is handed on without a test, so three rows yield three models even when a
    // file is missing.
    for (const auto& row : rows) models.push_back(WithFile(WithKindFlag(*row), media.ExistingFirstFile(*row), *dates));
    return models;
}

MediaModels::ModelPtr MediaModels::ShownOne(const std::shared_ptr<RecordT16>& row) {
    if (!row) return nullptr;
    auto dates = DateDisplay();
    const auto file = VehicleMediaFiles().ExistingFirstFile(*row);
    if (!file) return nullptr;
    // Built with FromRow, not WithKindFlag, so ExtraFlag1 is not set here even for a row of kind
    // 3.
    return WithFile(FromRow(*row), *file, *dates);
}

} // namespace kelo
