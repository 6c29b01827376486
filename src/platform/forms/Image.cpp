/*
 * Registers the bindable properties of images and their sources, and keeps an image in step with
 * the source it shows. When Source changes, the image lets go of the old source, adopts the new
 * one as a child and listens to it, so that a change inside the source reaches whoever watches the
 * image. Text is turned into file sources only.
 */
#include "platform/forms/Image.h"

#include "platform/forms/Colors.h"

namespace platform::forms {

using P = BindableProperty;

const P FileImageSource::FileProperty = P::Create<std::string, FileImageSource>("File", std::string());

const P FontImageSource::GlyphProperty = P::Create<std::string, FontImageSource>("Glyph", std::string());
const P FontImageSource::FontFamilyProperty = P::Create<std::string, FontImageSource>("FontFamily", std::string());
const P FontImageSource::SizeProperty = P::Create<double, FontImageSource>("Size", 30.0);
const P FontImageSource::ColorProperty = P::Create<core::Color, FontImageSource>("Color", Colors::Default);

const P Image::SourceProperty =
    P::Create<std::shared_ptr<ImageSource>, Image>("Source", nullptr, {.Changed = &Image::OnSourceChanged});
const P Image::AspectProperty = P::Create<forms::Aspect, Image>("Aspect", forms::Aspect::AspectFit);
const P Image::DescriptionProperty = P::Create<std::string, Image>("Description", std::string());

std::shared_ptr<ImageSource> ImageSource::FromFile(std::string file) {
    auto source = std::make_shared<FileImageSource>();
    source->SetFile(std::move(file));
    return source;
}

// Blank text succeeds with a null source, which is different from nullopt, the sign of a failed
// conversion.
std::optional<std::shared_ptr<ImageSource>> TextConverter<std::shared_ptr<ImageSource>>::FromText(std::string_view text) {
    text = detail::Trim(text);
    if (text.empty()) return std::shared_ptr<ImageSource>();
    return ImageSource::FromFile(std::string(text));
}

void Image::OnSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    auto& image = static_cast<Image&>(object);
    // Cancelled before the old source loses its parent, so nothing it reports from here on reaches
    // the image. A null new source leaves the image with no watch.
    image.sourceWatch_.Cancel();
    // A source that meanwhile belongs to another element keeps that parent.
    if (const auto old = oldValue.As<std::shared_ptr<ImageSource>>(); old && old->RealParent() == &image)
        old->SetParent(nullptr);
    const auto source = newValue.As<std::shared_ptr<ImageSource>>();
    if (!source) return;
    source->SetParent(&image);
    image.sourceWatch_ = Value(source).SubscribePropertyChanged([&image](const core::PropertyChangedEventArgs& args) {
        // A new parent does not alter the picture, so it is not passed on.
        if (args.PropertyName != "Parent") image.OnPropertyChanged(SourceProperty.PropertyName());
    });
}

void Image::CollectLogicalChildren(std::vector<Element*>& children) const {
    View::CollectLogicalChildren(children);
    if (const auto source = Source()) children.push_back(source.get());
}

} // namespace platform::forms
