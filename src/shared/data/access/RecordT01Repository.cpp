#include "shared/data/access/RecordT01Repository.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

namespace {

struct RecordT01Merge {
    using Record = RecordT01;
    using Model = RecordT01Model;

    static std::shared_ptr<Model> ToModel(const Record& row, int changeKind) {
        auto model = std::make_shared<Model>();
        model->SetId(row.Id);
        model->SetDetail5(row.Detail5);
        model->SetText1(row.Text1);
        model->SetFlag1(row.Flag1);
        model->SetFlag2(row.Flag2);
        model->SetDate1(row.Date1);
        model->SetNumber1(row.Number1);
        model->SetChangeStamp(row.ChangeStamp);
        model->SetRecordFlag(row.RecordFlag);
        model->SetChangeKind(changeKind);
        return model;
    }
};

} // namespace

RecordT01Repository::RecordT01Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT01>>> RecordT01Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT01::RecordFlag>() == flag);
    query.OrderByDescending<&RecordT01::Date1>();
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT01Model>>
RecordT01Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT01>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordT01Merge>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
