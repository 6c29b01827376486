#include "shared/data/access/RecordT03Repository.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

namespace {

struct RecordT03Merge {
    using Record = RecordT03;
    using Model = RecordT03Model;

    static std::shared_ptr<Model> ToModel(const Record& row, int changeKind) {
        auto model = std::make_shared<Model>();
        model->SetId(row.Id);
        model->SetName(row.Name);
        model->SetDetail1(row.Detail1);
        model->SetDetail2(row.Detail2);
        model->SetChangeStamp(row.ChangeStamp);
        model->SetRecordFlag(row.RecordFlag);
        model->SetChangeKind(changeKind);
        return model;
    }
};

} // namespace

RecordT03Repository::RecordT03Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT03>>> RecordT03Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT03::RecordFlag>() == flag);
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT03Model>>
RecordT03Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT03>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordT03Merge>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
