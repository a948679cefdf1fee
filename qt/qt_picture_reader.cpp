/*
 * Decodes picture bytes held in memory with QImageReader and copies the pixels, row by row from
 * the top, into a Picture; undecodable bytes give null.
 */
#include "qt/qt_picture_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <vector>

namespace propsheet {

PictureRef ReadPictureWithQt(std::string_view bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QImage read = reader.read();
  if (read.isNull()) return nullptr;
  // One 32-bit 0xAARRGGBB word per pixel, whatever the source format, which makes the QRgb cast
  // below valid.
  const QImage image = read.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    pixels.insert(pixels.end(), line, line + image.width());
  }
  return std::make_shared<Picture>(image.width(), image.height(), std::move(pixels));
}

}  // namespace propsheet
