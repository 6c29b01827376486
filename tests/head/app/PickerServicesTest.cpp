// The picker sheet, and the photo picker, the camera and the media picker
// over it, against a real server: files come in through the upload
// endpoint as a browser sends them. And the viewer sheet that shows a file,
// and the documents service over both.
#include "PickerTestSupport.h"

#include "head/app/DocumentPickerService.h"
#include "head/app/FileViewer.h"
#include "head/app/MediaPickerService.h"
#include "head/app/PdfPreviewService.h"
#include "head/app/PhotoPickerService.h"
#include "head/app/PictureFiles.h"
#include "shared/app/AppPaths.h"
#include "support/HostilePictures.h"

#include <fstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using platform::web::EventType;
using platform::web::FileKind;
using platform::web::ToHtml;
using testsupport::JpegPicture;
using testsupport::kJpegHead;
using testsupport::PickerServicesTest;
using testsupport::PngPicture;
using testsupport::ReadFile;

TEST_F(PickerServicesTest, TheSheetTakesAnUploadCancelsAndGivesWayToANewerPick) {
    // The limits at the end allow two files, 1000 bytes, and JPEG or PNG. The flag before them
    // asks for the camera, seen below as capture="environment".
    auto first = picker->PickAsync({"Photos", "image/*", true, {2, 1000, {FileKind::Jpeg, FileKind::Png}}});
    // The id also leads to the pick's upload address, so it is kept to try that address again once
    // the pick is over.
    const std::string firstPick = ShownPick();
    ASSERT_FALSE(firstPick.empty());
    const auto html = ToHtml(sheet.Render());
    EXPECT_NE(html.find("data-pick=\"" + firstPick + "\""), std::string::npos) << html;
    EXPECT_NE(html.find("type=\"file\""), std::string::npos) << html;
    EXPECT_NE(html.find("accept=\"image/*\""), std::string::npos) << html;
    EXPECT_NE(html.find(" multiple"), std::string::npos) << "two files may come: " << html;
    EXPECT_NE(html.find("capture=\"environment\""), std::string::npos) << html;
    EXPECT_GT(redraws, 0);

    // Refused uploads leave the pick open for another try.
    const struct {
        // Size and number are answered with 413, a kind that is not allowed with 415. The kind
        // comes from the bytes: the PDF calls itself photo.jpg and image/jpeg and is refused all
        // the same, and an empty file has no kind to go by.
        const char* what;
        httplib::MultipartFormDataItems items;
        int status;
    } refused[] = {
        {"too large", {{"f", kJpegHead + std::string(1000, 'x'), "big.jpg", "image/jpeg"}}, 413},
        {"too many", {{"f", kJpegHead, "1.jpg", ""}, {"f", kJpegHead, "2.jpg", ""}, {"f", kJpegHead, "3.jpg", ""}}, 413},
        {"a PDF by its content", {{"f", "%PDF-1.7 and more than sixteen bytes", "photo.jpg", "image/jpeg"}}, 415},
        {"zero bytes", {{"f", "", "empty.jpg", "image/jpeg"}}, 415},
    };
    for (const auto& c : refused) EXPECT_EQ(Upload(c.items), c.status) << c.what;
    // Lets work queued for the main thread run first, so that a pick ended by mistake would show
    // in the checks that follow.
    mainThread.RunUntilIdle();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(ShownPick(), firstPick);

    ASSERT_EQ(Upload({{"f", kJpegHead, "a.jpg", ""}, {"f", kJpegHead, "b.jpg", ""}}), 201);
    const auto files = Finished(first);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ((*files)[1].displayName, "b.jpg");
    EXPECT_EQ(ReadFile((*files)[0].path), kJpegHead);
    EXPECT_TRUE(ShownPick().empty()) << "the sheet closes";
    EXPECT_EQ(Upload(firstPick, {{"f", kJpegHead, "a.jpg", ""}}), 404) << "a pick takes one upload";

    // A newer pick ends the pending one with nothing, and its upload address goes.
    auto second = picker->PickAsync({"One", "", false, {1, 1000, {FileKind::Jpeg}}});
    const std::string secondPick = ShownPick();
    EXPECT_EQ(ToHtml(sheet.Render()).find(" multiple"), std::string::npos);
    auto third = picker->PickAsync({"Other", "", false, {1, 1000, {FileKind::Jpeg}}});
    // The start of the third pick has completed the second, with no upload or cancel of its own.
    // An empty result is how its caller learns of that.
    EXPECT_FALSE(Finished(second));
    EXPECT_NE(ShownPick(), secondPick);
    EXPECT_EQ(Upload(secondPick, {{"f", kJpegHead, "a.jpg", ""}}), 404);

    // Cancel ends it with nothing too; a cancel of a pick no longer shown does nothing.
    const std::string thirdPick = ShownPick();
    ASSERT_TRUE(CancelSheet());
    EXPECT_FALSE(Finished(third));
    EXPECT_TRUE(ShownPick().empty());
    EXPECT_FALSE(CancelSheet());
    EXPECT_EQ(Upload(thirdPick, {{"f", kJpegHead, "a.jpg", ""}}), 404);
}

TEST_F(PickerServicesTest, APickedPhotoIsWrittenAgainAsPngOrJpegAndKeepsItsDate) {
    kelo::head::PhotoPickerService photos(picker);

    // The uploaded name decides the format: a JPEG called scan.PNG comes out as a PNG, with its
    // ending in small letters, so capitals in the ending make no difference.
    auto png = photos.PickPhotoAsync();
    EXPECT_EQ(sheet.Shown()->Accept, "image/jpeg,image/png");
    EXPECT_FALSE(sheet.Shown()->Multiple);
    // A PNG name gives PNG, whatever the picture was.
    ASSERT_EQ(Upload({{"f", JpegPicture(40, 30), "scan.PNG", "image/png"}}), 201);
    const auto pngFile = Finished(png);
    ASSERT_TRUE(pngFile);
    EXPECT_TRUE(pngFile->FileName.ends_with(".png")) << pngFile->FileName;
    EXPECT_TRUE(ReadFile(pngFile->FullPath).starts_with("\x89PNG\r\n\x1A\n"));
    // Two folders differ by a capital letter: pictures written again go to Incoming under the
    // personal folder, while uploads wait in incoming under the data folder, which has to be empty
    // at the end.
    EXPECT_EQ(std::filesystem::path(pngFile->FullPath).parent_path(), Personal() / "Incoming");

    // Anything else gives JPEG, with the EXIF date still in it.
    auto jpeg = photos.PickPhotoAsync();
    ASSERT_EQ(Upload({{"f", JpegPicture(40, 30, "2021:06:05 14:30:00"), "IMG_1.jpeg", "image/jpeg"}}), 201);
    const auto jpegFile = Finished(jpeg);
    ASSERT_TRUE(jpegFile);
    EXPECT_TRUE(jpegFile->FileName.ends_with(".jpg"));
    EXPECT_TRUE(ReadFile(jpegFile->FullPath).starts_with("\xFF\xD8\xFF"));
    // An EXIF date names no time zone, so it is read as local time.
    EXPECT_EQ(kelo::head::PictureTakenDate(jpegFile->FullPath),
              platform::core::DateTime(2021, 6, 5, 14, 30, 0, platform::core::DateTimeKind::Local));

    // A transparent PNG under another name becomes an opaque JPEG.
    auto flattened = photos.PickPhotoAsync();
    ASSERT_EQ(Upload({{"f", PngPicture(20, 20), "drawing.webp", "image/png"}}), 201);
    const auto flattenedFile = Finished(flattened);
    ASSERT_TRUE(flattenedFile);
    EXPECT_TRUE(ReadFile(flattenedFile->FullPath).starts_with("\xFF\xD8\xFF"));

    // What only looks like a JPEG, and a cancel, give nothing.
    auto broken = photos.PickPhotoAsync();
    // The endpoint goes by the first bytes and takes the file with 201. It is the decoding
    // afterwards that fails, and the caller gets an empty result, not an error.
    ASSERT_EQ(Upload({{"f", kJpegHead, "a.jpg", ""}}), 201);
    EXPECT_FALSE(Finished(broken));
    auto cancelled = photos.PickPhotoAsync();
    ASSERT_TRUE(CancelSheet());
    EXPECT_FALSE(Finished(cancelled));
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder() / "incoming")) << "no upload is left behind";
}

// A picked photo is decoded whole to be written again: the files that would
// take a thumbnail too much memory or time are refused here as well.
TEST_F(PickerServicesTest, AHostileJpegIsNotWrittenAgain) {
    const auto target = Personal() / "stored.jpg";
    for (const auto& finding : hostile::JpegFindings()) {
        SCOPED_TRACE(finding.File);
        const auto source = Personal() / finding.File;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before ReencodePicture opens it.
        std::ofstream(source, std::ios::binary) << finding.Bytes;
        EXPECT_FALSE(kelo::head::ReencodePicture(source, target, false));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(PickerServicesTest, TheCameraStoresItsPhotoUnderTheNameAskedFor) {
    kelo::head::CameraService camera(picker);
    auto taking = camera.TakePhotoAsync({"Photo_1.jpg", false});
    ASSERT_TRUE(sheet.Shown());
    EXPECT_TRUE(sheet.Shown()->Capture);
    ASSERT_EQ(Upload({{"f", PngPicture(10, 10), "image.png", "image/png"}}), 201);
    const auto photo = Finished(taking);
    ASSERT_TRUE(photo);
    // The name is the one the caller asked for, not the uploaded image.png, and its ending holds
    // true: the PNG sent in is written again as a JPEG.
    EXPECT_EQ(photo->GetPath(), (Personal() / "Incoming" / "Photo_1.jpg").string());
    EXPECT_TRUE(ReadFile(photo->GetPath()).starts_with("\xFF\xD8\xFF"));

    // A name that is no plain file name fails before any sheet opens.
    const auto refused = camera.TakePhotoAsync({"../Photo_2.jpg", false});
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_FALSE(sheet.Shown());
}

TEST_F(PickerServicesTest, MediaArriveInTheRecordsFolderUnderNewNamesWithTheirDates) {
    kelo::head::MediaPickerService media(picker);

    // Kind 1: photos and videos, up to the caller's limit; every one arrives.
    auto photos = media.PickPhotosIntoAsync("vehicle-1", "Media", 2);
    EXPECT_TRUE(sheet.Shown()->Multiple);
    // The length is given because the first zero byte would otherwise end the text. The literal is
    // split after \x18 because the f of "ftyp" is a hex digit and would be read as part of the
    // number.
    const std::string mp4 = std::string("\0\0\0\x18" "ftypisom", 12) + std::string(40, 'v');
    // The movie header at the end, as cameras write it: made 2022-03-04 05:06:07 UTC.
    const std::string datedMp4 = std::string("\0\0\0\x18" "ftypisom\0\0\0\0isommp41", 24)
                                 + std::string("\0\0\0\x10" "mdat" "12345678", 16)
                                 + std::string("\0\0\0\x1C" "moov" "\0\0\0\x14" "mvhd" "\0\0\0\0" "\xDE\x47\x4E\xBF" "\0\0\0\0", 28);
    EXPECT_EQ(Upload({{"f", JpegPicture(8, 8), "1.jpg", ""}, {"f", mp4, "2.mp4", ""}, {"f", mp4, "3.mp4", ""}}), 413);
    ASSERT_EQ(Upload({{"f", JpegPicture(8, 8, "2020:01:02 03:04:05"), "../../etc/x.jpg", ""}, {"f", datedMp4, "2.mp4", ""}}),
              201);
    const auto picked = Finished(photos);
    ASSERT_EQ(picked.size(), 2u);
    // The first uploaded name climbs out with "../..", yet its file has to lie in the record's own
    // folder like the other.
    const auto folder = kelo::AppPaths::DataFolderPath() / "vehicle-1" / "Media";
    EXPECT_EQ(picked[0].FullPath.parent_path(), folder);
    EXPECT_EQ(picked[0].Extension, "jpg");
    EXPECT_NE(picked[0].FileName, "x.jpg") << "never the uploaded name";
    EXPECT_EQ(picked[0].Date, platform::core::DateTime(2020, 1, 2, 3, 4, 5, platform::core::DateTimeKind::Local));
    EXPECT_EQ(picked[1].Extension, "mp4");
    EXPECT_TRUE(std::filesystem::exists(picked[1].FullPath));
    // A movie's time is in UTC where a photo's is local, so the expected value is converted, which
    // makes the test hold in any time zone.
    EXPECT_EQ(picked[1].Date,
              platform::core::DateTime(2022, 3, 4, 5, 6, 7, platform::core::DateTimeKind::Utc).ToLocalTime());

    // Kind 2: exactly one photo.
    auto one = media.PickMediaIntoAsync("vehicle-2", "Media");
    EXPECT_FALSE(sheet.Shown()->Multiple);
    // The video is refused by its content, and the same pick then still takes the PNG.
    EXPECT_EQ(Upload({{"f", mp4, "clip.mp4", ""}}), 415);
    ASSERT_EQ(Upload({{"f", PngPicture(4, 4), "p.png", ""}}), 201);
    const auto single = Finished(one);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].FullPath.parent_path(), kelo::AppPaths::DataFolderPath() / "vehicle-2" / "Media");

    // The folder values stay; a cancel gives nothing, as the interface's pick does.
    EXPECT_EQ(media.TargetFolder(), "vehicle-2");
    // A limit of 0 means none, so the sheet lets several files be chosen. On a cancel this call
    // gives no list at all.
    auto cancelled = media.PickPhotosAsync("vehicle-1", "Media", 0);
    EXPECT_EQ(sheet.Shown()->Multiple, true) << "no limit of the caller's";
    ASSERT_TRUE(CancelSheet());
    EXPECT_FALSE(Finished(cancelled));

    const auto incoming = DataFolder() / "incoming";
    EXPECT_TRUE(std::filesystem::is_empty(incoming)) << "every upload moved away";

    // A folder name that would lead out of the data folder fails the pick, and leaves no upload.
    auto outside = media.PickPhotosIntoAsync("..", "Media", 1);
    ASSERT_EQ(Upload({{"f", PngPicture(4, 4), "p.png", ""}}), 201);
    EXPECT_TRUE(PumpUntil([&] { return outside.IsCompleted(); }));
    EXPECT_TRUE(outside.IsFaulted());
    EXPECT_TRUE(std::filesystem::is_empty(incoming)) << "a refused folder keeps no upload";
}

// The folder is made immutable, which even an administrator's move cannot
// pass; where the file system or the rights do not allow that, there is
// nothing to try.
TEST_F(PickerServicesTest, AnUploadThatCannotBeMovedIsNotKept) {
    const auto folder = kelo::AppPaths::DataFolderPath() / "vehicle-3" / "Media";
    std::filesystem::create_directories(folder);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(descriptor, 0);
    int flags = 0;
    // The present flags are read first, so that the others stay as they are when this one is added
    // and later taken away.
    bool locked = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (locked) {
        flags |= FS_IMMUTABLE_FL;
        locked = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!locked) {
        ::close(descriptor);
        GTEST_SKIP() << "no immutable folders here";
    }
    kelo::head::MediaPickerService media(picker);
    auto unmoved = media.PickPhotosIntoAsync("vehicle-3", "Media", 1);
    // Nothing is asserted until the flag is cleared again: a failed ASSERT leaves the test at
    // once, and a folder still immutable could not be removed afterwards.
    const auto uploaded = Upload({{"f", PngPicture(4, 4), "p.png", ""}});
    // Waits for the pick if the upload was taken; otherwise the pick would still be open, with no
    // end to wait for.
    const auto picked = uploaded == 201 ? Finished(unmoved) : std::vector<kelo::PickedPhoto>{};
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    ::close(descriptor);
    ASSERT_EQ(uploaded, 201);
    // A failed move gives an empty list, whereas the refused folder name in the test before makes
    // the task fail.
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder() / "incoming")) << "a file that could not be moved is not kept";
}

TEST_F(PickerServicesTest, AFileArrivesWithTheOwnersNameForShowing) {
    kelo::head::MediaPickerService media(picker);
    auto file = media.PickFileAsync();
    ASSERT_EQ(Upload({{"f", "%PDF-1.7 a short document", "Rechnung März.pdf", "application/pdf"}}), 201);
    const auto picked = Finished(file);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->FileName, "Rechnung März.pdf");
    // Unlike photos and videos, a picked file is not moved to a record's folder: it stays where
    // the upload arrived, and both paths name that one file.
    EXPECT_EQ(picked->Path.parent_path(), DataFolder() / "incoming");
    EXPECT_EQ(picked->TemporaryCopyPath, picked->Path);

    // The name's extension says what the file holds, where the browser's
    // does not; one that fits stays as typed.
    const struct {
        // A PDF loses the wrong ending exe, gains a missing one, and keeps "PDF" in capitals
        // because it fits. Plain words have no kind to set against "csv". For a JPEG both jpg and
        // jpeg fit, so photo.jpeg stays while photo.txt becomes photo.jpg.
        std::string bytes, name, shown;
    } cases[] = {
        {"%PDF-1.7 a document", "invoice.exe", "invoice.pdf"},
        {"%PDF-1.7 a document", "Scan", "Scan.pdf"},
        {"%PDF-1.7 a document", "Scan.PDF", "Scan.PDF"},
        {"plain words", "notes.csv", "notes.csv"},
        {JpegPicture(8, 8), "photo.jpeg", "photo.jpeg"},
        {JpegPicture(8, 8), "photo.txt", "photo.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto next = media.PickFileAsync();
        ASSERT_EQ(Upload({{"f", c.bytes, c.name, ""}}), 201);
        const auto shown = Finished(next);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->FileName, c.shown);
    }
}

TEST_F(PickerServicesTest, TheViewerShowsAFileByItsContentAndAlwaysOffersItsDownload) {
    // This sheet hides the fixture's member of the same name, which belongs to the picker.
    platform::web::ViewerSheet sheet;
    int shown = 0;
    kelo::head::FileViewer viewer(*server, sheet, [&] { ++shown; });
    const auto write = [&](const std::string& name, const std::string& content) {
        // The viewer shows files from the folders the server serves, and this is one of them.
        const auto file = SharedFolder() / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    };
    const std::string mp4 = std::string("\0\0\0\x18" "ftypisom", 12) + std::string(40, 'v');
    // photo.pdf holds a PNG and bill.jpg a PDF, so a viewer that went by the ending would choose
    // the wrong tag. The last file has no tag to expect: it is offered as a download alone.
    const struct {
        const char* name;
        std::string content;
        const char* tag;
    } files[] = {
        {"photo.pdf", PngPicture(2, 2), "<img"},
        {"clip.mov", mp4, "<video"},
        {"bill.jpg", "%PDF-1.7 a short document", "<iframe"},
        {"notes.txt", "plain words", nullptr},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(viewer.Show(write(f.name, f.content), f.name)) << f.name;
        const auto html = ToHtml(sheet.Render());
        // All three tags are tried for each file, so the right one must be there and the other two
        // must not.
        for (const char* tag : {"<img", "<video", "<iframe"})
            EXPECT_EQ(html.find(tag) != std::string::npos, f.tag && std::string(tag) == f.tag) << f.name << ": " << html;
        EXPECT_NE(html.find("download=\"" + std::string(f.name) + "\""), std::string::npos) << html;
        // Both addresses serve the file; the download's as an attachment.
        const auto link = sheet.Shown()->DownloadUrl;
        const auto download = Client().Get(link, {{"Cookie", headers.find("Cookie")->second}});
        ASSERT_TRUE(download);
        EXPECT_EQ(download->body, f.content);
        EXPECT_NE(download->get_header_value("Content-Disposition").find("attachment"), std::string::npos);
    }
    EXPECT_EQ(shown, 4);

    platform::web::WebEvent close;
    close.type = EventType::SheetDismiss;
    // Four files were shown and the ids count them, v1 to v4. A late close meant for an earlier
    // sheet must not shut the one now open.
    close.id = "v1";
    EXPECT_FALSE(sheet.Dismiss(close)) << "an earlier sheet's id";
    close.id = "v4";
    EXPECT_TRUE(sheet.Dismiss(close));
    EXPECT_FALSE(sheet.Shown());

    // The first is refused for where it lies, the second because it does not exist, and neither
    // opens a sheet.
    EXPECT_FALSE(viewer.Show(DataFolder() / "session.key", "key")) << "outside the served folders";
    EXPECT_FALSE(viewer.Show(SharedFolder() / "missing.png", "missing"));
    EXPECT_FALSE(sheet.Shown());
}

// The documents service showing its files in the given viewer sheet.
kelo::head::DocumentPickerService DocumentsOnViewer(platform::web::HttpServer& server,
                                                    std::shared_ptr<kelo::head::FilePicker> picker,
                                                    platform::web::ViewerSheet& sheet) {
    // The viewer is shared: the documents service opens files in it, and the PDF service's
    // callback holds it as well, so it lives as long as either needs it. The redraw callback is
    // empty because the tests render the sheet themselves.
    const auto viewer = std::make_shared<kelo::head::FileViewer>(server, sheet, [] {});
    const auto pdf = std::make_shared<kelo::head::PdfPreviewService>(
        [viewer](const std::filesystem::path& file, const std::string& name) { viewer->Show(file, name); });
    return {std::make_shared<kelo::head::MediaPickerService>(std::move(picker)), viewer, pdf};
}

TEST_F(PickerServicesTest, ADocumentIsPickedStoredUnderItsRecordsFolderAndShownInTheViewer) {
    // Declared before the service, and so destroyed after it, since the service's viewer shows
    // files in this sheet.
    platform::web::ViewerSheet viewerSheet;
    auto documents = DocumentsOnViewer(*server, picker, viewerSheet);

    auto cancelled = documents.PickDocumentAsync();
    ASSERT_TRUE(CancelSheet());
    // A cancel gives a result marked as cancelled here, not an empty one as from the photo and
    // media pickers.
    EXPECT_TRUE(Finished(cancelled)->Cancelled);

    auto picking = documents.PickDocumentAsync();
    const std::string content = "%PDF-1.7 an invoice";
    ASSERT_EQ(Upload({{"f", content, "invoice.pdf", "application/pdf"}}), 201);
    auto picked = Finished(picking);
    ASSERT_TRUE(picked && !picked->Cancelled);
    EXPECT_EQ(picked->FileName, "invoice.pdf");
    EXPECT_EQ(picked->Extension, "pdf");
    EXPECT_EQ(ReadFile(picked->Path), content) << "the upload stays where it lies, to be streamed from";
    EXPECT_EQ(picked->TemporaryCopyPath, picked->Path);

    const auto root = kelo::AppPaths::GetDocumentsRoot().string();
    const auto bytes = std::vector<std::uint8_t>(content.begin(), content.end());
    // The bad folder is answered with false and not with an error, unlike the missing file opened
    // further down, whose task fails.
    auto refused = documents.SaveDocumentDataAsync(bytes, root, "..", "invoice.pdf");
    EXPECT_FALSE(Finished(refused)) << "a folder outside the root";
    auto saving = documents.SaveDocumentDataAsync(bytes, root, "entry", "stored.pdf");
    ASSERT_TRUE(Finished(saving));
    EXPECT_EQ(ReadFile(kelo::AppPaths::GetDocumentsRoot() / "entry" / "stored.pdf"), content);
    // The third argument is the name the file is stored under, the fourth the name the owner sees.
    auto opening = documents.OpenDocumentAsync(root, "entry", "stored.pdf", "Invoice May.pdf");
    Finished(opening);
    EXPECT_NE(ToHtml(viewerSheet.Render()).find("<iframe"), std::string::npos);
    ASSERT_TRUE(viewerSheet.Shown());
    EXPECT_EQ(viewerSheet.Shown()->Name, "Invoice May.pdf") << "shown and downloaded under the owner's name";
    auto missing = documents.OpenDocumentAsync(root, "entry", "gone.pdf", "gone.pdf");
    EXPECT_TRUE(PumpUntil([&] { return missing.IsCompleted(); }));
    EXPECT_TRUE(missing.IsFaulted());

    // The picture's PDF is written where the server serves it, so the viewer shows it.
    const auto picture = SharedFolder() / "photo.png";
    std::ofstream(picture, std::ios::binary) << PngPicture(6, 4);
    // The PDF service writes the document and calls back, and the callback shows it in the sheet,
    // so the preview ends in the same viewer as a stored document. The name photo.png has its
    // ending changed to pdf on the way.
    auto previewing = documents.PreviewPictureAsPdfAsync("photo.png", picture.string());
    Finished(previewing);
    ASSERT_TRUE(viewerSheet.Shown());
    EXPECT_EQ(viewerSheet.Shown()->Name, "photo.pdf");
    const auto shown = Client().Get(viewerSheet.Shown()->Url, {{"Cookie", headers.find("Cookie")->second}});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->body.substr(0, 5), "%PDF-");
}

TEST_F(PickerServicesTest, StoredDocumentsAreReplacedEmptiedOpenedAndPreviewed) {
    platform::web::ViewerSheet viewerSheet;
    auto documents = DocumentsOnViewer(*server, picker, viewerSheet);
    const auto root = kelo::AppPaths::GetDocumentsRoot();
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::filesystem::create_directories(root / "entry");
    std::ofstream(root / "entry" / "old.pdf", std::ios::binary) << "%PDF-1.7 a much longer old document";

    auto renaming = documents.ReplaceFileAsync(bytes("%PDF-1.7 new"), root.string(), "entry", "new.pdf", "old.pdf");
    EXPECT_TRUE(Finished(renaming));
    EXPECT_FALSE(std::filesystem::exists(root / "entry" / "old.pdf"));
    EXPECT_EQ(ReadFile(root / "entry" / "new.pdf"), "%PDF-1.7 new");
    // The new text has six bytes and the old one twelve, so writing over it without cutting the
    // file would leave a tail. With both names equal, removing the old file after the write would
    // also lose the new one.
    auto rewriting = documents.ReplaceFileAsync(bytes("%PDF-1"), root.string(), "entry", "new.pdf", "new.pdf");
    EXPECT_TRUE(Finished(rewriting));
    EXPECT_EQ(ReadFile(root / "entry" / "new.pdf"), "%PDF-1") << "the same name rewrites, nothing of the old stays";
    auto noOld = documents.ReplaceFileAsync(bytes("%PDF-2"), root.string(), "entry", "other.pdf", "gone.pdf");
    EXPECT_TRUE(Finished(noOld)) << "a missing old file still writes the new one";
    EXPECT_EQ(ReadFile(root / "entry" / "other.pdf"), "%PDF-2");

    // A missing file is passed over in silence here, while PreviewItemAsync further down fails its
    // task for one.
    documents.OpenStoredFile(root.string(), "entry", "gone.pdf");
    EXPECT_FALSE(viewerSheet.Shown()) << "a missing file does nothing";
    documents.OpenStoredFile(root.string(), "entry", "new.pdf");
    ASSERT_TRUE(viewerSheet.Shown());
    EXPECT_EQ(viewerSheet.Shown()->Name, "new.pdf");
    auto previewing = documents.PreviewItemAsync("Invoice May.pdf", (root / "entry" / "other.pdf").string());
    Finished(previewing);
    EXPECT_EQ(viewerSheet.Shown()->Name, "Invoice May.pdf");
    auto missing = documents.PreviewItemAsync("gone", (root / "entry" / "gone.pdf").string());
    EXPECT_TRUE(PumpUntil([&] { return missing.IsCompleted(); }));
    EXPECT_TRUE(missing.IsFaulted());

    // The subfolder makes the answer false and keeps the folder itself in place, although the
    // files beside it are deleted.
    std::filesystem::create_directories(root / "entry" / "inner");
    EXPECT_FALSE(documents.DeleteFolderContents(root.string(), "entry")) << "a subfolder is not entered";
    EXPECT_FALSE(std::filesystem::exists(root / "entry" / "new.pdf")) << "its files go all the same";
    EXPECT_TRUE(std::filesystem::exists(root / "entry" / "inner"));
    std::filesystem::remove(root / "entry" / "inner");
    std::ofstream(root / "entry" / "last.pdf") << "x";
    // With the subfolder out of the way, the same call deletes the last file and then the folder
    // too, and answers true.
    EXPECT_TRUE(documents.DeleteFolderContents(root.string(), "entry"));
    EXPECT_FALSE(std::filesystem::exists(root / "entry"));
    EXPECT_FALSE(documents.DeleteFolderContents(root.string(), "entry")) << "no folder";
}

} // namespace
