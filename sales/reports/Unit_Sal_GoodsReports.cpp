#include "reports/Unit_Sal_GoodsReports.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_CircuitWithSpecials.h"
#include "reports/Unit_Sal_GoodsReportsData.h"
#include "reports/Unit_Sal_ReportInformationObject.h"
#include "reports/Unit_Sal_ValueAdded.h"
#include "session/Unit_Main_PrintManagement.h"

#include <QHash>

namespace {
// The titles of the reports' own columns; a column not named here is titled by its name.
QString fCaption(const QString &field)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("seq"), QStringLiteral("ردیف")},
        {QStringLiteral("rnobject"), QStringLiteral("شماره کالا")},
        {QStringLiteral("codeobject"), QStringLiteral("کد کالا")},
        {QStringLiteral("nameobject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("technicalspecs"), QStringLiteral("مشخصات فنی")},
        {QStringLiteral("namescruple"), QStringLiteral("واحد سنجش")},
        {QStringLiteral("barcode"), QStringLiteral("بارکد")},
        {QStringLiteral("rate"), QStringLiteral("فی آخرین اعلامیه")},
        {QStringLiteral("pricecount"), QStringLiteral("تعداد اعلامیه قیمت")},
        {QStringLiteral("saleqty"), QStringLiteral("مقدار فروش")},
        {QStringLiteral("returnqty"), QStringLiteral("مقدار برگشتی")},
        {QStringLiteral("netqty"), QStringLiteral("مقدار خالص")},
        {QStringLiteral("saleamount"), QStringLiteral("مبلغ فروش")},
        {QStringLiteral("returnamount"), QStringLiteral("مبلغ برگشتی")},
        {QStringLiteral("netamount"), QStringLiteral("مبلغ خالص")}};
    return captions.value(field.toLower(), field);
}
} // namespace

namespace SalGoodsReports {
QStringList fOpenSpecialRows(DataSet *rows, TMyDBGrid *grid, const QString &call, const QVariantList &values,
                             int width, QStringList *titles)
{
    rows->close();
    grid->ClearFilter();
    rows->clearFilter();
    grid->Columns().Clear();
    const SqlStatement report{call, values};
    SalGoodsReportsData::SpecialShape shape;
    try {
        shape = SalGoodsReportsData::fSpecialShape(report);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return {};
    }
    const SqlStatement list = SalGoodsReportsData::fSpecialRows(report, shape.own, shape.specials.size());
    rows->setSql(list.sql, list.values);
    const auto add = [grid, width](const QString &field, const QString &caption) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetWidth(width);
    };
    for (const QString &name : shape.own)
        add(name, fCaption(name));
    for (int i = 0; i < shape.specials.size(); ++i)
        add(QStringLiteral("S%1").arg(i + 1), shape.specials[i]);
    try {
        rows->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    if (titles) *titles = shape.specials;
    return shape.own;
}

QString fSearchText(const QString &typed)
{
    QString text = typed;
    text.replace(QChar(0x06CC), QChar(0x064A));
    text.replace(QChar(0x06A9), QChar(0x0643));
    return text;
}
} // namespace SalGoodsReports

void pRegisterSalGoodsReportForms()
{
    pRegisterSalValueAddedForms();
    Registry::pRegisterFormClass<TForm_Sal_ReportInformationObject>("TForm_Sal_ReportInformationObject");
    Registry::pRegisterFormClass<TForm_Sal_CircuitWithSpecials>("TForm_Sal_CircuitWithSpecials");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3045, QStringLiteral("Rep_Sal_ValueAdded"),
                           QStringLiteral("گزارش ارزش افزوده و ماده 169"));
        pRegisterPrintForm(3046, QStringLiteral("Rep_Sal_ReportInformationObject"),
                           QStringLiteral("نمايش وضعيت کالا"));
        return QVariant();
    });
}
