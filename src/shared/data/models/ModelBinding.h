#pragma once

// The binding lists behind RowModels.h, for the sources that copy or write
// through them (the row <-> model copies, the cloud record formats). Kept out
// of the model and unit-of-work headers: its templates are for those few
// sources only.

#include "platform/orm/Model.h"
#include "shared/data/models/RowModels.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelo {

namespace binding {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class F>
struct Owner;
template <class C, class R>
struct Owner<R (C::*)() const> {
    using Class = C;
};
template <class C, class R>
struct Owner<R (C::*)() const noexcept> {
    using Class = C;
};
template <class C, class T>
struct Owner<T C::*> {
    using Class = C;
};

// The model's value as the column's type: the same type, or an optional
// number that the row stores as its default when empty.
template <class To, class From>
To Convert(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (IsOptional<From>::value && !IsOptional<To>::value) {
        return value.value_or(To{});
    } else {
        return To(value);
    }
}

// A model property named by getter and setter, or by its field.
template <auto Getter, auto Setter>
struct Accessor {
    using Model = typename Owner<decltype(Getter)>::Class;
    static decltype(auto) Get(const Model& model) { return (model.*Getter)(); }
    template <class V>
    static void Set(Model& model, V&& value) {
        (model.*Setter)(std::forward<V>(value));
    }
};
template <auto Field>
struct Accessor<Field, nullptr> {
    using Model = typename Owner<decltype(Field)>::Class;
    static const auto& Get(const Model& model) { return model.*Field; }
    template <class V>
    static void Set(Model& model, V&& value) {
        model.*Field = std::forward<V>(value);
    }
};

[[noreturn]] void ThrowUnboundColumn(std::string_view table);

} // namespace binding

// One column of a row tied to the model property that holds its value.
template <class Row, class Model>
struct BoundColumn {
    const void* Tag; // the column's, as platform::orm::Column gives it
    void (*ToModel)(const Row&, Model&);
    void (*ToRow)(const Model&, Row&);
    // The column's value as the model holds it; the null value for an empty
    // optional property of a column that cannot be null.
    platform::orm::Value (*Stored)(const Model&);
};

// The binding of Column to a model property of the same value type (or its
// optional form): BindColumn<&Expense::Amount, &ExpenseModel::Amount,
// &ExpenseModel::SetAmount>(), or BindColumn<&KindRecord::Value, &KindRecordModel::Value>()
// for a model with plain fields.
template <auto Column, auto Getter, auto Setter = nullptr>
auto BindColumn() {
    using Row = platform::orm::RecordOf<Column>;
    using T = platform::orm::MemberType<Column>;
    using Property = binding::Accessor<Getter, Setter>;
    using Model = typename Property::Model;
    using Held = std::decay_t<decltype(Property::Get(std::declval<const Model&>()))>;
    using Traits = platform::orm::ColumnTraits<T>;
    return BoundColumn<Row, Model>{
        &platform::orm::detail::MemberTag<Column>,
        [](const Row& row, Model& model) { Property::Set(model, binding::Convert<Held>(row.*Column)); },
        [](const Model& model, Row& row) { row.*Column = binding::Convert<T>(Property::Get(model)); },
        [](const Model& model) {
            const auto& held = Property::Get(model);
            if constexpr (binding::IsOptional<Held>::value && !binding::IsOptional<T>::value) {
                if (!held) return platform::orm::Value();
            }
            return platform::orm::Value(platform::orm::Value::Storage(Traits::ToStorage(binding::Convert<T>(held))));
        },
    };
}

// The columns of one kind that its model holds.
template <class Row, class Model>
class RowBinding {
public:
    using Column = BoundColumn<Row, Model>;

    // Throws when a tag names no column of the table.
    explicit RowBinding(std::initializer_list<Column> columns) : columns_(columns) {
        const auto& def = platform::orm::Table<Row>::Def();
        for (const auto& column : columns_)
            if (!def.FindColumn(column.Tag)) binding::ThrowUnboundColumn(def.Name);
    }

    void ToModel(const Row& row, Model& model) const {
        for (const auto& column : columns_) column.ToModel(row, model);
    }
    void ToRow(const Model& model, Row& row) const {
        for (const auto& column : columns_) column.ToRow(model, row);
    }

    // The bound column of a table column's tag; null when the model does not hold it.
    const Column* Find(const void* tag) const {
        for (const auto& column : columns_)
            if (column.Tag == tag) return &column;
        return nullptr;
    }

private:
    std::vector<Column> columns_;
};

// The binding list of a kind.
template <class Row>
const RowBinding<Row, ModelOf<Row>>& BindingOf();

#define KELO_DECLARE_BINDING(Row) \
    template <>                     \
    const RowBinding<Row, ModelOf<Row>>& BindingOf<Row>();
KELO_BOUND_KINDS(KELO_DECLARE_BINDING)
#undef KELO_DECLARE_BINDING

} // namespace kelo
