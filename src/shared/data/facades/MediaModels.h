#pragma once

#include "shared/data/Entities.h"
#include "shared/data/models/RecordT16Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The media rows as the media and vehicle pages show them. A model carries
// every column of its row (so that one written back changes only what the
// page edited) and Extra1, the vehicle key as text. ExtraFlag1 marks a row
// of two files (media kind 3); ExtraText1 is the full path of the row's
// first file and SummaryText the date display service's text of its media
// date (Date1).
class MediaModels {
public:
    using ModelPtr = std::shared_ptr<RecordT16Model>;
    using ModelList = std::vector<ModelPtr>;
    using RowList = std::vector<std::shared_ptr<RecordT16>>;

    // Every column of the row, no file and no date text.
    static ModelPtr FromRow(const RecordT16& row);
    // As FromRow, with ExtraFlag1.
    static ModelPtr WithKindFlag(const RecordT16& row);
    // The rows whose first file is on the device, in the given order, with
    // the file path and the date text (and ExtraFlag1 when kindFlag); the
    // others are left out. Needs the date display service, also for no rows.
    static ModelList Shown(const RowList& rows, bool kindFlag);
    // Every row, in the given order, as Shown makes it, also those whose
    // first file is not on the device: they carry no file path, so that the
    // owner still sees them and can delete them.
    static ModelList Listed(const RowList& rows);
    // The row as Shown makes it; null for no row or a row without its file.
    static ModelPtr ShownOne(const std::shared_ptr<RecordT16>& row);
};

} // namespace kelo
