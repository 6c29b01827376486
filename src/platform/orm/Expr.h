#pragma once

#include "platform/orm/Model.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::orm {

namespace detail {

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// One node of a predicate. Values are always bound as parameters when the
// predicate becomes SQL, never written into the SQL text.
struct ExprNode {
    enum class Kind { True, Compare, And, Or, Not, In, IsNull, ContainsIgnoreCase, StartsWithIgnoreCase };
    Kind kind = Kind::True;
    CompareOp op = CompareOp::Equal;
    std::string_view column;
    ValueType columnType = ValueType::Text;
    bool yearOfColumn = false; // compares the calendar year of a date-time column
    Value value;
    std::vector<Value> values;
    std::shared_ptr<const ExprNode> left, right;
};

using ExprPtr = std::shared_ptr<const ExprNode>;

// Appends the SQL of the predicate to sql and its values to parameters.
void AppendSql(const ExprNode& node, std::string& sql, std::vector<Value>& parameters);

ExprPtr Combine(ExprNode::Kind kind, ExprPtr left, ExprPtr right);

} // namespace detail

// A condition on the rows of table R, built and combined at run time.
template <class R>
class Predicate {
public:
    // The predicate that every row satisfies.
    Predicate() : node_(std::make_shared<detail::ExprNode>()) {}
    explicit Predicate(detail::ExprPtr node) : node_(std::move(node)) {}

    const detail::ExprNode& Node() const { return *node_; }
    bool IsTrue() const { return node_->kind == detail::ExprNode::Kind::True; }

    friend Predicate operator&&(const Predicate& a, const Predicate& b) {
        if (a.IsTrue()) return b;
        if (b.IsTrue()) return a;
        return Predicate(detail::Combine(detail::ExprNode::Kind::And, a.node_, b.node_));
    }
    friend Predicate operator||(const Predicate& a, const Predicate& b) {
        if (a.IsTrue() || b.IsTrue()) return Predicate();
        return Predicate(detail::Combine(detail::ExprNode::Kind::Or, a.node_, b.node_));
    }
    friend Predicate operator!(const Predicate& a) {
        return Predicate(detail::Combine(detail::ExprNode::Kind::Not, a.node_, nullptr));
    }

private:
    detail::ExprPtr node_;
};

namespace detail {
template <class T>
struct ComparedType {
    using Type = T;
};
// A nullable column compares with values of its value type; IsNull tests for null.
template <class T>
struct ComparedType<std::optional<T>> {
    using Type = T;
};
} // namespace detail

// What a column of type T compares with: a value of T itself (a text column
// also takes any text, such as a literal), so that comparing with a value of
// another type fails to compile instead of binding a value of another form.
template <class U, class T>
concept ComparableWith =
    std::is_same_v<std::remove_cvref_t<U>, typename detail::ComparedType<T>::Type> ||
    (std::is_same_v<typename detail::ComparedType<T>::Type, std::string> &&
     std::is_convertible_v<const U&, std::string_view>);

// A typed reference to one column of R, from which predicates are made:
// Col<&Expense::VehicleId>() == key.
template <class R, class T>
class ColumnRef {
public:
    using Compared = typename detail::ComparedType<T>::Type;

    ColumnRef(std::string_view name, ValueType type, bool yearOf = false)
        : name_(name), type_(type), yearOf_(yearOf) {}

    std::string_view Name() const { return name_; }

    template <ComparableWith<T> U>
    Predicate<R> operator==(const U& v) const { return Compare(detail::CompareOp::Equal, v); }
    template <ComparableWith<T> U>
    Predicate<R> operator!=(const U& v) const { return Compare(detail::CompareOp::NotEqual, v); }
    template <ComparableWith<T> U>
    Predicate<R> operator<(const U& v) const { return Compare(detail::CompareOp::Less, v); }
    template <ComparableWith<T> U>
    Predicate<R> operator<=(const U& v) const { return Compare(detail::CompareOp::LessOrEqual, v); }
    template <ComparableWith<T> U>
    Predicate<R> operator>(const U& v) const { return Compare(detail::CompareOp::Greater, v); }
    template <ComparableWith<T> U>
    Predicate<R> operator>=(const U& v) const { return Compare(detail::CompareOp::GreaterOrEqual, v); }

    // The column's value is one of the values (an empty list matches nothing).
    template <ComparableWith<T> U>
    Predicate<R> In(const std::vector<U>& values) const {
        auto node = Make(detail::ExprNode::Kind::In);
        for (const auto& v : values) node->values.push_back(ToValue(v));
        return Predicate<R>(std::move(node));
    }

    Predicate<R> IsNull() const { return Predicate<R>(Make(detail::ExprNode::Kind::IsNull)); }

    // The text column contains the text, comparing case-insensitively by
    // Unicode case folding; a null column never matches.
    Predicate<R> ContainsIgnoreCase(std::string_view text) const
        requires(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
    {
        auto node = Make(detail::ExprNode::Kind::ContainsIgnoreCase);
        node->value = Value(std::string(text));
        return Predicate<R>(std::move(node));
    }

    // The text column begins with the text, compared as ContainsIgnoreCase
    // compares; a null column never matches.
    Predicate<R> StartsWithIgnoreCase(std::string_view text) const
        requires(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
    {
        auto node = Make(detail::ExprNode::Kind::StartsWithIgnoreCase);
        node->value = Value(std::string(text));
        return Predicate<R>(std::move(node));
    }

    // The calendar year of a date-time column, to compare with an int.
    ColumnRef<R, int> Year() const
        requires(std::is_same_v<T, core::DateTime>)
    {
        return ColumnRef<R, int>(name_, ValueType::DateTime, true);
    }

private:
    template <class U>
    static Value ToValue(const U& v) {
        return Value(static_cast<Compared>(v));
    }

    std::shared_ptr<detail::ExprNode> Make(detail::ExprNode::Kind kind) const {
        auto node = std::make_shared<detail::ExprNode>();
        node->kind = kind;
        node->column = name_;
        node->columnType = type_;
        node->yearOfColumn = yearOf_;
        return node;
    }

    template <class U>
    Predicate<R> Compare(detail::CompareOp op, const U& v) const {
        auto node = Make(detail::ExprNode::Kind::Compare);
        node->op = op;
        node->value = ToValue(v);
        return Predicate<R>(std::move(node));
    }

    std::string_view name_;
    ValueType type_;
    bool yearOf_;
};

// The column of the record member Member, found in its table's description.
template <auto Member>
ColumnRef<RecordOf<Member>, MemberType<Member>> Col() {
    using R = RecordOf<Member>;
    static const ColumnDef<R>* column = Table<R>::Def().FindColumn(&detail::MemberTag<Member>);
    if (!column) detail::ThrowUnknownMember(Table<R>::Def().Name, "column");
    return {column->Name, column->Type};
}

} // namespace platform::orm
