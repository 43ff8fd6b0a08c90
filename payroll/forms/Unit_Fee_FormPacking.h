#pragma once

// The stored form of a personnel form's picture: the picture's Windows bitmap (BMP) file image, deflated as
// one zlib stream at the default level, in Base64 of lines of at most 76 characters joined by CR LF. Only
// the item's kind says that a value is packed; every other value is plain text.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace FeeFormPacking {
// The bytes a bitmap file of the picture holds.
QByteArray fBitmapBytes(const QImage &image);
QString fCompressToBase64(const QByteArray &bytes);
// The bytes back, or nullopt when the text is no packed value.
std::optional<QByteArray> fDecompressFromBase64(const QString &packed);
} // namespace FeeFormPacking
