#include "bank/Unit_Fee_BankFormats.h"

#include "data/Unit_XlsxWriter.h"

namespace {
// v without its outer blanks, "0" added on the left up to n characters; a longer value stays whole.
QString pad(const QString &v, int n)
{
    return v.trimmed().rightJustified(n, u'0');
}
QString pad(qint64 v, int n)
{
    return pad(QString::number(v), n);
}
// The account number's first n characters, padded.
QString acct(const QString &account, int n)
{
    return pad(account.left(n), n);
}
QString code(const QString &v, int n)
{
    return pad(QString(v).remove(u' '), n);
}

struct BankDate
{
    QString YYYY, YY, MM, DD;
};
BankDate fBankDate(const QString &date)
{
    return {date.mid(0, 4), date.mid(2, 2), date.mid(5, 2), date.mid(8, 2)};
}
} // namespace

QStringList fBankFormatNames()
{
    return {QStringLiteral("ملي (سيبا)"),
            QStringLiteral("ملت (حساب جاري)"),
            QStringLiteral("ملت (سامانه جام)"),
            QStringLiteral("ملت (حساب کوتاه مدت و قرض الحسنه)"),
            QStringLiteral("بانک ملت (ملت کارت)"),
            QStringLiteral("بانک تجارت"),
            QStringLiteral("بانک صادارات (سپهر)"),
            QStringLiteral("بانک پارسيان"),
            QStringLiteral("بانک سپه"),
            QStringLiteral("رفاه کارت(سپرده كوتاه مدت)"),
            QStringLiteral("رفاه(پس انداز قرض الحسنه)"),
            QStringLiteral("رفاه(جاري)"),
            QStringLiteral("پاسارگاد"),
            QStringLiteral("بانک اقتصاد نوين"),
            QStringLiteral("بانک تجارت (فرمت جديد ديسکت)"),
            QStringLiteral("بانک صادرات"),
            QStringLiteral("بانک سامان"),
            QStringLiteral("بانک شهر"),
            QStringLiteral("بانک ملي (فرمت جديد ديسکت)"),
            QStringLiteral("پست بانک"),
            QStringLiteral("بانک اقتصاد نوین (فرمت جديد ديسکت)"),
            QStringLiteral(" بانک تجارت (فرمت جديد شبا)")};
}

QStringList fBankFormatListNames()
{
    QStringList names = fBankFormatNames();
    names[9] = QStringLiteral("رفاه كارت(سپرده كوتاه مدت)");
    names[11] = QStringLiteral("جاري رفاه");
    names[13] = QStringLiteral("بانک اقتصاد نوین");
    names[21] = QStringLiteral("بانک تجارت (فرمت جديد شبا)");
    return names;
}

BankFile fBankFile(int format, const QList<BankLine> &lines, const BankInputs &inputs)
{
    BankFile file;
    qint64 sum = 0;
    for (const BankLine &line : lines)
        sum += line.Pay;
    const QString count = QString::number(lines.size());
    const QString total = QString::number(sum);
    const BankDate d = fBankDate(inputs.Date);
    const QString account = inputs.Account.trimmed();
    const auto header = [&file](const QString &line, bool shown = true) {
        file.Records << line;
        if (shown) file.Shown << line;
    };
    // Melli Siba's record, Saderat Sepehr's too.
    const auto siba = [](int no, const BankLine &l) -> QString {
        return pad(no, 5) + acct(l.AccountNumber, 13) + pad(l.Pay, 15) + QStringLiteral("000000000000000");
    };
    switch (format) {
    case 0:
        header(code(inputs.Branch, 4) + code(inputs.Organisation, 4) + code(inputs.Stage, 4) + d.YY + d.MM +
               d.DD + pad(total, 15) + pad(count, 5) + QStringLiteral("0000000000"));
        break;
    case 18:
        header(code(inputs.Branch, 4) + code(inputs.Organisation, 6) + code(inputs.Stage, 6) + d.YY + d.MM +
               d.DD + pad(total, 15) + pad(count, 5) + QStringLiteral("000000"));
        break;
    case 2:
        header(pad(count, 10) + pad(total, 15));
        file.LastLineEnd = false;
        break;
    case 4:
        header(QStringLiteral("O ") + d.YYYY + d.MM + d.DD + u' ' + pad(total, 12) + u' ' + pad(count, 4) +
               QStringLiteral(" 0 248 0"));
        break;
    case 5:
        header(QString(23, u' '), false);
        break;
    case 6:
        header(code(inputs.Branch, 4) + code(inputs.Stage, 4) + QStringLiteral("0001") + d.YY + d.MM + d.DD +
               pad(total, 15) + pad(count, 5) + QStringLiteral("0000000000"));
        break;
    case 13:
        header(QStringLiteral("N-") + count + u'-' + inputs.Account + u'-' + inputs.Cheque + u'-' + total);
        break;
    case 20:
        header(QStringLiteral("N ") + count + u' ' + inputs.Account + u' ' + inputs.Cheque + u' ' + total);
        break;
    case 14:
    case 21:
        header(pad(account, 10) + pad(total, 13) + inputs.Date.trimmed(), false);
        break;
    case 15:
        header(QString(inputs.Account).remove(u' ') + u',' + pad(count, 5) + u',' + pad(total, 20));
        break;
    case 16:
        header(QStringLiteral("N ") + count + u' ' + inputs.Account + u' ' + total);
        break;
    case 17:
        header(QStringLiteral("1,") + count + u',' + total);
        header(inputs.Account + u',' + total + QStringLiteral(",D,"));
        break;
    default:
        break;
    }
    static const int widths[] = {13, 7,  26, 7,  16, 10, 13, 0,  13, 13, 13,
                                 13, 19, 16, 10, 13, 16, 9,  13, 20, 16, 26};
    file.Width = format >= 0 && format < 22 ? widths[format] : 0;
    int no = 1;
    for (const BankLine &l : lines) {
        QString record;
        QString shown;
        switch (format) {
        case 0:
        case 6:
        case 18:
            record = siba(no, l);
            break;
        case 1:
        case 3:
            record = acct(l.AccountNumber, 7) + (format == 1 ? QStringLiteral("46") : QStringLiteral("04")) +
                     d.YY + d.MM + d.DD + QStringLiteral("000000") + pad(l.Pay, 11) + u'2';
            break;
        case 2:
            record = pad(QString(l.AccountNumber).remove(u'/').left(10), 10) + pad(l.Pay, 15);
            break;
        case 4:
            record =
                pad(no, 5) + u' ' + acct(l.AccountNumber, 16) + u' ' + pad(l.Pay, 12) + QStringLiteral(" 0");
            break;
        case 5:
            record = acct(l.AccountNumber, 10) + pad(l.Pay, 13);
            break;
        case 8:
            record = acct(l.AccountNumber, 13) + pad(l.Pay, 10) + QStringLiteral("+1");
            break;
        case 9:
        case 10:
        case 11:
            record = QString::number(12 - format) + acct(l.AccountNumber, 10) + pad(l.Pay, 14);
            break;
        case 12:
            record = u'd' + acct(l.AccountNumber, 10) + pad(l.Pay, 14);
            break;
        case 13:
        case 19:
            record = l.AccountNumber + u'-' + QString::number(l.Pay);
            break;
        case 20:
        case 16:
            record = l.AccountNumber + u' ' + QString::number(l.Pay);
            break;
        case 14:
        case 21:
            shown = acct(l.AccountNumber, format == 14 ? 10 : 26) + pad(l.Pay, 13);
            record = shown + inputs.Date.trimmed();
            break;
        case 15:
            record = acct(l.AccountNumber, 13) + u',' + pad(l.Pay, 15);
            break;
        case 17:
            record = l.AccountNumber + u',' + QString::number(l.Pay) + QStringLiteral(",C,");
            break;
        default:
            break;
        }
        file.Records << record;
        file.Shown << (shown.isEmpty() ? record : shown);
        ++no;
    }
    return file;
}

QByteArray fBankFileBytes(const BankFile &file)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < file.Records.size(); ++i) {
        bytes += file.Records[i].toLatin1();
        if (file.LastLineEnd || i + 1 < file.Records.size()) bytes += "\r\n";
    }
    return bytes;
}

QString fBankFileName(int format, const BankInputs &inputs)
{
    const BankDate d = fBankDate(inputs.Date);
    const auto bare = [](const QString &v) { return QString(v).remove(u' '); };
    switch (format) {
    case 0:
        return bare(inputs.Organisation) + bare(inputs.Branch) + u'.' + d.MM;
    case 1:
        return QStringLiteral("trnfil1.cds");
    case 2:
        return QStringLiteral("FL") + d.YY + d.MM + d.DD + QStringLiteral(".PAY");
    case 3:
        return QStringLiteral("trnfil2.cds");
    case 4:
        return QStringLiteral("Text.txt");
    case 5:
        return QStringLiteral("Trans.dat");
    case 6:
        return bare(inputs.Branch) + bare(inputs.Stage) + QStringLiteral(".001");
    case 7:
        return QStringLiteral("کارت خرید پارسیان.xlsx");
    case 8:
        return QStringLiteral("Hogh.fd");
    case 9:
    case 10:
    case 11:
        return d.YY + d.MM + d.DD + QStringLiteral(".TXT");
    case 13:
        return QStringLiteral("ENBank.txt");
    case 14:
    case 21:
        return QStringLiteral("TRANS.DAT");
    case 15:
        return bare(inputs.Account) + u'.' + bare(inputs.Stage) + QStringLiteral(".txt");
    case 17:
        return bare(inputs.Account) + QStringLiteral(".txt");
    case 18:
        return bare(inputs.Organisation) + bare(inputs.Branch) + u'.' + bare(inputs.Stage);
    case 19:
        return QStringLiteral("PostBank.txt");
    case 20:
        return QStringLiteral("ENBankNew.txt");
    default:
        return {};
    }
}

QString fBankFileDescription(int format)
{
    static const QStringList names{QStringLiteral("بانک ملی سیبا"),
                                   QStringLiteral("بانک ملت حساب جاری"),
                                   QStringLiteral("بانک ملت سامانه جام"),
                                   QStringLiteral("بانک ملت حساب کوتاه مدت و قرض الحسنه"),
                                   QStringLiteral("ملت کارت"),
                                   QStringLiteral("بانک تجارت"),
                                   QStringLiteral("بانک صادرات سپهر"),
                                   QStringLiteral("Microsoft Excel Workbook"),
                                   QStringLiteral("بانک سپه"),
                                   QStringLiteral("رفاه کارت(سپرده كوتاه مدت)"),
                                   QStringLiteral("رفاه(پس انداز قرض الحسنه)"),
                                   QStringLiteral("رفاه(جاري)"),
                                   QStringLiteral("بانک پاسارگاد"),
                                   QStringLiteral("بانک اقتصاد نوین"),
                                   QStringLiteral("بانک تجارت - فرمت جدید"),
                                   QStringLiteral("بانک صادرات "),
                                   QStringLiteral("بانک سامان "),
                                   QStringLiteral("بانک شهر "),
                                   QStringLiteral("بانک ملی -فرمت جدید"),
                                   QStringLiteral("پست بانک"),
                                   QStringLiteral("بانک اقتصاد نوین -فرمت جدید"),
                                   QStringLiteral("بانک تجارت - فرمت شبا جدید")};
    return names.value(format);
}

bool fWriteBankWorkbook(const QString &path, const QList<BankLine> &lines, QString &error)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    XlsxFormat text;
    text.numberFormat = QStringLiteral("@");
    int row = 0;
    for (const BankLine &l : lines) {
        sheet.setValue(row, 0, double(row + 1));
        sheet.setValue(row, 1, l.NamePersonel);
        sheet.setValue(row, 2, l.FamilyPersonel);
        sheet.setCell(row, 3, l.AccountNumber, text);
        sheet.setValue(row, 4, double(l.Pay));
        ++row;
    }
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}
