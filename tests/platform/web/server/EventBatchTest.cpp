/*
 * Pins down which JSON ParseEventBatch accepts and how it fills the events. One test decodes a
 * good batch of four events and checks their fields; the other feeds it bad input, from broken
 * JSON to sound JSON that breaks a rule of the format, and expects a FormatException each time.
 */
#include "platform/web/server/EventBatch.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

using platform::web::EventType;
using platform::web::ParseEventBatch;

TEST(EventBatchTest, DecodesEveryFieldInOrder) {
    const auto batch = ParseEventBatch(R"({"tab":"t7c","events":[
        {"seq":41,"rev":118,"t":"text","id":"e57","v":"Expense 1","sel":[9,9]},
        {"seq":42,"t":"toggle","id":"e3","b":true},
        {"seq":44,"t":"drop","id":"list-1","key":"k-1","v":"k-2","i":-3},
        {"seq":45,"t":"viewport","n":[390,844,3]}]})");
    EXPECT_EQ(batch.tab, "t7c");
    ASSERT_EQ(batch.events.size(), 4u);
    const auto& text = batch.events[0];
    EXPECT_EQ(text.tab, "t7c");
    EXPECT_EQ(text.seq, 41u);
    EXPECT_EQ(text.rev, 118u);
    EXPECT_EQ(text.type, EventType::Text);
    EXPECT_EQ(text.id, "e57");
    EXPECT_EQ(text.text, "Expense 1");
    // sel lands in the same numbers field that n fills; the refusals below include events carrying
    // both, even when a list is empty.
    EXPECT_EQ(text.numbers, (std::vector<double>{9, 9}));
    EXPECT_FALSE(text.flag);
    EXPECT_EQ(batch.events[1].flag, true);
    EXPECT_EQ(batch.events[2].key, "k-1");
    EXPECT_EQ(batch.events[2].number, -3);
    EXPECT_EQ(batch.events[3].numbers, (std::vector<double>{390, 844, 3}));
}

TEST(EventBatchTest, RefusesWhatIsNotAWellFormedBatch) {
    const std::string big(200 * 1024, 'x');
    const char* cases[] = {
        "",
        "[]",
        R"({"events":[]})",
        R"({"tab":"t1"})",
        R"({"tab":"t 1","events":[]})",
        R"({"tab":"t1","events":[],"extra":1})",
        R"({"tab":"t1","events":[{"t":"tap","id":"e1"}]})",
        R"({"tab":"t1","events":[{"seq":0,"t":"tap"}]})",
        R"({"tab":"t1","events":[{"seq":-1,"t":"tap"}]})",
        R"({"tab":"t1","events":[{"seq":1}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"explode"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"tap","colour":"red"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"tap","id":"<script>"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"toggle","b":"yes"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"select","i":1.5}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"select","i":9223372036854775808}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"viewport","n":[1,2,3,4,5,6,7,8,9]}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"viewport","n":[[1]]}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"text","sel":[1,2,3]}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"text","sel":[1,1],"n":[2]}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"text","sel":[1,1],"n":[]}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"text","n":[],"sel":[]}]})",
        R"({"tab":"t1","events":[{"seq":2,"t":"tap"},{"seq":2,"t":"tap"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"text","v":"\ud800"}]})",
        R"({"tab":"t1","events":[{"seq":1,"t":"tap"}]} trailing)",
    };
    for (const auto* text : cases) EXPECT_THROW(ParseEventBatch(text), platform::core::FormatException) << text;
    // The raw string ends right after the quote that opens v, so big becomes its value: 204800
    // bytes of text are refused although the JSON is sound.
    EXPECT_THROW(ParseEventBatch(R"({"tab":"t1","events":[{"seq":1,"t":"text","v":")" + big + "\"}]}"),
                 platform::core::FormatException);
    // Nesting this deep must end in the exception; a parser recursing once per bracket without a
    // limit could exhaust the stack and take down the whole test program.
    EXPECT_THROW(ParseEventBatch(std::string(100000, '[')), platform::core::FormatException);
}

} // namespace
