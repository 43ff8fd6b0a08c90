#pragma once

// Vouchers delivered by auxiliary systems: ".tsz" exchange files and Excel workbooks.
//
// A ".tsz" file is UTF-16 text (little-endian without a byte-order mark, or with the mark in either byte
// order) ending at the end of the file or at the first NUL. Its last 14 characters are the file's identity;
// the characters before them are the XML text reordered: the characters at even positions (0, 2, 4, ...)
// followed by those at odd positions, i.e. xml[0::2] + xml[1::2] in Python. Every "records" element (in any
// letter case) is one voucher line: the non-blank texts inside it in document order are the voucher key,
// date, (unused), Moein, detail-account, cost-centre and project codes ("0" for none), description, debit
// and credit. A DOCTYPE is refused, so no entity is ever expanded.

#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_ExcelToTSZ.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TszFile
{
    QString FileID;
    QList<ImportLine> Lines; // DocumentNo holds the voucher's ordinal in the file (1, 2, ...)
};

// Decodes a ".tsz" file's bytes; false when the file is not valid (every such file is refused whole).
bool fReadTsz(const QByteArray &bytes, TszFile &file);
// The file's bytes for the XML text and identity, little-endian with a byte-order mark (writers and tests).
QByteArray fWriteTsz(const QString &xml, const QString &fileId);

// Imports the file's vouchers as notes of the session's fiscal year in one transaction together with its
// identity: all or nothing. Empty on success, else the message to show (a refused line is named).
QString fImportTsz(const QString &path);

class TForm_Acc_AuxilarySystem : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_AuxilarySystem(QWidget *parent = nullptr);

    // The file dialog is skipped when a path is given.
    void AclImportTSZExecute(const QString &path = {});
    void ToolButton_ImportExcelClick();
};
