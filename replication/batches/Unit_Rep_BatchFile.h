#pragma once

// A batch file: the content of batches as the sending server gives it (Rep.Fun_BatchFile), signed with a
// key the administrators of both servers type (HMAC-SHA256), so that a file changed on its way or made
// elsewhere is refused whole before the receiving server reads any of it. The key is never kept.
//
// Layout: the line "TARVANEL-BATCH 1", the line of the signature in hex, then the content (JSON, UTF-8).

#include <QByteArray>
#include <QString>

// The shortest key the windows take.
constexpr int BatchKeyMinimum = 8;

QByteArray fSignedBatchFile(const QByteArray &content, const QString &key);
// The content of a batch file whose layout and signature hold for the key; empty, with error said, when
// they do not.
QByteArray fVerifiedBatchContent(const QByteArray &file, const QString &key, QString *error);
