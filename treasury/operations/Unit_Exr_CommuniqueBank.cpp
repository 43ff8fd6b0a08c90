#include "operations/Unit_Exr_CommuniqueBank.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "operations/Unit_Exr_BaseInfoQuitsBank.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Stored rows are only deleted; new ones are typed.
bool fAdviceNewRow(const DataSet &row)
{
    return row.value(QStringLiteral("DRecNo")).toInt() <= 0;
}

bool fAdviceHasAccount(const DataSet &row)
{
    return !row.value(QStringLiteral("DRNAccountBank")).isNull();
}

bool fAdviceBaseValuta(const DataSet &row)
{
    return row.value(QStringLiteral("IsBaseValuta")).toInt() == 1;
}

bool fAdviceRevaluation(const DataSet &row)
{
    return row.value(QStringLiteral("DIndexKind1")).toInt() == 4;
}

using Rule = std::function<bool(const DataSet &)>;

// The workbook's columns A to N: the template's titles and the import's keys (J, the rials, is read but
// worked again from H and I).
const std::pair<const char *, const char *> AdviceColumns[] = {{"شماره رسید", "documentno"},
                                                               {"تاریخ رسید", "documentdate"},
                                                               {"نوع عملیات", "operation"},
                                                               {"نوع واریز/برداشت کننده", "kind"},
                                                               {"کد تفصیلی واریز/برداشت کننده", "codeformal"},
                                                               {"شماره بانکی", "numberaccount"},
                                                               {"تفصیلی بانک", "codeaccount"},
                                                               {"مبلغ/تعداد ارز", "num"},
                                                               {"نرخ ارز", "ratevaluta"},
                                                               {"مبلغ ریالی", "rial"},
                                                               {"شماره فرعی", "inferiorno"},
                                                               {"کد مرکز مسئولیت", "costcenter"},
                                                               {"کد فعالیت", "project"},
                                                               {"شرح", "des"}};
constexpr int FirstDataRow = 3; // row 4 of the sheet

QString fAdviceCell(const XlsxSheet &sheet, int row, int column)
{
    const QVariant value = sheet.value(row, column);
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

// The reading guide, shown when a workbook holds no row to read.
QString fAdviceGuide()
{
    const QString line(48, u'_');
    QStringList titles;
    for (const auto &[title, key] : AdviceColumns)
        titles << QString::fromUtf8(title);
    return QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\"\n\n\n") +
           QStringLiteral("فایل چهارده ستون دارد (A تا N) و اطلاعات از سطر چهارم خوانده می شود\n") + line +
           QStringLiteral("\nستون ها به ترتیب: ") + titles.join(QStringLiteral("، ")) + u'\n' + line +
           QStringLiteral("\nورود تمامی ستون ها الزامیست\n") + line +
           QStringLiteral("\nکاربر باید به بانک های وارد شده در فایل اکسل دسترسی داشته باشد\n") + line;
}

// The empty workbook of the import's columns, titles on row 3.
void pExportAdviceTemplate(QWidget *parent)
{
    const QString path =
        fSaveFileDialog(parent, QStringLiteral("فرمت ورودی از اکسل اعلامیه بانکی"), FileFilter::fWorkbook(),
                        QStringLiteral("فرمت ورودی از اکسل اعلامیه بانکی.xlsx"), QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = fCleanSheetName(QStringLiteral("فرمت ورودی اعلامیه بانکی"));
    sheet.rightToLeft = true;
    int column = 0;
    for (const auto &[title, key] : AdviceColumns)
        sheet.setValue(FirstDataRow - 1, column++, QString::fromUtf8(title));
    book.sheets << sheet;
    QString error;
    if (!fWriteXlsx(path, book, error)) pMsgError(error);
}

std::function<bool(const DataSet &, int)> fAdviceWhen(Rule rule)
{
    return [rule](const DataSet &row, int) { return fAdviceNewRow(row) && rule(row); };
}
} // namespace

QList<QVariantMap> fExrAdviceRows(const XlsxSheet &sheet)
{
    QList<QVariantMap> rows;
    for (int row = FirstDataRow; row < sheet.rowCount(); ++row) {
        QVariantMap values{{QStringLiteral("row"), row + 1}};
        int column = 0;
        for (const auto &[title, key] : AdviceColumns) {
            QString text = fAdviceCell(sheet, row, column);
            // Codes and numbers are read without their spaces; the description as it stands.
            if (column < 13) text.remove(QRegularExpression(QStringLiteral("\\s")));
            values.insert(QLatin1String(key), text);
            ++column;
        }
        if (values.value(QStringLiteral("documentno")).toString().isEmpty() ||
            values.value(QStringLiteral("documentdate")).toString().isEmpty() ||
            values.value(QStringLiteral("operation")).toString().isEmpty())
            break;
        rows << values;
    }
    return rows;
}

QList<ExrImportRefusal> fExrImportAdvices(const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array << QJsonObject::fromVariantMap(row);
    QList<ExrImportRefusal> refused;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RowNo, DocumentNo, DocumentDate, Address FROM "
                                            "Exr.SP_SaveDocumentFromExcell(?, ?, 200, ?::jsonb)"),
                             {Session.CompanyCode, Session.FiscalYearStart,
                              QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
    while (q.next())
        refused << ExrImportRefusal{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()};
    transaction.commit();
    return refused;
}

void pExrImportAdvices(TForm_Exr_Instrument &form)
{
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل")) == mrYes) pExportAdviceTemplate(&form);
    const QString path =
        fOpenFileDialog(&form, QStringLiteral("ورود اطلاعات از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty())
        return pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
    const QList<QVariantMap> rows = fExrAdviceRows(book.sheets.first());
    if (rows.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("هیچ سطر معتبری وجود ندارد"), {}, fAdviceGuide(),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        return;
    }
    QList<ExrImportRefusal> refused;
    try {
        refused = fExrImportAdvices(rows);
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!") + u'\n' + e.text);
        return;
    }
    form.pReopenList();
    QStringList lines;
    for (const ExrImportRefusal &r : refused)
        lines << QStringLiteral("شماره ردیف %1، شماره سند %2، تاریخ سند %3: %4")
                     .arg(r.Row)
                     .arg(r.DocumentNo, r.DocumentDate, r.Address);
    if (lines.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     QStringLiteral("\r") + lines.join(QStringLiteral("\r")),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

ExrInstrumentKind fExrCommuniqueBankKind(int mode)
{
    using P = ExrInstrumentColumn::Picker;
    const bool deposit = mode == 1;
    ExrInstrumentKind kind;
    kind.IndexDocument = 200;
    kind.objectName = QStringLiteral("Form_Exr_CommuniqueBank");
    kind.caption = QStringLiteral("اعلاميه بانکي");
    kind.rightNew = 226;
    kind.bankAdvice = true;
    kind.operation = deposit ? 0 : 1;
    // A deposit comes from a person or company; a withdrawal may also go to another account or a box.
    kind.import = pExrImportAdvices;
    kind.baseInfo = pExrAdviceBankDetails;
    kind.rowPartyKinds = deposit ? QList<int>{2, 3} : QList<int>{2, 3, 7, 11};
    kind.outcomesCaption = QStringLiteral("نـــــوع");
    kind.outcomes = {{0, QStringLiteral("طرف مقابل"), {}, {}}, {4, QStringLiteral("تسعيرارز"), {}, {}}};
    kind.printTemplate =
        deposit ? QStringLiteral("Rep_Exr_CommuniqueBank") : QStringLiteral("Rep_Exr_CommuniqueBankTake");
    const Rule always = [](const DataSet &) { return true; };
    const Rule noRevaluation = [](const DataSet &row) { return !fAdviceRevaluation(row); };
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, [](const DataSet &, int) { return false; }},
        {QStringLiteral("CodeFormal"),
         deposit ? QStringLiteral("کد واریز کننده") : QStringLiteral("کد دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NameFormal"),
         deposit ? QStringLiteral("واریز کننده") : QStringLiteral("دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NumberAccount"), QStringLiteral("شماره بانکي"), P::None, fAdviceWhen(noRevaluation)},
        {QStringLiteral("CodeAccount"), QStringLiteral("تفضيلي بانک"), P::Account, fAdviceWhen(always), true},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Num"), QStringLiteral("تعداد ارز"), P::None, fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !fAdviceBaseValuta(row) && !fAdviceRevaluation(row);
         })},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None,
         fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, fAdviceWhen([](const DataSet &row) {
             return !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        // Interest comes only without a depositor; a withdrawal's fee goes with any row.
        {QStringLiteral("WageNum"), deposit ? QStringLiteral("سود بانکی") : QStringLiteral("مبلغ کارمزد"),
         P::None, fAdviceWhen([deposit](const DataSet &row) {
             return !fAdviceRevaluation(row) &&
                    (!deposit || row.value(QStringLiteral("CodeFormal")).toString().isEmpty());
         })},
        // The window's kinds (a counter party, a revaluation) carry no secondary number.
        {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, fAdviceWhen(fAdviceHasAccount)}};
    return kind;
}

void pRegisterCommuniqueBank()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_CommuniqueBank"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        return RegisteredForm{form, QStringLiteral("اعلاميه بانکي")};
    });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"), [](const QVariantList &a) {
            auto *form =
                a.size() > 1 ? qobject_cast<TForm_Exr_Instrument *>(a.at(0).value<QObject *>()) : nullptr;
            if (form) form->pManageForm(fExrCommuniqueBankKind(a.at(1).toInt()));
            return QVariant();
        });
}
