#pragma once

// The copies between a row of each kind and its bindable model. Each kind
// has one binding list (RowModels.cpp) that ties a column to the model
// property holding its value; ToModel and ToRow copy every bound column and
// nothing else. A column a kind does not bind keeps the model's or the row's
// default.

#include <memory>

namespace kelo {

// Every kind with a bindable model: its row, the class key of its model, the model.
#define KELO_BOUND_KINDS(X)                               \
    X(RecordT01, class, RecordT01Model)                   \
    X(Theme, class, ThemeModel)                           \
    X(RecordT03, class, RecordT03Model)                   \
    X(Expense, class, ExpenseModel)                       \
    X(RecordT04, class, RecordT04Model)                   \
    X(Maintenance, class, MaintenanceModel)               \
    X(RecordT16, class, RecordT16Model)                   \
    X(RecordT11, class, RecordT11Model)                   \
    X(KindRecord, struct, KindRecordModel)                \
    X(ScheduledService, class, ScheduledServiceModel)     \
    X(Shop, class, ShopModel)                             \
    X(SupportingDocument, class, SupportingDocumentModel) \
    X(Vehicle, class, VehicleModel)                       \
    X(RecordT13, class, RecordT13Model)

// The model of a row type.
template <class Row>
struct ModelOfRow;

#define KELO_DECLARE_ROW_MODEL(Row, ModelKey, Model)                     \
    struct Row;                                                          \
    ModelKey Model;                                                      \
    template <>                                                          \
    struct ModelOfRow<Row> {                                             \
        using Type = Model;                                              \
    };                                                                   \
    /* A new model of the row, with the change kind given (0 added, 1 updated). */ \
    std::shared_ptr<Model> ToModel(const Row& row, int changeKind);      \
    /* A new row of the model. */                                        \
    std::shared_ptr<Row> ToRow(const Model& model);

KELO_BOUND_KINDS(KELO_DECLARE_ROW_MODEL)

#undef KELO_DECLARE_ROW_MODEL

template <class Row>
using ModelOf = typename ModelOfRow<Row>::Type;

} // namespace kelo
