// The warehouse document window's rows taken from a base: the rows of warehouse documents of the base kind
// with what is left of each, a confirmed goods request's rows still to be delivered, a confirmed purchase
// request's or order's lines still to be received, or the rows a registered base family offers. Each chosen
// row becomes a row of the document with what is open of it and the link to its base row; the save holds
// what is open of each again under the base row's lock.
#include "Unit_Clr_Functions.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarBaseRowsData.h"
#include "documents/Unit_Clr_CellarDocumentHeaderData.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Money.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QScopedValueRollback>

bool fWarehouseBase(int BaseKind)
{
    return (BaseKind >= 1001 && BaseKind <= 1162 && BaseKind != 1013 && BaseKind != 1014) ||
           (BaseKind >= 1167 && BaseKind <= 1171);
}

QList<std::pair<QString, QString>> fSaleBaseColumns(const QString &debrisField, bool weighing,
                                                    const QString &partyField)
{
    QList<std::pair<QString, QString>> columns{
        {QStringLiteral("ProcessName"), QStringLiteral("فرآیند")},
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("FullQty"), QStringLiteral("مقدار قابل تحویل")},
        {debrisField, QStringLiteral("مانده")},
        {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}};
    if (weighing) {
        columns.append({QStringLiteral("WeightNo"), QStringLiteral("شماره توزین")});
        columns.append({QStringLiteral("WeightDate"), QStringLiteral("تاریخ توزین")});
        columns.append({QStringLiteral("FinalWeight"), QStringLiteral("مقدار توزین")});
    }
    if (!partyField.isEmpty()) columns.append({partyField, QStringLiteral("طرف مقابل")});
    columns.append({QStringLiteral("Des"), QStringLiteral("توضیحات")});
    columns.append({QStringLiteral("SaleCenterName"), QStringLiteral("مرکز فروش")});
    columns.append({QStringLiteral("DeliverySiteName"), QStringLiteral("محل تحویل")});
    return columns;
}

IClrDocumentBases *fBaseSource(int BaseKind, int DocumentKind)
{
    const QList<IClrDocumentBases *> sources = Registry::fServices<IClrDocumentBases>();
    for (IClrDocumentBases *source : sources)
        if (source->fServes(BaseKind, DocumentKind)) return source;
    return nullptr;
}

QString TForm_Clr_CellarDocuments::fNoOpenRowsReason(int base, bool formal) const
{
    if (vRNCellar == 0)
        return QStringLiteral("انبار سند انتخاب نشده است: ردیف های مبنا از انبار سند می آیند.");
    return QStringLiteral(
               "ردیفی از «%1» با مانده، در انبار این سند و تا تاریخ %2%3 نیست: ردیف های انبار دیگر، "
               "پس از این تاریخ یا تمام برداشته شده نمی آیند.")
        .arg(fDocumentKindName(base), MyEdit_DocumentDate->text(),
             formal ? QStringLiteral(" برای طرف مقابل «%1»").arg(MyEdit_NameFormal->text()) : QString());
}

IClrListDocBaseOwner::ShownHeader TForm_Clr_CellarDocuments::fListHeader() const
{
    return {Label_Cellar->text(),
            MyEdit_CodeCellar->text(),
            MyEdit_NameCellar->text(),
            Label_Formal->text(),
            MyEdit_CodeFormal->text(),
            MyEdit_NameFormal->text(),
            MyEdit_CodeFormal->isVisibleTo(this)};
}

bool TForm_Clr_CellarDocuments::fListMayTake() const
{
    return fEditing() && !fLockBox();
}

QString TForm_Clr_CellarDocuments::fListOpenRows(int base, bool ofFormal, QVariantList &values) const
{
    // What is left of each row, through the one function that says so for the warehouse.
    values << base << vIndexDocument << vLockedRecNo << Session.FiscalYearStart << MyEdit_DocumentDate->text()
           << vRNCellar << (ofFormal ? vRNFormal : 0);
    return QStringLiteral("Clr.Fun_DebrisDocument(?, ?, ?, ?, ?, ?, ?)");
}

void TForm_Clr_CellarDocuments::pListTakeRows(int base, const QList<QVariantMap> &rows)
{
    pSetBase(base);
    if (ADO_Exportation.isEmpty()) pAppendRow();
    pAddBaseRows(base, rows);
}

bool fBaseOffered(int BaseKind, int DocumentKind)
{
    return BaseKind == 1000 || fWarehouseBase(BaseKind) || BaseKind == 1163 || BaseKind == 1165 ||
           BaseKind == 1166 || fBaseSource(BaseKind, DocumentKind);
}

bool fProductionFormula(int kind)
{
    return kind == 1004 || kind == 1005 || kind == 1012 || kind == 1134;
}

QList<QVariantMap> fProductionFormulaRows(QObject *owner, int cellar, int kind, const QString &date,
                                          const ClrRowsDelivery &deliver)
{
    QList<QVariantMap> chosen;
    const QVariant rows = Registry::fCallHook(
        QStringLiteral("TForm_Clr_RemindOFProduct.pShowForDocument"),
        {QVariant::fromValue<QObject *>(owner), cellar, kind, date, QVariant::fromValue(deliver)});
    for (const QVariant &row : rows.toList())
        chosen << row.toMap();
    return chosen;
}

void TForm_Clr_CellarDocuments::pBaseRows()
{
    const int base = fRowsBaseKind();
    const QAbstractButton *button = vBaseButtons->button(base);
    const QString title = QStringLiteral("لیست ") + (button         ? button->text()
                                                     : base != 1000 ? fDocumentKindName(base)
                                                                    : QString());
    // A chooser that stays open after confirming gives rows more than once: the first go into the current
    // row as chosen rows always do, the later below them, so no confirmation writes over an earlier one.
    bool given = false;
    const auto add = [this, base, &given](const QList<QVariantMap> &rows) {
        if (rows.isEmpty()) return;
        if (given) pAppendRow();
        given = true;
        // A family may name the kind its rows are kept under (both service purchase kinds under 1013).
        pAddBaseRows(rows.first().value(QStringLiteral("indexadvert"), base).toInt(), rows);
    };
    // A production formula's rows come from the production order's remainder, the production module's.
    if (base != fBaseKind() && fProductionFormula(base)) {
        add(fProductionFormulaRows(this, vRNCellar, base, MyEdit_DocumentDate->text(), add));
        return;
    }
    QList<QVariantMap> chosen;
    if (fWarehouseBase(base)) {
        QList<std::pair<QString, QString>> columns{
            {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
            {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")}};
        // The attribute text and code where the rows grid shows them; the code is the item's.
        if (vSettings.RowSerial)
            columns.append({QStringLiteral("SerialObject"), QStringLiteral("ویژگی کالا")});
        if (vSettings.CodeSpecial)
            columns.append({QStringLiteral("CodeSpecial"), QStringLiteral("کد ویژگی کالا")});
        columns.append({{QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                        {QStringLiteral("Value"), QStringLiteral("مقدار")},
                        {QStringLiteral("Debris"), QStringLiteral("مانده")},
                        {QStringLiteral("DNameFormal"), QStringLiteral("طرف مقابل")},
                        {QStringLiteral("DNameCostCenter"), QStringLiteral("نام مرکز هزینه")},
                        {QStringLiteral("DNameProject"), QStringLiteral("نام کد فعالیت")},
                        {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فنی")}});
        // The counterpart limits the rows only where the header keeps it for all rows.
        const bool headerFormal =
            !MyEdit_CodeFormal->isHidden() && !MyEdit_CodeFormal->text().trimmed().isEmpty();
        const SqlStatement open = fClrDebrisRows(
            base, vIndexDocument, ADO_HeadDocument.isEmpty() || !fEditing() ? 0 : vLockedRecNo,
            Session.FiscalYearStart, MyEdit_DocumentDate->text(), vRNCellar, headerFormal ? vRNFormal : 0);
        chosen = RqstPickers::fPickQueryRows(this, open.sql, open.values, title, columns, width() - 20,
                                             fNoOpenRowsReason(base, headerFormal));
    } else if (base == 1165 || base == 1166) {
        // Purchase request and order lines, with the order's title and whether a line is goods or a service.
        const QList<std::pair<QString, QString>> columns{
            {QStringLiteral("DocumentNo"), QStringLiteral("شماره ")},
            {QStringLiteral("Title"), QStringLiteral("عنوان  ")},
            {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")},
            {QStringLiteral("ServiceName"), QStringLiteral("نوع ")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد ")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان ")},
            {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
            {QStringLiteral("Debris"), QStringLiteral("مانده")},
            {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
            {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")}};
        const SqlStatement open = fClrOrderOpenRows(base, vIndexDocument, MyEdit_DocumentDate->text());
        chosen = RqstPickers::fPickQueryRows(this, open.sql, open.values, QStringLiteral("لیست درخواست ها "),
                                             columns, width() - 20);
    } else if (base == 1163) {
        const QList<std::pair<QString, QString>> columns{
            {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")},
            {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ درخواست")},
            {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
            {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
            {QStringLiteral("Debris"), QStringLiteral("مانده")},
            {QStringLiteral("NameProject"), QStringLiteral("نام کد فعالیت")},
            {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فنی")}};
        chosen = RqstPickers::fPickOpenRows(this, base, vIndexDocument, MyEdit_DocumentDate->text(), title,
                                            columns, width() - 20);
    } else if (IClrDocumentBases *source = fBaseSource(base, vIndexDocument)) {
        chosen =
            source->fChooseRows(this, {base, vIndexDocument, vLockedRecNo, vRNCellar, vRNFormal,
                                       vRNCostCenter, vRNProject, MyEdit_DocumentDate->text(), title, add});
        add(chosen);
        return;
    } else {
        return;
    }
    pAddBaseRows(base, chosen);
}

// The number of a base document typed instead of chosen with F7 brings the rows the list offers of it, as
// choosing them there does; a number the list does not offer is refused and the cell keeps what it held.
// Without a base the column is the row's own reference number, kept as typed.
bool TForm_Clr_CellarDocuments::pBaseNumberTyped()
{
    const int base = fRowsBaseKind();
    if (base == 1000) return false;
    const QString field = QStringLiteral("AdvertNo");
    const QVariant before = ADO_Exportation.oldValue(field);
    const QString number = fLatinDigits(ADO_Exportation.asString(field)).trimmed();
    if (number == before.toString().trimmed()) return false;
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(field, before);
        ADO_Exportation.post();
    }
    const QAbstractButton *button = vBaseButtons->button(base);
    const QString kind = button ? button->text() : fDocumentKindName(base);
    if (number.isEmpty()) {
        pMsgError(QStringLiteral("شماره «%1» ردیف از سند مبنای آن است و پاک نمی شود؛ برای برداشتن مبنا "
                                 "ردیف را حذف کنید.")
                      .arg(kind));
        return true;
    }
    bool numeric = false;
    number.toLongLong(&numeric);
    if (!numeric) {
        pMsgError(QStringLiteral("«%1» شماره سند «%2» نیست: شماره سند را با رقم بنویسید یا با F7 از لیست "
                                 "انتخاب کنید.")
                      .arg(number, kind));
        return true;
    }
    if (!fBaseOffered(base, vIndexDocument)) {
        pMsgError(QStringLiteral("ردیف های «%1» در این برنامه به این سند داده نمی شوند.").arg(kind));
        return true;
    }
    const RqstPickers::TypedDocumentNo typed(number);
    try {
        pBaseRows();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return true;
    }
    if (typed.fConsulted() && !typed.fFound())
        pMsgError(QStringLiteral("سند «%1» با شماره %2 در لیست مبنای این سند (F7) نیست: شماره نیست، یا "
                                 "ردیفی با مانده در انبار این سند و تا تاریخ آن ندارد. شماره را اصلاح کنید "
                                 "یا با F7 از لیست انتخاب کنید.")
                      .arg(kind, number));
    return true;
}

QString fRepeatedProductionRow(const DataSet &rows, int documentKind, int base, const QVariantMap &row,
                               int skipped)
{
    if (base != 4001 && !fProductionFormula(base)) return {};
    // A product receipt takes an order's products; every other document the materials of an order or row.
    const bool product = base == 4001 && (documentKind == 1004 || documentKind == 1005);
    const auto same = [&](int r, const char *field, const char *key) {
        return rows.valueAt(r, QLatin1String(field)).toInt() == row.value(QLatin1String(key)).toInt();
    };
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (r == skipped || !same(r, "RNObject", "rnobject") || !same(r, "MethodsCode", "methodscode"))
            continue;
        if (!product && (!same(r, "RecNoAdvert", "drecno") ||
                         rows.valueAt(r, QStringLiteral("IndexAdvert")).toInt() != base))
            continue;
        return QStringLiteral("کالای \"") + row.value(QStringLiteral("nameobject")).toString() +
               QStringLiteral("\" باروش ساخت: ") +
               QString::number(row.value(QStringLiteral("methodscode")).toInt()) +
               (product
                    ? QString()
                    : QStringLiteral(" و شماره سند:") + row.value(QStringLiteral("documentno")).toString()) +
               QStringLiteral(" قبلا به سند اضافه شده!");
    }
    return {};
}

void TForm_Clr_CellarDocuments::pAddBaseRows(int base, const QList<QVariantMap> &given)
{
    // Rows up to the first that the document already has are added; that one is refused in words.
    QList<QVariantMap> chosen;
    for (const QVariantMap &row : given) {
        const QString repeated = fRepeatedProductionRow(ADO_Exportation, vIndexDocument, base, row,
                                                        chosen.isEmpty() ? ADO_Exportation.recNo() - 1 : -1);
        if (!repeated.isEmpty()) {
            pMsgError(repeated);
            break;
        }
        chosen << row;
    }
    if (chosen.isEmpty()) return;
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < chosen.size(); ++i) {
        if (i > 0) pAppendRow();
        // A sale row's attribute set goes with it, as the user's set of the new row that the save stores.
        if (pAddAdvertCellar(base, chosen[i]) && base >= 3000)
            pClrSendSaleSpecials(chosen[i].value(QStringLiteral("drecno")), fRowStagingKey(), vRNCellar);
        // One row chosen: its special values and serials at once; several: the serials after all.
        if (chosen.size() == 1) pItemEntered();
    }
    pAddParamCellar(base, chosen.last());
    if (chosen.size() > 1) pGetSerialObject(0, {}, {}, 1);
    ADO_Exportation.setRecNo(first);
    // The row's cells as its item and base now allow, before its quantity is typed.
    pManageGrid();
    MyDBGrid_Exportation->SetSelectedIndex(colValue);
    MyDBGrid_Exportation->setFocus();
}

bool TForm_Clr_CellarDocuments::pAddAdvertCellar(int base, const QVariantMap &b)
{
    const auto value = [&b](const char *name) { return b.value(QString::fromLatin1(name)); };
    // Giving the base quantity back may take the item's balance below zero later on: said, not refused.
    if (vIndexDocument >= 1081 && vIndexDocument <= 1160 && fWarehouseBase(base)) {
        try {
            if (fClrBaseReturnGoesNegative(value("drecno"), MyEdit_DocumentDate->text(),
                                           value("pridebris").toString(), vLockedRecNo))
                pMsgInfo(
                    QStringLiteral("در صورت برگشت این کالا با مقدار مبنا، کاردکس دارای مانده منفی می شود"));
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("CodeObject"), value("codeobject"));
        // Named before the item fills the row: a row from a base row takes no activity of the item's own.
        ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), value("drecno"));
        ADO_Exportation.post();
    }
    if (!fFillRowFromItem(value("codeobject").toString())) return false;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), value("drecno"));
    ADO_Exportation.setValue(QStringLiteral("IndexAdvert"), base);
    ADO_Exportation.setValue(QStringLiteral("AdvertNo"), value("documentno"));
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), value("rnscruple"));
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), value("namescruple"));
    // What the base row carries beyond its item; a family without the value leaves the row's own.
    const QList<std::pair<const char *, const char *>> carried{{"RNBarCode", "rnbarcode"},
                                                               {"BarCode", "barcode"},
                                                               {"SerialObject", "serialobject"},
                                                               {"Des", "des"},
                                                               {"MethodsCode", "methodscode"},
                                                               {"PrDate", "prdate"},
                                                               {"ExDate", "exdate"},
                                                               {"RNFormal", "rndformal"},
                                                               {"CodeFormal", "dcodeformal"},
                                                               {"NameFormal", "dnameformal"},
                                                               {"RNCostCenter", "rndcostcenter"},
                                                               {"CodeCostCenter", "dcodecostcenter"},
                                                               {"NameCostCenter", "dnamecostcenter"},
                                                               {"RNProject", "rndproject"},
                                                               {"CodeProject", "dcodeproject"},
                                                               {"NameProject", "dnameproject"}};
    const bool transfer = vIndexDocument == 1007 || vIndexDocument == 1011;
    for (const auto &[field, name] : carried) {
        const QVariant v = value(name);
        if (v.toString().isEmpty() || (transfer && QByteArray(field).contains("Formal"))) continue;
        ADO_Exportation.setValue(QString::fromLatin1(field), v);
    }
    // A transfer's or waste receipt's rows come from the warehouse that issued them.
    if (transfer && b.contains(QStringLiteral("rncellar"))) {
        ADO_Exportation.setValue(QStringLiteral("RNFormal"), value("rncellar"));
        ADO_Exportation.setValue(QStringLiteral("CodeFormal"), value("codecellar"));
        ADO_Exportation.setValue(QStringLiteral("NameFormal"), value("namecellar"));
    }
    if (value("refweight").toInt() > 0) {
        // A weighed base row gives its ticket's weight, in the weighing unit.
        ADO_Exportation.setValue(QStringLiteral("RefWeight"), value("refweight"));
        ADO_Exportation.setValue(QStringLiteral("WeightNo"), value("weightno"));
        ADO_Exportation.setValue(QStringLiteral("RNScruple"), 100);
        ADO_Exportation.setValue(QStringLiteral("NameScruple"), fClrKiloName());
        ADO_Exportation.setValue(
            QStringLiteral("Value"),
            fFormatNumber(Money::fromText(value("finalweight").toString()).value_or(Money())));
        ADO_Exportation.setValue(QStringLiteral("PriValue"), value("priweight"));
        ADO_Exportation.setValue(QStringLiteral("ForValue"), value("forweight"));
        ADO_Exportation.post();
        return true;
    }
    const QString open = fFormatNumber(Money::fromText(value("debris").toString()).value_or(Money()));
    // An inspection of ordered or service-purchased goods receives what is open as its total; the
    // confirmed quantity is the inspector's.
    if (vIndexDocument == 1162 && (base == 1165 || base == 1166 || base == 1013 || base == 1014)) {
        ADO_Exportation.setValue(QStringLiteral("ValueTotal"), open);
        ADO_Exportation.post();
        return true;
    }
    ADO_Exportation.setValue(QStringLiteral("Value"), open);
    ADO_Exportation.post();
    pConvertRow();
    // What is left of the base row in both units, as the base counts it.
    if (b.contains(QStringLiteral("pridebris"))) {
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("PriValue"), value("pridebris"));
        ADO_Exportation.setValue(QStringLiteral("ForValue"), value("fordebris"));
        ADO_Exportation.post();
    }
    if (b.contains(QStringLiteral("fulldes")) && !value("fulldes").toString().isEmpty())
        vFullDes = value("fulldes").toString();
    return true;
}

void TForm_Clr_CellarDocuments::pAddParamCellar(int base, const QVariantMap &b)
{
    const bool transfer = vIndexDocument == 1007 || vIndexDocument == 1011;
    const auto fill = [](TMyEdit *edit, const QVariant &code, const std::function<void()> &find) {
        if (edit->isHidden() || !edit->text().trimmed().isEmpty() || code.toString().isEmpty()) return;
        edit->setText(code.toString());
        find();
    };
    if (base != 1165)
        fill(MyEdit_CodeFormal,
             b.value(transfer ? QStringLiteral("codecellar") : QStringLiteral("dcodeformal")),
             [this, &b] { pFindFormal(b.value(QStringLiteral("rndformal")).toInt()); });
    fill(MyEdit_CodeProject, b.value(QStringLiteral("dcodeproject")), [this] { pFindProject(); });
    fill(MyEdit_CodeCostCenter, b.value(QStringLiteral("dcodecostcenter")), [this] { pFindCostCenter(); });
    // A purchase invoice's contract becomes the document's.
    if (base != 1167 && base != 1168) return;
    const std::optional<ClrRowTreaty> treaty = fClrInvoiceRowTreaty(b.value(QStringLiteral("drecno")));
    if (!treaty) return;
    vRNTreaty = treaty->recNo;
    MyEdit_OrderBuyNo->setText(treaty->number);
    MyEdit_OrderBuyTitle->setText(treaty->subject);
    vTreatySupplier = fClrTreatySupplier(vRNTreaty);
}
