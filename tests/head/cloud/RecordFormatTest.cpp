// The record formats of the twelve kinds, through the cloud stand-in: every
// column travels and comes back, the texts, numbers, dates and keys are
// stored as the other devices read them, files travel as assets.

#include "CloudSyncTestSupport.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/data/models/RowModels.h"
#include "support/SampleRow.h"

#include <type_traits>

namespace cloudsync {
namespace {

using testsupport::SampleRow;

using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::orm::Table;
using platform::orm::Value;
using platform::orm::ValueType;

// The current culture uses a decimal comma and day-first dates while the
// test runs: nothing stored may depend on it.
class CultureGuard {
public:
    // The member initialiser saves the current culture before the body replaces it. Guards can
    // therefore nest, because destructors run in reverse order and the outer guard restores last.
    explicit CultureGuard(const char* name) : previous_(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(name));
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception; otherwise its culture would carry over into the tests that run after it.
    ~CultureGuard() { CultureInfo::SetCurrentCulture(previous_); }

private:
    CultureInfo previous_;
};

// A typed test receives a single type parameter, so the service and the description of its kind
// are packed into one type and unpacked as TypeParam::Service and TypeParam::Kind.
template <class ServiceT, class KindT>
struct KindCase {
    using Service = ServiceT;
    using Kind = KindT;
};

// The fixture depends on its type parameter, so the test body has to reach inherited members
// through this->, and member templates through this->template; plain names would not be looked up
// in the base.
template <class Case>
class CloudRecordRoundTripTest : public CloudSyncTest {};

using AllKinds = ::testing::Types<
    KindCase<SupportingDocumentCloudService, SyncedKind<SupportingDocument>>, KindCase<RecordT01CloudService, SyncedKind<RecordT01>>,
    KindCase<RecordT03CloudService, SyncedKind<RecordT03>>, KindCase<ExpenseCloudService, SyncedKind<Expense>>,
    KindCase<RecordT04CloudService, SyncedKind<RecordT04>>, KindCase<MaintenanceCloudService, SyncedKind<Maintenance>>,
    KindCase<RecordT16CloudService, SyncedKind<RecordT16>>, KindCase<RecordT11CloudService, SyncedKind<RecordT11>>,
    KindCase<ScheduledServiceCloudService, SyncedKind<ScheduledService>>, KindCase<ShopCloudService, SyncedKind<Shop>>,
    KindCase<VehicleCloudService, SyncedKind<Vehicle>>, KindCase<RecordT13CloudService, SyncedKind<RecordT13>>>;
// Runs the test body once for each pair in AllKinds. A further kind is covered by adding its
// KindCase there, provided that it has a table definition and a SampleRow.
TYPED_TEST_SUITE(CloudRecordRoundTripTest, AllKinds);

// Uploaded from one device under one culture, fetched on the other under
// another: every carried column comes back as it was, every other column
// stays empty, and the shared keys are there.
TYPED_TEST(CloudRecordRoundTripTest, EveryColumnComesBackOnTheOtherDevice) {
    using Kind = typename TypeParam::Kind;
    using Row = typename Kind::Row;
    // The format knows which columns are carried and under which key, while the table definition
    // lists the columns of the row. Walking the table's list lets the loops below also check
    // columns that the format leaves out.
    const auto& kind = Kind::Kind();
    const auto& def = Table<Row>::Def();

    const auto sample = SampleRow<Row>();
    // The 0 is what the convergence tests pass for a row just added; they pass 1 for an edit of an
    // existing one.
    auto model = ToModel(*sample, 0);
    if constexpr (std::is_same_v<Kind, SyncedKind<SupportingDocument>>) {
        // The document's file lies in its folder below the documents root.
        this->WriteFile(AppPaths::DocumentRootFolder() / *sample->Text1 / *sample->Detail6, "document content");
    }

    {
        // Await stands inside the block, so the upload is over before the guard's destructor
        // brings the earlier culture back.
        CultureGuard german("de-DE");
        this->Await(this->template Make<typename TypeParam::Service>()->UploadAllAsync({model}));
    }
    CultureGuard french("fr-FR");
    auto fetched = this->Await(this->template MakeOnOtherDevice<typename TypeParam::Service>()->GetAllAsync());
    // This has to be an ASSERT: front() below is undefined on an empty vector.
    ASSERT_EQ(fetched.size(), 1u);

    std::shared_ptr<Row> row;
    // Some services fetch rows and others fetch models, which ToRow must convert. The choice is
    // made at compile time because a pointer to a model could not be assigned to row.
    if constexpr (std::is_same_v<typename decltype(fetched)::value_type::element_type, Row>) {
        row = fetched.front();
    } else {
        row = ToRow(*fetched.front());
    }
    // A default-constructed row gives the expected value of the columns that stay behind, which
    // need not be null: a plain number, for example, has its default.
    const Row empty;
    for (const auto& column : def.Columns) {
        // The first column is compared whatever the format says, because the Id travels as the
        // name of the record and not as one of its values. The key check further down leaves "Id"
        // out for the same reason.
        if (&column == &def.Columns.front() || kind.Format().Carries(column.Name)) {
            EXPECT_EQ(column.Get(*row), column.Get(*sample)) << column.Name;
        } else {
            EXPECT_EQ(column.Get(*row), column.Get(empty)) << column.Name << " is not carried";
        }
    }

    auto service = this->template Make<typename TypeParam::Service>();
    // RecordName is asked for the name because it is not the bare Id for every kind: documents put
    // a prefix in front of it.
    const RecordPtr stored = this->Stored(service->RecordName(sample->Id));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->RecordType(), std::string(def.Name));
    EXPECT_NE(stored->Get(CloudKeys::ChangeStampKey), nullptr);
    for (const auto& column : def.Columns) {
        if (column.Name != "Id" && kind.Format().Carries(column.Name)) {
            // KeyOf is needed because a column may be stored under a shared key instead of one
            // built from its own name. The check relies on SampleRow filling the carried columns,
            // since a plain text without value would leave its key at nullptr.
            EXPECT_NE(stored->Get(kind.Format().KeyOf(column.Name)), nullptr) << column.Name;
        }
    }

    // Comparing columns says nothing about the file's content, so the file is opened through the
    // path that the fetch put in the model. The ASSERT guards the dereference of the optional.
    if constexpr (std::is_same_v<Kind, SyncedKind<SupportingDocument>>) {
        ASSERT_TRUE(fetched.front()->FileSourcePath());
        EXPECT_EQ(this->ReadFile(*fetched.front()->FileSourcePath()), "document content");
    }
}

using CloudRecordFormatTest = CloudSyncTest;

// The texts that the shared keys stand for, and the values as stored.
TEST_F(CloudRecordFormatTest, ExpenseIsStoredUnderSharedAndOwnKeysInInvariantForms) {
    // The values are chosen to show their stored form: the amount must keep its sign and its
    // trailing zero, and 1234567 ticks of 100 nanoseconds are 0.1234567 seconds, which fills the
    // seven decimals of the stored date.
    ExpenseModel model;
    model.SetId(Guid::NewGuid());
    model.SetAmount(Decimal::Parse("-1234.50"));
    model.SetDescription("Tyres");
    model.SetDate(DateTime(2022, 12, 31, 23, 59, 58).AddTicks(1234567));
    model.SetKind(4);
    model.SetVehicleId(Guid::NewGuid());
    model.SetFlag1(true);
    model.SetChangeStamp("2023-01-02T03:04:05.0000000Z");
    {
        // Formatting by this culture would give "-1234,50" and a date that begins "31.12.2022", so
        // a writer that used it would fail the comparison below.
        CultureGuard german("de-DE");
        Await(Make<ExpenseCloudService>()->UploadAllAsync({std::make_shared<ExpenseModel>(model)}));
    }

    const RecordPtr stored = Stored(model.Id().ToString());
    ASSERT_NE(stored, nullptr);
    using Values = Record::Values;
    // Amounts and dates are stored as text, numbers and flags as 64-bit integers. Keys with the
    // "Expense_" prefix belong to this kind; the others carry no kind name.
    const Values expected{
        {"Expense_Amount", std::string("-1234.50")},
        {"Description", std::string("Tyres")},
        {"Expense_Kind", std::int64_t{4}},
        {"VehicleId", model.VehicleId().ToString()},
        {"Expense_Flag1", std::int64_t{1}},
        {"Date", std::string("2022-12-31T23:59:58.1234567")},
        {"ChangeStamp", std::string("2023-01-02T03:04:05.0000000Z")},
        {"RecordFlag", std::int64_t{0}},
    };
    // The whole map is compared, so an additional key fails the test just as a missing or altered
    // one does.
    EXPECT_EQ(stored->AllValues(), expected);
}

// These pairs of texts are defined in separate places but have to stay equal. Renaming a record
// type alone would part it from the key that other records use for it, such as the one under which
// a vehicle stores Number2.
TEST_F(CloudRecordFormatTest, KindsThatDoubleRecordTypesAsKeysUseThem) {
    EXPECT_EQ(SupportingDocumentCloudService::MaintenanceKey(), SyncedKind<Maintenance>::Kind().RecordType());
    EXPECT_EQ(RecordT16CloudService::VehicleKey(), SyncedKind<Vehicle>::Kind().RecordType());
    EXPECT_EQ(SyncedKind<Vehicle>::Kind().Format().KeyOf("Number2"), SyncedKind<RecordT11>::Kind().RecordType());
    EXPECT_EQ(SyncedKind<SupportingDocument>::Kind().Format().KeyOf("Text1"), CloudKeys::FolderKey);
    // Own keys of different kinds never meet.
    EXPECT_NE(SyncedKind<RecordT01>::Kind().Format().KeyOf("Text1"), SyncedKind<Maintenance>::Kind().Format().KeyOf("Text1"));
}

// A missing text: a plain text leaves its key without value, a text with an
// empty default stores "", and both read back as they were stored.
TEST_F(CloudRecordFormatTest, MissingTextsArePlainOrEmpty) {
    // Nothing but the Id is set, so the other columns show what the upload does with values that
    // were not given.
    auto model = std::make_shared<RecordT03Model>();
    model->SetId(Guid::NewGuid());
    Await(Make<RecordT03CloudService>()->UploadAllAsync({model}));

    const RecordPtr stored = Stored(model->Id().ToString());
    ASSERT_NE(stored, nullptr);
    // Get returns nullptr for a key without value, while TextAt finding "" shows that a text is
    // stored. The difference matters on the way back, where the first becomes nullopt and the
    // second an empty string.
    EXPECT_EQ(stored->Get(CloudKeys::LeadTextKey), nullptr);
    EXPECT_EQ(TextAt(stored, CloudKeys::SharedTextKeyB), "");
    EXPECT_EQ(TextAt(stored, "RecordT03_Detail2"), "");
    EXPECT_EQ(stored->Get(CloudKeys::ChangeStampKey), nullptr);

    auto rows = Await(Make<RecordT03CloudService>()->GetAllAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Name, std::nullopt);
    EXPECT_EQ(rows[0]->Detail1, std::string(""));
    EXPECT_EQ(rows[0]->Detail2, std::string(""));
    EXPECT_EQ(rows[0]->ChangeStamp, std::nullopt);
}

TEST_F(CloudRecordFormatTest, RecordT04DetailTwoStaysOnTheDevice) {
    auto model = std::make_shared<RecordT04Model>();
    model->SetId(Guid::NewGuid());
    // The column needs a value here, otherwise its absence from the record could not be told from
    // an empty text that was simply not written.
    model->SetDetail2("local only");
    Await(Make<RecordT04CloudService>()->UploadAllAsync({model}));

    EXPECT_EQ(Stored(model->Id().ToString())->AllValues().count("RecordT04_Detail2"), 0u);
    auto rows = Await(Make<RecordT04CloudService>()->GetAllAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Detail2, std::nullopt);
}

// Empty vehicle numbers are not written; an absent optional key is stored as
// the empty text and reads back as absent, as does a record without it.
TEST_F(CloudRecordFormatTest, VehicleKeepsEmptyNumbersAndNoKeyEmpty) {
    auto model = std::make_shared<VehicleModel>();
    model->SetId(Guid::NewGuid());
    model->SetNumber1(std::nullopt);
    model->SetNumber2(std::nullopt);
    model->SetGuid1(std::nullopt);
    Await(Make<VehicleCloudService>()->UploadAllAsync({model}));

    const RecordPtr stored = Stored(model->Id().ToString());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Get("Vehicle_Number1"), nullptr);
    // This is the vehicle's Number2, whose key is the record type of another kind, as the test of
    // doubled keys above shows.
    EXPECT_EQ(stored->Get("RecordT11"), nullptr);
    EXPECT_EQ(TextAt(stored, "Vehicle_Guid1"), "");

    // The copy gets a fresh Guid as its name because the name becomes the row's Id; under the old
    // name it would be the same record. SaveRaw stores it without going through the service, which
    // would write the empty key again.
    auto without = std::make_shared<Record>(stored->RecordType(), RecordID{Guid::NewGuid().ToString(), ZoneId()});
    for (const auto& [key, value] : stored->AllValues())
        if (key != "Vehicle_Guid1") without->Set(key, value);
    ASSERT_TRUE(SaveRaw(without));

    auto rows = Await(Make<VehicleCloudService>()->GetAllAsync());
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        // Both records must read alike, the one with "" under the key and the one without the key.
        // The numbers come back as 0 and not as missing, although the model held nullopt.
        EXPECT_EQ(row->Guid1, std::nullopt);
        EXPECT_EQ(row->Number1, 0);
        EXPECT_EQ(row->Number2, 0);
    }
}

// Records written by another writer: any number but 0 is a true flag, a
// number given as text is read, and a record that cannot be read is left
// out (and logged) without ending the fetch.
TEST_F(CloudRecordFormatTest, ForeignRecordsAreReadTolerantlyOrLeftOut) {
    // One expense goes up through the service to give a well-formed record. The variants below
    // copy it and change a single key, so a record that is left out can be blamed on that key.
    auto service = Make<ExpenseCloudService>();
    auto model = std::make_shared<ExpenseModel>();
    model->SetId(Guid::NewGuid());
    model->SetDescription("base");
    Await(service->UploadAllAsync({model}));
    const RecordPtr base = Stored(model->Id().ToString());

    // Copies the base record under a new name, replaces one value, or clears it when given
    // nullopt, and returns the Id under which the row would appear. EXPECT is used because ASSERT
    // returns without a value and would not compile in a lambda that returns a Guid.
    auto variant = [&](const std::string& key, std::optional<platform::cloudkit::RecordValue> value) {
        auto record = std::make_shared<Record>("Expense", RecordID{Guid::NewGuid().ToString(), ZoneId()});
        for (const auto& [k, v] : base->AllValues()) record->Set(k, v);
        record->Set(key, std::move(value));
        EXPECT_TRUE(SaveRaw(record));
        return Guid::Parse(record->Id().RecordName);
    };
    const Guid flagTwo = variant("Expense_Flag1", std::int64_t{2});
    const Guid kindAsText = variant("Expense_Kind", std::string("7"));
    variant("Expense_Amount", std::nullopt);                           // a needed key without value
    variant("Date", std::string("31.12.2022 23:59:58"));                 // another date form
    variant("Date", std::string("2022-13-31T23:59:58.1234567"));         // the written form, no such month
    // The fraction still has seven characters, so a check of the length alone would let it pass.
    variant("Date", std::string("2022-12-31T23:59:58.12345x7"));         // the written form, not all digits
    // The largest signed 32-bit number is 2147483647. Cut to 32 bits, this value would turn into
    // 705032704, a plausible but wrong kind, so the record has to be refused.
    variant("Expense_Kind", std::int64_t{5'000'000'000});                // beyond 32 bits
    // The values are good and the name alone is at fault: it does not parse as a Guid, and the
    // row's Id has no other source.
    auto badName = std::make_shared<Record>("Expense", RecordID{"not-a-key", ZoneId()});
    for (const auto& [k, v] : base->AllValues()) badName->Set(k, v);
    ASSERT_TRUE(SaveRaw(badName));

    auto rows = Await(service->GetAllAsync());
    // Nine records are stored: the base, seven variants and the one with the bad name. The base,
    // flagTwo and kindAsText can be read, which leaves six, the number of notices expected at the
    // end.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        if (row->Id == flagTwo) {
            EXPECT_TRUE(row->Flag1);
        }
        if (row->Id == kindAsText) {
            EXPECT_EQ(row->Kind, 7);
        }
    }
    EXPECT_EQ(Logged().size(), 6u);
}

// --- the two kinds that carry files

class CloudDocumentFormatTest : public CloudSyncTest {
protected:
    // Builds a document whose folder, Text1, is the maintenance Id or "loose". If a file name is
    // given, the file is written to that folder below the documents root, where the upload looks
    // for it, with a content that names it.
    std::shared_ptr<SupportingDocumentModel> Document(std::optional<Guid> maintenanceId,
                                                      std::optional<std::string> file) {
        auto model = std::make_shared<SupportingDocumentModel>();
        model->SetId(Guid::NewGuid());
        model->SetName("Invoice");
        model->SetText1(maintenanceId ? maintenanceId->ToString() : "loose");
        model->SetDetail6(file);
        model->SetMaintenanceId(maintenanceId);
        if (file) WriteFile(AppPaths::DocumentRootFolder() / *model->Text1() / *file, "pdf of " + *file);
        return model;
    }
};

TEST_F(CloudDocumentFormatTest, RecordNameCarriesThePrefixThatReadingRemoves) {
    auto model = Document(std::nullopt, std::nullopt);
    // The prefix is compared with a literal because it is part of stored record names: with
    // another prefix, documents already in a cloud database would no longer match.
    EXPECT_EQ(SupportingDocumentCloudService::NamePrefix(), "SupportingDocument_");
    Await(Make<SupportingDocumentCloudService>()->UploadAllAsync({model}));
    EXPECT_NE(Stored("SupportingDocument_" + model->Id().ToString()), nullptr);
    auto fetched = Await(Make<SupportingDocumentCloudService>()->GetAllAsync());
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]->Id(), model->Id());
}

// Without a file name no asset; without a maintenance no reference, and the
// empty maintenance key reads back as none (the document is not skipped).
TEST_F(CloudDocumentFormatTest, LooseDocumentWithoutFileCarriesNeitherAssetNorReference) {
    auto model = Document(std::nullopt, std::nullopt);
    auto service = Make<SupportingDocumentCloudService>();
    Await(service->UploadAllAsync({model}));

    const RecordPtr stored = Stored(service->RecordName(model->Id()));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Get(SupportingDocumentCloudService::FileKey()), nullptr);
    EXPECT_EQ(stored->Get(SupportingDocumentCloudService::MaintenanceKey()), nullptr);
    // The missing maintenance shows in two ways: the reference is absent altogether, while the
    // text key beside it is present and holds "".
    EXPECT_EQ(TextAt(stored, "SupportingDocument_MaintenanceId"), "");

    auto fetched = Await(service->GetAllAsync());
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]->MaintenanceId(), std::nullopt);
    EXPECT_EQ(fetched[0]->FileSourcePath(), std::nullopt);
}

// The file travels; the reference makes the document go with its maintenance.
TEST_F(CloudDocumentFormatTest, DocumentFileTravelsAndGoesWithItsMaintenance) {
    auto maintenance = std::make_shared<MaintenanceModel>();
    maintenance->SetId(Guid::NewGuid());
    // The maintenance goes up first so that the document's reference has a record to point to.
    Await(Make<MaintenanceCloudService>()->UploadAllAsync({maintenance}));
    auto model = Document(maintenance->Id(), "bill.pdf");
    auto service = Make<SupportingDocumentCloudService>();
    Await(service->UploadAllAsync({model}));

    const RecordPtr stored = Stored(service->RecordName(model->Id()));
    const auto* reference = stored->GetIf<platform::cloudkit::Reference>("Maintenance");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->Target.RecordName, maintenance->Id().ToString());
    EXPECT_EQ(reference->Action, platform::cloudkit::ReferenceAction::DeleteSelf);

    auto fetched = Await(MakeOnOtherDevice<SupportingDocumentCloudService>()->GetAllAsync());
    ASSERT_EQ(fetched.size(), 1u);
    ASSERT_TRUE(fetched[0]->FileSourcePath());
    EXPECT_EQ(ReadFile(*fetched[0]->FileSourcePath()), "pdf of bill.pdf");

    // The document itself is not deleted here. It disappears because its reference asks for
    // DeleteSelf when the target goes.
    Await(Make<MaintenanceCloudService>()->DeleteRecordAsync(maintenance->Id(), Guid::NewGuid()));
    EXPECT_TRUE(Await(service->GetAllAsync()).empty());
}

// A file name that climbs out of the documents root is not attached.
TEST_F(CloudDocumentFormatTest, FileOutsideTheDocumentsRootIsNotAttached) {
    WriteFile(Root() / "personal" / "secret.txt", "secret");
    auto model = Document(std::nullopt, std::nullopt);
    // Both columns take part in the climb: joined to the documents root they give
    // "../../secret.txt", two levels above it.
    model->SetText1("..");
    model->SetDetail6("../secret.txt");
    auto service = Make<SupportingDocumentCloudService>();
    Await(service->UploadAllAsync({model}));
    EXPECT_EQ(Stored(service->RecordName(model->Id()))->Get(SupportingDocumentCloudService::FileKey()), nullptr);
}

TEST_F(CloudDocumentFormatTest, UnreadableDocumentIsLeftOutWithANotice) {
    auto good = Document(std::nullopt, std::nullopt);
    auto service = Make<SupportingDocumentCloudService>();
    Await(service->UploadAllAsync({good}));
    // The copy has the same values as the good document but the bare Id as its name, so it is a
    // second record beside the prefixed one, and the missing prefix is what makes it unreadable.
    auto foreign = std::make_shared<Record>("SupportingDocument", RecordID{good->Id().ToString(), ZoneId()});
    const RecordPtr stored = Stored(service->RecordName(good->Id()));
    for (const auto& [k, v] : stored->AllValues()) foreign->Set(k, v);
    ASSERT_TRUE(SaveRaw(foreign)); // named without the prefix

    auto fetched = Await(service->GetAllAsync());
    ASSERT_EQ(fetched.size(), 1u);
    ASSERT_EQ(Logged().size(), 1u);
    // rfind with position 0 can match at the very start alone, so this checks that the notice
    // begins with the lead text.
    EXPECT_EQ(Logged()[0].rfind(SupportingDocumentCloudService::NoticeLead, 0), 0u);
}

class CloudMediaFormatTest : public CloudSyncTest {
protected:
    // Builds a media entry with a vehicle Id of its own, repeated as text in Extra1. Number1 is
    // the media kind, Detail6 the first file name and Text2 the second. No file is written, so a
    // test creates those it wants to be found.
    std::shared_ptr<RecordT16Model> Media(int kind, std::optional<std::string> first,
                                          std::optional<std::string> second) {
        auto model = std::make_shared<RecordT16Model>();
        model->SetId(Guid::NewGuid());
        model->SetVehicleId(Guid::NewGuid());
        model->SetExtra1(model->VehicleId().ToString());
        model->SetNumber1(kind);
        model->SetDetail6(first);
        model->SetText2(second);
        return model;
    }
    // Gives the place where the upload looks for a file: the media root, then the vehicle's Id,
    // the subfolder and the name.
    fs::path MediaFile(const RecordT16Model& model, std::string_view subfolder, const std::string& name) {
        return AppPaths::MediaRootFolder() / model.VehicleId().ToString() / subfolder / name;
    }
};

// A file goes up only from the record's own vehicle folder, and only when it
// is there: a crafted name that reaches another entry's file, or a file gone
// from the device, leaves its record without the asset and fails no other.
TEST_F(CloudMediaFormatTest, OnlyTheRecordsOwnFilesTravelAndAMissingOneFailsNothing) {
    auto victim = Media(2, "invoice.jpg", std::nullopt);
    WriteFile(MediaFile(*victim, AppConstants::FirstFileSubfolder, "invoice.jpg"), "someone else's invoice");
    // From the entry's own folder, "../../" climbs over the subfolder and the vehicle Id to the
    // media root and then descends to the victim's invoice. That file exists, so the missing asset
    // cannot be put down to a missing file.
    auto crafted = Media(2, "../../" + victim->VehicleId().ToString() + "/" +
                                std::string(AppConstants::FirstFileSubfolder) + "/invoice.jpg",
                         std::nullopt);
    auto gone = Media(3, "gone.jpg", "gone.mov");
    auto service = Make<RecordT16CloudService>();
    // The victim is last in the list, so its asset also shows that the entries before it did not
    // stop the upload.
    Await(service->UploadAllAsync({crafted, gone, victim}));

    EXPECT_EQ(Stored(crafted->Id().ToString())->Get(RecordT16CloudService::FirstFileKey()), nullptr);
    EXPECT_EQ(Stored(gone->Id().ToString())->Get(RecordT16CloudService::FirstFileKey()), nullptr);
    EXPECT_EQ(Stored(gone->Id().ToString())->Get(RecordT16CloudService::SecondFileKey()), nullptr);
    EXPECT_NE(Stored(victim->Id().ToString())->Get(RecordT16CloudService::FirstFileKey()), nullptr);
    // One notice is for the crafted name and two are for the entry whose picture and film are both
    // gone.
    EXPECT_EQ(Logged().size(), 3u) << "each file left behind is logged";
}

// Kind 2 carries its one file, kind 3 its two, from the subfolders where the
// merge stores them; a missing name, or another kind, carries none.
TEST_F(CloudMediaFormatTest, FilesTravelByMediaKind) {
    struct Case {
        int kind;
        std::optional<std::string> first, second;
        bool firstAsset, secondAsset;
    };
    // In the fourth case the empty second name also keeps the first file back: kind 3 carries both
    // files or none.
    const Case cases[] = {
        {2, "a.jpg", std::nullopt, true, false},
        {2, "", std::nullopt, false, false},
        {3, "b.jpg", "b.mov", true, true},
        {3, "c.jpg", "", false, false},
        {5, "d.jpg", "d.mov", false, false},
    };
    auto service = Make<RecordT16CloudService>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto model = Media(c.kind, c.first, c.second);
        // The names are dereferenced just when an asset is expected, so a case that expects one
        // must also give its name.
        if (c.firstAsset) WriteFile(MediaFile(*model, AppConstants::FirstFileSubfolder, *c.first), "first " + *c.first);
        if (c.secondAsset)
            WriteFile(MediaFile(*model, AppConstants::SecondFileSubfolder, *c.second), "second " + *c.second);
        Await(service->UploadAllAsync({model}));
        const RecordPtr stored = Stored(model->Id().ToString());
        EXPECT_EQ(stored->Get(RecordT16CloudService::FirstFileKey()) != nullptr, c.firstAsset);
        EXPECT_EQ(stored->Get(RecordT16CloudService::SecondFileKey()) != nullptr, c.secondAsset);
        EXPECT_EQ(TextAt(stored, CloudKeys::FolderKey), model->VehicleId().ToString());
    }

    auto fetched = Await(MakeOnOtherDevice<RecordT16CloudService>()->GetAllAsync());
    // An entry without assets is still a record, so the five cases give five models.
    ASSERT_EQ(fetched.size(), std::size(cases));
    for (const auto& model : fetched) {
        SCOPED_TRACE(model->Number1());
        EXPECT_EQ(model->Extra1(), model->VehicleId().ToString());
        // The loop recognises each case by kind and file name, which keeps the test independent of
        // the order in which the records arrive.
        if (model->Number1() == 2 && model->Detail6() == "a.jpg") {
            EXPECT_EQ(ReadFile(*model->FirstFilePath()), "first a.jpg");
            EXPECT_EQ(model->SecondFilePath(), std::nullopt);
        } else if (model->Number1() == 3 && model->Detail6() == "b.jpg") {
            EXPECT_EQ(ReadFile(*model->FirstFilePath()), "first b.jpg");
            EXPECT_EQ(ReadFile(*model->SecondFilePath()), "second b.mov");
        } else {
            EXPECT_EQ(model->FirstFilePath(), std::nullopt);
        }
    }
}

// The second file is read only for kind 3, an asset key holding something
// else is no file, and the media go with their vehicle's record.
TEST_F(CloudMediaFormatTest, SecondFileOnlyForKindThreeAndMediaGoWithTheirVehicle) {
    auto vehicle = std::make_shared<VehicleModel>();
    vehicle->SetId(Guid::NewGuid());
    Await(Make<VehicleCloudService>()->UploadAllAsync({vehicle}));

    auto model = Media(2, "a.jpg", std::nullopt);
    // Media has filled in a random vehicle, so the Id and its text are both replaced. This must
    // come before the call to MediaFile, which builds the path from the vehicle Id.
    model->SetVehicleId(vehicle->Id());
    model->SetExtra1(vehicle->Id().ToString());
    WriteFile(MediaFile(*model, AppConstants::FirstFileSubfolder, "a.jpg"), "a");
    WriteFile(Root() / "extra.mov", "extra");
    auto service = Make<RecordT16CloudService>();
    Await(service->UploadAllAsync({model}));
    auto stored = Stored(model->Id().ToString());
    const auto* reference = stored->GetIf<platform::cloudkit::Reference>(RecordT16CloudService::VehicleKey());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->Target.RecordName, vehicle->Id().ToString());

    // The two keys are set up to fail for different reasons: the second holds a real asset, but
    // the entry is of kind 2, and the first belongs to kind 2 but holds a text. Both paths must
    // therefore come back empty.
    stored->Set(RecordT16CloudService::SecondFileKey(), platform::cloudkit::Asset(Root() / "extra.mov"));
    stored->Set(RecordT16CloudService::FirstFileKey(), std::string("not an asset"));
    ASSERT_TRUE(SaveRaw(stored));
    auto fetched = Await(service->GetAllAsync());
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]->FirstFilePath(), std::nullopt);
    EXPECT_EQ(fetched[0]->SecondFilePath(), std::nullopt);

    // Deleting the vehicle is enough to empty the list of media, through the reference checked
    // above.
    Await(Make<VehicleCloudService>()->DeleteRecordAsync(vehicle->Id()));
    EXPECT_TRUE(Await(service->GetAllAsync()).empty());
}

} // namespace
} // namespace cloudsync
