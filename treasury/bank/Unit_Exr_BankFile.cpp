#include "bank/Unit_Exr_BankFile.h"

#include "data/Unit_XlsxReader.h"
#include "text/Unit_SolarDate.h"

#include <QFile>
#include <QRegularExpression>
#include <shapefil.h>

namespace {
QString fYear(const QString &digits)
{
    // Two-digit years: the 1300s from 50 on, the 1400s below (a file of 1402 writes "02").
    if (digits.size() == 2)
        return (digits.toInt() < 50 ? QStringLiteral("14") : QStringLiteral("13")) + digits;
    return digits;
}

bool fZero(const QString &amount)
{
    static const QRegularExpression zero(QStringLiteral("^0*(\\.0*)?$"));
    return amount.isEmpty() || zero.match(amount).hasMatch();
}

// Withdrawal or deposit: exactly one of the two above zero, and a readable date.
void pAdd(ExrStatementFile &file, ExrStatementLine line, bool dated = true)
{
    if (line.Debtor.isEmpty()) line.Debtor = QStringLiteral("0");
    if (line.Creditor.isEmpty()) line.Creditor = QStringLiteral("0");
    const QString row = QString::number(line.source);
    if (!fZero(line.Debtor) && !fZero(line.Creditor))
        file.errors << QStringLiteral("در سطر ") + row +
                           QStringLiteral(" فقط یکی از مقادیر بدهکار و بستانکار باید وارد شود");
    else if (fZero(line.Debtor) && fZero(line.Creditor))
        file.errors << QStringLiteral("در سطر ") + row +
                           QStringLiteral(" مبلغ بدهکار یا بستانکار را وارد کید.");
    else if (dated && line.DocumentDate.isEmpty())
        file.errors << QStringLiteral("در سطر ") + row + QStringLiteral("تاریخ نامعتبر است");
    else
        file.lines << line;
}

// Characters from..to (1-based) of a line, trimmed; empty past the line's end.
QString fPart(const QByteArray &line, int from, int to)
{
    return QString::fromLatin1(line.mid(from - 1, to - from + 1)).trimmed();
}

QString fInteger(const QString &text)
{
    const QString amount = fExrAmountText(text);
    return amount.isEmpty() ? QString() : amount.section(u'.', 0, 0);
}

ExrStatementFile fTextLayout(int format, const QString &path)
{
    ExrStatementFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        file.read = false;
        file.errors << QStringLiteral("خطا در خواندن فایل");
        return file;
    }
    QList<QByteArray> lines;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << line;
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Refah's last line is its total.
    if (format == 7 && !lines.isEmpty()) lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &text = lines.at(i);
        if (text.trimmed().isEmpty()) continue;
        ExrStatementLine line;
        line.source = i + 1;
        const QString row = QString::number(line.source);
        bool good = true;
        const auto number = [&](int from, int to, bool orZero) {
            const QString part = fPart(text, from, to);
            const QString amount = fExrAmountText(part);
            if (amount.isEmpty() && !(orZero && part.isEmpty())) {
                if (!orZero) good = false;
                return QStringLiteral("0");
            }
            return amount.isEmpty() ? QStringLiteral("0") : amount;
        };
        switch (format) {
        case 3: { // Sepah
            const char kind = text.size() >= 54 ? text.at(53) : ' ';
            if (kind < '0' || kind > '9') {
                good = false;
                break;
            }
            if (kind != '1' && kind != '2') continue;
            const QString amount = number(40, 53, false);
            (kind == '2' ? line.Debtor : line.Creditor) = amount;
            line.DocumentNo = fPart(text, 19, 25);
            line.DocumentDate = fExrBankFileDate(fPart(text, 10, 15));
            break;
        }
        case 4: { // Tejarat
            const char kind = text.size() >= 24 ? text.at(23) : ' ';
            if (kind < '0' || kind > '9') {
                good = false;
                break;
            }
            (kind == '0' ? line.Debtor : line.Creditor) = number(25, 37, false);
            line.DocumentNo = fInteger(fPart(text, 12, 17));
            line.DocumentDate = fExrBankFileDate(fPart(text, 18, 23));
            break;
        }
        case 5: // Mellat
            line.Debtor = number(29, 41, true);
            line.Creditor = number(15, 27, true);
            line.DocumentNo = fInteger(fPart(text, 43, 56));
            line.DocumentDate = fExrBankFileDate(fPart(text, 61, 66));
            break;
        case 6: { // Saderat: a positive amount is a withdrawal
            const QString part = fPart(text, 1, 13);
            const QString amount = fExrAmountText(part);
            const bool negative = part.startsWith(u'-') || part.endsWith(u'-');
            if (!amount.isEmpty() && !fZero(amount) && !negative)
                line.Debtor = amount;
            else
                line.Creditor = amount.isEmpty() ? QStringLiteral("0") : amount;
            line.DocumentNo = fInteger(fPart(text, 39, 45));
            line.DocumentDate = fExrBankFileDate(fPart(text, 66, 71));
            break;
        }
        case 7: // Refah: no date in the file
            line.Debtor = number(37, 51, true);
            line.Creditor = number(22, 36, true);
            line.DocumentNo = fInteger(fPart(text, 13, 21));
            break;
        }
        if (!good) {
            file.errors << QStringLiteral("در سطر ") + row + QStringLiteral(" قالب سطر نامعتبر است");
            continue;
        }
        if (line.DocumentNo.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + row + QStringLiteral(" شماره سند نامعتبر است");
            continue;
        }
        pAdd(file, line, format != 7);
    }
    return file;
}

ExrStatementFile fDbfLayout(int format, const QString &path)
{
    ExrStatementFile file;
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) {
        file.read = false;
        file.errors << QStringLiteral("خطا در خواندن فایل");
        return file;
    }
    const auto field = [&](const char *name) { return DBFGetFieldIndex(dbf, name); };
    const int amountField = field(format == 1 ? "AMOUNT" : "AMMOUNT");
    const int numberField = field(format == 1 ? "CHECKNO" : "DocNo");
    const int dateField = field(format == 1 ? "LDate" : "DocDate");
    const int natureField = format == 2 ? field("NATURE") : 0;
    if (amountField < 0 || numberField < 0 || dateField < 0 || natureField < 0) {
        DBFClose(dbf);
        file.read = false;
        file.errors << QStringLiteral("ستون های فایل بانک یافت نشد");
        return file;
    }
    // The reader's buffer is overwritten by the next read: each value is copied at once.
    const auto text = [&](int record, int f) {
        return QString::fromLatin1(DBFReadStringAttribute(dbf, record, f)).trimmed();
    };
    for (int record = 0; record < DBFGetRecordCount(dbf); ++record) {
        if (DBFIsRecordDeleted(dbf, record)) continue;
        ExrStatementLine line;
        line.source = record + 1;
        const QString amountText = text(record, amountField);
        const QString amount = fExrAmountText(amountText);
        if (amount.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + QString::number(line.source) +
                               QStringLiteral(" مبلغ نامعتبر است");
            continue;
        }
        const bool out = format == 1 ? (amountText.startsWith(u'-') || fZero(amount))
                                     : text(record, natureField).toInt() == 0;
        (out ? line.Debtor : line.Creditor) = amount;
        line.DocumentNo = fInteger(text(record, numberField));
        line.DocumentDate = fExrBankFileDate(text(record, dateField));
        pAdd(file, line);
    }
    DBFClose(dbf);
    return file;
}

bool fOpenWorkbook(const QString &path, XlsxWorkbook &workbook, ExrStatementFile &file)
{
    QString error;
    if (fReadXlsx(path, workbook, error) && !workbook.sheets.isEmpty()) return true;
    file.read = false;
    file.errors << QStringLiteral("خطا در خواندن فایل اکسل");
    return false;
}

ExrStatementFile fWorkbookLayout(int format, const QString &path)
{
    ExrStatementFile file;
    XlsxWorkbook workbook;
    if (!fOpenWorkbook(path, workbook, file)) return file;
    const XlsxSheet &sheet = workbook.sheets.first();
    const int first = format == 10 ? 8 : 2;
    const int key = format == 10 ? 2 : 0; // the column that ends the rows (C, else A)
    for (int row = first - 1; row < sheet.rowCount(); ++row) {
        const auto cell = [&](int column) { return fCellText(sheet, row, column).trimmed(); };
        if (cell(key).isEmpty()) break;
        ExrStatementLine line;
        line.source = row + 1;
        QString debit, credit;
        if (format == 8) {
            debit = cell(3), credit = cell(4);
            line.DocumentNo = cell(6);
            line.DocumentDate = fExrBankFileDate(cell(0));
        } else if (format == 9) {
            QString amount = cell(3);
            const bool in = amount.endsWith(u'+');
            amount.chop(1);
            (in ? credit : debit) = amount;
            line.DocumentNo = cell(4);
            line.DocumentDate = fExrBankFileDate(cell(0));
        } else {
            debit = cell(4), credit = cell(5);
            line.DocumentNo = cell(1);
            line.DocumentDate = fExrBankFileDate(cell(6));
        }
        line.Debtor = debit.isEmpty() ? QStringLiteral("0") : fExrAmountText(debit);
        line.Creditor = credit.isEmpty() ? QStringLiteral("0") : fExrAmountText(credit);
        if (line.Debtor.isEmpty() || line.Creditor.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + QString::number(line.source) +
                               QStringLiteral(" مبلغ نامعتبر است");
            continue;
        }
        pAdd(file, line);
    }
    return file;
}
} // namespace

const QStringList &fExrBankNames()
{
    static const QStringList names{QStringLiteral("ملي"),
                                   QStringLiteral("بنياد"),
                                   QStringLiteral("سپه"),
                                   QStringLiteral("تجارت"),
                                   QStringLiteral("ملت"),
                                   QStringLiteral("صادرات"),
                                   QStringLiteral("رفاه"),
                                   QStringLiteral("کشاورزي"),
                                   QStringLiteral("پارسيان"),
                                   QStringLiteral("اقتصاد نوين"),
                                   QStringLiteral("تجارت ايران و اروپا"),
                                   QStringLiteral("پاسارگاد"),
                                   QStringLiteral("پست بانك"),
                                   QStringLiteral("توسعه صادرات"),
                                   QStringLiteral("سامان"),
                                   QStringLiteral("سرمايه"),
                                   QStringLiteral("صنعت و معدن"),
                                   QStringLiteral("قرض الحسنه مهر ايران"),
                                   QStringLiteral("كارآفرين"),
                                   QStringLiteral("گردشگري"),
                                   QStringLiteral("مسكن"),
                                   QStringLiteral("شهر"),
                                   QStringLiteral("انصار"),
                                   QStringLiteral("سينا"),
                                   QStringLiteral("توسعه تعاون"),
                                   QStringLiteral("تات"),
                                   QStringLiteral("دي"),
                                   QStringLiteral("موسسه مالي و اعتباري توسعه"),
                                   QStringLiteral("موسسه مالي و اعتباري شهر"),
                                   QStringLiteral("موسسه مالي و اعتباري قوامين"),
                                   QStringLiteral("موسسه مالي و اعتباري ثامن الائمه"),
                                   QStringLiteral("موسسه مالي و اعتباري مهر"),
                                   QStringLiteral("موسسه مالي عسكريه"),
                                   QStringLiteral("صندوق مهر رضا")};
    return names;
}

QString fExrBankFormatName(int format)
{
    // Pasargad's workbook has a number of its own after the nine of the list.
    if (format == 10) return fExrBankNames().at(11);
    return format >= 1 && format <= 9 ? fExrBankNames().at(format - 1) : QString();
}

QString fExrAmountText(QString text)
{
    text.remove(u',').remove(u'،').remove(u' ');
    text.remove(u'-').remove(u'+');
    static const QRegularExpression number(QStringLiteral("^(\\d+)(\\.\\d*)?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return {};
    QString whole = m.captured(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString fraction = m.captured(2);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction == QLatin1String(".")) fraction.clear();
    return whole + fraction;
}

QString fExrBankFileDate(const QString &text)
{
    const QString t = text.trimmed();
    QString date;
    if (!t.contains(u'/')) {
        if (t.size() != 6) return {};
        date = fYear(t.left(2)) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 2);
    } else {
        return fExrWorkbookDate(t);
    }
    return fValidSolarDate(date) ? date : QString();
}

QString fExrWorkbookDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() <= 5) return {};
    QString date;
    if (t.size() == 8 && !t.contains(u'/')) {
        date = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
    } else {
        const QStringList parts = t.split(u'/');
        if (parts.size() != 3) return {};
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        for (const QString &p : parts)
            if (!digits.match(p).hasMatch()) return {};
        if ((parts[0].size() != 2 && parts[0].size() != 4) || parts[1].size() > 2 || parts[2].size() > 2)
            return {};
        date = fYear(parts[0]) + u'/' + parts[1].rightJustified(2, u'0') + u'/' +
               parts[2].rightJustified(2, u'0');
    }
    return fValidSolarDate(date) ? date : QString();
}

ExrStatementFile fExrReadStatementWorkbook(const QString &path)
{
    ExrStatementFile file;
    XlsxWorkbook workbook;
    if (!fOpenWorkbook(path, workbook, file)) return file;
    const XlsxSheet &sheet = workbook.sheets.first();
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const auto cell = [&](int column) { return fCellText(sheet, row, column).trimmed(); };
        if (cell(0).isEmpty() || cell(1).isEmpty()) break;
        ExrStatementLine line;
        line.source = row + 1;
        const QString n = QString::number(line.source);
        line.DocumentNo = cell(0);
        line.Des = fCellText(sheet, row, 4);
        const QString debit = cell(2).isEmpty() ? QStringLiteral("0") : cell(2);
        const QString credit = cell(3).isEmpty() ? QStringLiteral("0") : cell(3);
        if (debit != QLatin1String("0") && credit != QLatin1String("0")) {
            file.errors << QStringLiteral("در سطر ") + n +
                               QStringLiteral(" فقط یکی از مقادیر بدهکار و بستانکار باید وارد شود");
            continue;
        }
        line.DocumentDate = fExrWorkbookDate(cell(1));
        if (line.DocumentDate.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + n + QStringLiteral("تاریخ نامعتبر است");
            continue;
        }
        line.Creditor = fExrAmountText(credit);
        if (line.Creditor.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + n + QStringLiteral("مبلغ بستانکار اشتباه است!");
            continue;
        }
        line.Debtor = fExrAmountText(debit);
        if (line.Debtor.isEmpty()) {
            file.errors << QStringLiteral("در سطر ") + n + QStringLiteral("مبلغ بدهکار اشتباه است");
            continue;
        }
        pAdd(file, line);
    }
    if (file.lines.isEmpty() && file.errors.isEmpty())
        file.errors << QStringLiteral("هیچ سطر معتبری وجود ندارد");
    return file;
}

ExrStatementFile fExrReadBankFile(int format, const QString &path)
{
    if (format == 1 || format == 2) return fDbfLayout(format, path);
    if (format >= 3 && format <= 7) return fTextLayout(format, path);
    if (format >= 8 && format <= 10) return fWorkbookLayout(format, path);
    ExrStatementFile file;
    file.read = false;
    file.errors << QStringLiteral("قالب فایل این بانک تعریف نشده است");
    return file;
}
