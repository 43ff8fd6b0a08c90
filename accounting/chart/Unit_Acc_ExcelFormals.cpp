#include "chart/Unit_Acc_ExcelFormals.h"

#include "chart/Unit_Acc_DefineCostCenter.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QDir>
#include <QProgressBar>
#include <QSaveFile>

namespace {
QString cell(const XlsxSheet &sheet, int row, int column)
{
    if (row >= sheet.rowCount() || column >= sheet.cellCount(row)) return {};
    const QVariant v = sheet.value(row, column);
    // Numbers typed into a code or type cell come back as doubles: whole ones are written without ".0".
    if (v.typeId() == QMetaType::Double && v.toDouble() == qint64(v.toDouble()))
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

// A row the server refused: the standard question whether the import goes on.
bool fAskFormalGoOn(const QString &error)
{
    return fMsgYesNo(QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" "
                                    "و برای خاتمه  \"خیر\" را انتخاب کنید : \"") +
                     QStringLiteral("\r\n") + error + u'"') == mrYes;
}

// The row's cells, trimmed, A onwards.
QStringList rowCells(const XlsxSheet &sheet, int row, int count)
{
    QStringList cells;
    for (int c = 0; c < count; ++c)
        cells << cell(sheet, row, c).trimmed();
    return cells;
}
} // namespace

FormalImport fImportFormals(const FormalKind &kind, const XlsxSheet &sheet)
{
    FormalImport result;
    const QList<QPair<QString, QString>> layout = fExchangeColumns(kind);
    const int width = int(layout.size());
    if (kind.number != 4 && kind.number != 5) {
        // Row 3 must carry the layout's captions; a caption beyond the layout is a mismatch too.
        if (!cell(sheet, 2, width).trimmed().isEmpty()) {
            pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
            return result;
        }
        for (int c = 0; c < width; ++c) {
            const QString caption = cell(sheet, 2, c).trimmed();
            if (caption.isEmpty()) break;
            if (caption != QString(layout[c].second).remove(u'*')) {
                pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
                return result;
            }
        }
    }
    QList<FormalImportRow> rows;
    for (int r = 3; r < sheet.rowCount(); ++r) {
        FormalImportRow row{r + 1, rowCells(sheet, r, width), {}};
        if (row.cells.join(QString()).isEmpty()) continue;
        for (int c = 0; c < width; ++c)
            row.raw << cell(sheet, r, c);
        rows << row;
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد") + QStringLiteral("\r\n") +
                 QStringLiteral(
                     "وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است"));
        return result;
    }
    try {
        result = fAccImportFormalRows(kind, rows, fAskFormalGoOn);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        result.read = false;
        return result;
    }
    Form_MyMsgDialog()->MyDialog(
        QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
        QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), result.lines.join(QString()),
        QString::number(Session.UserCode), QString::number(Session.CompanyCode),
        result.lines.isEmpty() ? TAlarm(TypeAlarm::msgInformation) : TAlarm(TypeAlarm::msgError),
        TBtn(TypeBtn::BtnOk), false);
    return result;
}

QString fWriteTextGuide(const QString &fileName, const QString &text)
{
    QSaveFile file(QDir(fTempFilesFolder()).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        pMsgSqlError(file.errorString());
        return {};
    }
    return file.fileName();
}

QStringList fWriteCostCenterGuides()
{
    const QList<std::tuple<QString, QString, QStringList>> files{
        {QStringLiteral("TypeTask.txt"), QStringLiteral("کد نوع مسئولیت\tعنوان نوع مسئولیت"),
         fTypeTaskCaptions()},
        {QStringLiteral("TypeCostCenter.txt"), QStringLiteral("کد نوع فعالیت\tعنوان نوع فعالیت"),
         fTypeCostCenterCaptions()}};
    QStringList paths;
    for (const auto &[name, head, captions] : files) {
        QString text = head + QStringLiteral("\r\n");
        for (int i = 0; i < captions.size(); ++i)
            text += QString::number(i) + u'\t' + captions[i] + QStringLiteral("\r\n");
        const QString path = fWriteTextGuide(name, text);
        if (path.isEmpty()) return {};
        paths << path;
    }
    return paths;
}

bool fImportFormalFile(const FormalKind &kind, const QString &path, QProgressBar *gauge)
{
    XlsxWorkbook workbook;
    QString error;
    if (!fReadXlsx(path, workbook, error) || workbook.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    if (gauge) gauge->show();
    const FormalImport result = fImportFormals(kind, workbook.sheets.first());
    if (gauge) gauge->hide();
    return result.read;
}
