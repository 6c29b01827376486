#pragma once

// Recording facades of the settings rows and the themes for the shell's view
// models: each notes its calls and answers what the test scripted.

#include "platform/async/FireAndForget.h"
#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IKindRecordFacade.h"
#include "shared/data/facades/IThemeFacade.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

using kelo::KindRecord;
using kelo::Theme;
using platform::async::Task;

// Holds the cloud switch row (none when `row` is null).
class FakeKindRecordFacade final : public kelo::IKindRecordFacade {
public:
    std::shared_ptr<KindRecord> row;
    bool failReads = false;
    std::vector<KindRecord> updates;

    static std::shared_ptr<KindRecord> SwitchRow(int value) {
        auto row = std::make_shared<KindRecord>();
        row->Id = platform::core::Guid::NewGuid();
        row->KindCode = 0;
        row->Value = value;
        row->ChangeStamp = "2026-01-01T00:00:00.0000000Z";
        row->RecordFlag = true;
        return row;
    }

    Task<int> AddAsync(std::shared_ptr<KindRecord>) override { co_return 0; }
    Task<std::shared_ptr<KindRecord>> GetByKindAsync(int kindCode) override {
        if (failReads) throw platform::core::InvalidOperationException("the database is gone");
        if (!row || row->KindCode != kindCode) co_return nullptr;
        co_return std::make_shared<KindRecord>(*row);
    }
    Task<RecordList> GetAllAsync() override { co_return RecordList{}; }
    Task<int> UpdateAsync(std::shared_ptr<KindRecord> update) override {
        updates.push_back(*update);
        *row = *update;
        co_return 1;
    }
};

// Holds theme rows; SelectAsync marks one current, ApplySelectedThemeAsync
// notes the name of the current one.
class FakeThemeFacade final : public kelo::IThemeFacade {
public:
    ThemeList themes;
    std::vector<std::string> applied;
    bool failApply = false;
    bool failReads = false;

    std::shared_ptr<Theme> AddTheme(std::string name, bool current) {
        auto theme = std::make_shared<Theme>();
        theme->Id = platform::core::Guid::NewGuid();
        theme->Name = std::move(name);
        theme->Text1 = "#204080";
        theme->Text2 = "#FFFFFF";
        theme->Text3 = "#FF0000";
        theme->Flag2 = current;
        themes.push_back(theme);
        return theme;
    }

    Task<std::shared_ptr<Theme>> GetSelectedAsync() override {
        for (const auto& theme : themes)
            if (theme->Flag2) co_return theme;
        co_return nullptr;
    }
    Task<ThemeList> GetAllAsync() override {
        if (failReads) throw platform::core::InvalidOperationException("the database is gone");
        ThemeList copies;
        for (const auto& theme : themes) copies.push_back(std::make_shared<Theme>(*theme));
        co_return copies;
    }
    Task<int> AddAsync(std::shared_ptr<Theme>) override { co_return 0; }
    Task<int> SelectAsync(platform::core::Guid id) override {
        int changed = 0;
        for (const auto& theme : themes) {
            const bool current = theme->Id == id;
            if (theme->Flag2 != current) ++changed;
            theme->Flag2 = current;
        }
        co_return changed;
    }
    Task<> ApplySelectedThemeAsync() override {
        if (failApply) throw platform::core::InvalidOperationException("no such theme");
        auto selecting = GetSelectedAsync();
        const auto selected = co_await selecting;
        applied.push_back(selected ? selected->Name.value_or("") : "");
    }
    Task<> WarmUpDatabaseAsync() override { co_return; }
};

// Starts an operation without awaiting it, as a page does; the test reads its
// outcome from the view model, and a failure is logged.
inline void Start(Task<> operation) { platform::async::FireAndForget(std::move(operation), "a test operation"); }

} // namespace shelltest
