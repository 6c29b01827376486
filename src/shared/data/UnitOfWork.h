#pragma once

#include "platform/async/Task.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/RecordKind.h"
#include "shared/data/access/ExpenseRepository.h"
#include "shared/data/access/KindRecordRepository.h"
#include "shared/data/access/KindSeedRepository.h"
#include "shared/data/access/MaintenanceRepository.h"
#include "shared/data/access/RecordT01Repository.h"
#include "shared/data/access/RecordT03Repository.h"
#include "shared/data/access/RecordT04Repository.h"
#include "shared/data/access/RecordT06Repository.h"
#include "shared/data/access/RecordT11Repository.h"
#include "shared/data/access/RecordT13Repository.h"
#include "shared/data/access/RecordT16Repository.h"
#include "shared/data/access/ScheduledServiceRepository.h"
#include "shared/data/access/ShopRepository.h"
#include "shared/data/access/SupportingDocumentRepository.h"
#include "shared/data/access/ThemeRepository.h"
#include "shared/data/access/VehicleRepository.h"

#include <memory>
#include <tuple>

namespace kelo {

// One data operation's context with the repositories that work on it. A
// repository is built on first request and the same one handed out after
// that; one save writes what all of them changed.
class UnitOfWork {
public:
    // ArgumentNullException when context is null.
    explicit UnitOfWork(std::unique_ptr<AppDbContext> context);
    virtual ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    AppDbContext& Context() { return *context_; }

    // The repository of a record kind (RecordKind.h).
    template <class R>
    RepositoryOf<R>& Repository() {
        return Get(std::get<std::unique_ptr<RepositoryOf<R>>>(repositories_));
    }
    kelo::KindSeedRepository& KindSeedRepository() { return Get(kindSeed_); }

    // Writes every pending change of the context and yields the number of rows written.
    platform::async::Task<int> SaveAsync();

    // Disposes the context the first time; later calls do nothing.
    void Dispose() { Dispose(true); }
    bool IsDisposed() const { return disposed_; }

protected:
    virtual void Dispose(bool disposing);

private:
    template <class T>
    T& Get(std::unique_ptr<T>& slot) {
        if (!slot) slot = std::make_unique<T>(*context_);
        return *slot;
    }

    std::unique_ptr<AppDbContext> context_;
    bool disposed_ = false;
    std::tuple<std::unique_ptr<kelo::RecordT01Repository>, std::unique_ptr<kelo::RecordT03Repository>,
               std::unique_ptr<kelo::ExpenseRepository>, std::unique_ptr<kelo::RecordT04Repository>,
               std::unique_ptr<kelo::MaintenanceRepository>, std::unique_ptr<kelo::RecordT16Repository>,
               std::unique_ptr<kelo::RecordT11Repository>, std::unique_ptr<kelo::KindRecordRepository>,
               std::unique_ptr<kelo::RecordT06Repository>, std::unique_ptr<kelo::ScheduledServiceRepository>,
               std::unique_ptr<kelo::ShopRepository>, std::unique_ptr<kelo::SupportingDocumentRepository>,
               std::unique_ptr<kelo::ThemeRepository>, std::unique_ptr<kelo::RecordT13Repository>,
               std::unique_ptr<kelo::VehicleRepository>>
        repositories_;
    std::unique_ptr<kelo::KindSeedRepository> kindSeed_;
};

} // namespace kelo
