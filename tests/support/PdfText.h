#pragma once

// Reads a PDF file's text back with poppler's pdftotext, an independent reader. Text is compared in
// its folded form: the reader gives shaped letters as presentation forms inside direction marks, and a
// font's one glyph for Arabic and Persian yeh (or kaf) comes back as either letter.

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

inline QString fFoldedText(const QString &text)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    return text.normalized(QString::NormalizationForm_KC)
        .remove(marks)
        .replace(QChar(0x064A), QChar(0x06CC))
        .replace(QChar(0x0643), QChar(0x06A9));
}

// Empty when the file cannot be read.
inline QString fPdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        // Said aloud: an empty text alone does not tell a bad file from a reader that did not run.
        qWarning().noquote() << "pdftotext" << pdf << "failed:" << reader.errorString() << reader.exitCode()
                             << QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    return fFoldedText(QString::fromUtf8(reader.readAllStandardOutput()));
}

// The expected texts that the folded text lacks, one a line; empty when it holds them all.
inline QString fMissingTexts(const QString &text, const QStringList &expected)
{
    QStringList missing;
    for (const QString &shown : expected)
        if (!text.contains(fFoldedText(shown))) missing << shown;
    return missing.isEmpty() ? QString() : missing.join(u'\n') + QStringLiteral("\nin: ") + text;
}
