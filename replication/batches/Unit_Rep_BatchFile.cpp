#include "batches/Unit_Rep_BatchFile.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {
const QByteArray Heading = QByteArrayLiteral("TARVANEL-BATCH 1\n");

QByteArray fSignature(const QByteArray &content, const QString &key)
{
    return QMessageAuthenticationCode::hash(content, key.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Compares in a time that does not tell how much of a forged signature was right.
bool fSameSignature(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
} // namespace

QByteArray fSignedBatchFile(const QByteArray &content, const QString &key)
{
    return Heading + fSignature(content, key) + '\n' + content;
}

QByteArray fVerifiedBatchContent(const QByteArray &file, const QString &key, QString *error)
{
    const qsizetype signatureEnd = file.indexOf('\n', Heading.size());
    if (!file.startsWith(Heading) || signatureEnd < 0) {
        *error = QStringLiteral("این فایل، فایل بچ نیست.");
        return {};
    }
    const QByteArray content = file.mid(signatureEnd + 1);
    if (!fSameSignature(file.mid(Heading.size(), signatureEnd - Heading.size()), fSignature(content, key))) {
        *error =
            QStringLiteral("امضای فایل بچ با کلید وارد شده نمی خواند: فایل تغییر کرده یا کلید نادرست است.");
        return {};
    }
    return content;
}
