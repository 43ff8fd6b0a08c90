#include "vouchers/Unit_Acc_AuxilarySystem.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "text/Money.h"

#include <QFile>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace {
const QString Invalid = QStringLiteral("فایل صحیح نیست");
const QString Taken = QStringLiteral("فایل قبلا اضافه شده");
constexpr qint64 MaxFileSize = 64 * 1024 * 1024; // far above any delivery; a larger file is refused unread
constexpr int IdLength = 14;

// The texts of every "records" element, in document order; false for anything but plain well-formed XML.
bool fRecords(const QString &xml, QList<QStringList> &records)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString pending;
    const auto flush = [&] {
        const QString text = pending.trimmed();
        if (depth > 0 && !text.isEmpty()) records.last().append(text);
        pending.clear();
    };
    const auto isRecords = [&] {
        return reader.name().compare(QLatin1String("records"), Qt::CaseInsensitive) == 0;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:             // no declarations, so no entity is ever expanded
        case QXmlStreamReader::EntityReference: // an entity nothing declares
            return false;
        case QXmlStreamReader::StartElement:
            flush();
            if (isRecords() && depth++ == 0) records.append(QStringList());
            break;
        case QXmlStreamReader::EndElement:
            flush();
            if (isRecords()) --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                flush();
            else
                pending += reader.text();
            break;
        default:
            flush();
        }
    }
    return !reader.hasError() && !records.isEmpty();
}

QString fCode(const QString &value)
{
    return value == QLatin1String("0") ? QString() : value;
}
} // namespace

bool fReadTsz(const QByteArray &bytes, TszFile &file)
{
    qsizetype start = 0;
    bool bigEndian = false;
    if (bytes.size() >= 2) {
        const auto b0 = uchar(bytes[0]), b1 = uchar(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE)
            start = 2;
        else if (b0 == 0xFE && b1 == 0xFF)
            start = 2, bigEndian = true;
    }
    QString text;
    text.reserve((bytes.size() - start) / 2);
    for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
        const auto lo = uchar(bytes[bigEndian ? i + 1 : i]), hi = uchar(bytes[bigEndian ? i : i + 1]);
        const char16_t unit = char16_t(hi << 8 | lo);
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (text.size() <= IdLength) return false;
    file.FileID = text.right(IdLength);
    const QString scrambled = text.left(text.size() - IdLength);
    const qsizetype evens = (scrambled.size() + 1) / 2;
    QString xml(scrambled.size(), QChar());
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        xml[i] = scrambled[i % 2 == 0 ? i / 2 : evens + i / 2];

    QList<QStringList> records;
    if (!fRecords(xml, records)) return false;
    file.Lines.clear();
    QString key;
    int voucher = 0, row = 0;
    for (const QStringList &values : std::as_const(records)) {
        if (values.size() < 10 || !Money::fromText(values[8]).has_value() ||
            !Money::fromText(values[9]).has_value())
            return false;
        if (voucher == 0 || values[0] != key) ++voucher, row = 0, key = values[0];
        ImportLine l;
        l.SheetRow = int(file.Lines.size()) + 1;
        l.DocumentNo = QString::number(voucher);
        l.DocumentDate = values[1];
        l.Row = ++row;
        l.CodeMoein = fCode(values[3]);
        l.CodeFormal = fCode(values[4]);
        l.CodeCostCenter = fCode(values[5]);
        l.CodeProject = fCode(values[6]);
        l.Des = values[7];
        l.Debtor = values[8];
        l.Creditor = values[9];
        file.Lines.append(l);
    }
    return true;
}

QByteArray fWriteTsz(const QString &xml, const QString &fileId)
{
    QString text;
    for (qsizetype i = 0; i < xml.size(); i += 2)
        text.append(xml[i]);
    for (qsizetype i = 1; i < xml.size(); i += 2)
        text.append(xml[i]);
    text += fileId;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : std::as_const(text))
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

QString fImportTsz(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxFileSize) return Invalid;
    TszFile file;
    const bool valid = fReadTsz(f.readAll(), file);
    // A registered identity is refused before the content counts.
    if (!file.FileID.isEmpty() &&
        !fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Acc_Temp_XMLImported WHERE Company = ? AND FileID = ?"),
            {Session.CompanyCode, file.FileID}))
        return Taken;
    if (!valid) return Invalid;
    try {
        pCheckImportLines(file.Lines);
        QStringList wrong;
        for (const ImportLine &l : std::as_const(file.Lines))
            if (l.Status != 0)
                wrong << QStringLiteral("سطر ") + QString::number(l.SheetRow) + QStringLiteral(": ") +
                             fImportStatusName(l.Status);
        if (!wrong.isEmpty()) return Invalid + QLatin1Char('\n') + wrong.join(QLatin1Char('\n'));
        TransactionScope transaction;
        // The identity goes in first: a second importer of the same file waits here and is refused.
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_Temp_XMLImported (Company, FileID) VALUES (?, ?)"),
                 {Session.CompanyCode, file.FileID});
        const QList<ImportRefusal> refused =
            fSaveImportedVouchers(file.Lines, 1, QStringLiteral("سند دریافتی از سیستم جانبی، شماره"));
        if (!refused.isEmpty())
            return QStringLiteral("سند ") + refused.first().DocumentNo + QStringLiteral(" فایل: ") +
                   refused.first().Message;
        transaction.commit();
    } catch (const SqlError &e) {
        return e.text.contains(QLatin1String("tbl_acc_temp_xmlimported")) ? Taken : e.text;
    }
    return {};
}

TForm_Acc_AuxilarySystem::TForm_Acc_AuxilarySystem(QWidget *parent) : TFormBase(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("انتقال سند از سيستم هاي جانبي"));
    auto *tools = new QToolBar(this);
    QAction *tsz = tools->addAction(QStringLiteral("دريافت اسناد از فايل تاروانل"));
    tsz->setToolTip(QStringLiteral("دريافت اسناد از فايل  XML تاروانل"));
    QAction *excel = tools->addAction(QStringLiteral("درفايت اسناد از فايل اکسل"));
    connect(tsz, &QAction::triggered, this, [this] { AclImportTSZExecute(); });
    connect(excel, &QAction::triggered, this, &TForm_Acc_AuxilarySystem::ToolButton_ImportExcelClick);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addStretch();
}

void TForm_Acc_AuxilarySystem::AclImportTSZExecute(const QString &given)
{
    const QString path = given.isEmpty()
                             ? fOpenFileDialog(this, QStringLiteral("دريافت اسناد از فايل  XML تاروانل"),
                                               FileFilter::fEntry(QStringLiteral("Tarvanel System Zelan XML"),
                                                                  QStringLiteral("*.tsz")))
                             : given;
    if (path.isEmpty()) return;
    const QString error = fImportTsz(path);
    if (error.isEmpty())
        pMsgInfo(QStringLiteral("فایل با موفقیت وارد شد"));
    else
        pMsgError(error);
}

void TForm_Acc_AuxilarySystem::ToolButton_ImportExcelClick()
{
    TForm_Acc_ExcelToTSZ form(this);
    form.exec();
}
