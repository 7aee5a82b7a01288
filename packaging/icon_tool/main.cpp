// Build-time tool: turns the icon's XPM images into the Windows .ico. (The
// desktop's icon theme takes PNGs drawn from the SVG instead.)
//
//   veltrane_icon_tool ico OUTPUT.ico BITS:IMAGE...   BITS is 1 or 4
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ico_file.h"
#include "indexed_image.h"

namespace {

using veltrane::icon::IndexedImage;

// Hands back the exit status 1, so a caller can report and return in one statement; LoadIndexed
// and WriteFile drop it and signal failure through their own results.
int Fail(const std::string& message) {
  std::fprintf(stderr, "veltrane_icon_tool: %s\n", message.c_str());
  return 1;
}

int Usage() { return Fail("usage: veltrane_icon_tool ico OUTPUT.ico BITS:IMAGE...  (BITS is 1 or 4)"); }

QString FromArgument(std::string_view argument) {
  // The length goes along because a string_view need not end in a null.
  return QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
}

// Prints the reason itself before returning nothing, so MakeIco adds no message of its own.
std::optional<IndexedImage> LoadIndexed(std::string_view path, int bits_per_pixel) {
  QImage image;
  if (!image.load(FromArgument(path))) {
    Fail(std::string(path) + ": cannot be read as an image");
    return std::nullopt;
  }
  // This format is not premultiplied and its pixels read as 0xAARRGGBB, the layout ToIndexedImage
  // takes apart.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height()));
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) pixels.push_back(argb.pixel(x, y));
  }
  std::string problem;
  std::optional<IndexedImage> indexed =
      veltrane::icon::ToIndexedImage(argb.width(), argb.height(), pixels, bits_per_pixel, problem);
  if (!indexed) Fail(std::string(path) + ": " + problem);
  return indexed;
}

bool WriteFile(std::string_view path, const QByteArray& bytes) {
  QSaveFile file(FromArgument(path));
  // The order matters: commit runs only after a full write, and only commit replaces the target,
  // so a failure at an earlier step leaves an existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Fail(std::string(path) + ": cannot be written: " + file.errorString().toStdString());
    return false;
  }
  return true;
}

// Every image is loaded and converted before the output is opened, so one bad request writes
// nothing. The icon's entries follow the order of the requests.
int MakeIco(std::string_view output, const std::vector<std::string_view>& requests) {
  std::vector<IndexedImage> images;
  for (const std::string_view request : requests) {
    // The length test comes first, as it guards the two index reads. "4:a.xpm" passes as depth 4
    // and path "a.xpm"; "4:" is refused for its empty path.
    if (request.size() < 3 || (request[0] != '1' && request[0] != '4') || request[1] != ':') {
      return Fail("\"" + std::string(request) + "\" should be BITS:IMAGE with BITS 1 or 4");
    }
    std::optional<IndexedImage> image = LoadIndexed(request.substr(2), request[0] == '1' ? 1 : 4);
    if (!image) return 1;
    images.push_back(std::move(*image));
  }
  const std::vector<std::uint8_t> ico = veltrane::icon::EncodeIco(images);
  const QByteArray bytes(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
  return WriteFile(output, bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Three arguments mean at least one BITS:IMAGE, so MakeIco is not called with an empty list.
  if (arguments.size() >= 3 && arguments[0] == "ico") {
    return MakeIco(arguments[1], {arguments.begin() + 2, arguments.end()});
  }
  return Usage();
}
