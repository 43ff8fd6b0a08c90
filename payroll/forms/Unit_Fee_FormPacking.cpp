#include "Unit_Fee_FormPacking.h"

#include <QBuffer>
#include <QtEndian>

namespace FeeFormPacking {

QByteArray fBitmapBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QString fCompressToBase64(const QByteArray &bytes)
{
    // qCompress puts the length in 4 bytes before the zlib stream; the stored form is the stream alone.
    const QByteArray base64 = qCompress(bytes, -1).mid(4).toBase64();
    QString packed;
    for (qsizetype at = 0; at < base64.size(); at += 76) {
        if (at > 0) packed += QStringLiteral("\r\n");
        packed += QString::fromLatin1(base64.mid(at, 76));
    }
    return packed;
}

std::optional<QByteArray> fDecompressFromBase64(const QString &packed)
{
    QByteArray text = packed.toLatin1();
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    // The length qUncompress reads is only where it starts: it grows its buffer until the stream ends.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(qMin<qsizetype>(decoded.decoded.size() * 4, 64 * 1024 * 1024)),
                          framed.data());
    const QByteArray bytes = qUncompress(framed + decoded.decoded);
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace FeeFormPacking
