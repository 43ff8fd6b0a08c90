#include "ledger/Unit_Acc_CostPortionImport.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>

namespace {
constexpr int FirstRow = 3; // row 4 of the sheet

struct Found
{
    bool ok = false;
    int recNo = 0;
    int kind = 0;
    QString code, name, formal;
    int group = 0;
};

// A detail account of the company by code among the kinds (the chart's one list of them).
Found fFormal(const QString &code, const QString &kinds)
{
    Found f;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, StateFormal, CodeFormal, NameFormal, RNGroupFormal "
                                  "FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND "
                                  "StateFormal = ANY (?::integer[]) ORDER BY RecNo LIMIT 1"),
                   {Session.CompanyCode, code, kinds});
    if (!q.next()) return f;
    f = {true, q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
         {},   q.value(4).toInt()};
    return f;
}

QString fRefused(int row, const QString &label, const QString &text)
{
    return QStringLiteral("در سطر %1%2\"%3\" نامعتبر می باشد!\n").arg(row).arg(label, text);
}

QString fDetailColumn(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("RNOther");
    case 2:
        return QStringLiteral("RNPersona");
    case 3:
        return QStringLiteral("RNCompany");
    case 6:
        return QStringLiteral("RNCredibility");
    case 10:
        return QStringLiteral("RNAsset");
    case 11:
        return QStringLiteral("RNCash");
    case 12:
        return QStringLiteral("RNSaleGroupObject");
    case 13:
        return QStringLiteral("RNSaleGroupCustomer");
    }
    return {};
}
} // namespace

CostPortionImport fImportCostPortionLines(const QString &path, int mode)
{
    CostPortionImport outcome;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) return outcome;
    outcome.read = true;
    const XlsxSheet &sheet = book.sheets.first();
    int count = 0;
    for (int r = FirstRow; r < sheet.rowCount() && !fCellText(sheet, r, 0).isEmpty(); ++r)
        if (!fCellText(sheet, r, 4).isEmpty() && !fCellText(sheet, r, 5).isEmpty()) ++count;
    outcome.anyRow = count > 0;
    const int unitKind = mode == 0 ? 4 : 5;
    const int secondKind = mode == 0 ? 5 : 4;
    const QString unitLabel = mode == 0 ? QStringLiteral("مرکز مسئولیت") : QStringLiteral("فعالیت");
    const QString secondLabel = mode == 0 ? QStringLiteral("فعالیت") : QStringLiteral("مرکز مسئولیت");
    for (int r = FirstRow; r < FirstRow + count; ++r) {
        const int row = r + 1;
        QString cell[6];
        for (int c = 0; c < 6; ++c)
            cell[c] = fCellText(sheet, r, c).trimmed();
        try {
            const Found unit = fFormal(cell[0], QStringLiteral("{%1}").arg(unitKind));
            if (!unit.ok) {
                outcome.messages << fRefused(row, unitLabel, cell[0]);
                continue;
            }
            QSqlQuery moein =
                fOpenQuery(QStringLiteral("SELECT RecNo, CodeMoein, NameMoein, coalesce(Formal, '') "
                                          "FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 "
                                          "AND CodeMoein = ? LIMIT 1"),
                           {Session.CompanyCode, cell[1]});
            if (!moein.next()) {
                outcome.messages << fRefused(row, QStringLiteral("کد معین "), cell[1]);
                continue;
            }
            const QString formal = moein.value(3).toString();
            Found detail;
            if (!cell[2].isEmpty()) {
                detail = fFormal(cell[2], QStringLiteral("{1,2,3,6,7,8,9,10,11,12,13}"));
                if (!detail.ok) {
                    outcome.messages << fRefused(row, QStringLiteral("کد تفضیلی "), cell[2]);
                    continue;
                }
                if (!formal.contains(QStringLiteral("{%1}").arg(detail.kind)) ||
                    fDetailColumn(detail.kind).isEmpty()) {
                    outcome.messages
                        << QStringLiteral("در سطر %1معین با تفضیلی%2\" ارتباط ندارد\n").arg(row).arg(cell[2]);
                    continue;
                }
            }
            Found second;
            if (formal.contains(QStringLiteral("{%1}").arg(secondKind))) {
                second = fFormal(cell[3], QStringLiteral("{%1}").arg(secondKind));
                if (!second.ok) {
                    outcome.messages << fRefused(row, secondLabel, cell[3]);
                    continue;
                }
            }
            const QString driverText = cell[4].isEmpty() ? QStringLiteral("0") : cell[4];
            bool driverNumber = false;
            const int driverNo = driverText.toInt(&driverNumber);
            QSqlQuery driver =
                fOpenQuery(QStringLiteral("SELECT RecNo, Name_Portion FROM Tbl_Acc_DefinePortion "
                                          "WHERE Company = ? AND RecNo = ? AND RecNo > 0"),
                           {Session.CompanyCode, driverNumber ? driverNo : -1});
            if (!driver.next()) {
                outcome.messages << fRefused(row, QStringLiteral("محرک بها "), cell[4]);
                continue;
            }
            bool number = false;
            const double ratio = cell[5].toDouble(&number);
            if (!number || ratio <= 0) {
                outcome.messages << fRefused(row, QStringLiteral("نسبت سهم"), cell[5]);
                continue;
            }
            // The receiving unit also fills its own dimension, the second column the other one.
            const QString unitField =
                mode == 0 ? QStringLiteral("RNCostCenter") : QStringLiteral("RNProject");
            QStringList columns{QStringLiteral("Company"),
                                QStringLiteral("UserID"),
                                QStringLiteral("ProjectOrCostCenterRecNo"),
                                QStringLiteral("ProjectOrCostCenterCode"),
                                QStringLiteral("ProjectOrCostCenterName"),
                                QStringLiteral("ProjectOrCostCenterRNGroupFromal"),
                                unitField,
                                QStringLiteral("RNMoein"),
                                QStringLiteral("CodeMoein"),
                                QStringLiteral("NameMoein"),
                                QStringLiteral("Formal"),
                                QStringLiteral("RecNoPortion"),
                                QStringLiteral("NamePortion"),
                                QStringLiteral("Cnt")};
            QVariantList values{Session.CompanyCode,
                                Session.UserCode,
                                unit.recNo,
                                unit.code,
                                unit.name,
                                unit.group,
                                unit.recNo,
                                moein.value(0),
                                moein.value(1),
                                moein.value(2),
                                formal,
                                driver.value(0),
                                driver.value(1),
                                ratio};
            if (detail.ok) {
                columns << QStringLiteral("CodeFormal") << QStringLiteral("NameFormal")
                        << QStringLiteral("RNGroupFormal") << fDetailColumn(detail.kind);
                values << detail.code << detail.name << detail.group << detail.recNo;
            }
            if (second.ok) {
                if (mode == 0)
                    columns << QStringLiteral("CodeProject") << QStringLiteral("NameProject")
                            << QStringLiteral("RNProject") << QStringLiteral("RNGroupProjectFormal");
                else
                    columns << QStringLiteral("CodeCostCenter") << QStringLiteral("NameCostCenter")
                            << QStringLiteral("RNCostCenter") << QStringLiteral("RNGroupCostFormal");
                values << second.code << second.name << second.recNo << second.group;
            }
            pInsertRows(QStringLiteral("Tbl_Acc_CostSharingIssueTemp"), columns, {values});
            ++outcome.accepted;
        } catch (const SqlError &e) {
            const QString question =
                QStringLiteral(
                    "مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای خاتمه  "
                    "\"خیر\" را انتخاب کنید : \"\n") +
                e.text + QStringLiteral("\"");
            if (fMsgYesNo(question) != mrYes) break;
        }
    }
    // Rows below the ones read are told, not dropped unseen.
    for (int r = FirstRow + count; r < sheet.rowCount(); ++r) {
        bool filled = false;
        for (int c = 0; c < 6 && !filled; ++c)
            filled = !fCellText(sheet, r, c).isEmpty();
        if (!filled) continue;
        outcome.messages << QStringLiteral("از سطر %1 به بعد خوانده نشد: پیش از آن سطری خالی یا ناقص است!\n")
                                .arg(FirstRow + count + 1);
        break;
    }
    return outcome;
}

void pTellCostPortionImport(const CostPortionImport &outcome)
{
    if (!outcome.read) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    if (!outcome.anyRow) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return;
    }
    const bool refused = !outcome.messages.isEmpty();
    Form_MyMsgDialog()->MyDialog(
        refused ? QString() : QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
        refused ? QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است") : QString(),
        outcome.messages.join(QString()), QString::number(Session.UserCode),
        QString::number(Session.CompanyCode), refused ? TypeAlarm::msgError : TypeAlarm::msgInformation,
        refused ? TypeBtn::BtnOk | TypeBtn::BtnMore : TypeBtn::BtnOk, false);
}

bool fWriteCostPortionTemplate(const QString &path, int mode, const QString &caption, QString &error)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = fCleanSheetName(QStringLiteral("فرمت پیشفرض ورودی از اکسل تسهیم عوامل ") + caption).left(31);
    sheet.rightToLeft = true;
    XlsxFormat heading;
    heading.bold = true;
    sheet.setCell(0, 0,
                  QStringLiteral("کد محرک بها از فرم  تعریف محرک بها وارد شود!؛ شماره اولین سطر اطلاعات=4"),
                  heading);
    const QStringList captions{mode == 0 ? QStringLiteral("کد مرکز هزینه") : QStringLiteral("کد فعالیت"),
                               QStringLiteral("کد معين"),
                               QStringLiteral("کد تفضيلي"),
                               mode == 0 ? QStringLiteral("کد فعالیت") : QStringLiteral("کد مرکز مسئوليت"),
                               QStringLiteral("محرک بها"),
                               QStringLiteral("نسبت سهم")};
    for (int c = 0; c < captions.size(); ++c)
        sheet.setCell(2, c, captions.at(c), heading);
    sheet.columnWidths << XlsxColumnWidth{0, int(captions.size()) - 1, 18};
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}
