#pragma once

// The copies between a row of each kind and its bindable model. Each kind
// has one binding list (RowModels.cpp) that ties a column to the model
// property holding its value; ToModel and ToRow copy every bound column and
// nothing else. A column a kind does not bind keeps the model's or the row's
// default.

#include "shared/data/RecordKind.h"

#include <memory>

namespace kelo {

#define KELO_DECLARE_ROW_MODEL(Row)                                                  \
    /* A new model of the row, with the change kind given (0 added, 1 updated). */ \
    std::shared_ptr<ModelOf<Row>> ToModel(const Row& row, int changeKind);          \
    /* The row's values into a model that exists, as its setters take them. */     \
    void ToModel(const Row& row, ModelOf<Row>& model);                              \
    /* A new row of the model. */                                                    \
    std::shared_ptr<Row> ToRow(const ModelOf<Row>& model);

KELO_BOUND_KINDS(KELO_DECLARE_ROW_MODEL)

#undef KELO_DECLARE_ROW_MODEL

} // namespace kelo
