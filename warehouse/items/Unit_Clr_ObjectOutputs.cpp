#include "items/Unit_Clr_ObjectOutputs.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_Main_ExportTo.h"
#include "items/Unit_Clr_DefineObject.h"
#include "items/Unit_Clr_ObjectOutputsData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

const ObjectColumn ObjectColumns[ObjectColumnCount] = {
    {"CodeObject", "کد کالا"},
    {"NameObject", "نام کالا*"},
    {"LatinNameObject", "شرح لاتین"},
    {"CodeKind", "کد نوع کالا*"},
    {"NameKind", "نوع کالا"},
    {"ActivePrDate", "تاریخ تولید"},
    {"ActiveExDate", "تاریخ انقضا"},
    {"RNScruple", "کد واحد اصلی سنجش*"},
    {"NameScruple", "واحد اصلی سنجش"},
    {"BarCode", "بارکد"},
    {"RNSecScruple", "کد واحد فرعی سنجش"},
    {"NameSecondScruple", "واحد فرعی سنجش"},
    {"Each", "نسبت (هر)"},
    {"Equal", "نسبت (برابر)"},
    {"Tolerance", "نسبت (تلورانس)"},
    {"SActive", "وضعیت"},
    {"TechnicalSpecs", "مشخصات فنی"},
    {"NationalCode", "ایران کد"},
    {"MinBackLog", "حداقل موجودی"},
    {"MaxBackLog", "حداکثر موجودی"},
    {"AceOrdered", "نقطه سفارش"},
    {"AmountOrdered", "میزان سفارش"},
    {"AceNick", "نقطه بحرانی"},
    {"Length", "طول"},
    {"Width", "عرض"},
    {"Height", "ارتفاع"},
    {"Scale", "وزن"},
    {"HavePic", "تصویر"},
    {"NamePhysical", "محل فیزیکی"},
    {"GroupObjectCellar", "گروه کالا انبار"},
    {"GroupObjectSale", "گروه کالا فروش"},
    {"DesObject", "ویژگی ها"},
};

namespace {
enum Column
{
    A_Code,
    B_Name,
    C_Latin,
    D_Kind,
    F_PrDate = 5,
    G_ExDate,
    H_Unit,
    K_SecondUnit = 10,
    M_Each = 12,
    N_Equal,
    O_Tolerance,
    P_Active,
    Q_Specs,
    R_NationalCode,
    S_MinBackLog,
    T_MaxBackLog,
    U_AceOrdered,
    V_AmountOrdered,
    W_AceNick,
    X_Length,
    Y_Width,
    Z_Height,
    AA_Scale,
    AF_Des = 31
};
constexpr int ObjectHeaderRow = 2; // row 3
constexpr QChar Q = u'"';

QString fCaption(int column)
{
    return QString::fromUtf8(ObjectColumns[column].caption).remove(u'*');
}

// A cell as text: numbers without a trailing ".0", so that a code or key typed as a number reads as typed.
QString fObjectCellText(const XlsxSheet &sheet, int row, int column)
{
    const QVariant v = sheet.value(row, column);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 8).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("*") : QString();
    return v.toString().trimmed();
}

bool fSwitchOn(const QString &text)
{
    return text == u"*" || text == QStringLiteral("فعال");
}

QString fRow(int row)
{
    return QStringLiteral("در سطر ") + QString::number(row + 1);
}

bool fHeaderMatches(const XlsxSheet &sheet)
{
    for (int column = 0; !fObjectCellText(sheet, ObjectHeaderRow, column).isEmpty(); ++column)
        if (column >= ObjectColumnCount || fObjectCellText(sheet, ObjectHeaderRow, column) != fCaption(column))
            return false;
    return true;
}

// The first check the row fails, as its report line; empty when it may be stored. code receives the
// item's whole code.
QString fRowRefusal(const QStringList &cells, int row, QString &code)
{
    const int ownLength = ClrSession.ClrLenObject - ClrSession.ClrLenKind;
    const QString &name = cells[B_Name];
    const QString &kind = cells[D_Kind];
    QString part = cells[A_Code];
    if (name.isEmpty()) return fRow(row) + QStringLiteral(" نام کالا وارد نشده است");
    if (kind.isEmpty()) return fRow(row) + QStringLiteral(" کد نوع کالا وارد نشده است");
    if (cells[H_Unit].isEmpty()) return fRow(row) + QStringLiteral(" کد واحد اصلي سنجش وارد نشده است");
    // The export writes the whole code; a whole code of the row's kind reads as its own part.
    if (part.size() == ClrSession.ClrLenObject && part.startsWith(kind) &&
        kind.size() == ClrSession.ClrLenKind)
        part = part.mid(kind.size());
    if (!part.isEmpty() && part.size() != ownLength)
        return fRow(row) + QStringLiteral(" طول کد کالا ") + Q + u' ' + part + u' ' + Q +
               QStringLiteral(" نادرست است . طول صحیح : ") + QString::number(ownLength);
    if (!part.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(part).hasMatch())
        return fRow(row) + QStringLiteral(" کد کالا ") + Q + u' ' + part + u' ' + Q +
               QStringLiteral(" باید عددی باشد");
    // The kind and the units must be the company's, or the item would belong to nothing.
    if (kind.size() != ClrSession.ClrLenKind || !fClrImportKindExists(kind))
        return fRow(row) + QStringLiteral(" نوع کالا ") + Q + u' ' + kind + u' ' + Q +
               QStringLiteral(" تعریف نشده است");
    for (const auto &[column, word] :
         {std::pair{H_Unit, "واحد اصلي سنجش"}, {K_SecondUnit, "واحد فرعی سنجش"}}) {
        const QString &unit = cells[column];
        if (unit.isEmpty()) continue;
        bool number = false;
        const int key = unit.toInt(&number);
        if (!number || !fClrImportUnitExists(key))
            return fRow(row) + u' ' + QString::fromUtf8(word) + u' ' + Q + u' ' + unit + u' ' + Q +
                   QStringLiteral(" تعریف نشده است");
    }
    code = kind + (part.isEmpty() ? fProposedObjectCode(kind) : part);
    if (fClrImportCodeExists(code))
        return fRow(row) + QStringLiteral(" کد کالا ") + Q + u' ' + code + u' ' + Q +
               QStringLiteral(" قبلا در سیستم وارد شده");
    // Stored titles hold the Arabic yeh and kaf the import converts to: both sides alike.
    if (fClrImportTitleExists(name, cells[AF_Des].isEmpty()
                                        ? QStringLiteral("")
                                        : QStringLiteral("ویژگی های کالا تعریف نشده اند!!")))
        return fRow(row) + QStringLiteral(" نام کالا ") + Q + u' ' + name + u' ' + cells[C_Latin] + u' ' + Q +
               QStringLiteral(" قبلا در سیستم وارد شده");
    return {};
}

// The row's item as the insert takes it.
ClrImportedItem fImportedItem(const QStringList &cells, const QString &code)
{
    const auto number = [&](int column) {
        return cells[column].isEmpty() ? QStringLiteral("0") : cells[column];
    };
    ClrImportedItem item;
    item.code = code;
    item.name = cells[B_Name];
    item.latinName = cells[C_Latin];
    item.productionDate = fSwitchOn(cells[F_PrDate]);
    item.expiryDate = fSwitchOn(cells[G_ExDate]);
    item.unit = cells[H_Unit].toInt();
    item.secondUnit = cells[K_SecondUnit].isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                    : QVariant(cells[K_SecondUnit].toInt());
    item.each = number(M_Each);
    item.equal = number(N_Equal);
    item.tolerance = number(O_Tolerance);
    // A tolerance counts only with its switch on, which the workbook does not carry.
    item.toleranceOn = number(O_Tolerance).toDouble() != 0;
    item.active = fSwitchOn(cells[P_Active]);
    item.specs = cells[Q_Specs];
    item.nationalCode = cells[R_NationalCode];
    item.minBackLog = number(S_MinBackLog);
    item.maxBackLog = number(T_MaxBackLog);
    item.aceOrdered = number(U_AceOrdered);
    item.amountOrdered = number(V_AmountOrdered);
    item.aceNick = number(W_AceNick);
    item.length = number(X_Length);
    item.width = number(Y_Width);
    item.height = number(Z_Height);
    item.scale = number(AA_Scale);
    if (!cells[AF_Des].isEmpty()) item.description = QStringLiteral("ویژگی های کالا تعریف نشده اند!!");
    return item;
}
} // namespace

void pAddObjectExportColumns(TMyDBGrid *grid, DataSet *data)
{
    for (const ObjectColumn &c : ObjectColumns) {
        TForm_Main_ExportTo::pAddColumn(grid, QString::fromUtf8(c.field), QString::fromUtf8(c.caption), false,
                                        {}, 0);
        const QString field = QString::fromUtf8(c.field);
        if (field == u"ActivePrDate" || field == u"ActiveExDate")
            grid->Columns().Items(grid->Columns().Count() - 1)->SetUseCheckBox(true);
    }
    grid->SetDataSource(data);
}

ObjectImport fImportObjects(const XlsxSheet &sheet, const std::function<bool(const QString &)> &goOn)
{
    ObjectImport result;
    if (!fHeaderMatches(sheet)) {
        result.error = QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد");
        return result;
    }
    int last = ObjectHeaderRow;
    bool anyComplete = false;
    for (int row = ObjectHeaderRow + 1; row < sheet.rowCount(); ++row) {
        const bool b = !fObjectCellText(sheet, row, B_Name).isEmpty();
        const bool d = !fObjectCellText(sheet, row, D_Kind).isEmpty();
        const bool h = !fObjectCellText(sheet, row, H_Unit).isEmpty();
        if (!b && !d && !h) break;
        anyComplete = anyComplete || (b && d && h);
        last = row;
    }
    if (!anyComplete) {
        result.error =
            QStringLiteral("هیچ سطر معتبری وجود ندارد\r\nوارد کردن اطلاعات در ستون هایی که عنوان آنها "
                           "با فونت قرمز مشخص شده اند الزامی است");
        return result;
    }
    pBeginTrans(true, QStringLiteral("dbo"), QStringLiteral("Tbl_Clr_DefineObject"));
    try {
        for (int row = ObjectHeaderRow + 1; row <= last; ++row) {
            QStringList cells;
            for (int column = 0; column < ObjectColumnCount; ++column)
                cells << fObjectCellText(sheet, row, column);
            QString code;
            const QString refusal = fRowRefusal(cells, row, code);
            if (!refusal.isEmpty()) {
                result.refused << refusal;
                continue;
            }
            try {
                // The statement runs under its own savepoint: a refused row leaves the others standing.
                pClrInsertImportedItem(fImportedItem(cells, code));
                ++result.taken;
            } catch (const SqlError &e) {
                result.refused << fRow(row) + u' ' + e.text;
                if (!goOn(e.text)) {
                    result.stopped = true;
                    break;
                }
            }
        }
        pCommitTrans(true);
    } catch (const SqlError &e) {
        pRollbackTrans(true);
        result.error = e.text;
        result.taken = 0;
    }
    return result;
}

ObjectImport fImportObjectsFile(const QString &path, const std::function<bool(const QString &)> &goOn)
{
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        ObjectImport result;
        result.error = QStringLiteral("خطا در خواندن فایل اکسل");
        return result;
    }
    return fImportObjects(book.sheets.first(), goOn);
}

bool fWriteGuideFiles(const QString &folder)
{
    const struct
    {
        const char *file;
        const char *caption;
        KeyNames (*lines)();
    } guides[] = {
        {"Scruples.txt", "کد واحد سنجش\tعنوان واحد سنجش", fClrUnitGuide},
        {"CellarKind.txt", "کد نوع کالا\tعنوان نوع کالا", fClrKindGuide},
    };
    bool written = true;
    for (const auto &guide : guides) {
        QString text = QString::fromUtf8(guide.caption) + QStringLiteral("\r\n");
        for (const KeyName &line : guide.lines())
            text += line.key.toString() + u'\t' + line.name + QStringLiteral("\r\n");
        QSaveFile file(QDir(folder).filePath(QString::fromUtf8(guide.file)));
        written =
            file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit() && written;
    }
    return written;
}
