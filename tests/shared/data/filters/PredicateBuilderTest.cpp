// The predicate utilities: constant predicates, the combinators and the
// predicate sources, each run as a query against a real database.
#include "shared/data/filters/FilterFixture.h"

#include "shared/data/filters/PredicateBuilder.h"
#include "shared/data/filters/PredicateSources.h"

using namespace kelo;
using namespace filtertest;
using datatest::New;
using platform::orm::Col;
using platform::orm::Predicate;

namespace {

// Four expenses: kinds 1 to 4, the first two of vehicle A.
class PredicateUtilitiesTest : public FilterTest {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        for (int kind = 1; kind <= 4; ++kind) {
            auto expense = New<Expense>();
            expense->VehicleId = kind <= 2 ? VehicleA : VehicleB;
            expense->Kind = kind;
            expense->Description = kind % 2 ? Text("Ärger") : std::nullopt;
            Add(expense, std::string("k").append(std::to_string(kind)));
        }
        Save();
    }

    const Labels all_ = {"k1", "k2", "k3", "k4"};
};

// A source that yields what it is told to, counting the calls.
class SettableSource final : public IPredicateSource<Expense> {
public:
    explicit SettableSource(Predicate<Expense> predicate) : predicate_(std::move(predicate)) {}
    void Set(Predicate<Expense> predicate) { predicate_ = std::move(predicate); }
    int Calls() const { return calls_; }
    Predicate<Expense> ToExpression() const override {
        ++calls_;
        return predicate_;
    }

private:
    Predicate<Expense> predicate_;
    mutable int calls_ = 0;
};

TEST_F(PredicateUtilitiesTest, CombinationsSelectTheirRows) {
    using B = PredicateBuilder;
    using C = PredicateComposer;
    const auto ofA = Col<&Expense::VehicleId>() == VehicleA;
    const auto odd = Col<&Expense::Kind>().In(std::vector<int>{1, 3});
    const auto t = B::True<Expense>();
    const auto f = B::False<Expense>();
    const auto nullText = Col<&Expense::Description>().IsNull();

    const std::vector<std::tuple<std::string, Predicate<Expense>, Labels>> cases = {
        {"True", t, all_},
        {"False", f, {}},
        {"Create", B::Create(ofA), {"k1", "k2"}},
        {"And(True, p)", B::And(t, ofA), {"k1", "k2"}},
        {"And(p, True)", B::And(ofA, t), {"k1", "k2"}},
        {"And(p, p)", B::And(ofA, ofA), {"k1", "k2"}},
        {"And(p, q)", B::And(ofA, odd), {"k1"}},
        {"And(False, p)", B::And(f, ofA), {}},
        {"And(True, False)", B::And(t, f), {}},
        {"Or(False, p)", B::Or(f, ofA), {"k1", "k2"}},
        {"Or(p, False)", B::Or(ofA, f), {"k1", "k2"}},
        {"Or(True, p)", B::Or(t, ofA), all_},
        {"Or(False, False)", B::Or(f, f), {}},
        {"Or(p, q)", B::Or(ofA, odd), {"k1", "k2", "k3"}},
        {"Not(p)", B::Not(ofA), {"k3", "k4"}},
        {"Not(Not(p))", B::Not(B::Not(ofA)), {"k1", "k2"}},
        {"Not(True)", B::Not(t), {}},
        {"Not(False)", B::Not(f), all_},
        {"Not over a null column", B::Not(Col<&Expense::Description>().ContainsIgnoreCase("ärger")), {"k2", "k4"}},
        {"Or inside And", B::And(B::Or(ofA, odd), B::Not(nullText)), {"k1", "k3"}},
        {"And inside Or", B::Or(B::And(ofA, nullText), Col<&Expense::Kind>() == 4), {"k2", "k4"}},
        {"building up from True", B::And(B::And(B::And(t, ofA), odd), t), {"k1"}},
        {"composer And", C::And(ofA, odd), {"k1"}},
        {"composer Or", C::Or(ofA, odd), {"k1", "k2", "k3"}},
        {"composer Or with True", C::Or(f, t), all_},
        {"compose, first as left operand",
         C::Compose(ofA, odd, [](const Predicate<Expense>& a, const Predicate<Expense>& b) { return a && !b; }),
         {"k2"}},
    };
    for (const auto& [name, predicate, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Select(predicate), expected);
    }
}

TEST_F(PredicateUtilitiesTest, SourcesYieldTheirPredicates) {
    const auto ofA = Col<&Expense::VehicleId>() == VehicleA;
    const auto odd = Col<&Expense::Kind>().In(std::vector<int>{1, 3});
    const auto a = std::make_shared<ExpressionPredicate<Expense>>(ofA);
    const auto b = std::make_shared<ExpressionPredicate<Expense>>(odd);

    EXPECT_EQ(Select(a->ToExpression()), (Labels{"k1", "k2"}));
    EXPECT_EQ(Select(a->Expression()), (Labels{"k1", "k2"}));
    EXPECT_EQ(Select(TruePredicate<Expense>().ToExpression()), all_);
    const CombinedPredicate<Expense> combined(a, b);
    EXPECT_EQ(combined.First(), a);
    EXPECT_EQ(combined.Second(), b);
    EXPECT_EQ(Select(combined.ToExpression()), (Labels{"k1"}));
    EXPECT_EQ(Select(NegatedPredicate<Expense>(a).ToExpression()), (Labels{"k3", "k4"}));
    EXPECT_EQ(Select(NegatedPredicate<Expense>(odd).ToExpression()), (Labels{"k2", "k4"}));
    EXPECT_EQ(Select(NegatedPredicate<Expense>(std::make_shared<CombinedPredicate<Expense>>(a, b)).ToExpression()),
              (Labels{"k2", "k3", "k4"}));
}

TEST_F(PredicateUtilitiesTest, NegationKeepsWhatItsSourceGaveAndCombinationAsksAgain) {
    const auto source = std::make_shared<SettableSource>(Col<&Expense::Kind>() == 1);
    const NegatedPredicate<Expense> negated(source);
    const CombinedPredicate<Expense> combined(source, std::make_shared<TruePredicate<Expense>>());
    EXPECT_EQ(source->Calls(), 1);

    source->Set(Col<&Expense::Kind>() == 2);
    EXPECT_EQ(Select(negated.ToExpression()), (Labels{"k2", "k3", "k4"}));
    EXPECT_EQ(Select(combined.ToExpression()), (Labels{"k2"}));
    EXPECT_EQ(source->Calls(), 2);
}

TEST(PredicateSourceTest, MissingSourcesAreRefusedByName) {
    const auto some = std::make_shared<TruePredicate<Expense>>();
    const auto paramName = [](const auto& make) {
        try {
            make();
        } catch (const platform::core::ArgumentNullException& e) {
            return e.ParamName();
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(paramName([&] { CombinedPredicate<Expense>(nullptr, some); }), "first");
    EXPECT_EQ(paramName([&] { CombinedPredicate<Expense>(some, nullptr); }), "second");
    EXPECT_EQ(paramName([&] { NegatedPredicate<Expense>(PredicateSourcePtr<Expense>()); }), "source");
}

} // namespace
